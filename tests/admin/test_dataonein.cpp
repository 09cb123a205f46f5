// The roster record dialog, driven through its widgets on a fresh data file: the look-up by
// ID, the class combos, the thirteen checks, saving, deleting and closing.
#include "admin/RosterRecord.h"
#include "admin/frmDataOneIn.h"
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/modcomm/Shared.h"
#include "platform/ui/Modal.h"
#include "support/Fixture.h"
#include "support/Items.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace testing_support;
using admin::frmDataOneIn;
using admin::RosterEntry;

// SetUp() stores the first ID, and the second stays unknown until a test adds it. Both have a
// valid check digit, so changing the last digit of one is enough to make it wrong.
const QString Stored = QStringLiteral("A123456789");
const QString NewId = QStringLiteral("B223456782");
// The address expected for the school in the settings. The dialog shows it in its labels and
// writes it as the mailing address of a saved student.
const QString SchoolZip = QStringLiteral("802");
const QString SchoolAddr = QStringLiteral("高雄市苓雅區海濱路一段12號");

// Starts each test with three students in two departments: 日校 has 電機科 and 機械科, 夜校 has 資訊科. Each
// subject has one grade with one class, so the lists a choice should bring up are known exactly.
class DataOneInTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent(Stored, QStringLiteral("王小明"), QStringLiteral("日校"), QStringLiteral("電機科"),
                   QStringLiteral("三年級"), QStringLiteral("甲班"), QStringLiteral("S001"));
        // The mailing address differs from the school's on purpose: a save replaces it, so finding
        // 舊地址 afterwards shows that nothing was written. The NULL mobile number tests how an
        // absent value is shown.
        core::DBConn().execute(
            QStringLiteral("update 學籍資料 set 出生日期='0900101', 性別='1', 通訊郵遞區號='999', 通訊地址='舊地址', "
                           "戶籍郵遞區號='100', 戶籍地址='台北市中正區', 行動電話=NULL, 電話='07-1234567' "
                           "where 身分證=?"),
            {Stored});
        addStudent(QStringLiteral("F123456784"), QStringLiteral("林小華"), QStringLiteral("日校"),
                   QStringLiteral("機械科"), QStringLiteral("二年級"), QStringLiteral("乙班"), QStringLiteral("S002"));
        addStudent(QStringLiteral("H222333446"), QStringLiteral("陳小美"), QStringLiteral("夜校"),
                   QStringLiteral("資訊科"), QStringLiteral("一年級"), QStringLiteral("丙班"), QStringLiteral("S003"));
    }
    void TearDown() override {
        // The dialog goes first, while the data file is still there.
        dlg.reset();
        DataFileTest::TearDown();
    }
    // May be called again within a test. The new dialog replaces the old one, whose widgets are
    // destroyed with it, so every pointer has to be fetched anew.
    void open() {
        dlg = std::make_unique<frmDataOneIn>();
        dlg->show();
        id = child<QLineEdit>(dlg.get(), QStringLiteral("txtIDNo"));
        name = child<QLineEdit>(dlg.get(), QStringLiteral("txtName"));
        birthday = child<QLineEdit>(dlg.get(), QStringLiteral("txtBirthday"));
        sex = child<QComboBox>(dlg.get(), QStringLiteral("cmbSex"));
        dept = child<QComboBox>(dlg.get(), QStringLiteral("cmbDepartment"));
        subject = child<QComboBox>(dlg.get(), QStringLiteral("cmbSubject"));
        grade = child<QComboBox>(dlg.get(), QStringLiteral("cmbYear"));
        cls = child<QComboBox>(dlg.get(), QStringLiteral("cmbClass"));
        stdNo = child<QLineEdit>(dlg.get(), QStringLiteral("txtStdNumber"));
        addNo = child<QLabel>(dlg.get(), QStringLiteral("lblAddNo"));
        address = child<QLabel>(dlg.get(), QStringLiteral("lblAddress"));
        homeNo = child<QLineEdit>(dlg.get(), QStringLiteral("txtAddNo"));
        homeAddress = child<QLineEdit>(dlg.get(), QStringLiteral("txtAddress"));
        mobile = child<QLineEdit>(dlg.get(), QStringLiteral("txtMobileTEL"));
        tel = child<QLineEdit>(dlg.get(), QStringLiteral("txtHomeTEL"));
        sure = child<QPushButton>(dlg.get(), QStringLiteral("cmdSure"));
        del = child<QPushButton>(dlg.get(), QStringLiteral("cmdDel"));
        end = child<QPushButton>(dlg.get(), QStringLiteral("cmdEnd"));
    }
    // Works on the combo's line edit, so the text changes step by step as under an operator's
    // hands and the lists below follow it.
    static void typeInto(QComboBox* c, const QString& text) {
        c->lineEdit()->clear();
        typeText(c->lineEdit(), text);
    }
    // A complete new student as an operator types it.
    void fillNewStudent() {
        // The ID comes first: its tenth character runs the look-up, which empties the other fields
        // when the ID is not stored.
        typeText(id, NewId);
        typeText(name, QStringLiteral("張小強"));
        typeText(birthday, QStringLiteral("0950630"));
        sex->setCurrentIndex(1);
        // From the top level down, since a change in one combo can refill the lists below it.
        typeInto(dept, QStringLiteral("日校"));
        typeInto(subject, QStringLiteral("電機科"));
        typeInto(grade, QStringLiteral("一年級"));
        typeInto(cls, QStringLiteral("丁班"));
        typeText(stdNo, QStringLiteral("S100"));
        typeText(homeNo, QStringLiteral("830"));
        typeText(homeAddress, QStringLiteral("高雄市鳳山區光復路1號"));
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text, while
    // the ID is bound. A student who is not stored gives a null value, which the tests use as
    // proof that no row exists.
    QVariant stored(const QString& idNo, const char* column) {
        return core::DBConn().scalar(
            QStringLiteral("select \"%1\" from 學籍資料 where 身分證 = ?").arg(QString::fromUtf8(column)), {idNo});
    }
    qint64 count(const QString& table) {
        return core::DBConn().scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
    }
    // The mode shows in two places, the caption of the save button and the state of the delete
    // button, and both have to agree.
    void expectAddMode() {
        EXPECT_EQ(sure->text(), QStringLiteral("確定新增"));
        EXPECT_FALSE(del->isEnabled());
    }
    void expectEditMode() {
        EXPECT_EQ(sure->text(), QStringLiteral("確定修改"));
        EXPECT_TRUE(del->isEnabled());
    }
    // The ID box is left out, because an unsuccessful look-up empties the entry but keeps the
    // typed ID. The department is checked for its text only, as its list stays filled; the three
    // lists below it must have no items.
    void expectEmptyEntry() {
        for (QLineEdit* e : {name, birthday, stdNo, homeNo, homeAddress, mobile, tel})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_EQ(sex->currentText(), QStringLiteral("男"));
        EXPECT_TRUE(dept->currentText().isEmpty());
        for (QComboBox* c : {subject, grade, cls}) {
            EXPECT_TRUE(c->currentText().isEmpty()) << c->objectName().toStdString();
            EXPECT_EQ(c->count(), 0) << c->objectName().toStdString();
        }
    }

public:
    // Public because the lambdas in the table of faulty entries reach the widgets through a
    // DataOneInTest reference, which protected members would not allow.
    std::unique_ptr<frmDataOneIn> dlg;
    QLineEdit *id{}, *name{}, *birthday{}, *stdNo{}, *homeNo{}, *homeAddress{}, *mobile{}, *tel{};
    QComboBox *sex{}, *dept{}, *subject{}, *grade{}, *cls{};
    QLabel *addNo{}, *address{};
    QPushButton *sure{}, *del{}, *end{};
};

