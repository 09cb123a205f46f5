// The post office file panel picPay(1) and the report panel picPay(2), worked through their
// widgets: choosing and reading a file, the transaction date, the run and its totals, and the
// reconciliation report.

#include "payments/PayPanels.h"
#include "payments/PayTestData.h"
#include "support/Fixture.h"

#include "platform/db/Db.h"

#include <QColor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace payments;
using namespace paytest;
using testing_support::click;

namespace {

// The report's list is a list widget.
QStringList headersOf(const QTreeWidget* lv) {
    QStringList h;
    for (int c = 0; c < lv->columnCount(); ++c)
        h << lv->headerItem()->text(c);
    return h;
}

// topLevelItem gives null for a row that does not exist, so the row count has to be asserted
// before this is called.
QStringList rowOf(const QTreeWidget* lv, int i) {
    QStringList r;
    for (int c = 0; c < lv->columnCount(); ++c)
        r << lv->topLevelItem(i)->text(c);
    return r;
}

// Works the payment panels without the main window. SetUp makes a PaymentGroup and shows its
// panels; choose() and runWith() then do what a user does in the file panel, and the tests read
// the widgets, the recorded prompts and the bills afterwards.
class PayPostPanelsTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        group = new PaymentGroup;
        for (QWidget* w : group->picPay)
            w->show();
    }
    void TearDown() override {
        // Both pointers are copied out first, because deleting entry takes the group along and
        // group->file could no longer be read.
        QWidget* file = group->file;
        QWidget* report = group->report;
        delete group->entry;  // the group goes with it
        delete file;
        delete report;
        DataFileTest::TearDown();
    }
    // Writes the text as UTF-8 and gives back the full path. The file is closed when f goes out of
    // scope, so the path can go to the panel at once. EXPECT is used since the ASSERT macros only
    // fit functions that return void.
    QString writeFile(const QString& name, const QString& text) {
        const QString p = path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return p;
    }
    // The answer is queued before the click, because the click itself opens the file dialog that
    // asks for it.
    void choose(const QString& file) {
        prompts.answerFile(file);
        click(group->file->cmdPayFile);
    }
    void runWith(const QString& date) {
        group->file->txtPostDate->setText(date);
        click(group->file->cmdPayInput);
    }
    PaymentGroup* group = nullptr;
};

}  // namespace

