#pragma once
// The payment function group of the main window: the manual entry panel picPay(0), the post
// office file panel picPay(1), the reconciliation report panel picPay(2), and imgPay's Click
// that brings one of them to the front and initialises it.

#include "payments/PayListModels.h"
#include "payments/PostOfficeFile.h"
#include "payments/PostOfficeRun.h"

#include <QObject>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;

namespace core {
class PanelHost;
}

namespace payments {

// picPay(0) "完成繳費輸入": typing a reconciliation number marks its bill paid.
class PayEntryPanel : public QWidget {
    Q_OBJECT
public:
    explicit PayEntryPanel(QWidget* parent = nullptr);

    // imgPay(0): the paid list rebuilt, highest mark first, and the head counts.
    void fillPaidList();
    // The head-count caption of lblPaySum.
    void CheckPayPerson();

    QLabel* lblSub20 = nullptr;
    QLineEdit* txtCancelCode = nullptr;
    QPushButton* cmdFindCode = nullptr;
    QLabel* lblPaySum = nullptr;
    QTreeView* lvPayReport = nullptr;
    PaidListModel* paidRows = nullptr;  // what lvPayReport shows
    QPushButton* cmdDelCancelData = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterCancelCode();
    void cmdFindCodeClick();
    void cmdDelCancelDataClick();
};

// picPay(1) "匯入郵局銷帳檔": read a post office file and run it.
class PayFilePanel : public QWidget {
    Q_OBJECT
public:
    explicit PayFilePanel(QWidget* parent = nullptr);

    // imgPay(1): an empty panel.
    void reset();
    void cmdPayFileClick();
    void cmdPayInputClick();

    // The lines read, in the order of lvPayList's rows, with the last run's results.
    const QVector<PostOfficeLine>& lines() const { return payLines->lines(); }

    QLabel* lblSub22 = nullptr;
    QPlainTextEdit* txtPayFile = nullptr;
    QPushButton* cmdPayFile = nullptr;
    QLineEdit* txtPostDate = nullptr;
    QLabel* lblPayCount = nullptr;
    QTreeView* lvPayList = nullptr;
    PostOfficeListModel* payLines = nullptr;  // what lvPayList shows
    std::array<QLabel*, 2> lblPayMoney{};     // (0) net amount, (1) fee total
    QPushButton* cmdPayInput = nullptr;

private:
    void showMoney(const RunTotals& totals);
};

// picPay(2) "銷帳報表": the credited amounts per post office transaction date.
class PayReportPanel : public QWidget {
    Q_OBJECT
public:
    explicit PayReportPanel(QWidget* parent = nullptr);

    // imgPay(2): the report rebuilt from the data file.
    void showReport();

    QLabel* lblSub25 = nullptr;
    QTreeWidget* lvCancelReport = nullptr;
    std::array<QLabel*, 2> lblPayMoney{};  // (2) fee total, (3) credited total
    QPushButton* cmdPayPrint = nullptr;
};

// The group: its three panels, stacked at one place by the main window, and imgPay's Click.
// Create it with new: it belongs to its picPay(0) and ends with it.
class PaymentGroup : public QObject {
    Q_OBJECT
public:
    // bringToFront shows one panel in the main window's panel stack; without it the panel is
    // raised among its siblings.
    explicit PaymentGroup(QWidget* panelParent = nullptr, std::function<void(QWidget*)> bringToFront = {});

    void setBringToFront(std::function<void(QWidget*)> f) { bringToFront_ = std::move(f); }

    // imgPay's Click: brings picPay(index) to the front and initialises it.
    void imgPayClick(int index);
    // The main window's CheckPayPerson.
    void CheckPayPerson() { entry->CheckPayPerson(); }

    PayEntryPanel* entry = nullptr;
    PayFilePanel* file = nullptr;
    PayReportPanel* report = nullptr;
    std::array<QWidget*, 3> picPay{};
    std::array<QLabel*, 4> lblPayMoney{};

private:
    std::function<void(QWidget*)> bringToFront_;
};

// Installs picPay(0), picPay(1) and picPay(2) in the main window and sets imgPay's Click.
PaymentGroup* installPaymentGroup(core::PanelHost& host);

}  // namespace payments