TEST_F(DataOneInTest, LoadShowsTheSchoolAddressAndTheDepartmentsInAddMode) {
    // Emptied so that the values found after open() can only come from the dialog's load.
    core::settings().SchoolZipCode.clear();
    core::settings().SchoolAddress.clear();
    open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("學籍資料維護......"));
    EXPECT_EQ(addNo->text(), SchoolZip);
    EXPECT_EQ(address->text(), SchoolAddr);
    EXPECT_EQ(core::settings().SchoolZipCode, SchoolZip);
    EXPECT_EQ(core::settings().SchoolAddress, SchoolAddr);
    EXPECT_EQ(comboItems(dept),
              (QStringList{QStringLiteral("日校"), QStringLiteral("夜校")}));  // by strokes: 日 4, 夜 8
    EXPECT_EQ(comboItems(sex), (QStringList{QStringLiteral("男"), QStringLiteral("女")}));
    expectAddMode();
    expectEmptyEntry();
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(DataOneInTest, ASchoolWithoutARowLeavesTheLabelsEmptyAndTheDialogOpens) {
    // The school has no row under this number; the load must accept that silently and leave the
    // address setting empty.
    core::settings().SchoolNo = QStringLiteral("9");
    open();
    EXPECT_TRUE(addNo->text().isEmpty());
    EXPECT_TRUE(address->text().isEmpty());
    EXPECT_TRUE(core::settings().SchoolAddress.isEmpty());
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(DataOneInTest, TypingAStoredIdInLowerCaseLoadsTheStudentForEditing) {
    open();
    // Nine characters run no look-up, so the small letter and the add mode stay. The tenth one
    // runs it and also turns the ID into upper case.
    typeText(id, QStringLiteral("a12345678"));
    EXPECT_EQ(id->text(), QStringLiteral("a12345678"));
    expectAddMode();
    typeText(id, QStringLiteral("9"));
    EXPECT_EQ(id->text(), Stored);
    expectEditMode();
    EXPECT_EQ(name->text(), QStringLiteral("王小明"));
    EXPECT_EQ(birthday->text(), QStringLiteral("0900101"));
    EXPECT_EQ(sex->currentText(), QStringLiteral("男"));
    EXPECT_EQ(dept->currentText(), QStringLiteral("日校"));
    EXPECT_EQ(subject->currentText(), QStringLiteral("電機科"));
    EXPECT_EQ(grade->currentText(), QStringLiteral("三年級"));
    EXPECT_EQ(cls->currentText(), QStringLiteral("甲班"));
    EXPECT_EQ(stdNo->text(), QStringLiteral("S001"));
    EXPECT_EQ(homeNo->text(), QStringLiteral("100"));
    EXPECT_EQ(homeAddress->text(), QStringLiteral("台北市中正區"));
    EXPECT_TRUE(mobile->text().isEmpty());  // Null
    EXPECT_EQ(tel->text(), QStringLiteral("07-1234567"));
    // The stored mailing columns are not shown: the labels keep the school's.
    EXPECT_EQ(addNo->text(), SchoolZip);
    EXPECT_EQ(address->text(), SchoolAddr);
    // The cascade filled the lists of the stored student's levels.
    EXPECT_EQ(comboItems(subject), (QStringList{QStringLiteral("電機科"), QStringLiteral("機械科")}));
    // Only students under the chosen levels count: 日校 with 電機科 has the single grade 三年級, and that
    // has the single class 甲班.
    EXPECT_EQ(comboItems(grade), QStringList{QStringLiteral("三年級")});
    EXPECT_EQ(comboItems(cls), QStringList{QStringLiteral("甲班")});
    // Where the test platform gives no widget the focus, there is nothing to compare, so that case
    // passes too.
    EXPECT_TRUE(name->hasFocus() || !QApplication::focusWidget());

    // One character changed: an ID that is not stored empties the entry, back to add mode.
    QTest::keyClick(id, Qt::Key_Backspace);
    expectEditMode();  // nine characters: no look-up, the mode stays
    typeText(id, QStringLiteral("8"));
    EXPECT_EQ(id->text(), QStringLiteral("A123456788"));
    expectAddMode();
    expectEmptyEntry();
}

TEST_F(DataOneInTest, AStoredWomanShowsFemaleAndAnElevenCharacterIdKeepsTheMode) {
    core::DBConn().execute(QStringLiteral("update 學籍資料 set 性別='2' where 身分證=?"), {Stored});
    open();
    // Set to 男 first, so that 女 can only come from the loaded row.
    sex->setCurrentIndex(0);
    typeText(id, Stored);
    EXPECT_EQ(sex->currentText(), QStringLiteral("女"));
    typeText(id, QStringLiteral("X"));
    expectEditMode();
    EXPECT_EQ(name->text(), QStringLiteral("王小明"));
}

TEST_F(DataOneInTest, TheClassCombosFollowTheTextsAboveAndKeepTheirListWhenNothingMatches) {
    // Gives 電機科 a second grade whose only student has no class. That makes it possible to choose a
    // grade with nothing to offer below it.
    core::DBConn().execute(
        QStringLiteral("insert into 學籍資料 (身分證, 姓名, 部別, 科, 年, 班) values "
                       "('C100000001', '無班生', '日校', '電機科', '二年級', NULL)"));
    open();
    typeInto(dept, QStringLiteral("日"));
    EXPECT_EQ(subject->count(), 0);  // nothing under "日": the (empty) list stays
    typeText(dept->lineEdit(), QStringLiteral("校"));
    EXPECT_EQ(comboItems(subject), (QStringList{QStringLiteral("電機科"), QStringLiteral("機械科")}));
    // Filling the list must not choose an entry from it.
    EXPECT_TRUE(subject->currentText().isEmpty());
    chooseItem(subject, QStringLiteral("電機科"));
    EXPECT_EQ(comboItems(grade), (QStringList{QStringLiteral("三年級"), QStringLiteral("二年級")}));
    chooseItem(grade, QStringLiteral("三年級"));
    EXPECT_EQ(comboItems(cls), QStringList{QStringLiteral("甲班")});
    // A grade whose only student has no class offers nothing new: the class list stays.
    chooseItem(grade, QStringLiteral("二年級"));
    EXPECT_EQ(comboItems(cls), QStringList{QStringLiteral("甲班")});
    // A department typed that the roster does not know keeps the lists; any text is accepted.
    typeText(dept->lineEdit(), QStringLiteral("X"));
    EXPECT_EQ(dept->currentText(), QStringLiteral("日校X"));
    EXPECT_EQ(comboItems(subject), (QStringList{QStringLiteral("電機科"), QStringLiteral("機械科")}));
    EXPECT_EQ(subject->currentText(), QStringLiteral("電機科"));
    // Another department replaces the subjects but keeps the typed text below.
    typeInto(dept, QStringLiteral("夜校"));
    EXPECT_EQ(comboItems(subject), QStringList{QStringLiteral("資訊科")});
    // The text of an editable combo does not depend on its items, so 電機科 stays although the new
    // list lacks it.
    EXPECT_EQ(subject->currentText(), QStringLiteral("電機科"));
}

TEST_F(DataOneInTest, TheFirstFailingCheckIsShownAndTheEntryStays) {
    // One row of the table: the name shown in a failure, the step that damages a complete entry,
    // and the message expected. The last row damages two fields to show which check comes first.
    struct Case {
        const char* what;
        std::function<void(DataOneInTest&)> spoil;
        QString message;
    };
    const QString dateMessage = QStringLiteral("您輸入的日期格式有問題，請確認後再試一次！");
    // Makes the damaging step for a date, which is three digits for the year, two for the month
    // and two for the day: "0951301" is month 13 of year 095.
    auto setBirthday = [](const char* b) {
        return [b](DataOneInTest& t) { t.birthday->setText(QString::fromLatin1(b)); };
    };
    const std::vector<Case> cases = {
        {"bad check digit", [](DataOneInTest& t) { t.id->setText(QStringLiteral("B223456781")); },
         QStringLiteral("身分證字號錯誤，請確認後再試一次！")},
        {"blank name", [](DataOneInTest& t) { t.name->setText(QStringLiteral("  ")); },
         QStringLiteral("您忘了輸入名字了！")},
        {"month 13", setBirthday("0951301"), dateMessage},
        {"day 00", setBirthday("0950500"), dateMessage},
        {"six characters", setBirthday("095051"), dateMessage},
        {"letters as month", setBirthday("095ab01"), dateMessage},
        {"blank department", [](DataOneInTest& t) { t.dept->setEditText(QStringLiteral(" ")); },
         QStringLiteral("您忘了輸入部別資料了！")},
        {"blank subject", [](DataOneInTest& t) { t.subject->setEditText({}); },
         QStringLiteral("您忘了輸入科別資料了！")},
        {"blank grade", [](DataOneInTest& t) { t.grade->setEditText({}); }, QStringLiteral("您忘了輸入年級資料了！")},
        {"grade without 年級", [](DataOneInTest& t) { t.grade->setEditText(QStringLiteral("一年")); },
         QStringLiteral("您輸入的年級資料格式不對，請確認後再試一次！")},
        {"blank class", [](DataOneInTest& t) { t.cls->setEditText({}); }, QStringLiteral("您忘了輸入班別資料了！")},
        {"class without 班", [](DataOneInTest& t) { t.cls->setEditText(QStringLiteral("丁")); },
         QStringLiteral("您輸入的班別資料格式不對，請確認後再試一次！")},
        {"blank student number", [](DataOneInTest& t) { t.stdNo->clear(); }, QStringLiteral("您忘了輸學號了！")},
        {"blank postal code", [](DataOneInTest& t) { t.homeNo->clear(); }, QStringLiteral("您忘了輸入郵遞區號了！")},
        {"blank address", [](DataOneInTest& t) { t.homeAddress->setText(QStringLiteral("   ")); },
         QStringLiteral("您忘了輸入地址了！")},
        // An empty name and a wrong date: only the first is told.
        {"two faults",
         [](DataOneInTest& t) {
             t.name->clear();
             t.birthday->clear();
         },
         QStringLiteral("您忘了輸入名字了！")},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One dialog serves all the cases. Without the reset, typing would append to the text the
        // case before had left in the boxes.
        dlg->ResetField();
        fillNewStudent();
        c.spoil(*this);
        // Taken after the damage, because the refusal must keep the entry exactly as it was typed,
        // faults included.
        const RosterEntry before = dlg->entry();
        // Forgets the boxes of earlier cases, so that the count below covers this click alone.
        prompts.clear();
        click(sure);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(prompts.last().title, QStringLiteral("錯誤......"));
        EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
        const RosterEntry after = dlg->entry();
        EXPECT_EQ(after.idNo, before.idNo);
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.birthday, before.birthday);
        EXPECT_EQ(after.grade, before.grade);
        EXPECT_EQ(after.cls, before.cls);
        EXPECT_EQ(after.homeAddress, before.homeAddress);
        // Still the three students of SetUp(): a refused entry writes no row.
        EXPECT_EQ(count(QStringLiteral("學籍資料")), 3);
    }
}

