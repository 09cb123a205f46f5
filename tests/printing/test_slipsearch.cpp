// The slip search panels: which bills SearchData lists for each kind and pattern, the count
// label, its boxes, the print buttons and the select-all buttons, through the real widgets.

#include "printing/SlipSearch.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

using namespace testing_support;

// Readable failures: texts as text, not as bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// keys() and values() of a QVariantMap both run in key order, so each value lines up with its
// column whatever order the caller wrote them in.
void insertRow(const QString& table, const QVariantMap& row) {
    core::DBConn().insertRow(table, row.keys(), row.values());
}

struct Bill {
    QString code;
    QString idno;
    QString name;
    QString kind;  // EnterKind
    qint64 amount;
    QString adddate;
    // 0 means unpaid. SetUp gives one bill a 3 against an amount of 1650, and the searches still
    // treat it as paid, so the mark need not equal the amount.
    qint64 paidMark = 0;
};

// The amount goes into both MONEY and SUMMONEY, and the id is the first five characters of the
// code. All bills share one PAYENDDATE, so no search result here can hang on a difference in it.
void addBill(const Bill& b) {
    insertRow(QStringLiteral("報檢資料"), {{QStringLiteral("id"), b.code.left(5)},
                                           {QStringLiteral("cancelcode"), b.code},
                                           {QStringLiteral("idno"), b.idno},
                                           {QStringLiteral("name"), b.name},
                                           {QStringLiteral("EnterKind"), b.kind},
                                           {QStringLiteral("MONEY"), b.amount},
                                           {QStringLiteral("SUMMONEY"), b.amount},
                                           {QStringLiteral("ADDDATE"), b.adddate},
                                           {QStringLiteral("PAYENDDATE"), QStringLiteral("1160110")},
                                           {QStringLiteral("SchoolCancelMoney"), b.paidMark}});
}

// Reads column 0 from the model in row order, so comparing the result checks the sorting as well
// as the selection.
QStringList codesOf(const QAbstractItemView* list) {
    const QAbstractItemModel* m = list->model();
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->index(i, 0).data().toString();
    return out;
}

// Columns are 0 code, 1 ID, 2 name and 3 creation day. Callers check the row count or the codes
// first, so that a missing row fails there with a clearer message.
QString cell(const QAbstractItemView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
}

// Sets the check state through the model instead of with the mouse, so the row need not be
// visible. The row is counted in the list's present order, so a search has to come first.
void tick(QAbstractItemView* list, int row) {
    list->model()->setData(list->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

// Reads the mark from the database, not from the panel: "0" before a bill is printed and "1"
// afterwards.
QString printMark(const QString& code) {
    return core::DBConn().scalar(QStringLiteral("SELECT print FROM 報檢資料 WHERE cancelcode = ?"), {code}).toString();
}

// Holds both panels over one set of bills. The tests work the panels through their widgets, then
// compare the list, the count label, the recorded prompts and the print marks in the database.
class SlipSearchTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // In-school bills over two months, one with amount 0, one paid; and two group bills.
        addBill({"1000101120", "A123456789", "王小明", "V", 1650, "1151120"});
        addBill({"1000201201", "A123000001", "王大同", "V", 900, "1151201"});
        addBill({"1000301201", "B222333444", "李四", "V", 0, "1151201"});
        addBill({"1000401215", "A123999999", "陳五", "V", 1650, "1151215", 3});
        addBill({"1000501226", "C100200300", "林六", "V", 450, "1151226"});
        addBill({"1000601226", "G000000001", "臨海工會", "G", 3200, "1151226"});
        addBill({"1000701226", "G000000002", "漁會", "G", 0, "1151226"});
        // The callback returns a reference, so a panel can set the flag as well as read it. Both
        // panels get the same variable.
        person = std::make_unique<printing::PersonPrintPanel>([this]() -> qint16& { return flag; });
        group = std::make_unique<printing::GroupPrintPanel>([this]() -> qint16& { return flag; });
    }
    // The panels go before the base class takes down what it set up, so no widget outlives it.
    void TearDown() override {
        person.reset();
        group.reset();
        DataFileTest::TearDown();
    }

    // Takes the operator's way: choose a kind, type, click. Index -1 leaves the combo without a
    // choice. The box is cleared first because typing would add to the text of the search before,
    // and an empty pattern then leaves it empty.
    void search(printing::SlipSearchPanel& p, int kindIndex, const QString& pattern) {
        p.searchKind->setCurrentIndex(kindIndex);
        p.pattern->clear();
        typeText(p.pattern, pattern);
        click(p.find);
    }

    // Starts at 0 for each test and becomes 1 when a panel is opened. While it is 0, a search that
    // finds nothing shows no box.
    qint16 flag = 0;
    std::unique_ptr<printing::PersonPrintPanel> person;
    std::unique_ptr<printing::GroupPrintPanel> group;
};

