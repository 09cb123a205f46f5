// The pay deadline dialog: what it shows for each deadline, what each button stores.
#include "core/mainwindow/frmSetdate.h"

#include "support/Fixture.h"

#include <QComboBox>
#include <QPushButton>

// GoogleTest looks up PrintTo through the argument's namespace. QString lives in the global one,
// so inside the unnamed namespace below this overload would not be found and failures would not
// print the text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SetdateTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // Dates are ROC years followed by two digits each for month and day: 1040301 is 1 March
        // 2015, since 104 + 1911 = 2015. The two deadlines differ in month and day, so a mix-up of
        // the kinds shows.
        core::settings().TestYear = QStringLiteral("104");
        core::settings().PersonPayEnd = QStringLiteral("1040301");
        core::settings().GroupPayEnd = QStringLiteral("1040115");
        storeSettings();
    }
    QString stored(const char* column) {
        // A column name cannot be bound as a parameter, so it is put into the SQL text; callers
        // pass fixed names.
        return core::DBConn().scalar(QStringLiteral("SELECT %1 FROM 系統參數").arg(QLatin1String(column))).toString();
    }
    static QStringList shown(const core::frmSetdate& d) {
        return {d.cmbPayEnd[0]->currentText(), d.cmbPayEnd[1]->currentText(), d.cmbPayEnd[2]->currentText()};
    }
    // findText gives -1 for a text the list lacks, and setCurrentIndex(-1) then clears the
    // selection instead of failing.
    static void choose(QComboBox* c, const char* text) { c->setCurrentIndex(c->findText(QString::fromLatin1(text))); }
};

}  // namespace

TEST_F(SetdateTest, ShowsTheChosenDeadlineWithTheTestYearAndTheYearBefore) {
    struct Case {
        int kind;
        QStringList expected;
    };
    // Kind 1 is the group deadline, 1040115, and kind 0 the individual one, 1040301.
    for (const Case& c : {Case{1, {"104", "01", "15"}}, Case{0, {"104", "03", "01"}}}) {
        SCOPED_TRACE(c.kind);
        // The kind must be set before the dialog is built, because the combos are read straight
        // after construction, without a show.
        core::flags().PayDateKind = c.kind;
        core::frmSetdate d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Form1"));
        EXPECT_EQ(shown(d), c.expected);
        ASSERT_EQ(d.cmbPayEnd[0]->count(), 2);
        EXPECT_EQ(d.cmbPayEnd[0]->itemText(0), QStringLiteral("104"));
        EXPECT_EQ(d.cmbPayEnd[0]->itemText(1), QStringLiteral("103"));
        EXPECT_EQ(d.cmbPayEnd[1]->count(), 12);
        // The list has 31 days even for January or March alike and for shorter months, so a day
        // such as 30 February can be picked and has to be refused on confirming.
        EXPECT_EQ(d.cmbPayEnd[2]->count(), 31);
        EXPECT_FALSE(d.cmbPayEnd[0]->isEditable());
    }
}

TEST_F(SetdateTest, ConfirmWritesTheDeadlineOfItsKindOnly) {
    // Unchanged: the group deadline is written back as it was.
    core::flags().PayDateKind = 1;
    {
        core::frmSetdate d;
        d.cmdSure[0]->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored("Grouppaydate"), QStringLiteral("1040115"));

    // A change of the group deadline leaves the individual one alone ...
    {
        core::frmSetdate d;
        // Only year and day are chosen. The month stays at the stored 01, so 1040115 becomes
        // 1030128.
        choose(d.cmbPayEnd[0], "103");
        choose(d.cmbPayEnd[2], "28");
        d.cmdSure[0]->click();
    }
    EXPECT_EQ(stored("Grouppaydate"), QStringLiteral("1030128"));
    EXPECT_EQ(core::settings().GroupPayEnd, QStringLiteral("1030128"));
    EXPECT_EQ(stored("personpaydate"), QStringLiteral("1040301"));
    EXPECT_EQ(core::settings().PersonPayEnd, QStringLiteral("1040301"));

    // ... and the reverse.
    core::flags().PayDateKind = 0;
    {
        core::frmSetdate d;
        // Year and day stay as stored, so 1040301 becomes 1041201. The group column must still
        // hold 1030128 from the step before.
        choose(d.cmbPayEnd[1], "12");
        d.cmdSure[0]->click();
    }
    EXPECT_EQ(stored("personpaydate"), QStringLiteral("1041201"));
    EXPECT_EQ(core::settings().PersonPayEnd, QStringLiteral("1041201"));
    EXPECT_EQ(stored("Grouppaydate"), QStringLiteral("1030128"));
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(SetdateTest, DoNotChangeStoresNothing) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        core::flags().PayDateKind = kind;
        core::frmSetdate d;
        // A day other than the stored one is chosen, so a wrong write would show as 1040328 or
        // 1040128.
        choose(d.cmbPayEnd[2], "28");
        d.cmdSure[1]->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(stored("personpaydate"), QStringLiteral("1040301"));
    EXPECT_EQ(stored("Grouppaydate"), QStringLiteral("1040115"));
    EXPECT_EQ(core::settings().PersonPayEnd, QStringLiteral("1040301"));
    EXPECT_EQ(core::settings().GroupPayEnd, QStringLiteral("1040115"));
}