TEST_F(DataOneInTest, AddingWritesTheSchoolAddressAndEmptyTelephonesAsText) {
    open();
    fillNewStudent();
    // The blanks around the name must be gone in the stored row, which is checked below.
    name->setText(QStringLiteral(" 張小強 "));
    click(sure);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("已完成資料新增(修改)！")});
    EXPECT_EQ(stored(NewId, "姓名").toString(), QStringLiteral("張小強"));
    EXPECT_EQ(stored(NewId, "出生日期").toString(), QStringLiteral("0950630"));
    // 女, chosen as index 1, is stored as "2"; the row of SetUp() holds "1" and is shown as 男.
    EXPECT_EQ(stored(NewId, "性別").toString(), QStringLiteral("2"));
    EXPECT_EQ(stored(NewId, "部別").toString(), QStringLiteral("日校"));
    EXPECT_EQ(stored(NewId, "科").toString(), QStringLiteral("電機科"));
    EXPECT_EQ(stored(NewId, "年").toString(), QStringLiteral("一年級"));
    EXPECT_EQ(stored(NewId, "班").toString(), QStringLiteral("丁班"));
    EXPECT_EQ(stored(NewId, "學號").toString(), QStringLiteral("S100"));
    EXPECT_EQ(stored(NewId, "通訊郵遞區號").toString(), SchoolZip);
    EXPECT_EQ(stored(NewId, "通訊地址").toString(), SchoolAddr);
    EXPECT_EQ(stored(NewId, "戶籍郵遞區號").toString(), QStringLiteral("830"));
    EXPECT_EQ(stored(NewId, "戶籍地址").toString(), QStringLiteral("高雄市鳳山區光復路1號"));
    for (const char* phone : {"行動電話", "電話"}) {
        // Two checks are needed, because toString() gives an empty text for NULL as well; only
        // isNull() tells an empty telephone number stored as text from one left out.
        const QVariant v = stored(NewId, phone);
        EXPECT_FALSE(v.isNull()) << phone;
        EXPECT_EQ(v.toString(), QString()) << phone;
    }
    // Stored in upper case even when typed in lower case before the look-up ran.
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select 身分證 from 學籍資料 where 姓名='張小強'")).toString(),
              NewId);
    // Checked here because expectEmptyEntry() does not look at the ID box, which a save empties as
    // well.
    EXPECT_TRUE(id->text().isEmpty());
    expectAddMode();
    expectEmptyEntry();
    EXPECT_EQ(addNo->text(), SchoolZip);  // the school labels stay
}