TEST_F(SlipSearchTest, PanelsCarryTheirControlsAndCaptions) {
    EXPECT_EQ(person->objectName(), "picPerson(2)");
    // Comparing pointers shows that the named child and the panel's member are the same widget,
    // which the other tests rely on when they use the members.
    EXPECT_EQ(child<QComboBox>(person.get(), "cmbPersonPrint"), person->searchKind);
    EXPECT_EQ(child<QLineEdit>(person.get(), "txtPersonPrintSearch"), person->pattern);
    EXPECT_EQ(child<QPushButton>(person.get(), "cmdFindPersonPrint")->text(), "尋找");
    EXPECT_EQ(child<QPushButton>(person.get(), "cmdPrintPerson")->text(), "列印選取之繳費單");
    // The caption before the first search has blanks around the number; the text set by a search
    // has none.
    EXPECT_EQ(child<QLabel>(person.get(), "lblPrintPersonSearch")->text(), "共找到 0 筆可列印之繳費單資料");
    QTreeView* lv = child<QTreeView>(person.get(), "lvPersonPrint");
    ASSERT_EQ(lv->model()->columnCount(), 4);
    EXPECT_EQ(lv->model()->headerData(1, Qt::Horizontal).toString(), "身分證號");
    EXPECT_EQ(lv->model()->headerData(3, Qt::Horizontal).toString(), "報名日期");
    QStringList items;
    for (int i = 0; i < person->searchKind->count(); ++i)
        items << person->searchKind->itemText(i);
    EXPECT_EQ(items, QStringList({"報檢日期", "身分證號", "姓名", "銷帳編號"}));
    EXPECT_FALSE(person->searchKind->isEditable());

    EXPECT_EQ(group->objectName(), "picGroup(2)");
    EXPECT_NE(child<QComboBox>(group.get(), "cmbGroupSearch"), nullptr);
    EXPECT_NE(child<QLineEdit>(group.get(), "txtGroup"), nullptr);
    EXPECT_EQ(child<QPushButton>(group.get(), "cmdFindGroup")->text(), "尋找");
    EXPECT_EQ(child<QPushButton>(group.get(), "cmdPrintGroup")->text(), "列印選取之帳單");
    EXPECT_EQ(child<QLabel>(group.get(), "lblPrintGroupSearch")->text(), "共找到 0 筆可列印帳單資料");
    EXPECT_EQ(child<QTreeView>(group.get(), "lvPrintGroup")->model()->headerData(1, Qt::Horizontal).toString(),
              "單位編號");

    // The inputs are named by their labels.
    for (QWidget* input : {static_cast<QWidget*>(person->searchKind), static_cast<QWidget*>(person->pattern)}) {
        // It is enough that one label of the panel has the input as its buddy; which label that is
        // does not matter here.
        bool named = false;
        for (QLabel* l : person->findChildren<QLabel*>())
            named = named || l->buddy() == input;
        EXPECT_TRUE(named) << input->objectName().toStdString();
    }
}

struct SearchCase {
    const char* what;
    int kind;  // index in the combo, -1 none
    const char* pattern;
    QStringList codes;  // newest first
};

