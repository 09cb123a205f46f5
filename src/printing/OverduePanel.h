#pragma once
// Reprinting the slips of unpaid class bills with a new deadline a few days from today: the
// operator narrows the unpaid class bills down to one class, sets the grace days, ticks
// students and prints the reissue slips (print kind "VPP").

#include "printing/CheckListModel.h"

#include <QDate>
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

// The new deadline as a 7-character ROC date yyymmdd: today plus the grace days.
QString overdueDeadline(const QDate& today, int graceDays);
// The label under the grace days: "【新繳費期限：105年1月2日】" (no leading zeros).
QString overdueDeadlineLabel(const QDate& today, int graceDays);
// The numeric value of the grace-days text: 0 when it is empty or not a number.
int graceDaysOf(const QString& text);

// One row of the reprint list: one student of the class with an unpaid bill.
struct OverdueRow {
    QString studentNo, name, cancelcode;
    QString amount;  // summoney as it stands
};

// The students of one class with an unpaid bill, by student number; a student with several
// unpaid bills gives the first of them only; rows without a student number are left out.
// cls is the class, or nullopt for a grade without classes. Raises db::DbError.
QVector<OverdueRow> overdueRows(const QString& dept, const QString& subject, const QString& grade,
                                const std::optional<QString>& cls);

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