TEST_F(DataOneInTest, EditingRewritesTheRowWithTheSchoolsMailingAddress) {
    open();
    typeText(id, Stored);
    expectEditMode();
    // Changed after the look-up, which fills these fields from the stored row and would overwrite
    // anything entered earlier.
    name->setText(QStringLiteral("王大明"));
    sex->setCurrentIndex(1);
    mobile->setText(QStringLiteral("0912345678"));
    click(sure);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("已完成資料新增(修改)！")});
    EXPECT_EQ(stored(Stored, "姓名").toString(), QStringLiteral("王大明"));
    EXPECT_EQ(stored(Stored, "性別").toString(), QStringLiteral("2"));
    EXPECT_EQ(stored(Stored, "行動電話").toString(), QStringLiteral("0912345678"));
    EXPECT_EQ(stored(Stored, "通訊郵遞區號").toString(), SchoolZip);  // was 999
    EXPECT_EQ(stored(Stored, "通訊地址").toString(), SchoolAddr);     // was 舊地址
    // The count is unchanged, so the stored row was rewritten and no second one added.
    EXPECT_EQ(count(QStringLiteral("學籍資料")), 3);
    expectAddMode();
}

TEST_F(DataOneInTest, SavingInEditModeAfterTheIdChangedUnlookedReportsAndKeepsTheEntry) {
    open();
    typeText(id, Stored);
    expectEditMode();
    // An eleven-character ID runs no look-up: still edit mode, and CheckIDNo passes it.
    typeText(id, QStringLiteral("9"));
    EXPECT_EQ(id->text(), QStringLiteral("A1234567899"));
    expectEditMode();
    click(sure);
    // One box, and not the one for success: no student is stored under the longer ID, so there is
    // no row to change, and the report has to name that ID.
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_NE(prompts.last().text, QStringLiteral("已完成資料新增(修改)！"));
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("A1234567899")));
    EXPECT_EQ(id->text(), QStringLiteral("A1234567899"));
    EXPECT_EQ(name->text(), QStringLiteral("王小明"));
    expectEditMode();
    EXPECT_EQ(count(QStringLiteral("學籍資料")), 3);
    // A save would have put the school's address here, so the old one shows that the student
    // loaded first was not written either.
    EXPECT_EQ(stored(Stored, "通訊地址").toString(), QStringLiteral("舊地址"));
}

