#pragma once
// picGroup(0), "新增/修改團報繳費單資料": the on-site group bills. The operator picks a group
// unit, types the amount and creates the group's bill; the list shows the group bills the post
// office file has not marked paid, a double-click edits one in frmGroupFix, "刪除選取帳單"
// deletes one. Also the Click of the group's image buttons (imgGroup).

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
class PanelHost;
}

namespace classgroup {

class GroupPanel : public QWidget {
    Q_OBJECT
public:
    explicit GroupPanel(QWidget* parent = nullptr);

    QComboBox* cmbAddGroup = nullptr;
    QPushButton* cmdAddGroup = nullptr;
    QLineEdit* txtGroupMoney = nullptr;
    QPushButton* cmdAddGroupPRF = nullptr;
    QTreeWidget* lvGroupList = nullptr;
    QPushButton* cmdGroupDel = nullptr;

    // What imgGroup(0) does on the panel: fill the unit combo and the list (the amount stays).
    void open();

    // The unit combo fill (no item selected afterwards) and the group list refill.
    void fillUnits();
    void fillGroupList();

    void cmdAddGroup_Click();
    void cmdAddGroupPRF_Click();
    void cmdGroupDel_Click();
    void lvGroupList_DblClick();

    // The dialogs the panel opens (modally); tests may replace them.
    std::function<void(QWidget* parent)> editUnits;
    std::function<void(const QTreeWidget* list, QWidget* parent)> editBill;

private:
    QTreeWidgetItem* selectedRow() const;
};

// The Click of imgGroup(index): 0 brings picGroup(0) up and opens `bills` (when it is not
// nullptr), 2 brings the group slip print panel picGroup(2) up and runs its search
// (ShowNoDataMsg left as it is).
void imgGroup_Click(core::PanelHost& host, GroupPanel* bills, int index);

// Installs picGroup(0) and sets the imgGroup handler (picGroup(2) is installed by printing).
void installGroupPanel(core::PanelHost& host);

}  // namespace classgroup
