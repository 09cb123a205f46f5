// The bill edit dialog frmPersonFix, driven through its real widgets: what its load shows,
// the rewrite with the same ID and cancel code, and the saves it refuses (a paid bill, an
// empty name, a failing statement that must leave the old bill).
#include "registration/frmPersonFix.h"

#include "core/modcomm/PayCodes.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Modal.h"
#include "registration/PersonBill.h"
#include "registration/Search.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace testing_support;
using registration::frmPersonFix;
using registration::PersonEntry;

namespace {

const QString kId = QStringLiteral("A123456789");

class PersonFixTest : public DataFileTest {
protected:
    // The roster row has to exist beside the bill because a changed name is written to both
    // places, and rosterName() reads it back from there.
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent(kId, QStringLiteral("林小明"));
    }

    // A bill as the add panel makes it, created on 1 December.
    QString addBill(PersonEntry e) {
        // The clock stands on 1 December only while the bill is made, then moves to the 26th. A
        // test can so tell what was kept from creation (a cancel code ending in 1201) from what
        // the edit wrote (an ADDDATE of 1151226, the year being 2026 - 1911 = 115).
        ui::Clock::set(QDate(2026, 12, 1));
        e.idno = kId;
        e.name = QStringLiteral("林小明");
        const QString cc = registration::addPersonBill(core::DBConn(), e);
        ui::Clock::set(QDate(2026, 12, 26));
        return cc;
    }
    // Welding, written part exempt in 113, two sub-items, identity 3 with the practical fee
    // subsidised: 550.
    QString addWeldingBill(const QString& year = QStringLiteral("113")) {
        // The skill list has two entries to match the two ticked welding flags, the first and the
        // third. The total is the sum of the fee labels the dialog later shows: 50 + 150 + 0 + 350
        // = 550.
        PersonEntry e;
        e.tradeCode = "00400";
        e.tradeName = "一般手工電銲";
        e.exemption = "免學";
        e.yearTag = year;
        e.special = true;
        e.specialItem = "3身心障礙者";
        e.subsidy = {false, false, true};
        e.welding = {true, false, true};
        e.skillList = "A1F2,A1V2";
        e.total = "550";
        return addBill(e);
    }
    // The name is a parameter of its own because the dialog is handed it along with the code and
    // ID; the test for a missing bill relies on that. The caller owns the dialog, so it is
    // destroyed at the end of the caller's scope.
    std::unique_ptr<frmPersonFix> open(const QString& cc, const QString& name = QStringLiteral("林小明")) {
        auto d = std::make_unique<frmPersonFix>(registration::PersonFixBill{cc, kId, name});
        d->load();
        d->show();
        return d;
    }
    // findText gives -1 for an entry that is not in the list, which the assertion catches before
    // it could clear the selection. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void choose(frmPersonFix& d, const QString& exemption) {
        const int i = d.cmbFixDstng->findText(exemption);
        ASSERT_GE(i, 0);
        d.cmbFixDstng->setCurrentIndex(i);
    }
    // Returns the label texts in order with the total last, so one comparison checks the items and
    // their sum together.
    QStringList fees(frmPersonFix& d) const {
        QStringList l;
        for (QLabel* m : d.lblPersonMoney)
            l << m->text();
        return l;
    }
    // Returns the first row with all its columns, so comparing it before and after a refused save
    // shows a change in any column. If the bill is gone the list is empty, which differs from a
    // stored row and fails the comparison too.
    QVariantList row(const QString& cc) const {
        db::Recordset rs = core::DBConn().query("SELECT * FROM 報檢資料 WHERE cancelcode = ?", {cc});
        return rs.eof() ? QVariantList() : rs.rows().front();
    }
    QString rosterName() const {
        return core::DBConn().scalar("SELECT 姓名 FROM 學籍資料 WHERE 身分證 = ?", {kId}).toString();
    }
    // Looks through every message shown, not just the last, so a success box followed by another
    // one would still be noticed.
    bool saidDone() const { return prompts.messages().contains("資料變更完成!!"); }
};

