#pragma once
// The special identities dialog: the list of 特定對象身份別 with add, rename (after a
// double-click on the list) and delete.

#include "admin/WeakIdRules.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace admin {

class frmWeakIDEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmWeakIDEdit(QWidget* parent = nullptr);

    // Refills the list from the table, in code order.
    void ShowData();

    // The event handlers, as the controls run them.
    void lvListPRF_DblClick();
    void cmdEdit_Click(int index);

    bool inEditMode() const;

private:
    // Both boxes emptied, the list refilled, back to add mode, the code box focused.
    void resetDialog();

    SpecialIdentity rules_;

    QLineEdit* txtWeakID = nullptr;
    QLineEdit* txtWeakName = nullptr;
    QTreeWidget* lvListPRF = nullptr;
    std::array<QPushButton*, 3> cmdEdit{};
};

// Opens the dialog modally over parent (menuWeakEdit).
void showWeakIDEdit(QWidget* parent = nullptr);

}  // namespace admin
