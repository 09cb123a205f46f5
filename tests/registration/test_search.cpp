// The bill search panel: searching by ID number and by name, the edit by double-click, and the
// delete with its two questions, its archive copy and its refusal of a bill paid meanwhile.

#include "registration/Search.h"
#include "support/Fixture.h"

#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace testing_support;

// Readable failures: texts as text, not as bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// keys() and values() of a QVariantMap both come in key order, so column and value stay paired
// whatever order the caller wrote them in.
void insertRow(const QString& table, const QVariantMap& row) {
    core::DBConn().insertRow(table, row.keys(), row.values());
}

const QString kBills = QStringLiteral("報檢資料");
const QString kArchive = QStringLiteral("被刪除之報檢資料");

// The defaults give an unprinted, unpaid individual bill. Kind "G" makes it a group bill and a
// paidMark other than 0 a paid one; the panel lists neither. MONEY is the amount less 50, so 1650
// is stored with 1600.
void addBill(const QString& code, const QString& idno, const QString& name, qint64 amount,
             const QString& print = QStringLiteral("0"), const QString& kind = QStringLiteral("V"),
             qint64 paidMark = 0) {
    insertRow(kBills, {{"id", code.left(5)},
                       {"yr", "115"},
                       {"stp", "1"},
                       {"examkind", "3"},
                       {"idno", idno},
                       {"EnterKind", kind},
                       {"name", name},
                       {"cancelcode", code},
                       {"prf", "17000"},
                       {"prfname", "室內配線"},
                       {"MONEY", amount - 50},
                       {"SUMMONEY", amount},
                       {"PAYENDDATE", "1160110"},
                       {"ADDDATE", "1151226"},
                       {"POSTCHK", "51501000101226"},
                       {"WEAKID", "1"},
                       {"print", print},
                       {"commission", 0},
                       {"SchoolCancelMoney", paidMark}});
}

// Gives the codes in list order. Tests that compare the whole set sort it first, so they do not
// depend on the order in which the panel shows the bills.
QStringList codesOf(const QTreeView* list) {
    QStringList out;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        out << list->model()->index(i, 0).data().toString();
    return out;
}

// The text a row of the list shows in a column.
QString cellOf(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
}

// The table name is joined into the text because a placeholder cannot stand for it; this lets one
// helper count in the bill table and in the archive.
qint64 rowsOf(const QString& table, const QString& code) {
    return core::DBConn().scalar("SELECT count(*) FROM " + table + " WHERE cancelcode = ?", {code}).toLongLong();
}