TEST_F(PersonFixTest, LoadShowsTheBill) {
    const QString cc = addWeldingBill();
    auto d = open(cc);
    EXPECT_EQ(d->windowTitle(), "個人報檢資料修改");
    EXPECT_EQ(d->txtFixData[0]->text(), cc);
    EXPECT_FALSE(d->txtFixData[0]->isEnabled());
    EXPECT_EQ(d->txtFixData[1]->text(), kId);
    EXPECT_FALSE(d->txtFixData[1]->isEnabled());
    EXPECT_EQ(d->txtFixName->text(), "林小明");
    EXPECT_EQ(d->txtFixPRF->text(), "00400");
    EXPECT_EQ(d->lblFixPRFName->text(), "一般手工電銲");
    EXPECT_EQ(d->cmbFixDstng->currentText(), "免學");
    // The four years end with the test year, here 112 to 115. The bill's year 113 is therefore
    // button 1, the one expected to be checked below.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->optDstngYear[i]->text(), QString::number(112 + i));
        EXPECT_TRUE(d->optDstngYear[i]->isEnabled());  // at load even years from 104 on
    }
    EXPECT_TRUE(d->optDstngYear[1]->isChecked());
    EXPECT_TRUE(d->chkSpecial->isEnabled());
    EXPECT_TRUE(d->chkSpecial->isChecked());
    EXPECT_TRUE(d->cmbSpecial->isEnabled());
    EXPECT_EQ(d->cmbSpecial->currentText(), "3身心障礙者");
    EXPECT_FALSE(d->chkPersonHelp[0]->isChecked());
    // With 免學 the second subsidy stays closed although the special identity is ticked.
    EXPECT_FALSE(d->chkPersonHelp[1]->isEnabled());
    EXPECT_TRUE(d->chkPersonHelp[2]->isChecked());
    EXPECT_TRUE(d->chk00400[0]->isChecked());
    EXPECT_FALSE(d->chk00400[1]->isChecked());
    EXPECT_TRUE(d->chk00400[2]->isChecked());
    EXPECT_EQ(fees(*d), QStringList({"50", "150", "0", "350", "550"}));
    EXPECT_TRUE(d->cmdFixOK->isEnabled());
}

// Without a special identity the subsidy boxes are closed, and with 全測 there is no earlier pass to
// date, so the year buttons are closed as well. The fees are the unreduced ones: 50 + 150 + 120 +
// 1360 = 1680.
TEST_F(PersonFixTest, BillWithoutIdentityShowsTheSubsidiesClosed) {
    PersonEntry e;
    e.tradeCode = "01700";
    e.tradeName = "汽車修護";
    e.exemption = "全測";
    e.total = "1680";
    auto d = open(addBill(e));
    EXPECT_FALSE(d->chkSpecial->isChecked());
    for (QCheckBox* b : d->chkPersonHelp) {
        EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(b->isEnabled());
    }
    for (QRadioButton* o : d->optDstngYear)
        EXPECT_FALSE(o->isEnabled());
    EXPECT_EQ(fees(*d), QStringList({"50", "150", "120", "1360", "1680"}));
}

