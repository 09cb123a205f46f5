#pragma once
// The roster import dialog: choose a workbook and one of its sheets, map every roster column
// to a sheet column, read the sheet into a preview, and replace 學籍資料 by the previewed rows.

#include "admin/RosterImport.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QStatusBar;
class QTreeWidget;

namespace admin {

class frmExcelIn : public QDialog {
    Q_OBJECT
public:
    explicit frmExcelIn(QWidget* parent = nullptr);

    RosterImport& rules() { return rules_; }
    bool isReading() const { return reading_; }

    // The event handlers, as the controls run them.
    void cmdOpen_Click();
    void cmbWorkSheet_Click();
    void lvDataBase_Click();
    void lvDataBase_DblClick();
    void cmdMap_Click();
    void cmdInput_Click();
    void cmdIn_Click();
    void cmdCancel_Click();

    // The panel in front: 0 the mapping panel, 1 the preview.
    int currentView() const;

    // The texts the dialog shows.
    static QString readingText(int rowsRead);  // "資料讀入中，請耐心等候........." & n
    static QString countText(int rows);        // "共讀入 n 筆資料．" ...
    static QString importedText(int rows);     // "匯入成功，共匯入 n 筆資料！"

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    void showView(int index);

    RosterImport rules_;
    bool reading_ = false;

    QLabel* lblTitle = nullptr;
    std::array<QWidget*, 2> picView{};
    QStackedLayout* views_ = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdOpen = nullptr;
    QComboBox* cmbWorkSheet = nullptr;
    QTreeWidget* lvDataBase = nullptr;
    QTreeWidget* lvExcel = nullptr;
    QPushButton* cmdMap = nullptr;
    QPushButton* cmdInput = nullptr;
    QTreeWidget* lvShowData = nullptr;
    QPushButton* cmdIn = nullptr;
    QPushButton* cmdCancel = nullptr;
    QStatusBar* sbState = nullptr;
    QLabel* sbPanel1 = nullptr;  // the status bar's first panel
};

// Opens the dialog modally over parent (menuDataIn, and the main window's empty-roster
// reminder).
void showExcelIn(QWidget* parent = nullptr);

}  // namespace admin