TEST_F(SetdateTest, AnIncompleteDeadlineIsRefusedAndTheDialogStaysOpen) {
    // A stored year outside the list leaves the year combo without a selection.
    core::settings().PersonPayEnd = QStringLiteral("1010301");
    core::flags().PayDateKind = 0;
    core::frmSetdate d;
    // The dialog is shown because isVisible is what tells a refused confirmation from an accepted
    // one; on a dialog that was never shown it would be false either way.
    d.show();
    EXPECT_EQ(d.cmbPayEnd[0]->currentIndex(), -1);
    d.cmdSure[0]->click();
    EXPECT_EQ(prompts.messages(),
              QStringList{QStringLiteral("您所設定的繳費期限格式不對(或忘了設定)，請確認後再試一次！")});
    EXPECT_TRUE(d.isVisible());
    // Only the setting in memory was changed above, so the column still has the value from SetUp
    // and the setting still has 1010301.
    EXPECT_EQ(stored("personpaydate"), QStringLiteral("1040301"));
    EXPECT_EQ(core::settings().PersonPayEnd, QStringLiteral("1010301"));

    // Completed, it stores.
    choose(d.cmbPayEnd[0], "104");
    d.cmdSure[0]->click();
    EXPECT_FALSE(d.isVisible());
    // The column held this same value before, so it is the setting, going from 1010301 to 1040301,
    // that proves the store took place.
    EXPECT_EQ(stored("personpaydate"), QStringLiteral("1040301"));
    EXPECT_EQ(core::settings().PersonPayEnd, QStringLiteral("1040301"));
}

TEST_F(SetdateTest, ADeadlineThatNamesNoDayIsRefused) {
    struct Case {
        const char* month;
        const char* day;
    };
    for (const Case& c : {Case{"02", "30"}, Case{"04", "31"}, Case{"02", "29"}}) {  // 2015 is no leap year
        SCOPED_TRACE(std::string(c.month) + c.day);
        core::flags().PayDateKind = 1;
        core::frmSetdate d;
        d.show();
        choose(d.cmbPayEnd[1], c.month);
        choose(d.cmbPayEnd[2], c.day);
        // Each round counts its own messages only; without this the second case would also see the
        // first one's refusal.
        prompts.clear();
        d.cmdSure[0]->click();
        EXPECT_EQ(prompts.messages(),
                  QStringList{QStringLiteral("您所設定的繳費期限格式不對(或忘了設定)，請確認後再試一次！")});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(stored("Grouppaydate"), QStringLiteral("1040115"));
        EXPECT_EQ(core::settings().GroupPayEnd, QStringLiteral("1040115"));
    }
    // 29 February of a leap year (ROC 105 = 2016) is a day.
    core::settings().TestYear = QStringLiteral("105");
    core::flags().PayDateKind = 1;
    core::frmSetdate d;
    // With test year 105 the list offers 105 and 104, while the stored deadline still selects 104,
    // so the year has to be chosen too.
    choose(d.cmbPayEnd[0], "105");
    choose(d.cmbPayEnd[1], "02");
    choose(d.cmbPayEnd[2], "29");
    prompts.clear();
    d.cmdSure[0]->click();
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(stored("Grouppaydate"), QStringLiteral("1050229"));
}

TEST_F(SetdateTest, TestYearOneOrNotANumberGivesNoYears) {
    for (const char* year : {"1", "abc"}) {
        SCOPED_TRACE(year);
        core::settings().TestYear = QString::fromLatin1(year);
        core::frmSetdate d;
        // The number 1 has no positive year before it and abc is no number. Both leave the year
        // list empty, so confirming is refused with one message, as for any incomplete deadline.
        EXPECT_EQ(d.cmbPayEnd[0]->count(), 0);
        d.cmdSure[0]->click();
        EXPECT_EQ(prompts.messages().size(), 1);
        prompts.clear();
    }
}
