// The statistics dialog: the two lists, the special-identity report button, the four reports
// printed to PDF, and menuSum.

#include "SumBills.h"
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "payments/Statistics.h"
#include "payments/frmSum.h"
#include "platform/ui/Modal.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

namespace {

using namespace testing_support;

// Tests seed bills, open the dialog through payments::showSum or the menu, and check what appears;
// the summary test builds the form directly instead. SetUp installs a modal runner that notes the
// dialog's object name in shown and hands the live dialog to work, so widget checks run while
// showSum has not yet returned. For that reason work must be set before the call. Assertions
// inside work prove nothing if it never ran, so tests also look at shown or a flag afterwards.
// Message boxes and the printer choice go through prompts.
class SumTest : public sumtest::SumBills {
protected:
    void SetUp() override {
        SumBills::SetUp();
        ui::setModalRunner([this](QDialog& d) {
            shown << d.objectName();
            // Tests that only need the dialog's name leave work empty, and calling an empty
            // std::function would throw.
            if (work)
                work(d);
        });
    }

    // Reads one row across all its columns, so that a whole row compares with a single list. The
    // row must exist, since topLevelItem gives null out of range; callers assert the row count
    // first.
    static QStringList listRow(QTreeWidget* list, int row) {
        QStringList t;
        QTreeWidgetItem* it = list->topLevelItem(row);
        for (int c = 0; c < list->columnCount(); ++c)
            t << it->text(c);
        return t;
    }

