#pragma once
// frmGroupFix, "團報資料修改...": changes the unit and the amount of one group bill and builds
// its payment codes anew, in place (same bill ID and cancel code). It takes its input from the
// selected row of the group bill list when it loads.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace classgroup {

class frmGroupFix : public QDialog {
    Q_OBJECT
public:
    // lvGroupList: the main window's group bill list; its selected row is the bill to edit.
    explicit frmGroupFix(const QTreeWidget* lvGroupList, QWidget* parent = nullptr);

    QComboBox* cmbAddGroup = nullptr;
    QLineEdit* txtGroupMoney = nullptr;  // property "Tag": the cancel code of the bill
    std::array<QPushButton*, 2> cmdAddGroupPRF{};

    void cmdAddGroupPRF_Click(int index);

private:
    void load(const QTreeWidget* lvGroupList);
};

// The unit combo "cmbAddGroup" with its caption "報檢團體名稱：", as the group panel and this dialog
// both show it.
QComboBox* makeUnitCombo(QWidget* parent, QLabel** caption);

}  // namespace classgroup