class BillSearchTest : public DataFileTest {
protected:
    // Of the five bills three can be listed, and 1000201226 is the printed one among them. The
    // window is shown and activated because the tests check focus and send mouse clicks to list
    // rows. If it is never exposed, the failed assertion keeps the test body from running.
    void SetUp() override {
        DataFileTest::SetUp();
        addBill("1000101226", "A123456789", "王小明", 1650);
        addBill("1000201226", "A123000001", "王大同", 900, "1");
        addBill("1000301226", "B222333444", "李四", 450);
        addBill("1000401226", "A123999999", "陳五", 1650, "0", "V", 3);   // paid
        addBill("1000501226", "G000000001", "臨海工會", 3200, "0", "G");  // group bill
        panel = std::make_unique<registration::SearchPanel>();
        panel->resize(900, 600);
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    // The panel is destroyed before the base class takes its own set-up down, so it does not
    // outlive the data it was opened on.
    void TearDown() override {
        panel.reset();
        DataFileTest::TearDown();
    }

    // Goes through the widgets as a user would. The field is cleared first because typing adds to
    // what is there, and a loop of searches would otherwise chain the texts.
    void search(int kindIndex, const QString& text) {
        panel->cmbFixFind->setCurrentIndex(kindIndex);
        panel->txtFixSearch->clear();
        typeText(panel->txtFixSearch, text);
        click(panel->cmdFixSearch);
    }
    // If the code is not listed, the current row stays another one or is invalid, and the
    // assertion reports it. It leaves only this helper, so the calling test goes on.
    void selectRow(const QString& code) {
        QTreeView* lv = panel->lvFixSearch;
        for (int i = 0; i < lv->model()->rowCount(); ++i)
            if (cellOf(lv, i, 0) == code)
                lv->setCurrentIndex(lv->model()->index(i, 0));
        ASSERT_EQ(cellOf(lv, lv->currentIndex().row(), 0), code);
    }
    void doubleClick(const QString& code) {
        selectRow(code);
        QTreeView* lv = panel->lvFixSearch;
        // visualRect is in viewport coordinates, so the clicks go to the viewport; sent to the
        // view itself they could miss the row.
        const QRect r = lv->visualRect(lv->currentIndex());
        // A double-click is a press and release followed by the double-click press.
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Built anew in SetUp for each test, so no search text or selection carries over.
    std::unique_ptr<registration::SearchPanel> panel;
};

TEST_F(BillSearchTest, PanelCarriesItsControlsAndCaptions) {
    EXPECT_EQ(panel->objectName(), "picPerson(1)");
    EXPECT_EQ(child<QComboBox>(panel.get(), "cmbFixFind"), panel->cmbFixFind);
    EXPECT_EQ(panel->cmbFixFind->count(), 2);
    EXPECT_EQ(panel->cmbFixFind->itemText(0), "身分證號");
    EXPECT_EQ(panel->cmbFixFind->itemText(1), "姓名");
    EXPECT_EQ(child<QPushButton>(panel.get(), "cmdFixSearch")->text(), "尋找");
    EXPECT_EQ(child<QPushButton>(panel.get(), "cmdFixPersonDel")->text(), "刪除繳費單");
    EXPECT_EQ(child<QLabel>(panel.get(), "lblFixSearch")->text(), "共找到 0 筆報檢資料");
    QTreeView* lv = child<QTreeView>(panel.get(), "lvFixSearch");
    ASSERT_EQ(lv->model()->columnCount(), 4);
    EXPECT_EQ(lv->model()->headerData(0, Qt::Horizontal).toString(), "銷帳編號");
    EXPECT_EQ(lv->model()->headerData(3, Qt::Horizontal).toString(), "應繳金額");
    QStringList captions;
    for (QLabel* l : panel->findChildren<QLabel*>())
        captions << l->text();
    // The captions are collected from whatever labels the panel has, so the check does not depend
    // on their object names or positions.
    for (const char* c :
         {"修改個報繳費單資料", "查詢類別：", "條件：", "( 條件式中可用萬用字元 % 符號 )", "僅列出未繳款之繳費單",
          "清單中僅列出尚未繳款之帳單資料", "在欲修改的資料上按兩下滑鼠左鍵即可進入修改畫面"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
    // The buddy is the widget that gets the focus from a label's shortcut, so each of the two
    // labels has to point to its own input.
    for (QLabel* l : panel->findChildren<QLabel*>()) {
        if (l->text() == "查詢類別：") {
            EXPECT_EQ(l->buddy(), panel->cmbFixFind);
        }
        if (l->text() == "條件：") {
            EXPECT_EQ(l->buddy(), panel->txtFixSearch);
        }
    }
}

TEST_F(BillSearchTest, OpeningListsEveryUnpaidIndividualBill) {
    // Leaves another kind and a text behind, so that the checks after open() show that both are
    // reset and that the text "x" did not narrow the list.
    panel->txtFixSearch->setText("x");
    panel->cmbFixFind->setCurrentIndex(1);
    panel->open();
    EXPECT_TRUE(panel->txtFixSearch->text().isEmpty());
    EXPECT_EQ(panel->cmbFixFind->currentText(), "身分證號");
    QStringList codes = codesOf(panel->lvFixSearch);
    codes.sort();
    // Five bills less the paid 1000401226 and the group bill 1000501226 leave three.
    EXPECT_EQ(codes, QStringList({"1000101226", "1000201226", "1000301226"}));
    EXPECT_EQ(panel->lblFixSearch->text(), "共找到3筆帳單資料");
    EXPECT_EQ(panel->focusWidget(), panel->txtFixSearch);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // The freshly filled list has its first row selected.
    EXPECT_EQ(panel->lvFixSearch->currentIndex().row(), 0);
    // A row: code, ID, name, amount due.
    selectRow("1000301226");
    const int row = panel->lvFixSearch->currentIndex().row();
    EXPECT_EQ(cellOf(panel->lvFixSearch, row, 1), "B222333444");
    EXPECT_EQ(cellOf(panel->lvFixSearch, row, 2), "李四");
    EXPECT_EQ(cellOf(panel->lvFixSearch, row, 3), "450");
}

TEST_F(BillSearchTest, OpeningWithNoUnpaidBillShowsAnEmptyListSilently) {
    // Marks every bill paid. Opening then shows a count of 0 without a box, unlike a typed search
    // that finds nothing.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 1");
    panel->open();
    EXPECT_EQ(panel->lvFixSearch->model()->rowCount(), 0);
    EXPECT_EQ(panel->lblFixSearch->text(), "共找到0筆帳單資料");
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

// One search and its outcome. notFoundBox is separate from the codes because an empty result does
// not always bring the box: a text of blanks gives an empty list silently.
struct FindCase {
    const char* what;
    int kind;  // 0 身分證號, 1 姓名
    const char* text;
    QStringList codes;  // sorted
    bool notFoundBox;
};

TEST_F(BillSearchTest, SearchByIdOrNameWithWildcards) {
    // "A12%" also fits the paid A123999999, which must still be left out, so two codes remain.
    // "A123" without the wildcard is compared as a whole ID and finds nothing. The trailing blank
    // in "李四 " counts as part of the name, so it does not match either.
    const FindCase cases[] = {
        {"three characters and %", 0, "A12%", {"1000101226", "1000201226"}, false},
        {"whole ID without wildcard", 0, "A123456789", {"1000101226"}, false},
        {"ID in lower case", 0, "a123456789", {"1000101226"}, false},
        {"ID prefix without % matches nothing", 0, "A123", {}, true},
        {"paid bill is not offered", 0, "A123999999", {}, true},
        {"group bill is not offered", 0, "G000000001", {}, true},
        {"name with %", 1, "王%", {"1000101226", "1000201226"}, false},
        {"whole name", 1, "李四", {"1000301226"}, false},
        {"name of nobody", 1, "張三", {}, true},
        {"blanks only: no box", 1, "   ", {}, false},
        {"the text is not trimmed", 1, "李四 ", {}, true},
    };
    for (const FindCase& c : cases) {
        // Each round has to start without boxes, or the not-found box of an earlier case would be
        // counted here.
        prompts.clear();
        search(c.kind, QString::fromUtf8(c.text));
        QStringList codes = codesOf(panel->lvFixSearch);
        codes.sort();
        EXPECT_EQ(codes, c.codes) << c.what;
        EXPECT_EQ(panel->lblFixSearch->text(), registration::fixCountText(int(c.codes.size()))) << c.what;
        if (c.notFoundBox) {
            ASSERT_EQ(prompts.boxes.size(), 1) << c.what;
            EXPECT_EQ(prompts.last().text, "找不到您所要搜尋的資料");
            EXPECT_EQ(prompts.last().title, "搜尋結束........");
            EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
        } else {
            EXPECT_TRUE(prompts.boxes.isEmpty()) << c.what;
        }
        // Checked after hits, misses and blank text alike, because a button left disabled would
        // block the next search.
        EXPECT_TRUE(panel->cmdFixSearch->isEnabled());
    }
}

TEST_F(BillSearchTest, DoubleClickOnAPrintedBillAsksAndNoOpensNothing) {
    int opened = 0;
    // Counts dialogs instead of showing them, so the 0 at the end proves that No stopped the edit
    // before the dialog was run.
    ui::setModalRunner([&](QDialog&) { ++opened; });
    panel->open();
    // The answer is queued before the double-click because the question is asked and answered
    // while the click is being handled.
    prompts.answer(ui::Answer::No);
    doubleClick("1000201226");
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].text, "此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？");
    EXPECT_EQ(prompts.boxes[0].title, "注意........");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.boxes[1].text, "您已取消修改動作！");
    EXPECT_TRUE(prompts.boxes[1].title.isEmpty());
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::None);
    EXPECT_EQ(opened, 0);
}

TEST_F(BillSearchTest, DoubleClickOpensTheEditDialogWithTheBillAndSearchesAgain) {
    // The name handed over is the bill's, read again from the bill table.
    core::DBConn().execute("UPDATE 報檢資料 SET name = '王小名' WHERE cancelcode = '1000101226'");
    search(0, "A12%");
    QString shown;
    core::Flags handed;
    // The flags are copied while the dialog is running, since that is when the dialog needs them.
    ui::setModalRunner([&](QDialog& d) {
        shown = d.objectName();
        handed = core::flags();
        // What a save would change: the list must show it afterwards.
        core::DBConn().execute("UPDATE 報檢資料 SET SUMMONEY = 2100 WHERE cancelcode = '1000101226'");
        // The dialog is left without acceptance, yet the new amount must appear below: the list is
        // searched again whatever the dialog's result was.
        d.reject();
    });
    doubleClick("1000101226");
    EXPECT_TRUE(prompts.boxes.isEmpty());  // unprinted: no question
    EXPECT_EQ(shown, "frmPersonFix");
    EXPECT_EQ(handed.FixCancelCode, "1000101226");
    EXPECT_EQ(handed.FixIDNo, "A123456789");
    EXPECT_EQ(handed.FixName, "王小名");
    // Searched again with the kind and text still shown.
    EXPECT_EQ(panel->txtFixSearch->text(), "A12%");
    selectRow("1000101226");
    // 2100 was written while the dialog was open, so a list that had only kept its old rows would
    // still show 1650.
    EXPECT_EQ(cellOf(panel->lvFixSearch, panel->lvFixSearch->currentIndex().row(), 3), "2100");
    EXPECT_EQ(panel->lvFixSearch->model()->rowCount(), 2);
    EXPECT_EQ(panel->focusWidget(), panel->txtFixSearch);

    // A printed bill opens the dialog after a Yes.
    shown.clear();
    prompts.answer(ui::Answer::Yes);
    doubleClick("1000201226");
    EXPECT_EQ(shown, "frmPersonFix");
    EXPECT_EQ(handed.FixCancelCode, "1000201226");
}

TEST_F(BillSearchTest, DoubleClickOnABillDeletedMeanwhileSaysSoAndOpensNothing) {
    int opened = 0;
    ui::setModalRunner([&](QDialog&) { ++opened; });
    panel->open();
    // The row is still listed when it is double-clicked, so the edit has to look the bill up in
    // the table and cannot trust the list. The box names the code, and the new search drops the
    // row.
    core::DBConn().execute("DELETE FROM 報檢資料 WHERE cancelcode = '1000301226'");
    doubleClick("1000301226");
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_TRUE(prompts.last().text.contains("1000301226"));
    EXPECT_FALSE(codesOf(panel->lvFixSearch).contains("1000301226"));
}

TEST_F(BillSearchTest, DeleteAsksTwiceThenArchivesAllColumnsAndDeletes) {
    panel->open();
    selectRow("1000101226");
    // One Yes for each of the two questions; the third box is the closing message.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdFixPersonDel);
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_EQ(prompts.boxes[0].text, "是否確定要刪除【 1000101226 王小明】的帳單？");
    EXPECT_EQ(prompts.boxes[0].title, "注意........");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.boxes[1].text, "帳單一經刪除即無法回復!!請問真的要刪除【1000101226 王小明】的帳單？");
    EXPECT_EQ(prompts.boxes[1].title, "注意......");
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::Warning);
    EXPECT_EQ(prompts.boxes[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.boxes[2].text, "資料刪除!!");
    EXPECT_EQ(prompts.boxes[2].title, "完成.........");
    EXPECT_EQ(prompts.boxes[2].icon, ui::Icon::None);

    EXPECT_EQ(rowsOf(kBills, "1000101226"), 0);
    // The archive row repeats every column of the bill.
    db::Recordset rs = core::DBConn().query("SELECT * FROM 被刪除之報檢資料 WHERE cancelcode = ?", {"1000101226"});
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("idno"), "A123456789");
    EXPECT_EQ(rs.text("name"), "王小明");
    EXPECT_EQ(rs.text("prfname"), "室內配線");
    // 1650 less the 50 that addBill takes off for MONEY.
    EXPECT_EQ(rs.value("MONEY").toLongLong(), 1600);
    EXPECT_EQ(rs.value("SUMMONEY").toLongLong(), 1650);
    EXPECT_EQ(rs.text("POSTCHK"), "51501000101226");
    EXPECT_EQ(rs.text("WEAKID"), "1");
    EXPECT_EQ(rs.text("ADDDATE"), "1151226");
    EXPECT_EQ(rs.text("print"), "0");
    // The list is searched again and no longer shows it.
    EXPECT_FALSE(codesOf(panel->lvFixSearch).contains("1000101226"));
    // Three bills were listed and one is deleted, so two remain.
    EXPECT_EQ(panel->lvFixSearch->model()->rowCount(), 2);
}