TEST_F(PayPostPanelsTest, ControlsAndCaptions) {
    PayFilePanel* f = group->file;
    EXPECT_EQ(f->objectName(), QStringLiteral("picPay(1)"));
    EXPECT_EQ(f->lblSub22->text(), QStringLiteral("匯入郵局銷帳檔"));
    EXPECT_EQ(f->cmdPayFile->text(), QStringLiteral("選擇"));
    EXPECT_EQ(f->cmdPayInput->text(), QStringLiteral("開始銷帳"));
    EXPECT_EQ(f->txtPostDate->maxLength(), 7);
    // The count reads "0" on a new panel, while a reset leaves it empty.
    EXPECT_EQ(f->lblPayCount->text(), QStringLiteral("0"));
    EXPECT_EQ(headersOf(f->lvPayList),
              (QStringList{QStringLiteral("銷帳編號流水碼"), QStringLiteral("繳款日期"), QStringLiteral("繳款金額"),
                           QStringLiteral("繳款地點"), QStringLiteral("銷帳結果")}));
    PayReportPanel* r = group->report;
    EXPECT_EQ(r->objectName(), QStringLiteral("picPay(2)"));
    EXPECT_EQ(r->lblSub25->text(), QStringLiteral("銷帳報表"));
    EXPECT_EQ(r->cmdPayPrint->text(), QStringLiteral("列印"));
    EXPECT_EQ(headersOf(r->lvCancelReport),
              (QStringList{QStringLiteral("郵局交易日期"), QStringLiteral("交易金額"), QStringLiteral("6元手續費筆數"),
                           QStringLiteral("15元手續費筆數"), QStringLiteral("實際入帳金額")}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(group->lblPayMoney[i]->objectName(), QStringLiteral("lblPayMoney(%1)").arg(i));
    // Inputs are named by their labels.
    QMap<QWidget*, QString> buddies;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->buddy())
            buddies[l->buddy()] = l->text();
    EXPECT_EQ(buddies.value(f->txtPayFile), QStringLiteral("郵政劃撥銷帳明細檔："));
    EXPECT_EQ(buddies.value(f->txtPostDate), QStringLiteral("郵政劃撥銷帳交易日期（請參閱郵政劃撥收支詳情單）："));
}

// Takes two files on two transaction dates from the dialog to the report. The first has a bill on
// either side of the fee limit and one wrong amount. The second adds a bill whose stored fee is
// then changed, to tell apart the two ways the report reckons fees.
TEST_F(PayPostPanelsTest, ReadRunAndReport) {
    addBill(QStringLiteral("10001"), 20000);
    addBill(QStringLiteral("10002"), 20001);
    addBill(QStringLiteral("10003"), 1550);
    // The blank line and the two leading blanks must not shift a field or add a payment. The third
    // line pays 1500 against a bill of 1550, so it is read like the others but cannot match.
    const QString file =
        writeFile(QStringLiteral("post.txt"),
                  fLine(QStringLiteral("1151220"), 20000, cancelCodeOf(QStringLiteral("10001"))) +
                      QStringLiteral("\r\n\r\n") + QStringLiteral("  ") +
                      pLine(QStringLiteral("1151221"), 20001, QStringLiteral("10002")) + QStringLiteral("\r\n") +
                      pLine(QStringLiteral("1151221"), 1500, QStringLiteral("10003")) + QStringLiteral("\r\n"));
    group->imgPayClick(1);
    choose(file);
    EXPECT_EQ(prompts.boxes[0].kind, ui::Box::OpenFile);
    EXPECT_EQ(prompts.boxes[0].filter, QStringLiteral("文字檔(*.txt)|*.txt"));
    PayFilePanel* f = group->file;
    EXPECT_EQ(f->txtPayFile->toPlainText(), file);
    EXPECT_EQ(f->lblPayCount->text(), QStringLiteral("共匯入 3 筆銷帳資料"));  // the blank line is no payment
    ASSERT_EQ(rowCount(f->lvPayList), 3);
    // The key column holds the cancel code for an F line and the bill ID for a P line. The result
    // column stays empty until the run.
    EXPECT_EQ(rowOf(f->lvPayList, 0), (QStringList{cancelCodeOf(QStringLiteral("10001")), QStringLiteral("1151220"),
                                                   QStringLiteral("20000"), QStringLiteral("F"), QString()}));
    EXPECT_EQ(rowOf(f->lvPayList, 1), (QStringList{QStringLiteral("10002"), QStringLiteral("1151221"),
                                                   QStringLiteral("20001"), QStringLiteral("P"), QString()}));

    prompts.clear();
    runWith(QStringLiteral("1151226"));
    ASSERT_EQ(prompts.boxes.size(), 1);
    // 20000 costs a fee of 6 and 20001 one of 15, so the fees are 21 and the net is 40001 - 21 =
    // 39980. The failed 1500 enters neither sum.
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("共完成 2 筆銷帳，失敗 1 筆銷帳\n\n共需支付郵局轉帳手續費：21 元，實收金額為 39,980 元"));
    EXPECT_TRUE(prompts.last().title.isEmpty());
    EXPECT_EQ(cellText(f->lvPayList, 0, 4), QStringLiteral("成功"));
    EXPECT_EQ(cellText(f->lvPayList, 1, 4), QStringLiteral("成功"));
    EXPECT_EQ(cellText(f->lvPayList, 2, 4), QStringLiteral("銷帳失敗"));
    // The failed line stands out in red, the matched ones keep the list's own colour.
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cellData(f->lvPayList, 2, c, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red)) << c;
        EXPECT_EQ(cellData(f->lvPayList, 0, c, Qt::ForegroundRole), QVariant()) << c;
    }
    // Labels 0 and 1 belong to the run and hold net and fees; labels 2 and 3 belong to the report
    // and hold fees and net, in the opposite order.
    EXPECT_EQ(group->lblPayMoney[0]->text(), QStringLiteral("39,980"));
    EXPECT_EQ(group->lblPayMoney[1]->text(), QStringLiteral("21"));
    EXPECT_EQ(billOf(QStringLiteral("10002"))["PostCancelDate"].toString(), QStringLiteral("1151226"));
    EXPECT_EQ(billOf(QStringLiteral("10003"))["SchoolCancelMoney"].toInt(), 0);

    // A second file on another transaction date.
    addBill(QStringLiteral("10004"), 980);
    prompts.clear();
    choose(writeFile(QStringLiteral("post2.txt"),
                     fLine(QStringLiteral("1151222"), 980, cancelCodeOf(QStringLiteral("10004")))));
    EXPECT_TRUE(group->lblPayMoney[0]->text().isEmpty());  // the last run's labels go with a new file
    runWith(QStringLiteral("1151225"));

    // The report: one row per transaction date; the fee total comes from the two count columns.
    core::DBConn().execute(QStringLiteral("update 報檢資料 set commission=7 where id='10004'"));
    // The second pass opens the report again over the same data: the rows must be rebuilt, not
    // added to those already there.
    for (int pass = 0; pass < 2; ++pass) {
        group->imgPayClick(2);
        const QTreeWidget* lv = group->report->lvCancelReport;
        ASSERT_EQ(lv->topLevelItemCount(), 2);
        // Commission 7 is neither 6 nor 15, so both count columns are 0, yet the net uses the
        // stored fee: 980 - 7 = 973. The rows stand in date order, though 1151225 was run last.
        EXPECT_EQ(rowOf(lv, 0), (QStringList{QStringLiteral("1151225"), QStringLiteral("980"), QStringLiteral("0"),
                                             QStringLiteral("0"), QStringLiteral("973")}));
        EXPECT_EQ(rowOf(lv, 1), (QStringList{QStringLiteral("1151226"), QStringLiteral("40001"), QStringLiteral("1"),
                                             QStringLiteral("1"), QStringLiteral("39980")}));
        // 973 + 39980 = 40953. The fee label below is 1 x 6 + 1 x 15 = 21 from the counts, so the
        // 7 is not in it.
        EXPECT_EQ(group->lblPayMoney[3]->text(), QStringLiteral("40,953"));
        EXPECT_EQ(group->lblPayMoney[2]->text(), QStringLiteral("21"));
    }
}

