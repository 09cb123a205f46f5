#pragma once
// frmAddGroupUnit, "團報單位名稱維護": lists the group units, adds one under the next free
// code, renames one (double-click, then "確定修改") and deletes one.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace classgroup {

class frmAddGroupUnit : public QDialog {
    Q_OBJECT
public:
    explicit frmAddGroupUnit(QWidget* parent = nullptr);

    QLineEdit* txtAddGroupName = nullptr;  // property "Tag": the code of the unit being renamed
    QPushButton* cmdAddGroup = nullptr;
    QPushButton* cmdAbandonFixGroup = nullptr;
    QTreeWidget* lvAddGroup = nullptr;
    QPushButton* cmdDelGroupUnit = nullptr;

    void cmdAddGroup_Click();
    void cmdAbandonFixGroup_Click();
    void cmdDelGroupUnit_Click();
    void lvAddGroup_DblClick();

    bool renaming() const;

private:
    void load();
    void addMode();
};

// Opens the dialog modally.
void showAddGroupUnit(QWidget* parent = nullptr);

}  // namespace classgroup
