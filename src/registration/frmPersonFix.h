#pragma once
// frmPersonFix, "個人報檢資料修改": edits one unpaid in-school bill (trade, exemption type and
// year, welding sub-items, special identity and subsidies, name) and rewrites it with the
// same bill ID and cancel code, the fee and every payment code computed afresh. The opener
// hands over the bill it edits.

#include "registration/FeeEntry.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace registration {

// The bill the dialog edits: its cancel code, the student's ID number and the name to show.
struct PersonFixBill {
    QString cancelCode;
    QString idno;
    QString name;
};

class frmPersonFix : public QDialog {
    Q_OBJECT
public:
    explicit frmPersonFix(PersonFixBill bill, QWidget* parent = nullptr);

    const PersonFixBill& bill() const { return bill_; }

    FeeEntry* fee = nullptr;

    std::array<QLineEdit*, 2> txtFixData{};  // (0) the cancel code, (1) the ID number
    QLineEdit* txtFixName = nullptr;
    QLineEdit*& txtFixPRF;
    QLabel*& lblFixPRFName;
    QComboBox*& cmbFixDstng;
    std::array<QRadioButton*, 4>& optDstngYear;
    std::array<QCheckBox*, 3>& chk00400;
    QCheckBox*& chkSpecial;
    QComboBox*& cmbSpecial;
    std::array<QCheckBox*, 3>& chkPersonHelp;
    std::array<QLabel*, 5>& lblPersonMoney;
    QPushButton* cmdFixOK = nullptr;
    QPushButton* cmdAbandon = nullptr;

    // The load: the identity list, the bill shown with its choices and fees.
    // Raises db::DbError.
    void load();

    void SetMoney() { fee->SetMoney(); }

    void cmdFixOK_Click();
    void cmdAbandon_Click();

protected:
    // The dialog is left only through its two buttons.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    PersonEntry entry() const;
    void selectIdentity(const QString& weakId);
    PersonFixBill bill_;
    bool leaving_ = false;
};

// Opens frmPersonFix modally for the bill. Returns QDialog::Accepted after a save, Rejected
// otherwise (also when the load failed, which was shown). The caller reads the database again
// afterwards.
int showPersonFix(const PersonFixBill& bill, QWidget* parent = nullptr);

}  // namespace registration