TEST_F(PayPostPanelsTest, RefusedTransactionDateWritesNothing) {
    addBill(QStringLiteral("10001"), 1550);
    // The line matches its bill in key and amount, so the date alone can keep it from being paid.
    choose(writeFile(QStringLiteral("post.txt"),
                     fLine(QStringLiteral("1151220"), 1550, cancelCodeOf(QStringLiteral("10001")))));
    // The box holds 7 characters; the date is checked with its blanks trimmed.
    for (const QString& date :
         {QStringLiteral("1151227"), QStringLiteral("1141226"), QStringLiteral("115122"), QString()}) {
        SCOPED_TRACE(date.toStdString());
        prompts.clear();
        // Short dates get a leading blank, so " 115122" fills the box with seven characters and
        // would pass a length check made before trimming. The empty case becomes a single blank.
        runWith(date.size() < 7 ? QStringLiteral(" ") + date : date);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, QStringLiteral("郵政劃撥銷帳交易日期格式或日期有誤!!"));
        EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
        EXPECT_TRUE(prompts.last().title.isEmpty());
        if (!date.isEmpty()) {
            EXPECT_EQ(group->file->txtPostDate->selectionStart(), 0);
        }
        // The selection is as long as the trimmed date: six characters for " 115122". With an
        // empty date nothing is selected and selectionStart() gives -1, which is why the check
        // above skips that case.
        EXPECT_EQ(group->file->txtPostDate->selectedText().size(), date.size());
        EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 0);
        EXPECT_TRUE(cellText(group->file->lvPayList, 0, 4).isEmpty());
    }
}

// Covers two ways a choice brings no new lines. A cancelled dialog leaves the previous file, its
// results and its sums on show. A file that cannot be read clears them, so that its path does not
// stand beside another file's rows.
TEST_F(PayPostPanelsTest, ACancelKeepsThePanelAndAnUnreadableFileLeavesNothingToRun) {
    addBill(QStringLiteral("10001"), 1550);
    const QString good = writeFile(QStringLiteral("post.txt"),
                                   fLine(QStringLiteral("1151220"), 1550, cancelCodeOf(QStringLiteral("10001"))));
    choose(good);
    runWith(QStringLiteral("1151226"));
    const QString net = group->lblPayMoney[0]->text();
    ASSERT_EQ(net, QStringLiteral("1,544"));

    // A cancelled dialog changes nothing.
    prompts.clear();
    // std::nullopt stands for a dialog closed without a file. messages() leaves file dialogs out,
    // so it is empty even though one was opened.
    prompts.answerFile(std::nullopt);
    click(group->file->cmdPayFile);
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(group->file->txtPayFile->toPlainText(), good);
    EXPECT_EQ(rowCount(group->file->lvPayList), 1);
    EXPECT_EQ(cellText(group->file->lvPayList, 0, 4), QStringLiteral("成功"));
    EXPECT_EQ(group->lblPayMoney[0]->text(), net);
    EXPECT_EQ(group->file->lblPayCount->text(), QStringLiteral("共匯入 1 筆銷帳資料"));

    const QString bad = path(QStringLiteral("bad.txt"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 0xFF cannot occur in UTF-8, and the 0xA4 at the end is a Big5 lead byte without its
        // second byte, so neither decoding succeeds.
        f.write(QByteArray("00012345\xFF\xFF\xA4"));
    }
    for (const QString& file : {path(QStringLiteral("missing.txt")), bad}) {
        SCOPED_TRACE(file.toStdString());
        // Each pass first loads the readable file, so there are rows and a count for the failed
        // choice to remove.
        choose(good);
        prompts.clear();
        choose(file);
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.messages()[0].contains(file));
        // The previous file's rows, labels and count went before the file was read; the path
        // box names the file chosen.
        EXPECT_EQ(group->file->txtPayFile->toPlainText(), file);
        EXPECT_EQ(rowCount(group->file->lvPayList), 0);
        EXPECT_TRUE(group->lblPayMoney[0]->text().isEmpty());
        EXPECT_TRUE(group->lblPayMoney[1]->text().isEmpty());
        EXPECT_TRUE(group->file->lblPayCount->text().isEmpty());
        // 開始銷帳 now has nothing to run: the old file is not run again on the new date.
        core::DBConn().execute(QStringLiteral("update 報檢資料 set PostCancelDate=Null"));
        prompts.clear();
        // The first run had stored 1151226, and that was set to Null just before. If the old lines
        // were still held, this run would write 1151225 and the last check would fail.
        runWith(QStringLiteral("1151225"));
        EXPECT_EQ(prompts.last().text,
                  QStringLiteral("共完成 0 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：0 元，實收金額為 0 元"));
        EXPECT_TRUE(billOf(QStringLiteral("10001"))["PostCancelDate"].isNull());
    }
}