TEST_F(BillSearchTest, DeletingAPrintedBillAsksThePrintedQuestionFirst) {
    panel->open();
    selectRow("1000201226");
    // The printed wording takes the first place, where an unprinted bill gets the plain question,
    // and two Yes answers again carry the delete through.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdFixPersonDel);
    ASSERT_GE(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.boxes[0].text,
              "【1000201226 王大同】的帳單可能已列印過繳費單，冒然刪除會造成無法銷帳之嚴重後果，是否真的要刪除？");
    EXPECT_EQ(prompts.boxes[0].title, "注意........");
    EXPECT_EQ(rowsOf(kBills, "1000201226"), 0);
    EXPECT_EQ(rowsOf(kArchive, "1000201226"), 1);
}

TEST_F(BillSearchTest, EitherNoLeavesBillAndArchiveUntouched) {
    // noAt is the index of the question answered with No: at 0 one box appears, at 1 a Yes comes
    // first and there are two. The same bill serves both rounds because neither may change it.
    for (int noAt = 0; noAt < 2; ++noAt) {
        panel->open();
        selectRow("1000301226");
        prompts.clear();
        if (noAt == 1)
            prompts.answer(ui::Answer::Yes);
        prompts.answer(ui::Answer::No);
        click(panel->cmdFixPersonDel);
        EXPECT_EQ(prompts.boxes.size(), noAt + 1) << "No at question " << noAt + 1;
        EXPECT_EQ(rowsOf(kBills, "1000301226"), 1);
        EXPECT_EQ(rowsOf(kArchive, "1000301226"), 0);
    }
}

