#pragma once
// The main window: the function column with the four groups and their image columns, the
// stack of work panels, the information column, the menus, the status banner and the status
// bar. Panels and dialogs of the subsystems plug in through PanelHost (see app::plugPanels).
//
// Use: construct, plug the panels in, then load() (the twelve steps of the load, including the
// empty-roster reminder), then show(). Closing the window runs the shut-down and ends the
// program.

#include "core/mainwindow/PanelHost.h"

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QVector>
#include <array>
#include <functional>

class QAction;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

namespace core {

class frmAccountMain : public QMainWindow, public PanelHost {
    Q_OBJECT
public:
    explicit frmAccountMain(QWidget* parent = nullptr);
    ~frmAccountMain() override;

    // The load, in its order (centre, top-up deadline, slip style, caption, group 0, status
    // bar, exemption years, cmbSpecial, deadline labels, restricted trades, empty-roster
    // reminder). A failing statement is reported and ends the load there.
    void load();

    // PanelHost
    void installPanel(const QString& name, QWidget* panel, std::function<void()> reset = {}) override;
    QWidget* panel(const QString& name) const override;
    void bringToFront(const QString& name) override;
    void resetPanel(const QString& name) override;
    void setImageClick(const QString& imageArray, ImageClick handler) override;
    void clickImage(const QString& imageArray, int index) override;
    QAbstractButton* imageButton(const QString& name) const override;
    void SelectCommandLocation(int N) override;
    void setMenuHandler(const QString& menuItem, std::function<void()> handler) override;
    QWidget* picPrint() const override { return picPrint_; }
    QLabel* lblPrint() const override { return lblPrint_; }
    void showBanner(const QString& text) override;
    void hideBanner() override;
    qint16& ShowNoDataMsg() override { return showNoDataMsg_; }
    QWidget* dialogParent() override { return this; }
    void onTopUpDeadline(std::function<void(const QStringList& years)> fill) override;
    void onExemptionYears(std::function<void(const ExemptionYears& years)> apply) override;
    void onSpecialIdentities(std::function<void()> refill) override;
    void onRecomputeFees(std::function<void()> recompute) override;
    void recomputeFees() override;

    // The name of the panel at the front of the stack.
    QString frontPanel() const;
    // The group whose image column is shown (-1 before the first SelectCommandLocation).
    int currentGroup() const { return currentGroup_; }
    // The menu item by objectName ("menuPRF", "menuFile(0)", "menuAboutFun(1)", ...).
    QAction* menuItem(const QString& name) const;

    // Click handlers, public so that tests and the menu run them as a click does.
    void cmdSelect_Click(int index);
    void optBillMode_Click(int index);
    void cmdSetPayDate_Click(int index);
    void menuFile_Click(int index);
    void menuAboutFun_Click(int index);
    // Rebuilds both deadline labels from PersonPayEnd and GroupPayEnd.
    void showDeadlines();

    // The controls.
    QFrame* picCommand = nullptr;
    std::array<QPushButton*, 4> cmdSelect{};
    std::array<QFrame*, 4> picFunction{};
    std::array<QToolButton*, 4> imgPerson{};
    std::array<QToolButton*, 5> imgVunro{};
    std::array<QToolButton*, 3> imgPay{};
    // Indexes 0 and 2 only; (1) stays nullptr.
    std::array<QToolButton*, 3> imgGroup{};
    QStackedWidget* panelStack = nullptr;
    QListWidget* picPRFOK = nullptr;
    QLabel* lblSchool = nullptr;
    QLabel* lblPayEnd = nullptr;
    QLabel* lblGroupPayEnd = nullptr;
    std::array<QPushButton*, 2> cmdSetPayDate{};
    std::array<QRadioButton*, 2> optBillMode{};
    QStatusBar* sbStaute = nullptr;
    // The first panel of the status bar (DataBasePath).
    QLabel* sbStautePanel1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PanelSlot {
        QWidget* widget = nullptr;
        QString title;
        std::function<void()> reset;
        bool installed = false;
    };

    void buildWindow();
    QWidget* buildFunctionColumn();
    QWidget* buildPanels();
    QWidget* buildInformationColumn();
    void buildMenus();
    QToolButton* addImage(QVBoxLayout* column, const QString& name, const QString& caption);
    void keepInformationLast();
    void menuClicked(const QString& name);
    void runSpecialIdentities();

    QMap<QString, PanelSlot> panels_;
    QMap<QString, ImageClick> imageClicks_;
    QMap<QString, QAction*> menuItems_;
    QMap<QString, std::function<void()>> menuHandlers_;
    QVector<std::function<void(const QStringList&)>> topUpFills_;
    QVector<std::function<void(const ExemptionYears&)>> exemptionApplies_;
    QVector<std::function<void()>> specialRefills_;
    QVector<std::function<void()>> feeRecomputes_;

    QVBoxLayout* commandLayout_ = nullptr;
    QFrame* picPrint_ = nullptr;
    QLabel* lblPrint_ = nullptr;
    qint16 showNoDataMsg_ = 0;
    int currentGroup_ = -1;
    bool unloading_ = false;
};

}  // namespace core