TEST_F(DataOneInTest, AddingAnIdStoredMeanwhileIsReportedAndTheEntryStays) {
    open();
    fillNewStudent();
    // The look-up has already run and found nothing, so the clash can come to light only when the
    // entry is saved.
    expectAddMode();
    // The same student stored by another way after the look-up found nothing.
    addStudent(NewId, QStringLiteral("別人"));
    click(sure);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_NE(prompts.last().text, QStringLiteral("已完成資料新增(修改)！"));
    // The other record keeps its name: the add was refused and did not overwrite it.
    EXPECT_EQ(stored(NewId, "姓名").toString(), QStringLiteral("別人"));
    EXPECT_EQ(id->text(), NewId);
    EXPECT_EQ(name->text(), QStringLiteral("張小強"));
    EXPECT_EQ(cls->currentText(), QStringLiteral("丁班"));
    expectAddMode();
}

// What the table would refuse is refused first, in the dialog's own words and before any
// statement writes: the triggers would stop any write that was tried.
TEST_F(DataOneInTest, ForeseenRefusalsAreOurSentencesSaidBeforeAnythingIsWritten) {
    // An eleventh digit that CheckIDNo lets pass: no look-up runs, the dialog stays in add mode.
    QString longId;
    // Tries "0" to "9" after the valid ID and keeps the first result the check accepts, so the
    // test need not know which digit that is. If none passes, the assertion below ends the test.
    for (char d = '0'; d <= '9' && longId.isEmpty(); ++d)
        if (core::CheckIDNo(NewId + QLatin1Char(d)))
            longId = NewId + QLatin1Char(d);
    ASSERT_FALSE(longId.isEmpty());
    // The two refusals, each with the ID to type and whether another student takes that ID before
    // the save.
    struct Case {
        const char* what;
        QString typedId;
        bool storedMeanwhile;
        QString refusal;
    } cases[] = {
        {"a new student under an ID stored meanwhile", NewId, true,
         QStringLiteral("身分證字號「B223456782」已有學籍資料，無法新增！")},
        {"an ID longer than its column", longId, false,
         QStringLiteral("身分證字號「%1」超過10個字元，請確認後再試一次！").arg(longId)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so both start in add mode with empty boxes.
        open();
        fillNewStudent();
        // The ten characters of NewId are in the box already, so mid(10) leaves just the eleventh
        // to be typed.
        if (c.typedId != NewId)
            typeText(id, c.typedId.mid(NewId.size()));
        ASSERT_EQ(id->text(), c.typedId);
        expectAddMode();
        // Has to happen between two steps: after the look-up, which would otherwise load the
        // student for editing, and before the triggers, which would stop this insert too.
        if (c.storedMeanwhile)
            addStudent(c.typedId, QStringLiteral("別人"));
        // From here on any write the dialog tried would stop with the trigger's text.
        for (const char* when : {"insert", "update"})
            core::DBConn().execute(QStringLiteral("create trigger 不得%1 before %1 on 學籍資料 "
                                                  "begin select raise(abort, '寫入被執行'); end")
                                       .arg(QString::fromUtf8(when)));
        const qint64 before = count(QStringLiteral("學籍資料"));
        prompts.clear();
        click(sure);
        ASSERT_EQ(prompts.boxes.size(), 1);
        // The dialog's own sentence, and not the trigger's text, shows that the refusal came
        // before any write was tried.
        EXPECT_EQ(prompts.last().text, c.refusal);
        EXPECT_EQ(prompts.last().title, QString());
        EXPECT_EQ(prompts.last().icon, ui::Icon::None);
        EXPECT_EQ(count(QStringLiteral("學籍資料")), before);
        EXPECT_TRUE(stored(longId, "姓名").isNull());
        EXPECT_EQ(name->text(), QStringLiteral("張小強"));
        expectAddMode();
        // The triggers are created again under the same names in the next round, which would fail
        // if these were still there.
        for (const char* when : {"insert", "update"})
            core::DBConn().execute(QStringLiteral("drop trigger 不得%1").arg(QString::fromUtf8(when)));
        // Removes the student the first case stored. Otherwise the next round's look-up would find
        // NewId and switch to edit mode. In the second case there is nothing to delete.
        core::DBConn().execute(QStringLiteral("delete from 學籍資料 where 身分證 = ?"), {NewId});
    }
}

TEST_F(DataOneInTest, AnUnforeseenFailureFollowsOurSentenceAndKeepsTheEntry) {
    // Plays a failure the dialog cannot check for beforehand. The trigger's text takes the place
    // of a database error, which must appear on the line after the dialog's own sentence.
    core::DBConn().execute(
        QStringLiteral("create trigger 磁碟已滿 before insert on 學籍資料 "
                       "begin select raise(abort, 'database or disk is full'); end"));
    open();
    fillNewStudent();
    click(sure);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("學籍資料未能存檔！\ndatabase or disk is full"));
    EXPECT_EQ(prompts.last().icon, ui::Icon::None);
    EXPECT_EQ(name->text(), QStringLiteral("張小強"));
    EXPECT_TRUE(stored(NewId, "姓名").isNull());
    expectAddMode();
}