TEST_F(BillSearchTest, DeleteWithAnEmptyListDoesNothing) {
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 1");
    panel->open();
    click(panel->cmdFixPersonDel);
    // With no row there is nothing to double-click, so the handler is called directly; like the
    // delete it has to cope with having no current row.
    panel->lvFixSearch_DblClick();
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(BillSearchTest, ABillPaidSinceTheListWasFilledIsNotDeleted) {
    panel->open();
    selectRow("1000301226");
    // The payment panel marks it paid while the list still shows it.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 7, paydate = '1151226' WHERE cancelcode = ?",
                           {"1000301226"});
    // Both questions are still asked, since the list knows nothing of the payment. The refusal
    // comes as the third box, from a check against the stored row at the time of the delete.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdFixPersonDel);
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_EQ(prompts.boxes[2].text, registration::paidBillRefusedText());
    EXPECT_EQ(prompts.boxes[2].title, "錯誤.......");
    EXPECT_EQ(prompts.boxes[2].icon, ui::Icon::Warning);
    EXPECT_EQ(rowsOf(kBills, "1000301226"), 1);
    // The refusal must come before anything is kept in the archive, or a paid bill would be in
    // both tables.
    EXPECT_EQ(rowsOf(kArchive, "1000301226"), 0);
    // The list is brought up to date: the paid bill is gone from it.
    EXPECT_FALSE(codesOf(panel->lvFixSearch).contains("1000301226"));
}

