#pragma once
// Finding unpaid bills again to print their slips: the shared search SearchData (which lists
// what SlipLookup finds), the two search-and-print panels (in-school bills and on-site group
// bills), and the "全選" / "取消選擇" buttons that tick or clear every row of a check-box list.

#include "printing/CheckListView.h"
#include "printing/SlipLookup.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace core {
class PanelHost;
}

namespace printing {

// A print list's rows: 銷帳編號, the ID number or unit code, 姓名, 報名日期.
using SlipRows = CheckRows<SlipRow>;

// Adds the found bills to the list (it does not empty it) and counts them in the label. A
// failing search tells the operator so; an empty result says so only when showNoDataMsg is 1.
// kind and pattern come trimmed from the caller.
void SearchData(const QString& kind, const QString& pattern, SlipRows* list, QLabel* countLabel,
                const QString& billKind, int showNoDataMsg);

// The count label's text after n rows: "共找到" n "筆可列印之繳費單資料".
QString slipCountText(int n);

// The select buttons: an even index ticks every row of the list, an odd one clears every row.
void cmdSelectKind_Click(int index, QTreeWidget* list);
void cmdSelectKind_Click(int index, CheckListModel* list);
// Makes button "cmdSelectKind(index)" ("全選" for an even index, "取消選擇" for an odd one),
// wired to the list of its pair. Pairs: 0/1 lvVunroList, 2/3 lvPrintSpace, 4/5 lvPPList,
// 6/7 lvViewVunro.
QPushButton* makeSelectKindButton(int index, QTreeWidget* list, QWidget* parent);
QPushButton* makeSelectKindButton(int index, CheckListModel* list, QWidget* parent);

// The main window's flag that lets the print panels' own searches report an empty result.
// The panels read and write it through this accessor, which the window hands them.
using ShowNoDataFlag = std::function<qint16&()>;

// Shared shape of the two panels: kind combo, pattern box, "尋找", a check-box list, a count
// label and a print button.
class SlipSearchPanel : public QWidget {
    Q_OBJECT
public:
    QComboBox* searchKind = nullptr;  // cmbPersonPrint / cmbGroupSearch
    QLineEdit* pattern = nullptr;     // txtPersonPrintSearch / txtGroup
    QPushButton* find = nullptr;      // cmdFindPersonPrint / cmdFindGroup
    CheckListView* list = nullptr;    // lvPersonPrint / lvPrintGroup
    SlipRows* rows = nullptr;         // its rows
    QLabel* count = nullptr;          // lblPrintPersonSearch / lblPrintGroupSearch
    QPushButton* print = nullptr;     // cmdPrintPerson / cmdPrintGroup

    // The Click of the search button: empties the list and searches with the trimmed texts.
    void findClick();
    // The Click of the print button: prints the ticked bills; does nothing when none is ticked.
    void printClick();

protected:
    struct Names {
        QString panel, heading, combo, patternBox, findButton, listView, countLabel, countCaption, printButton,
            printCaption, printKind, billKind, idColumn;
        bool unpaidNote = false;
    };
    SlipSearchPanel(const Names& names, ShowNoDataFlag flag, QWidget* parent);
    ShowNoDataFlag flag_;

private:
    QString printKind_;
    QString billKind_;
};

// picPerson(2): the in-school bills, printed with kind "P".
class PersonPrintPanel : public SlipSearchPanel {
    Q_OBJECT
public:
    explicit PersonPrintPanel(ShowNoDataFlag flag, QWidget* parent = nullptr);
    // What opening the panel does: empty the pattern, no search kind, search silently once,
    // then let later searches report an empty result, and focus the pattern box.
    void open();
};

// picGroup(2): the on-site group bills, printed with kind "G".
class GroupPrintPanel : public SlipSearchPanel {
    Q_OBJECT
public:
    explicit GroupPrintPanel(ShowNoDataFlag flag, QWidget* parent = nullptr);
    // What opening the panel does: kind "報檢日期", empty pattern, search (the flag unchanged).
    void open();
};

// Installs picGroup(2) in the main window; bringing it up runs GroupPrintPanel::open.
void installGroupPrintPanel(core::PanelHost& host);

}  // namespace printing