    // Object names in the order of opening. It stays empty when showSum ends with only a message.
    QStringList shown;
    std::function<void(QDialog&)> work;
};

TEST_F(SumTest, TheDialogListsBothGroupsInCodeOrder) {
    typicalBills();
    // An assertion that fails inside the lambda leaves only the lambda, and the test goes on after
    // showSum. This flag shows that the lambda was entered, not that it reached its end.
    bool checked = false;
    work = [&](QDialog& d) {
        checked = true;
        auto* upper = child<QTreeWidget>(&d, QStringLiteral("lvShowSum"));
        auto* lower = child<QTreeWidget>(&d, QStringLiteral("lvCancelShow"));
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("報檢統計"));
        EXPECT_EQ(upper->headerItem()->text(8), QStringLiteral("特定對象免術"));
        EXPECT_EQ(lower->columnCount(), 9);
        ASSERT_EQ(upper->topLevelItemCount(), 2);
        ASSERT_EQ(lower->topLevelItemCount(), 2);
        // After code and name comes the total, then 全測, 免學, 免術 for general and again for special
        // registrations. The six add up to the total: 2 + 0 + 1 + 0 + 1 + 0 = 4.
        EXPECT_EQ(listRow(upper, 0), (QStringList{"02000", "工業配線", "4", "2", "0", "1", "0", "1", "0"}));
        EXPECT_EQ(listRow(upper, 1), (QStringList{"03000", "室內配線", "1", "0", "0", "1", "0", "0", "0"}));
        // The lower list repeats the registration total and shows the reconciled counts.
        EXPECT_EQ(listRow(lower, 0), (QStringList{"02000", "工業配線", "4", "1", "0", "0", "0", "1", "0"}));
        // 03000 has nothing reconciled, yet its row stays, so both lists hold the same trades in
        // the same order.
        EXPECT_EQ(listRow(lower, 1), (QStringList{"03000", "室內配線", "1", "0", "0", "0", "0", "0", "0"}));
        auto* label = child<QLabel>(&d, QStringLiteral("lblSub(14)"));
        EXPECT_EQ(label->text(), QStringLiteral("各職類報名表繳交人數統計"));
        EXPECT_EQ(label->buddy(), upper);
        EXPECT_EQ(child<QLabel>(&d, QStringLiteral("lblSub(0)"))->buddy(), lower);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(child<QPushButton>(&d, QStringLiteral("cmdDo(%1)").arg(i))->isEnabled()) << i;
        EXPECT_FALSE(child<QWidget>(&d, QStringLiteral("picPrint"))->isVisible());
        // Codes and names read from the left, the counts stand right-aligned like figures.
        for (QTreeWidget* list : {upper, lower}) {
            EXPECT_FALSE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
            for (int c = 2; c < 9; ++c)
                EXPECT_TRUE(list->topLevelItem(0)->textAlignment(c) & Qt::AlignRight) << c;
        }
        // The printing banner stays in the middle when the dialog is enlarged.
        d.resize(1200, 760);
        // No event loop runs here, so layout work posted by the resize is delivered by hand before
        // the geometry is read.
        QCoreApplication::sendPostedEvents();
        QWidget* banner = child<QWidget>(&d, QStringLiteral("picPrint"));
        // Dividing by 10 compares in steps of ten pixels. At 1200 by 760 the dialog's centre is
        // 599, 379, so the banner's centre may lie in 590 to 599 across and 370 to 379 down.
        EXPECT_EQ(banner->geometry().center().x() / 10, d.rect().center().x() / 10);
        EXPECT_EQ(banner->geometry().center().y() / 10, d.rect().center().y() / 10);
        // A picture is kept only on request; no check depends on it.
        if (qEnvironmentVariableIsSet("STATS_PDF_DIR"))
            d.grab().save(qEnvironmentVariable("STATS_PDF_DIR") + QStringLiteral("/frmSum.png"));
    };
    payments::showSum();
    EXPECT_TRUE(checked);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSum")});
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(SumTest, WithoutSpecialIdentitiesTheirReportStaysDisabled) {
    addStudent(QStringLiteral("A100000001"), QStringLiteral("王大明"));
    bill(QStringLiteral("1000101226"), QStringLiteral("A100000001"), QStringLiteral("03000"), QStringLiteral("B"));
    // Starts true, so the first expectation holds only if work ran and found the button disabled.
    bool special = true;
    work = [&](QDialog& d) { special = child<QPushButton>(&d, QStringLiteral("cmdDo(3)"))->isEnabled(); };
    payments::showSum();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(special);
    // Blank identity codes count as none.
    core::DBConn().execute(QStringLiteral("update 報檢資料 set WEAKID='  '"));
    payments::showSum();
    EXPECT_FALSE(special);
}

TEST_F(SumTest, NoRegistrationsShowsOnlyTheMessageAndEmptiesTheTable) {
    // Planted so that the count of 0 at the end shows the table is emptied even when there is
    // nothing to put in.
    insert(QStringLiteral("報檢總統計表"), {{QStringLiteral("職類代碼"), QStringLiteral("02000")}});
    // A group bill has no trade: still nothing to count.
    bill(QStringLiteral("1000601226"), QStringLiteral("U01"), {}, {}, {}, false, QStringLiteral("G"));
    payments::showSum();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("目前沒有任何報檢資料！")});
    EXPECT_TRUE(prompts.last().title.isEmpty());
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 報檢總統計表")).toInt(), 0);
}

TEST_F(SumTest, AFailingRebuildIsToldAndKeepsTheEarlierTable) {
    typicalBills();
    // This must succeed while the view still exists: its two rows are what the last check expects
    // to find again, which shows that the failed rebuild's delete was undone.
    payments::Statistics::rebuild(core::DBConn());
    // The crosstabs' base query gone: the rebuild fails after the table was emptied.
    core::DBConn().execute(QStringLiteral("DROP VIEW B0報檢人數統計明細"));
    payments::showSum();
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 報檢總統計表")).toInt(), 2);
}