TEST_F(PersonFixTest, SaveRewritesTheBillWithItsIdAndCancelCode) {
    const QString cc = addWeldingBill();
    // Makes sure the code carries the creation day. The save happens on the 26th, so a newly
    // issued code would differ from this one.
    ASSERT_TRUE(cc.endsWith("1201"));
    // Gives print and note values that the rewrite has to reset; with the values of a fresh bill
    // the checks at the end would prove nothing.
    core::DBConn().execute("UPDATE 報檢資料 SET print = '1', note = '舊備註'");
    const QString id = core::DBConn().scalar("SELECT id FROM 報檢資料").toString();
    // Set after the bill was made, so the stored deadline shows whether the save used the current
    // setting or kept the old one.
    core::settings().PersonPayEnd = "1160131";

    auto d = open(cc);
    // The order matters: a new trade clears the exemption, so the exemption is chosen after it,
    // and the year after that. The field is emptied first because the typed digits would otherwise
    // be added to the old code.
    d->txtFixPRF->clear();
    typeText(d->txtFixPRF, "01700");
    choose(*d, "免術");
    click(d->optDstngYear[3]);
    // For 免術 the practical fee falls away and 50 + 150 + 120 = 320 remains. Asserted before the
    // save because the expected pay codes below are built from this amount.
    ASSERT_EQ(d->lblPersonMoney[4]->text(), "320");
    click(d->cmdFixOK);

    EXPECT_TRUE(saidDone());
    EXPECT_EQ(prompts.last().title, "完成.........");
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
    EXPECT_EQ(d->result(), QDialog::Accepted);

    // Read without a condition on purpose: a single row in the whole table shows that the old bill
    // was replaced and not joined by a second one.
    db::Recordset rs = core::DBConn().query("SELECT * FROM 報檢資料");
    ASSERT_EQ(rs.rowCount(), 1);
    // Expected codes come from the kept cancel code, the new total and the new deadline. Codes
    // left over from the 550 bill would not match.
    const core::PayCodes codes = core::SetPayCodes(cc, "320", "1160131");
    EXPECT_EQ(rs.text("id"), id);
    EXPECT_EQ(rs.text("cancelcode"), cc);
    EXPECT_EQ(rs.text("idno"), kId);
    EXPECT_EQ(rs.text("EnterKind"), "V");
    EXPECT_EQ(rs.text("prf"), "01700");
    EXPECT_EQ(rs.text("prfname"), "汽車修護");
    EXPECT_EQ(rs.text("dstng"), "B");
    // Button 3 carries 112 + 3 = 115.
    EXPECT_EQ(rs.text("dstngyear"), "115");
    // MONEY is the total without the first fee of 50: 320 - 50 = 270.
    EXPECT_EQ(rs.value("MONEY").toLongLong(), 270);
    EXPECT_EQ(rs.value("SUMMONEY").toLongLong(), 320);
    EXPECT_TRUE(rs.isNull("WEAKID"));  // the trade change unticked the special identity
    EXPECT_TRUE(rs.isNull("SkillList"));
    EXPECT_EQ(rs.text("subsidy1") + rs.text("subsidy2") + rs.text("subsidy3"), "NNN");
    EXPECT_EQ(rs.text("ADDDATE"), "1151226");     // the day of the edit
    EXPECT_EQ(rs.text("PAYENDDATE"), "1160131");  // the deadline now
    EXPECT_EQ(rs.text("POSTCHK"), codes.POSTCHK);
    // The same check value is stored in two columns, POSTCHK and familycode2, and they have to
    // stay equal.
    EXPECT_EQ(rs.text("familycode2"), codes.POSTCHK);
    EXPECT_EQ(rs.text("ATMCHK"), codes.ATMCHK);
    EXPECT_EQ(rs.text("familycode1"), codes.familycode1);
    EXPECT_EQ(rs.text("familycode3"), codes.familycode3);
    EXPECT_EQ(rs.text("chinamoney"), "參佰貳拾");
    EXPECT_EQ(rs.text("print"), "0");  // must be printed again
    EXPECT_TRUE(rs.isNull("note"));
    EXPECT_EQ(rs.value("SchoolCancelMoney").toLongLong(), 0);
    // Deleted by the rewrite, not archived.
    EXPECT_EQ(core::DBConn().scalar("SELECT COUNT(*) FROM 被刪除之報檢資料").toLongLong(), 0);
}

TEST_F(PersonFixTest, ChangedNameGoesToBillAndRosterUnchangedNameWritesNothing) {
    const QString cc = addWeldingBill();
    // The trigger records one row per updated roster row. Reading the name back could not reveal a
    // needless update with the same name, but the count does. As TEMP objects the table and
    // trigger belong to this connection alone.
    core::DBConn().executeScript(
        "CREATE TEMP TABLE roster_writes (n INTEGER);"
        "CREATE TEMP TRIGGER roster_watch AFTER UPDATE ON 學籍資料 BEGIN INSERT INTO roster_writes VALUES (1); END;");
    {
        // The inner block destroys this dialog before the second one is opened for the same bill.
        auto d = open(cc);
        click(d->cmdFixOK);
        EXPECT_TRUE(saidDone());
    }
    EXPECT_EQ(core::DBConn().scalar("SELECT COUNT(*) FROM roster_writes").toLongLong(), 0);

    auto d = open(cc);
    d->txtFixName->clear();
    // The blanks around the name are typed on purpose: both tables must receive it trimmed.
    typeText(d->txtFixName, " 林曉明 ");
    click(d->cmdFixOK);
    // The count goes from 0 to 1, so the changed name costs exactly one roster update.
    EXPECT_EQ(core::DBConn().scalar("SELECT COUNT(*) FROM roster_writes").toLongLong(), 1);
    EXPECT_EQ(rosterName(), "林曉明");
    EXPECT_EQ(core::DBConn().scalar("SELECT name FROM 報檢資料").toString(), "林曉明");
}

TEST_F(PersonFixTest, FailingSaveLeavesTheOldBillAndTheRoster) {
    const QString cc = addWeldingBill();
    const QVariantList before = row(cc);
    // The save removes the old row and inserts a new one, and this trigger makes the insert fail.
    // ABORT undoes just the failing statement, so the old bill survives only if the whole save is
    // one transaction that is rolled back.
    core::DBConn().executeScript(
        "CREATE TEMP TRIGGER no_room BEFORE INSERT ON 報檢資料 BEGIN SELECT RAISE(ABORT, '磁碟已滿'); END;");
    auto d = open(cc);
    d->txtFixName->clear();
    // The name is changed as well, so that the save also has a roster update that must not remain.
    typeText(d->txtFixName, "林曉明");
    click(d->cmdFixOK);

    EXPECT_FALSE(saidDone());
    ASSERT_FALSE(prompts.boxes.isEmpty());
    EXPECT_TRUE(prompts.last().text.contains("磁碟已滿"));
    EXPECT_EQ(prompts.last().title, "錯誤.......");
    EXPECT_EQ(row(cc), before);
    EXPECT_EQ(rosterName(), "林小明");
    // The dialog must not report success, since its caller takes Accepted for a saved bill.
    EXPECT_NE(d->result(), QDialog::Accepted);
}

