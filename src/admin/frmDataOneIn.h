#pragma once
// The roster record dialog: adds, changes and deletes one student of 學籍資料. Typing a
// 10-character ID looks the student up; a stored student is loaded for editing.

#include "admin/RosterRecord.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace admin {

class frmDataOneIn : public QDialog {
    Q_OBJECT
public:
    explicit frmDataOneIn(QWidget* parent = nullptr);

    // Empties the entry (the school labels stay), back to add mode.
    void ResetField();

    // The event handlers, as the controls run them.
    void txtIDNo_Change();
    void cmbDepartment_Change();
    void cmbSubject_Change();
    void cmbYear_Change();
    void cmdSure_Click();
    void cmdDel_Click();
    void cmdEnd_Click();

    bool inEditMode() const;
    // The entry as the boxes hold it.
    RosterEntry entry() const;

public slots:
    // The dialog has no close box: Esc and the window's close do nothing; 返回主程式 closes it.
    void reject() override;

private:
    void emptyStudentBoxes();
    // Replaces a combo's list, keeping the text typed in it; runs no handler.
    static void replaceList(QComboBox* combo, const QStringList& items);
    static void emptyCombo(QComboBox* combo);
    static void setComboText(QComboBox* combo, const QString& text);
    // Replaces combo's list with items() when that is not empty; a failing statement is told.
    static void refillFrom(QComboBox* combo, const std::function<QStringList()>& items);

    RosterRecord rules_;

    QLineEdit* txtIDNo = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtBirthday = nullptr;
    QComboBox* cmbSex = nullptr;
    QComboBox* cmbDepartment = nullptr;
    QComboBox* cmbSubject = nullptr;
    QComboBox* cmbYear = nullptr;
    QComboBox* cmbClass = nullptr;
    QLineEdit* txtStdNumber = nullptr;
    QLabel* lblAddNo = nullptr;
    QLabel* lblAddress = nullptr;
    QLineEdit* txtAddNo = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtMobileTEL = nullptr;
    QLineEdit* txtHomeTEL = nullptr;
    QPushButton* cmdSure = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdEnd = nullptr;
};

// Opens the dialog modally over parent (menuDataOneIn).
void showDataOneIn(QWidget* parent = nullptr);

}  // namespace admin