TEST_F(BillSearchTest, DeletingABillDeletedMeanwhileSaysItIsGoneAsTheEditDoes) {
    panel->open();
    selectRow("1000301226");
    core::DBConn().execute("DELETE FROM 報檢資料 WHERE cancelcode = '1000301226'");
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdFixPersonDel);
    ASSERT_EQ(prompts.boxes.size(), 3);
    // Copied, not referenced, because the boxes are cleared before the comparison at the end.
    const auto gone = prompts.boxes[2];
    EXPECT_EQ(gone.text, "找不到銷帳編號【1000301226】的帳單資料");
    EXPECT_NE(gone.text, "資料刪除!!");
    EXPECT_EQ(rowsOf(kArchive, "1000301226"), 0);
    EXPECT_FALSE(codesOf(panel->lvFixSearch).contains("1000301226"));

    // The double-click on a vanished bill shows the very same box.
    panel->open();
    // Puts the deleted bill back so that it can vanish a second time; the open() after it is
    // needed to get the bill into the list before the row is selected.
    addBill("1000301226", "B222333444", "李四", 450);
    panel->open();
    selectRow("1000301226");
    core::DBConn().execute("DELETE FROM 報檢資料 WHERE cancelcode = '1000301226'");
    prompts.clear();
    doubleClick("1000301226");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, gone.text);
    EXPECT_EQ(prompts.last().title, gone.title);
    EXPECT_EQ(prompts.last().icon, gone.icon);
}

TEST_F(BillSearchTest, AFailingDeleteKeepsTheBillAndLeavesNoArchiveCopy) {
    // The archive copy is an insert of its own, and ABORT undoes just the refused DELETE. An
    // archive count of 0 therefore requires copy and delete to share one transaction that is
    // rolled back; otherwise the bill would stand in both tables.
    core::DBConn().execute(
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON 報檢資料 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    panel->open();
    selectRow("1000101226");
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(panel->cmdFixPersonDel);
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_TRUE(prompts.boxes[2].text.contains("disk full"));
    // A database failure is shown as Critical, which sets it apart from the Warning used when a
    // paid bill is refused.
    EXPECT_EQ(prompts.boxes[2].icon, ui::Icon::Critical);
    EXPECT_EQ(rowsOf(kBills, "1000101226"), 1);
    EXPECT_EQ(rowsOf(kArchive, "1000101226"), 0);
}

}  // namespace