TEST_F(DataOneInTest, DeletingAsksTwiceAndLeavesTheBillsInPlace) {
    // A bill of the same student, there to show that deleting the student leaves it alone.
    insert(QStringLiteral("報檢資料"), {{QStringLiteral("id"), QStringLiteral("10001")},
                                        {QStringLiteral("idno"), Stored},
                                        {QStringLiteral("cancelcode"), QStringLiteral("1000101226")},
                                        {QStringLiteral("EnterKind"), QStringLiteral("V")}});
    open();
    typeText(id, Stored);
    struct Case {
        std::vector<ui::Answer> answers;
        qsizetype questions;
    };
    // A no to the first question ends it there; a yes followed by a no ends it at the second. The
    // closing notice follows either way, hence one box more than there were questions.
    for (const Case& c : {Case{{ui::Answer::No}, 1}, Case{{ui::Answer::Yes, ui::Answer::No}, 2}}) {
        prompts.clear();
        for (ui::Answer a : c.answers)
            prompts.answer(a);
        click(del);
        ASSERT_EQ(prompts.boxes.size(), c.questions + 1);
        EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("您確定要刪除資料？資料一經刪除後即無法回覆！"));
        EXPECT_EQ(prompts.boxes[0].title, QStringLiteral("警告..."));
        EXPECT_EQ(prompts.boxes[0].buttons, ui::Buttons::YesNo);
        if (c.questions == 2) {
            EXPECT_EQ(prompts.boxes[1].text, QStringLiteral("確定要刪除嗎？"));
            EXPECT_EQ(prompts.boxes[1].title, QStringLiteral("再確認..."));
        }
        EXPECT_EQ(prompts.last().text, QStringLiteral("您已取消刪除！"));
        EXPECT_EQ(prompts.last().buttons, ui::Buttons::Ok);
        EXPECT_EQ(count(QStringLiteral("學籍資料")), 3);
        // The student stays loaded after a refusal, so the next round can press the delete button
        // again without a new look-up.
        expectEditMode();
    }
    prompts.clear();
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(del);
    EXPECT_EQ(prompts.last().text, QStringLiteral("刪除完成!!"));
    EXPECT_TRUE(stored(Stored, "姓名").isNull());
    // One of the three students is gone, while the count of bills below is still one.
    EXPECT_EQ(count(QStringLiteral("學籍資料")), 2);
    EXPECT_EQ(count(QStringLiteral("報檢資料")), 1);
    expectAddMode();
    expectEmptyEntry();
}

