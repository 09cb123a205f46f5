#pragma once
// Reprinting the slips of unpaid class bills with a new deadline a few days from today: the
// operator narrows the unpaid class bills down to one class, sets the grace days, ticks
// students and prints the reissue slips (print kind "VPP"). Its rules are in OverdueSlips.

#include "printing/CheckListView.h"
#include "printing/OverdueSlips.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {
class PanelHost;
}

namespace printing {

// picVunro(4): "補印個人繳款單(限郵局繳款)".
class OverduePanel : public QWidget {
    Q_OBJECT
public:
    explicit OverduePanel(QWidget* parent = nullptr);

    // Opening the panel: empties the list and the four combos, fills the departments that have
    // an unpaid class bill (or says that there is none), empties the count label.
    // Raises db::DbError.
    void reset();

    QComboBox* cmbPPDep = nullptr;
    QComboBox* cmbPPSub = nullptr;
    QComboBox* cmbPPGrade = nullptr;
    QComboBox* cmbPPClass = nullptr;
    QLabel* lblPPClass = nullptr;
    QLineEdit* txtPayEndDate = nullptr;
    QLabel* lblPayEndDate = nullptr;
    CheckListView* lvPPList = nullptr;
    CheckRows<OverdueRow>* ppRows = nullptr;  // the rows of lvPPList
    QLabel* lblC = nullptr;
    std::array<QPushButton*, 2> cmdSelectKind{};  // cmdSelectKind(4), cmdSelectKind(5)
    QPushButton* cmdPP = nullptr;

    void cmbPPDep_Click();
    void cmbPPSub_Click();
    void cmbPPGrade_Click();
    void cmbPPClass_Click();
    void txtPayEndDate_Change();
    void cmdPP_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
};

// Installs picVunro(4) in the main window; its reset is OverduePanel::reset.
void installOverduePanel(core::PanelHost& host);

}  // namespace printing