TEST_F(SumTest, TheFourReportsPrintFromTheDataFile) {
    typicalBills();
    // The index picks the button, the status text and the name of the PDF alike.
    struct Case {
        int index;
        QStringList expected;
        int pages;
    };
    const Case cases[] = {
        {0, {"臨海高級工業職業學校", "學校報檢總表", "工業配線", "室內配線", "合", "計", "已銷帳特定對象"}, 1},
        // One cover per trade and exemption type: 02000 全測, 免學, 免術 and 03000 免術.
        {1, {"報名表封面", "工業配線", "室內配線", "全測", "免學", "免術"}, 4},
        // One register page per trade, the group bill (no trade) not in it.
        {2,
         {"各職類繳交報名表清冊", "王大明", "李小華", "陳阿土", "林美麗", "張志強", "身心障礙者", "本職類報檢人數：4人",
          "本職類報檢人數：1人"},
         2},
        {3, {"特定對象清冊", "林美麗", "身心障礙者", "特定對象報檢人數合計：1人"}, 1},
    };
    work = [&](QDialog& d) {
        auto* dlg = dynamic_cast<payments::frmSum*>(&d);
        ASSERT_NE(dlg, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.index);
            const QString pdf = path(QStringLiteral("report%1.pdf").arg(c.index));
            // The answer must be in place before the click, because printing is finished by the
            // time the click returns and the PDF is read right after it.
            prompts.answerPrinter(pdf);
            prompts.clear();
            click(dlg->cmdDo[size_t(c.index)]);
            EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
            // The label keeps the text of the last report after its banner is hidden, so it can
            // still be read here.
            EXPECT_EQ(dlg->lblPrint->text(), payments::frmSum::statusText(c.index));
            EXPECT_FALSE(dlg->picPrint->isVisible());
            if (qEnvironmentVariableIsSet("STATS_PDF_DIR"))
                QFile::copy(pdf, qEnvironmentVariable("STATS_PDF_DIR") + QStringLiteral("/report%1.pdf").arg(c.index));
            QString text = pdfText(pdf);
            // U+3000 is the full-width space. Both kinds of blank are removed so that padding
            // within a heading does not break a match; the expected texts must therefore contain
            // none.
            text.remove(QChar(0x3000));
            text.remove(QLatin1Char(' '));
            for (const QString& e : c.expected)
                EXPECT_TRUE(text.contains(e)) << e.toStdString();
            EXPECT_EQ(pdfPageCount(pdf), c.pages);
            if (c.index == 3) {
                // 王大明 is in the register of report 2 but has no special identity, so report 3 must
                // leave him out.
                EXPECT_FALSE(text.contains(QStringLiteral("王大明")));
            }
        }
        // A cancelled printer dialog prints nothing.
        prompts.clear();
        // An empty optional stands for the cancelled dialog.
        prompts.answerPrinter(std::nullopt);
        click(dlg->cmdDo[0]);
        EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("您巳取消列印!")});
    };
    payments::showSum();
    ASSERT_EQ(shown.size(), 1);
}

TEST_F(SumTest, TheSummaryReportTotalsTheCounts) {
    typicalBills();
    // The form is built without showSum here, so the test fills the table itself before printing.
    payments::Statistics::rebuild(core::DBConn());
    const QString pdf = path(QStringLiteral("sum.pdf"));
    payments::frmSum dlg;
    prompts.answerPrinter(pdf);
    dlg.cmdDo_Click(0);
    // The total row: 5 registrations, 2 general 全測, 0 免學, 2 免術, then 0 1 0 special.
    const QString text = pdfText(pdf).simplified();
    // simplified() turns each run of blanks and line breaks into one space, so a table row can be
    // matched as one string. The last six figures are the reconciled counts; they come from 02000
    // alone and are therefore the same in both rows.
    EXPECT_TRUE(text.contains(QStringLiteral("合 計 5 2 0 2 0 1 0 1 0 0 0 1 0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("02000 工業配線 4 2 0 1 0 1 0 1 0 0 0 1 0"))) << text.toStdString();
}

TEST_F(SumTest, TheMenuItemOpensTheDialog) {
    typicalBills();
    auto* window = new core::frmAccountMain;
    app::plugPanels(*window);
    window->load();
    QAction* menu = window->menuItem(QStringLiteral("menuSum"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    // Only a dialog opened by the menu item may count below.
    shown.clear();
    // trigger() does nothing on a disabled action, hence the check of isEnabled before it.
    menu->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmSum")});
    delete window;
}

}  // namespace