// An empty pattern or a missing kind falls back to the full list: unpaid in-school bills with an
// amount, so 1000301201 (amount 0) and 1000401215 (paid) are missing. With both given, the amount
// no longer counts but payment still does: "11512%" fits the days 1151201, 1151215 and 1151226,
// and only the paid bill of 1151215 is left out. The cases run on one panel in turn, so each also
// shows that a new search replaces the old rows.
TEST_F(SlipSearchTest, SearchListsTheUnpaidBillsOfTheKindThatMatch) {
    const SearchCase cases[] = {
        {"no kind: every unpaid bill with an amount", -1, "", {"1000501226", "1000201201", "1000101120"}},
        {"kind but empty pattern: the same", 2, "", {"1000501226", "1000201201", "1000101120"}},
        {"pattern without kind: the same", -1, "王%", {"1000501226", "1000201201", "1000101120"}},
        {"name pattern lists the amount 0 bill too", 2, "李%", {"1000301201"}},
        {"whole date", 0, "1151201", {"1000301201", "1000201201"}},
        {"month of a date", 0, "11512%", {"1000501226", "1000301201", "1000201201"}},
        {"ID prefix; the paid bill stays out", 1, "A123%", {"1000201201", "1000101120"}},
        {"whole ID without wildcard, typed in lower case", 1, "a123456789", {"1000101120"}},
        {"ID without wildcard matches only the equal value", 1, "A123", {}},
        {"cancel code", 3, "1000201201", {"1000201201"}},
        {"paid bill by its code", 3, "1000401215", {}},
        {"group bill is not an in-school bill", 1, "G000000001", {}},
    };
    for (const SearchCase& c : cases) {
        search(*person, c.kind, QString::fromUtf8(c.pattern));
        EXPECT_EQ(codesOf(person->list), c.codes) << c.what;
    }
    // The row shows code, ID, name and the creation day, and has a check box.
    search(*person, 1, "a123456789");
    // Without a row the cells below would be empty and hide the real failure.
    ASSERT_GE(person->list->model()->rowCount(), 1);
    EXPECT_EQ(cell(person->list, 0, 1), "A123456789");
    EXPECT_EQ(cell(person->list, 0, 2), "王小明");
    EXPECT_EQ(cell(person->list, 0, 3), "1151120");
    const QModelIndex row = person->list->model()->index(0, 0);
    EXPECT_TRUE(person->list->model()->flags(row) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// 漁會 has amount 0, so it is missing from the full list and appears only once a pattern asks for
// it.
TEST_F(SlipSearchTest, GroupPanelListsGroupBills) {
    search(*group, -1, "");
    EXPECT_EQ(codesOf(group->list), QStringList({"1000601226"}));
    search(*group, 2, "%會");
    EXPECT_EQ(codesOf(group->list), QStringList({"1000701226", "1000601226"}));
    EXPECT_EQ(cell(group->list, 1, 1), "G000000001");
    // Opening the panel: kind 報檢日期, empty pattern, every group bill with an amount.
    group->pattern->setText("x");
    // The "x" set just before shows that opening clears the pattern. This panel ends up on its
    // first kind, whereas the person panel opens with no kind chosen.
    group->open();
    EXPECT_EQ(group->searchKind->currentText(), "報檢日期");
    EXPECT_TRUE(group->pattern->text().isEmpty());
    EXPECT_EQ(codesOf(group->list), QStringList({"1000601226"}));
}

// A search without a hit empties the label; it does not show a count of 0.
TEST_F(SlipSearchTest, CountLabelCountsWithoutBlanksAndEmptiesOnNothing) {
    search(*person, -1, "");
    EXPECT_EQ(person->count->text(), "共找到3筆可列印之繳費單資料");
    // The group panel counts with the same words.
    search(*group, 2, "%會");
    EXPECT_EQ(group->count->text(), "共找到2筆可列印之繳費單資料");
    search(*person, 2, "nobody");
    EXPECT_TRUE(person->count->text().isEmpty());
}

// Called directly, since a search through the panel starts from an empty list. After two calls the
// list holds two rows, but the label says 1: it counts what the last call found, not what is
// listed. The rows also stay in call order, with the older bill first.
TEST_F(SlipSearchTest, SearchDataAddsToTheListWithoutEmptyingIt) {
    printing::SearchData("身分證號", "A123456789", person->rows, person->count, "V", 0);
    printing::SearchData("身分證號", "C100200300", person->rows, person->count, "V", 0);
    EXPECT_EQ(codesOf(person->list), QStringList({"1000101120", "1000501226"}));
    EXPECT_EQ(person->count->text(), "共找到1筆可列印之繳費單資料");
}

// The same search for "nobody" runs twice, before and after open(), and only the second one may
// show a box. The order matters because the flag stays set once the panel has been opened.
TEST_F(SlipSearchTest, EmptyResultIsReportedOnlyOnceThePanelWasOpened) {
    const QString noData = "找不到您所查的資料，可能該筆帳單已銷帳，或請確定您所輸入的查詢資料是正確性後再試一次!!";
    // Before any print panel was opened the flag is 0: an empty search stays silent.
    search(*person, 2, "nobody");
    EXPECT_TRUE(prompts.boxes.isEmpty());

    // Opening searches silently, even with nothing to list, and then sets the flag.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 1");
    person->pattern->setText("x");
    person->searchKind->setCurrentIndex(2);
    person->open();
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // Still no box although the flag is now 1, so it must be set after the search that open()
    // makes.
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(person->searchKind->currentIndex(), -1);
    EXPECT_TRUE(person->pattern->text().isEmpty());
    EXPECT_EQ(person->list->model()->rowCount(), 0);

    search(*person, 2, "nobody");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, noData);
    EXPECT_EQ(prompts.last().title, "注意........");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_TRUE(person->count->text().isEmpty());
}

TEST_F(SlipSearchTest, OpeningListsEveryUnpaidBillWithAnAmount) {
    person->open();
    EXPECT_EQ(codesOf(person->list), QStringList({"1000501226", "1000201201", "1000101120"}));
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

// The search reads this view, so dropping it makes the query itself fail. The flag is still 0
// here: unlike an empty result, a failed query is reported whether or not a panel was opened.
TEST_F(SlipSearchTest, FailingSearchIsToldAndLeavesTheListEmpty) {
    core::DBConn().execute("DROP VIEW 所有帳單群組");
    search(*person, 2, "王%");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "您所輸入的條件式有問題，請檢查後再查詢一次!!");
    EXPECT_EQ(prompts.last().title, "注意.............");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_EQ(person->list->model()->rowCount(), 0);
    EXPECT_TRUE(person->count->text().isEmpty());
}

// No printer answer is prepared, because with nothing ticked the click must end before the printer
// is asked for.
TEST_F(SlipSearchTest, PrintWithoutTickedRowDoesNothing) {
    search(*person, -1, "");
    click(person->print);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    for (const QString& code : codesOf(person->list))
        EXPECT_EQ(printMark(code), "0");
}

TEST_F(SlipSearchTest, PrintCancelledAtThePrinterMarksNothing) {
    search(*person, -1, "");
    tick(person->list, 1);
    // The answer has to be ready before the click, since the printer is asked for while the click
    // is being handled. An empty optional stands for cancelling.
    prompts.answerPrinter(std::nullopt);
    click(person->print);
    ASSERT_FALSE(prompts.boxes.isEmpty());
    EXPECT_EQ(prompts.boxes.first().kind, ui::Box::Printer);
    // messages() gives the cancel notice alone, though the printer prompt is recorded in boxes
    // ahead of it.
    EXPECT_EQ(prompts.messages(), QStringList({"您巳取消列印!"}));
    EXPECT_EQ(printMark("1000201201"), "0");
}

// Only the middle row is ticked, so the bills above and below it show that neither the whole list
// nor a neighbour is marked. The name or code found in the PDF shows that the mark goes with a
// real print.
TEST_F(SlipSearchTest, PrintButtonsPrintTheTickedBillsAndMarkThem) {
    const QString pdf = path("person.pdf");
    search(*person, -1, "");
    tick(person->list, 1);  // 1000201201
    prompts.answerPrinter(pdf);
    click(person->print);
    EXPECT_EQ(printMark("1000201201"), "1");
    EXPECT_EQ(printMark("1000501226"), "0");
    EXPECT_EQ(printMark("1000101120"), "0");
    EXPECT_TRUE(pdfText(pdf).contains("1000201201"));
    // The list is not searched again.
    EXPECT_EQ(person->list->model()->rowCount(), 3);

    const QString gpdf = path("group.pdf");
    search(*group, -1, "");
    // Row 0 is 1000601226, the only group bill with an amount.
    tick(group->list, 0);
    prompts.answerPrinter(gpdf);
    click(group->print);
    EXPECT_EQ(printMark("1000601226"), "1");
    EXPECT_EQ(printMark("1000701226"), "0");
    EXPECT_TRUE(pdfText(gpdf).contains("臨海工會"));
}

TEST(SelectKind, EvenTicksOddClearsEveryRowOfItsList) {
    QWidget host;
    // Declared after its parent, so it is destroyed first and takes itself out of host's children;
    // the other way round, host would delete an object on the stack.
    QTreeWidget list(&host);
    for (int i = 0; i < 3; ++i) {
        auto* it = new QTreeWidgetItem(&list, QStringList{QString::number(i)});
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A mixed start, with only row 1 checked, tells ticking from toggling: button 0 must leave
        // that row checked. From then on each button finds the rows in the opposite state, so all
        // eight have something to change.
        it->setCheckState(0, i == 1 ? Qt::Checked : Qt::Unchecked);
    }
    for (int index = 0; index < 8; ++index) {
        QPushButton* b = printing::makeSelectKindButton(index, &list, &host);
        EXPECT_EQ(b->objectName(), QStringLiteral("cmdSelectKind(%1)").arg(index));
        EXPECT_EQ(b->text(), index % 2 == 0 ? "全選" : "取消選擇");
        click(b);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(list.topLevelItem(r)->checkState(0), index % 2 == 0 ? Qt::Checked : Qt::Unchecked)
                << "index " << index << " row " << r;
    }
    QTreeWidget empty;
    // The handler is called without a button, to show that a list without rows is accepted for
    // ticking and for clearing.
    printing::cmdSelectKind_Click(0, &empty);
    printing::cmdSelectKind_Click(1, &empty);
    EXPECT_EQ(empty.topLevelItemCount(), 0);
}

}  // namespace