TEST_F(PersonFixTest, BillPaidMeanwhileIsRefused) {
    const QString cc = addWeldingBill();
    auto d = open(cc);
    // The payment arrives after the dialog has loaded, so the save has to look at the stored row
    // again and cannot rely on what it read at opening. The snapshot is taken after this update,
    // because the paid row is what must stay unchanged.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = 999, paymoney = '1'");
    const QVariantList before = row(cc);
    click(d->cmdFixOK);
    EXPECT_FALSE(saidDone());
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, registration::paidBillRefusedText());
    EXPECT_EQ(prompts.last().title, "錯誤.......");
    EXPECT_EQ(row(cc), before);
}

TEST_F(PersonFixTest, EmptyNameIsRefused) {
    const QString cc = addWeldingBill();
    const QVariantList before = row(cc);
    auto d = open(cc);
    // Three blanks count as no name, so the check has to trim before it tests for empty.
    d->txtFixName->setText("   ");
    click(d->cmdFixOK);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "忘了輸入姓名");
    EXPECT_EQ(prompts.last().title, "注意.........");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_EQ(row(cc), before);
    EXPECT_EQ(rosterName(), "林小明");
}

TEST_F(PersonFixTest, SharedChecksRefuseWithTheAddTexts) {
    const QString cc = addWeldingBill();
    const QVariantList before = row(cc);
    struct Case {
        const char* what;
        std::function<void(frmPersonFix&)> change;
        QString text;
    };
    // Each change breaks one rule and leaves the others satisfied, so the single box expected
    // below can be matched to its cause. In the first case the identity stays ticked while its
    // only subsidy is taken away.
    const Case cases[] = {
        {"identity without subsidy", [](frmPersonFix& d) { click(d.chkPersonHelp[2]); },
         "您已選取特定對象補助功能，但並未選取身份或補助項目，請確認後再試一次!"},
        {"welding without sub-item",
         [](frmPersonFix& d) {
             // Boxes 0 and 2 are the ones the stored bill has ticked; unticking both leaves
             // welding without a sub-item.
             click(d.chk00400[0]);
             click(d.chk00400[2]);
         },
         "您所輸入的職類為一般手工電焊，但並未選取術科細項，請確認後再試一次!"},
        {"exemption without year",
         [this](frmPersonFix& d) {
             choose(d, "免術");  // a chosen year stays; the subsidies go
             // Choosing 免術 has cleared the subsidies while the identity is still ticked. Without a
             // new tick here the identity check could refuse the save before the year is looked
             // at.
             click(d.chkPersonHelp[0]);
             // Qt does not let the checked button of an auto-exclusive group be unchecked, so
             // exclusivity is switched off first. Button 1 is the bill's year 113.
             d.optDstngYear[1]->setAutoExclusive(false);
             d.optDstngYear[1]->setChecked(false);
         },
         "您所輸入的為免學或免術，但並未選取學科或術科及格年度，請確認後再試一次!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes pile up across rounds, so they are cleared to let the count of 1 below refer
        // to this case alone.
        prompts.clear();
        auto d = open(cc);
        c.change(*d);
        click(d->cmdFixOK);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, c.text);
        EXPECT_EQ(prompts.last().title, "");
        EXPECT_EQ(row(cc), before);
    }
}

TEST_F(PersonFixTest, WrittenExemptYearsFrom104OnAreClosedInTheDialog) {
    // Set before the dialog is opened because the year buttons follow from it: 102 to 105, with
    // 104 on button 2 and 105 on button 3.
    core::settings().TestYear = "105";
    const QString cc = addWeldingBill("104");
    auto d = open(cc);
    EXPECT_TRUE(d->optDstngYear[2]->isChecked());  // 104, shown ticked and open at load
    EXPECT_TRUE(d->optDstngYear[2]->isEnabled());

    click(d->chkSpecial);  // unticking runs the exemption combo's Click again
    EXPECT_FALSE(d->optDstngYear[2]->isChecked());
    EXPECT_FALSE(d->optDstngYear[2]->isEnabled());

    // The year 105 is allowed for 免術 and ticked there. Going back to 免學 must close 104 and 105 and
    // also untick 105, or a year no longer offered would stay chosen; 102 and 103 remain open.
    choose(*d, "免術");
    click(d->optDstngYear[3]);
    choose(*d, "免學");
    EXPECT_TRUE(d->optDstngYear[0]->isEnabled());
    EXPECT_TRUE(d->optDstngYear[1]->isEnabled());
    EXPECT_FALSE(d->optDstngYear[2]->isEnabled());
    EXPECT_FALSE(d->optDstngYear[3]->isEnabled());
    EXPECT_FALSE(d->optDstngYear[3]->isChecked());
}