TEST_F(DataOneInTest, DeletingAfterTheIdChangedUnlookedIsReportedNotClaimed) {
    open();
    typeText(id, Stored);
    typeText(id, QStringLiteral("9"));  // eleven characters: no look-up, still edit mode
    // Both questions get a yes, so nothing but the missing row can stop the deletion.
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    click(del);
    // The two questions and then the report, which has to name the ID that was not found.
    ASSERT_EQ(prompts.boxes.size(), 3);
    EXPECT_FALSE(prompts.messages().contains(QStringLiteral("刪除完成!!")));
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("A1234567899")));
    expectEditMode();
    EXPECT_EQ(name->text(), QStringLiteral("王小明"));
    EXPECT_EQ(count(QStringLiteral("學籍資料")), 3);
}

TEST_F(DataOneInTest, OnlyTheReturnButtonClosesTheDialog) {
    open();
    // A student is loaded so that a save on closing would leave a trace: it would replace the old
    // mailing address checked at the end.
    typeText(id, Stored);
    // Escape and a close request are tried one after the other, and the dialog has to withstand
    // both.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->windowFlags() & Qt::WindowCloseButtonHint);
    click(end);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(stored(Stored, "通訊地址").toString(), QStringLiteral("舊地址"));  // nothing saved
}

TEST_F(DataOneInTest, TheMenuItemOpensTheDialogAndAStudentSavedThereIsStored) {
    storeSettings();
    QStringList shown;
    // Acts as the operator while the menu item's call is running: looks up the student, changes
    // the mobile number, saves and returns. The other fields come from the stored row, which
    // already has all that the checks ask for.
    ui::setModalRunner([&shown, this](QDialog& d) {
        shown << d.objectName();
        // The whole ID is typed, as the look-up runs at its tenth character and fills the boxes.
        typeText(d.findChild<QLineEdit*>(QStringLiteral("txtIDNo")), Stored);
        d.findChild<QLineEdit*>(QStringLiteral("txtMobileTEL"))->setText(QStringLiteral("0911000111"));
        d.findChild<QPushButton*>(QStringLiteral("cmdSure"))->click();
        d.findChild<QPushButton*>(QStringLiteral("cmdEnd"))->click();
    });
    auto* window = new core::frmAccountMain;
    app::plugPanels(*window);
    window->load();
    QAction* item = window->menuItem(QStringLiteral("menuDataOneIn"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // A single name also shows that the load opened no import dialog, since the roster was not
    // empty.
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDataOneIn")});
    EXPECT_EQ(stored(Stored, "行動電話").toString(), QStringLiteral("0911000111"));
    // Deleted here, while the data file is still in place, because TearDown() of this fixture only
    // releases dlg.
    delete window;
}

}  // namespace