TEST_F(PayPostPanelsTest, ARunTheDataFileDoesNotTakeIsNotShownAsDone) {
    addBill(QStringLiteral("10001"), 1550);
    addBill(QStringLiteral("10002"), 1550);
    // The engine undoes the whole batch at the second bill, as it may on a full disk.
    core::DBConn().executeScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON 報檢資料 WHEN NEW.id='10002' BEGIN SELECT RAISE(ROLLBACK, '拒絕'); END;"));
    choose(writeFile(QStringLiteral("post.txt"), pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10001")) +
                                                     QStringLiteral("\r\n") +
                                                     pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10002"))));
    prompts.clear();
    runWith(QStringLiteral("1151226"));
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().title, QStringLiteral("錯誤......."));
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("銷帳未能全部完成：資料庫發生錯誤（拒絕）。")))
        << prompts.last().text.toStdString();
    // The first line had been written before the engine undid the batch, so it counts as unpaid
    // along with the second: 0 stored, 0 failed, 2 unpaid.
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("已存入資料庫 0 筆銷帳，失敗 0 筆銷帳，未銷帳 2 筆")));
    // Neither line shows 成功: neither bill is marked.
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 0);
    EXPECT_TRUE(cellText(group->file->lvPayList, 0, 4).isEmpty());
    EXPECT_TRUE(cellText(group->file->lvPayList, 1, 4).isEmpty());
    EXPECT_EQ(group->lblPayMoney[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(group->lblPayMoney[1]->text(), QStringLiteral("0"));

    // Mended, the same lines run again to the end.
    core::DBConn().executeScript(QStringLiteral("DROP TRIGGER refuse;"));
    prompts.clear();
    runWith(QStringLiteral("1151226"));
    // The panel still held its lines, so no new choice was needed. Two fees of 6 make 12, and 3100
    // - 12 = 3088.
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("共完成 2 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：12 元，實收金額為 3,088 元"));
    EXPECT_EQ(cellText(group->file->lvPayList, 1, 4), QStringLiteral("成功"));
}

TEST_F(PayPostPanelsTest, ResetEmptiesThePanel) {
    choose(writeFile(QStringLiteral("post.txt"), fLine(QStringLiteral("1151220"), 1550, QStringLiteral("1000101201"))));
    group->file->txtPostDate->setText(QStringLiteral("1151226"));
    // Opening the file panel through its image button is what resets it: date, path, count and
    // rows.
    group->imgPayClick(1);
    EXPECT_TRUE(group->file->txtPostDate->text().isEmpty());
    EXPECT_TRUE(group->file->txtPayFile->toPlainText().isEmpty());
    EXPECT_TRUE(group->file->lblPayCount->text().isEmpty());
    EXPECT_EQ(rowCount(group->file->lvPayList), 0);
    // A run over the empty list.
    prompts.clear();
    // The date is a valid one, so the run goes through with no lines and reports zeros instead of
    // refusing.
    runWith(QStringLiteral("1151226"));
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("共完成 0 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：0 元，實收金額為 0 元"));
    EXPECT_EQ(group->lblPayMoney[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(group->lblPayMoney[1]->text(), QStringLiteral("0"));
}

TEST_F(PayPostPanelsTest, ReportWithoutPostOfficePayments) {
    // The bill carries a mark of 3 but did not go through a post office run, so it has no
    // transaction date to be listed under.
    addBill(QStringLiteral("10001"), 1550, {}, QStringLiteral("V"), {{QStringLiteral("SchoolCancelMoney"), 3}});
    group->imgPayClick(2);
    EXPECT_EQ(group->report->lvCancelReport->topLevelItemCount(), 0);
    EXPECT_EQ(group->lblPayMoney[3]->text(), QStringLiteral("0"));
    EXPECT_EQ(group->lblPayMoney[2]->text(), QStringLiteral("0"));
}