TEST_F(PersonFixTest, TradeChangeShowsTheFirstIdentityAndClosesOk) {
    auto d = open(addWeldingBill());
    d->txtFixPRF->clear();
    typeText(d->txtFixPRF, "03000");
    EXPECT_EQ(d->cmbSpecial->currentIndex(), 0);
    // The old exemption is dropped with the old trade, so OK stays closed until one is chosen
    // again and the fees are recomputed: 50 + 150 + 120 + 1170 = 1490.
    EXPECT_FALSE(d->cmdFixOK->isEnabled());
    EXPECT_EQ(d->cmbFixDstng->currentIndex(), -1);
    choose(*d, "全測");
    EXPECT_TRUE(d->cmdFixOK->isEnabled());
    EXPECT_EQ(fees(*d), QStringList({"50", "150", "120", "1170", "1490"}));
}

TEST_F(PersonFixTest, MissingBillAsksAboutTheEmptyTradeAndWritesNothing) {
    // No bill is stored under this code, so the code and the name shown come from what the dialog
    // was handed, and the trade stays empty.
    auto d = open("1999901226", "王大同");
    EXPECT_EQ(d->txtFixData[0]->text(), "1999901226");
    EXPECT_EQ(d->txtFixName->text(), "王大同");
    EXPECT_TRUE(d->txtFixPRF->text().isEmpty());
    click(d->cmdFixOK);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "帳單中已無任何報檢職類，若要刪除此帳單請離開後此功能回到前一個動做再刪除？");
    EXPECT_EQ(prompts.last().title, "注意........");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Question);
    EXPECT_EQ(prompts.last().buttons, ui::Buttons::YesNo);
    // The dialog stays open after the question, and the empty table shows that the save did not
    // create a bill under the unknown code.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(core::DBConn().scalar("SELECT COUNT(*) FROM 報檢資料").toLongLong(), 0);
}

TEST_F(PersonFixTest, BillDeletedAfterOpeningIsRefused) {
    const QString cc = addWeldingBill();
    auto d = open(cc);
    // The dialog still holds a complete bill, so a save that merely deleted and inserted would
    // bring the deleted bill back. The count of 0 rules that out.
    core::DBConn().execute("DELETE FROM 報檢資料");
    click(d->cmdFixOK);
    EXPECT_FALSE(saidDone());
    EXPECT_EQ(core::DBConn().scalar("SELECT COUNT(*) FROM 報檢資料").toLongLong(), 0);
}

TEST_F(PersonFixTest, OpenedModallyForTheBillItIsGiven) {
    const QString cc = addWeldingBill();
    const registration::PersonFixBill bill{cc, kId, "林小明"};

    // Escape and the window's close do not leave it; 不修改 does, writing nothing.
    const QVariantList before = row(cc);
    // The runner takes the place of the modal event loop and acts on the dialog directly. It has
    // to end the dialog itself, here with cmdAbandon, after showing that Escape and close() leave
    // it visible.
    ui::setModalRunner([](QDialog& dlg) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &esc);
        dlg.close();
        EXPECT_TRUE(dlg.isVisible());
        click(child<QPushButton>(&dlg, "cmdAbandon"));
    });
    EXPECT_EQ(registration::showPersonFix(bill), QDialog::Rejected);
    EXPECT_EQ(row(cc), before);

    // Replaces the first runner; this one saves, so the same call now returns Accepted and the new
    // name is in the bill table.
    ui::setModalRunner([](QDialog& dlg) {
        auto* name = child<QLineEdit>(&dlg, "txtFixName");
        name->clear();
        typeText(name, "林曉明");
        click(child<QPushButton>(&dlg, "cmdFixOK"));
    });
    EXPECT_EQ(registration::showPersonFix(bill), QDialog::Accepted);
    EXPECT_EQ(core::DBConn().scalar("SELECT name FROM 報檢資料 WHERE cancelcode = ?", {cc}).toString(), "林曉明");
}

}  // namespace
