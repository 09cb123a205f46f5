// An office clerk's habits on the real windows, with real key events: Tab in reading order,
// Enter on the focused or the obvious button, the focus on the field a refusal names, Space on
// a check-box row, No as the default of every destructive question, Chinese lists in stroke
// order, and the status banner.

#include "admin/frmDataOneIn.h"
#include "admin/frmDelData.h"
#include "admin/frmExcelIn.h"
#include "admin/frmPRFSet.h"
#include "admin/frmWeakIDEdit.h"
#include "app/Panels.h"
#include "classgroup/frmAddGroupUnit.h"
#include "classgroup/frmGroupFix.h"
#include "core/mainwindow/frmAbout.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/mainwindow/frmSetdate.h"
#include "core/modcomm/PayCodes.h"
#include "core/startup/frmDataBase.h"
#include "core/startup/frmSet.h"
#include "payments/frmSum.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "registration/frmPersonFix.h"
#include "support/Fixture.h"
#include "support/Items.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace testing_support;

// Readable failures: texts as text, not as bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Turns a row of the tables below into a list. Empty parts are dropped, so a blank at the end of
// one string piece and the start of the next does no harm.
QStringList names(const char* spaced) { return QString::fromUtf8(spaced).split(' ', Qt::SkipEmptyParts); }

// Shows a window and gives it the keyboard, as a click on it does.
void activate(QWidget* w) {
    w->show();
    // Qt gives the keyboard focus only inside the active window; without this focusedName() would
    // find nothing. Taking w->window() lets a caller pass a child widget as well.
    QApplication::setActiveWindow(w->window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
}

// Gives the name of the nearest named widget, from the focused one upwards, or an empty string
// when nothing has the focus. The unnamed inner parts of a widget are thus reported under the name
// the tests know.
QString focusedName() {
    QWidget* f = QApplication::focusWidget();
    while (f && f->objectName().isEmpty() && f->parentWidget())
        f = f->parentWidget();  // an editable combo's box answers for its combo
    return f ? f->objectName() : QString();
}

// Starts each test with the whole main window, loaded and active, over five students, of whom
// three have a bill. Many expected row counts below follow from these numbers, so a student or
// bill added in SetUp() changes them.
class ClerkWindowTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // With an empty hook, a window that asks for the program to end can't take the test run
        // with it.
        ui::setEndProgramHook([](int) {});
        // Deadlines in the years the start window and the deadline dialog offer (the test year
        // and the one before).
        core::settings().PersonPayEnd = QStringLiteral("1151230");
        // Both deadlines are set before any bill is made, as bill() computes its pay codes from
        // PersonPayEnd.
        core::settings().GroupPayEnd = QStringLiteral("1151231");
        storeSettings();
        // Departments, subjects, grades and classes whose code-point order is not their
        // stroke order: 夜 (U+591C, 8 strokes) before 日 (U+65E5, 4 strokes); 三 before 二.
        student("A123456789", "王小明", "日校", "電機科", "三年級", "甲班", "S001");
        // The first three students share department and subject but not the grade, which gives the
        // grade list its three entries. This one gets no bill and is the ID typed into the add
        // panel later.
        student("A100000001", "李小華", "日校", "電機科", "二年級", "甲班", "S002");
        student("A100000003", "陳小美", "日校", "電機科", "一年級", "甲班", "S003");
        student("A100000004", "林大同", "夜校", "電機科", "三年級", "甲班", "S004");
        student("A100000005", "張志明", "進修部", "資訊科", "一年級", "乙班", "S005");
        // One class bill each for three students in three different classes. Searches rely on the
        // IDs: A1234% finds one of them, A1000% the other two.
        for (const char* id : {"A123456789", "A100000004", "A100000005"})
            bill(QStringLiteral("V"), QString::fromLatin1(id), QStringLiteral("學生"), 1650);
        // Built after the rows are in the file, so that what the window reads while loading
        // already includes them. The panels are plugged in before load().
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        window->load();
        activate(window.get());
        // Drops whatever was said during loading, so that a test counts only its own boxes.
        prompts.clear();
    }
    void TearDown() override {
        // A runner set by a test may refer to that test's locals, so it is removed before anything
        // else happens. The window then goes before the data file does.
        ui::setModalRunner(nullptr);
        window.reset();
        DataFileTest::TearDown();
    }

    static void student(const char* id, const char* name, const char* dept, const char* subject, const char* grade,
                        const char* cls, const char* no) {
        addStudent(QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(dept), QString::fromUtf8(subject),
                   QString::fromUtf8(grade), QString::fromUtf8(cls), QString::fromUtf8(no));
    }
    // A new unpaid bill of the kind for the ID (or unit code, or top-up serial); its cancel code.
    static QString bill(const QString& kind, const QString& idno, const QString& name, qint64 amount) {
        // The values build on one another: the new ID gives the cancel code, and the cancel code
        // with amount and deadline gives the pay codes. Other bills get their own set because each
        // call asks for a new ID.
        const QString id = core::GetNewID(core::DBConn());
        const QString cc = core::MakeCancelCode(id);
        const core::PayCodes codes = core::SetPayCodes(cc, QString::number(amount), core::settings().PersonPayEnd);
        // The header supplies the fields common to the kind, then the codes are written in, and
        // the bill's own fields come last so that they stand over anything already there.
        QVariantMap r = core::SetBillHeader(kind);
        codes.writeInto(r);
        r[QStringLiteral("id")] = id;
        r[QStringLiteral("cancelcode")] = cc;
        r[QStringLiteral("idno")] = idno;
        r[QStringLiteral("name")] = name;
        r[QStringLiteral("prf")] = QStringLiteral("03000");
        r[QStringLiteral("prfname")] = QStringLiteral("室內配線");
        // The row keeps two amounts 50 apart: a bill of 1650 is stored with MONEY 1600 and
        // SUMMONEY 1650.
        r[QStringLiteral("MONEY")] = amount - 50;
        r[QStringLiteral("SUMMONEY")] = amount;
        core::addBillRow(core::DBConn(), r);
        return cc;
    }
    static qint64 count(const QString& sql) { return core::DBConn().scalar(sql).toLongLong(); }

    QWidget* panel(const char* name) { return window->panel(QString::fromLatin1(name)); }
    // Looks a widget up inside one panel instead of the whole window, and as the type the caller
    // names, QWidget if none is given.
    template <class T = QWidget>
    T* in(const char* panelName, const char* child) {
        // The namespace has to be written out because the parameter child hides the function of
        // that name.
        return testing_support::child<T>(panel(panelName), QString::fromLatin1(child));
    }
    // Opens the panel as its image button does.
    QWidget* open(const char* imageArray, int index, const char* panelName) {
        // Goes through the image button and not bringToFront(), so whatever the click does for the
        // panel happens here too. The check on the front panel reports a wrong index at once,
        // before a later step fails for a less obvious reason.
        window->clickImage(QString::fromLatin1(imageArray), index);
        EXPECT_EQ(window->frontPanel(), QString::fromLatin1(panelName));
        return panel(panelName);
    }

    std::unique_ptr<core::frmAccountMain> window;
};

// ---- Tab ----

TEST_F(ClerkWindowTest, TabWalksEveryPanelInReadingOrder) {
    // The order begins with the widget the walk starts from, so that one string gives both the
    // start and the expected result.
    struct Case {
        const char* panel;
        const char* order;
    };
    const Case cases[] = {
        {"picPerson(0)",
         "txtAddData(0) txtAddName txtAddPRF cmbDstng optDstngYear(0) chk00400(0) chk00400(1) "
         "chk00400(2) chkSpecial cmbSpecial chkPersonHelp(0) chkPersonHelp(1) chkPersonHelp(2) "
         "cmdAddPerson"},
        {"picPerson(1)", "cmbFixFind txtFixSearch cmdFixSearch lvFixSearch cmdFixPersonDel"},
        {"picPerson(2)", "cmbPersonPrint txtPersonPrintSearch cmdFindPersonPrint lvPersonPrint cmdPrintPerson"},
        {"picPerson(3)",
         "txtSerial txtName txtMoney txtNote cmbPayEnd(0) cmbPayEnd(1) cmbPayEnd(2) cmdEdit(0) "
         "cmdEdit(1) cmdEdit(2) cmdEdit(3) lvView"},
        {"picVunro(0)",
         "cmbDepart cmbSub cmbGrade cmbClass txtVunroPRF cmbVunroDstng chk00400(3) chk00400(4) "
         "chk00400(5) optDstngYearC(0) cmdVunroClassPRF cmdSelectKind(0) cmdSelectKind(1) "
         "chkVunroShow lvVunroList cmdVunro"},
        {"picVunro(1)",
         "cmbVunroPrint cmbVunroPrintDepart cmbVunroPrintSub lvVunroPrint(1) cmdVunroPay(0) "
         "cmdVunroPay(1) cmdVunroPay(2) cmdVunroPay(3)"},
        {"picVunro(2)",
         "cmbViewVunro lvViewVunro cmdSelectKind(6) cmdSelectKind(7) cmdPrintPayList(0) "
         "cmdPrintPayList(1)"},
        {"picVunro(3)",
         "cmbSpaceDepart cmbSpaceSub cmbSpaceGrade cmbSpaceClass lvPrintSpace cmdSelectKind(2) "
         "cmdSelectKind(3) cmdPrintSpace(0) cmdPrintSpace(1)"},
        {"picVunro(4)",
         "cmbPPDep cmbPPSub cmbPPGrade cmbPPClass txtPayEndDate lvPPList cmdSelectKind(4) "
         "cmdSelectKind(5) cmdPP"},
        {"picPay(0)", "txtCancelCode cmdFindCode lvPayReport cmdDelCancelData"},
        {"picPay(1)", "txtPayFile cmdPayFile txtPostDate lvPayList cmdPayInput"},
        {"picPay(2)", "lvCancelReport cmdPayPrint"},
        {"picGroup(0)", "cmbAddGroup cmdAddGroup txtGroupMoney cmdAddGroupPRF lvGroupList cmdGroupDel"},
        {"picGroup(2)", "cmbGroupSearch txtGroup cmdFindGroup lvPrintGroup cmdPrintGroup"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.panel);
        // A hidden widget can't take the focus, so each panel must be in front before its walk.
        window->bringToFront(name);
        QWidget* p = window->panel(name);
        const QStringList expected = names(c.order);
        // The whole walk is compared, so an additional stop fails the test just as a missing or
        // misplaced one does. A new widget that takes the focus needs its place in the table
        // above.
        EXPECT_EQ(tabWalk(p, child<QWidget>(p, expected.first())), expected) << c.panel;
    }
}

// The window: the function column as it stands (group 0 open: its images, then the three
// buttons stacked at the bottom in the order 3, 1, 2), the panel, the information column.
TEST_F(ClerkWindowTest, TabWalksTheMainWindowFromTheFunctionColumnThroughThePanelToTheInformation) {
    // With this panel the walk has sixteen stops: eight in the function column, the same five as
    // in the panel's row of the table above, and three in the information column.
    window->bringToFront(QStringLiteral("picPerson(1)"));
    const QStringList expected = names(
        "cmdSelect(0) imgPerson(0) imgPerson(1) imgPerson(2) imgPerson(3) cmdSelect(3) cmdSelect(1) cmdSelect(2) "
        "cmbFixFind txtFixSearch cmdFixSearch lvFixSearch cmdFixPersonDel cmdSetPayDate(0) cmdSetPayDate(1) "
        "optBillMode(0)");
    EXPECT_EQ(tabWalk(window.get(), window->cmdSelect[0], 40), expected);
}

TEST_F(ClerkWindowTest, TabWalksEveryDialogInReadingOrder) {
    // frmGroupFix works on a row of a list passed to it, so a small one with a current row stands
    // in for the panel's. It is declared outside the loop and outlives the dialog that keeps its
    // address.
    QTreeWidget groupList;
    groupList.setColumnCount(4);
    new QTreeWidgetItem(&groupList, {QStringLiteral("1000101226"), QStringLiteral("臨海工會"),
                                     QStringLiteral("1151226"), QStringLiteral("3200")});
    groupList.setCurrentItem(groupList.topLevelItem(0));
    struct Case {
        const char* dialog;
        // A factory and not a finished dialog: each one is built when its turn comes and destroyed
        // at the end of its pass, so no two compete for the active window.
        std::function<std::unique_ptr<QWidget>()> make;
        const char* order;
    };
    const Case cases[] = {
        {"frmSet", [] { return std::make_unique<core::frmSet>(); },
         "txtYear cmbSchool cmbPayEnd(0) cmbPayEnd(1) cmbPayEnd(2) cmbPayEnd(3) cmbPayEnd(4) cmbPayEnd(5) "
         "txtBarCode(3) txtBarCode(0) txtBarCode(1) txtBarCode(2) cmdBarCodeChg txtName(0) txtName(1) txtName(2) "
         "cmdName cmdSure(0) cmdSure(1)"},
        {"frmDataBase", [] { return std::make_unique<core::frmDataBase>(); }, "lblDataBase cmdOpen cmdSure cmdCancel"},
        {"frmSetdate", [] { return std::make_unique<core::frmSetdate>(); },
         "cmbPayEnd(0) cmbPayEnd(1) cmbPayEnd(2) cmdSure(0) cmdSure(1)"},
        {"frmAbout", [] { return std::make_unique<core::frmAbout>(); }, "cmdOK"},
        {"frmPersonFix", [] { return std::make_unique<registration::frmPersonFix>(registration::PersonFixBill{}); },
         "txtFixData(0) txtFixData(1) txtFixName txtFixPRF cmbFixDstng optDstngYear(0) chk00400(0) chk00400(1) "
         "chk00400(2) chkSpecial cmbSpecial chkPersonHelp(0) chkPersonHelp(1) chkPersonHelp(2) cmdFixOK cmdAbandon"},
        {"frmGroupFix", [&] { return std::make_unique<classgroup::frmGroupFix>(&groupList); },
         "cmbAddGroup txtGroupMoney cmdAddGroupPRF(0) cmdAddGroupPRF(1)"},
        {"frmAddGroupUnit", [] { return std::make_unique<classgroup::frmAddGroupUnit>(); },
         "txtAddGroupName cmdAddGroup lvAddGroup cmdDelGroupUnit"},
        {"frmDataOneIn", [] { return std::make_unique<admin::frmDataOneIn>(); },
         "txtIDNo txtName txtBirthday cmbSex cmbDepartment cmbSubject cmbYear cmbClass txtStdNumber txtAddNo "
         "txtAddress txtMobileTEL txtHomeTEL cmdSure cmdDel cmdEnd"},
        {"frmDelData", [] { return std::make_unique<admin::frmDelData>(); }, "txtPassword cmdOK cmdCancel"},
        {"frmExcelIn", [] { return std::make_unique<admin::frmExcelIn>(); },
         "Text1 cmdOpen cmbWorkSheet lvDataBase lvExcel cmdMap cmdInput"},
        {"frmPRFSet", [] { return std::make_unique<admin::frmPRFSet>(); },
         "txtPRF txtPRFName txtPRFMoney chkPRFMoney chkFree(0) chkFree(1) txtLastYear lvListPRF cmdEdit(0) "
         "cmdEdit(1) cmdEdit(2) cmdEdit(3)"},
        {"frmWeakIDEdit", [] { return std::make_unique<admin::frmWeakIDEdit>(); },
         "txtWeakID txtWeakName lvListPRF cmdEdit(0) cmdEdit(1) cmdEdit(2)"},
        {"frmSum", [] { return std::make_unique<payments::frmSum>(); },
         "lvShowSum lvCancelShow cmdDo(0) cmdDo(1) cmdDo(2) cmdDo(3)"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> d = c.make();
        // Unlike the panels, which lie in the main window activated by SetUp(), every dialog is a
        // window of its own and must be made active before Tab can move its focus.
        activate(d.get());
        const QStringList expected = names(c.order);
        EXPECT_EQ(tabWalk(d.get(), child<QWidget>(d.get(), expected.first())), expected) << c.dialog;
    }
}

// ---- Enter ----

// Enter in a search condition runs the search, as 尋找 does.
TEST_F(ClerkWindowTest, EnterInASearchConditionSearches) {
    // Two units, so that 臨海% has one bill to find and one to leave out.
    bill(QStringLiteral("G"), QStringLiteral("G000000001"), QStringLiteral("臨海工會"), 3200);
    bill(QStringLiteral("G"), QStringLiteral("G000000002"), QStringLiteral("新港漁會"), 2400);
    struct Case {
        const char* image;
        int index;
        const char* panel;
        const char* box;
        const char* kind;  // the combo and the kind to pick first, or none
        const char* kindCombo;
        const char* pattern;
        const char* list;
        int rows;
    };
    // The expected rows come from the bills: A1234% matches A123456789 alone, A1000% matches
    // A100000004 and A100000005, and 臨海% matches one of the two units.
    const Case cases[] = {
        {"imgPerson", 1, "picPerson(1)", "txtFixSearch", "身分證號", "cmbFixFind", "A1234%", "lvFixSearch", 1},
        {"imgPerson", 2, "picPerson(2)", "txtPersonPrintSearch", "身分證號", "cmbPersonPrint", "A1000%",
         "lvPersonPrint", 2},
        {"imgGroup", 2, "picGroup(2)", "txtGroup", "姓名", "cmbGroupSearch", "臨海%", "lvPrintGroup", 1},
    };
    for (const Case& c : cases) {
        open(c.image, c.index, c.panel);
        // The kind decides which field the pattern is compared with, so it is picked before the
        // typing.
        chooseItem(in<QComboBox>(c.panel, c.kindCombo), QString::fromUtf8(c.kind));
        auto* box = in<QLineEdit>(c.panel, c.box);
        auto* list = in<QAbstractItemView>(c.panel, c.list);
        box->setFocus();
        box->clear();
        typeText(box, QString::fromUtf8(c.pattern));
        // Each pattern matches fewer bills than there are, so the count must change. Without this
        // check a list that happened to show the right number beforehand would pass even if Enter
        // did nothing.
        const int before = list->model()->rowCount();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_NE(list->model()->rowCount(), before) << c.panel;
        EXPECT_EQ(list->model()->rowCount(), c.rows) << c.panel;
        // The focus stays in the box, so the clerk can type the next pattern straight away.
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.box)) << c.panel;
    }
}

// Enter on the focused button presses it, in the main window as in a dialog.
TEST_F(ClerkWindowTest, EnterOnTheFocusedButtonPressesIt) {
    struct Case {
        const char* what;
        // Called just before the key press and not while the table is built, because the third
        // case first has to bring its panel to the front.
        std::function<QWidget*()> focus;
        // Looks at the effect of the button and not at a clicked signal. Each effect differs from
        // the state the case before left behind.
        std::function<bool()> pressed;
    };
    const Case cases[] = {
        {"an image button opens its panel", [&] { return window->imageButton(QStringLiteral("imgPerson(3)")); },
         [&] { return window->frontPanel() == QLatin1String("picPerson(3)"); }},
        {"a group button opens its group", [&] { return window->cmdSelect[2]; },
         [&] { return window->currentGroup() == 2 && window->frontPanel() == QLatin1String("picPay(0)"); }},
        {"尋找 lists the bills",
         [&] {
             open("imgPerson", 2, "picPerson(2)");
             return in("picPerson(2)", "cmdFindPersonPrint");
         },
         [&] { return in<QAbstractItemView>("picPerson(2)", "lvPersonPrint")->model()->rowCount() == 3; }},
    };
    for (const Case& c : cases) {
        QWidget* b = c.focus();
        // The focus is set directly, without a mouse click, which would already press the button.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_TRUE(c.pressed()) << c.what;
    }
}

// The start window is no dialog: Enter on 進入系統 enters all the same.
TEST_F(ClerkWindowTest, EnterOn進入系統EntersTheSystem) {
    int entered = 0;
    // Takes the place of opening the main window and counts how often that is asked for; exactly
    // one call shows that Enter did not press the button twice.
    core::frmSet::showMainWindow = [&] { ++entered; };
    auto* start = new core::frmSet;
    ASSERT_TRUE(start->load());
    activate(start);
    start->cmdSure[0]->setFocus();
    QTest::keyClick(start->cmdSure[0], Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    // The hook is static and refers to a local of this test, so it is cleared before that local
    // goes out of scope.
    core::frmSet::showMainWindow = nullptr;
    delete start;
}

// The obvious button: the amount of a group bill adds it; a deadline picked is confirmed.
TEST_F(ClerkWindowTest, EnterInAnEntryPressesItsObviousButton) {
    // The unit is stored before the panel opens, so that the combo can offer it. Its entry is code
    // and name run together, "G000000001臨海工會".
    core::DBConn().execute(
        QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000001', '臨海工會')"));
    open("imgGroup", 0, "picGroup(0)");
    chooseItem(in<QComboBox>("picGroup(0)", "cmbAddGroup"), QStringLiteral("G000000001臨海工會"));
    auto* money = in<QLineEdit>("picGroup(0)", "txtGroupMoney");
    money->setFocus();
    typeText(money, QStringLiteral("3200"));
    QTest::keyClick(money, Qt::Key_Return);
    // SetUp() makes only bills of kind V, so this one came from the Enter key; two would mean the
    // key was handled twice.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE enterkind = 'G'")), 1);
    EXPECT_TRUE(prompts.messages().contains(QStringLiteral("新增成功，是否要直接列印繳費單?")));

    core::frmSetdate dialog(window.get());
    activate(&dialog);
    dialog.cmbPayEnd[2]->setFocus();
    // Only the day changes: the stored deadline 1151230 becomes 1151220, which is what the last
    // check expects.
    dialog.cmbPayEnd[2]->setCurrentIndex(dialog.cmbPayEnd[2]->findText(QStringLiteral("20")));
    QTest::keyClick(dialog.cmbPayEnd[2], Qt::Key_Return);
    // The dialog was shown and not run with exec(), so the confirmation is read from its result
    // code.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(core::settings().PersonPayEnd, QStringLiteral("1151220"));
}

// ---- the focus after a refused check ----

TEST_F(ClerkWindowTest, AfterARefusedCheckTheFocusIsOnTheFieldTheMessageNames) {
    struct Case {
        const char* what;
        std::function<void()> refuse;
        const char* message;
        const char* focused;
    };
    // Fills the add panel up to the one thing a case leaves out. The name is never typed: only the
    // first case clears it and the others get past the name check, so entering a known ID has to
    // fill it in.
    auto addPanelWith = [&](const char* trade, const char* exemption, bool clearName) {
        open("imgPerson", 0, "picPerson(0)");
        auto* id = in<QLineEdit>("picPerson(0)", "txtAddData(0)");
        id->setFocus();
        typeText(id, QStringLiteral("A100000001"));
        auto* tradeBox = in<QLineEdit>("picPerson(0)", "txtAddPRF");
        typeText(tradeBox, QString::fromLatin1(trade));
        chooseItem(in<QComboBox>("picPerson(0)", "cmbDstng"), QString::fromUtf8(exemption));
        // Comes after the ID and the trade have been typed, since a name filled in by the ID would
        // otherwise undo it.
        if (clearName)
            in<QLineEdit>("picPerson(0)", "txtAddName")->clear();
        auto* add = in<QPushButton>("picPerson(0)", "cmdAddPerson");
        // The focus is moved to the button first. Finding it on another field afterwards then
        // shows that the refusal put it there.
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Return);
    };
    // Every case leaves everything checked before its own field in order, so the message it waits
    // for is the one that comes. The sub-items are asked for with trade 00400, while 03000 gets as
    // far as the year check without them.
    const Case cases[] = {
        {"the add panel without a name", [&] { addPanelWith("03000", "全測", true); }, "忘了輸入姓名", "txtAddName"},
        {"the add panel without the year of an exemption", [&] { addPanelWith("03000", "免學", false); },
         "並未選取學科或術科及格年度", "optDstngYear(0)"},
        {"the add panel without the welding sub-items", [&] { addPanelWith("00400", "全測", false); },
         "並未選取術科細項", "chk00400(0)"},
        {"the class panel with an unknown trade",
         [&] {
             // No class has been picked at this point either, yet the message names the trade: the
             // trade is checked first. The next case has a known trade and so reaches the class
             // check.
             open("imgVunro", 0, "picVunro(0)");
             auto* trade = in<QLineEdit>("picVunro(0)", "txtVunroPRF");
             typeText(trade, QStringLiteral("99999"));
             in<QPushButton>("picVunro(0)", "cmdVunroClassPRF")->click();
         },
         "職類代碼錯誤", "txtVunroPRF"},
        {"the class panel without a class",
         [&] {
             open("imgVunro", 0, "picVunro(0)");
             typeText(in<QLineEdit>("picVunro(0)", "txtVunroPRF"), QStringLiteral("03000"));
             in<QPushButton>("picVunro(0)", "cmdVunroClassPRF")->click();
         },
         "您沒有選擇班級等資料", "cmbDepart"},
        {"the overdue reprint without grace days",
         [&] {
             open("imgVunro", 4, "picVunro(4)");
             in<QPushButton>("picVunro(4)", "cmdPP")->click();
         },
         "您忘了輸入補繳寬限期", "txtPayEndDate"},
        {"a top-up bill without its entries",
         [&] {
             open("imgPerson", 3, "picPerson(3)");
             in<QPushButton>("picPerson(3)", "cmdEdit(0)")->click();
         },
         "您所輸入的資料不定整", "txtName"},
        {"a group bill without a unit",
         [&] {
             open("imgGroup", 0, "picGroup(0)");
             typeText(in<QLineEdit>("picGroup(0)", "txtGroupMoney"), QStringLiteral("100"));
             in<QPushButton>("picGroup(0)", "cmdAddGroupPRF")->click();
         },
         "您所輸入的資料不全", "cmbAddGroup"},
    };
    for (const Case& c : cases) {
        prompts.clear();
        c.refuse();
        // An ASSERT, because constLast() must not be called on an empty list.
        ASSERT_FALSE(prompts.messages().isEmpty()) << c.what;
        // Only a part of the message is compared, the part that names the field; the full wording
        // may say more.
        EXPECT_TRUE(prompts.messages().constLast().contains(QString::fromUtf8(c.message)))
            << c.what << ": " << prompts.messages().constLast().toStdString();
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.focused)) << c.what;
    }
}

// The same rule for windows of their own. Each case builds its window, makes it refuse and hands
// it back still open, because the focus can be read only while the window exists.
TEST_F(ClerkWindowTest, AfterARefusedCheckInADialogTheFocusIsOnTheFieldTheMessageNames) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> refuse;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {"the start window without a test year",
         [] {
             auto w = std::make_unique<core::frmSet>();
             w->load();
             activate(w.get());
             // One button with two roles: the first press opens the settings for change, the
             // second submits them. The year is emptied in between, as it can be edited only then.
             w->cmdSure[1]->click();  // 變更參數
             w->txtYear->clear();
             w->cmdSure[1]->click();  // 確定修改
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "參檢年度", "txtYear"},
        {"the roster record without a department",
         [] {
             // ID, name, birthday and sex are all filled in so that the check gets as far as the
             // department, the first entry left empty.
             auto d = std::make_unique<admin::frmDataOneIn>();
             activate(d.get());
             typeText(d->findChild<QLineEdit*>(QStringLiteral("txtIDNo")), QStringLiteral("B123456780"));
             typeText(d->findChild<QLineEdit*>(QStringLiteral("txtName")), QStringLiteral("黃大年"));
             typeText(d->findChild<QLineEdit*>(QStringLiteral("txtBirthday")), QStringLiteral("0990101"));
             d->findChild<QComboBox*>(QStringLiteral("cmbSex"))->setCurrentIndex(0);
             d->findChild<QPushButton*>(QStringLiteral("cmdSure"))->click();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "部別", "cmbDepartment"},
        {"a special identity without its name",
         [] {
             auto d = std::make_unique<admin::frmWeakIDEdit>();
             activate(d.get());
             // With the code given, only the name is missing; with both empty the message would be
             // the one about the code.
             typeText(child<QLineEdit>(d.get(), "txtWeakID"), QStringLiteral("9"));
             child<QPushButton>(d.get(), "cmdEdit(0)")->click();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "特定對象身分別名稱", "txtWeakName"},
        {"a trade without its fee",
         [] {
             auto d = std::make_unique<admin::frmPRFSet>();
             activate(d.get());
             // Trade code and name are given and the fee is not, so the fee is the first thing to
             // refuse.
             typeText(d->findChild<QLineEdit*>(QStringLiteral("txtPRF")), QStringLiteral("20100"));
             typeText(d->findChild<QLineEdit*>(QStringLiteral("txtPRFName")), QStringLiteral("園藝"));
             d->findChild<QPushButton*>(QStringLiteral("cmdEdit(0)"))->click();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "術科金額", "txtPRFMoney"},
        {"a wrong confirmation code",
         [] {
             auto d = std::make_unique<admin::frmDelData>();
             activate(d.get());
             typeText(child<QLineEdit>(d.get(), "txtPassword"), QStringLiteral("0000"));
             child<QPushButton>(d.get(), "cmdOK")->click();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "驗證碼錯誤", "txtPassword"},
        {"a group unit without its name",
         [] {
             auto d = std::make_unique<classgroup::frmAddGroupUnit>();
             activate(d.get());
             d->cmdAddGroup->click();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "您忘了輸入資料了", "txtAddGroupName"},
    };
    for (const Case& c : cases) {
        prompts.clear();
        // Keeps the window alive until the focus has been read; it closes at the end of the pass,
        // before the next case opens its own.
        std::unique_ptr<QWidget> w = c.refuse();
        ASSERT_FALSE(prompts.messages().isEmpty()) << c.what;
        EXPECT_TRUE(prompts.messages().constLast().contains(QString::fromUtf8(c.message)))
            << c.what << ": " << prompts.messages().constLast().toStdString();
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.focused)) << c.what;
    }
}

// ---- Space ----

// Space on a row of any check-box list ticks it, whichever of its cells is current.
TEST_F(ClerkWindowTest, SpaceOnAFocusedRowOfEveryCheckBoxListTicksIt) {
    // SetUp() makes only class bills, so the group list and the top-up list need a bill of their
    // own kind to have a row.
    bill(QStringLiteral("G"), QStringLiteral("G000000001"), QStringLiteral("臨海工會"), 3200);
    bill(QStringLiteral("S"), QStringLiteral("S000000001"), QStringLiteral("王小明"), 300);
    struct Case {
        const char* list;
        // Opens the panel, picks the conditions that fill the list and returns it. The list
        // belongs to the panel, not to the caller.
        std::function<QAbstractItemView*()> fill;
    };
    const Case cases[] = {
        {"lvPersonPrint",
         [&] {
             open("imgPerson", 2, "picPerson(2)");
             return in<QAbstractItemView>("picPerson(2)", "lvPersonPrint");
         }},
        {"lvPrintGroup",
         [&] {
             open("imgGroup", 2, "picGroup(2)");
             return in<QAbstractItemView>("picGroup(2)", "lvPrintGroup");
         }},
        {"lvView",
         [&] {
             open("imgPerson", 3, "picPerson(3)");
             return in<QAbstractItemView>("picPerson(3)", "lvView");
         }},
        {"lvVunroList",
         [&] {
             // The conditions are picked from the outside in, department to class, because each
             // combo offers what the choices before it leave. The class chosen is that of the
             // first student.
             open("imgVunro", 0, "picVunro(0)");
             chooseItem(in<QComboBox>("picVunro(0)", "cmbDepart"), QStringLiteral("日校"));
             chooseItem(in<QComboBox>("picVunro(0)", "cmbSub"), QStringLiteral("電機科"));
             chooseItem(in<QComboBox>("picVunro(0)", "cmbGrade"), QStringLiteral("三年級"));
             chooseItem(in<QComboBox>("picVunro(0)", "cmbClass"), QStringLiteral("甲班"));
             return in<QAbstractItemView>("picVunro(0)", "lvVunroList");
         }},
        {"lvVunroPrint(1)",
         [&] {
             // The way of printing comes first, since the department combo is filled only after it
             // has been chosen.
             open("imgVunro", 1, "picVunro(1)");
             chooseItem(in<QComboBox>("picVunro(1)", "cmbVunroPrint"), QStringLiteral("以班為單位列印"));
             chooseItem(in<QComboBox>("picVunro(1)", "cmbVunroPrintDepart"), QStringLiteral("日校"));
             chooseItem(in<QComboBox>("picVunro(1)", "cmbVunroPrintSub"), QStringLiteral("全部"));
             return in<QAbstractItemView>("picVunro(1)", "lvVunroPrint(1)");
         }},
        {"lvViewVunro",
         [&] {
             open("imgVunro", 2, "picVunro(2)");
             chooseItem(in<QComboBox>("picVunro(2)", "cmbViewVunro"), QStringLiteral("日校"));
             return in<QAbstractItemView>("picVunro(2)", "lvViewVunro");
         }},
        {"lvPrintSpace",
         [&] {
             open("imgVunro", 3, "picVunro(3)");
             chooseItem(in<QComboBox>("picVunro(3)", "cmbSpaceDepart"), QStringLiteral("日校"));
             chooseItem(in<QComboBox>("picVunro(3)", "cmbSpaceSub"), QStringLiteral("全部"));
             chooseItem(in<QComboBox>("picVunro(3)", "cmbSpaceGrade"), QStringLiteral("全部"));
             chooseItem(in<QComboBox>("picVunro(3)", "cmbSpaceClass"), QStringLiteral("全部"));
             return in<QAbstractItemView>("picVunro(3)", "lvPrintSpace");
         }},
        {"lvPPList",
         [&] {
             // This list needs a student with an unpaid bill; the one in this class got his in
             // SetUp().
             open("imgVunro", 4, "picVunro(4)");
             chooseItem(in<QComboBox>("picVunro(4)", "cmbPPDep"), QStringLiteral("日校"));
             chooseItem(in<QComboBox>("picVunro(4)", "cmbPPSub"), QStringLiteral("電機科"));
             chooseItem(in<QComboBox>("picVunro(4)", "cmbPPGrade"), QStringLiteral("三年級"));
             chooseItem(in<QComboBox>("picVunro(4)", "cmbPPClass"), QStringLiteral("甲班"));
             return in<QAbstractItemView>("picVunro(4)", "lvPPList");
         }},
    };
    for (const Case& c : cases) {
        QAbstractItemView* list = c.fill();
        QAbstractItemModel* m = list->model();
        // With no row, index(0, 0) would be invalid and every state read below would mean nothing.
        ASSERT_GT(m->rowCount(), 0) << c.list;
        // Reads the check mark in column 0 whichever cell is current, because that is where it is
        // kept.
        auto state = [m] { return m->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(); };
        ASSERT_EQ(state(), Qt::Unchecked) << c.list;
        list->setFocus();
        // The last column carries no check box, so there the window itself has to pass the key on
        // to the row. In column 0 the view already toggles the box by itself, and a second toggle
        // on top would cancel the first; testing both catches either mistake.
        for (int column : {m->columnCount() - 1, 0}) {
            list->setCurrentIndex(m->index(0, column));
            QTest::keyClick(list, Qt::Key_Space);
            EXPECT_EQ(state(), Qt::Checked) << c.list << " column " << column;
            // Unticks the row again, which also restores the start state for the next column.
            QTest::keyClick(list, Qt::Key_Space);
            EXPECT_EQ(state(), Qt::Unchecked) << c.list << " column " << column;
        }
    }
}

// ---- destructive questions ----

// Every question whose Yes deletes, clears or replaces data opens on 否: the scripted answer
// to an unanswered question is No, as Enter on such a box is, and nothing is gone afterwards.
TEST_F(ClerkWindowTest, EveryDestructiveQuestionHasNoAsItsDefaultAndEnterDeletesNothing) {
    const QString group = bill(QStringLiteral("G"), QStringLiteral("G000000001"), QStringLiteral("臨海工會"), 3200);
    bill(QStringLiteral("S"), QStringLiteral("S000000001"), QStringLiteral("王小明"), 300);
    // Marks the evening class's bill as printed, so that clearing it leads to a second question
    // about the printed bill.
    core::DBConn().execute(QStringLiteral("UPDATE 報檢資料 SET print = '1' WHERE idno = 'A100000004'"));
    // Gives the unit dialog a row to select and delete.
    core::DBConn().execute(
        QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000009', '新港漁會')"));
    // Counted after all additions, so it covers the three bills of SetUp() and the two made here.
    const qint64 bills = count(QStringLiteral("SELECT count(*) FROM 報檢資料"));
    struct Case {
        const char* what;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"delete an individual bill",
         [&] {
             open("imgPerson", 1, "picPerson(1)");
             in<QPushButton>("picPerson(1)", "cmdFixPersonDel")->click();
         }},
        {"delete a group bill",
         [&] {
             open("imgGroup", 0, "picGroup(0)");
             // The current row is what the delete button works on, so one has to be set first.
             auto* list = in<QTreeWidget>("picGroup(0)", "lvGroupList");
             list->setCurrentItem(list->topLevelItem(0));
             in<QPushButton>("picGroup(0)", "cmdGroupDel")->click();
         }},
        {"clear a top-up bill",
         [&] {
             open("imgPerson", 3, "picPerson(3)");
             auto* list = in<QTreeWidget>("picPerson(3)", "lvView");
             list->setCurrentItem(list->topLevelItem(0));
             // The signal is sent directly instead of by mouse. It loads the bill into the entry
             // boxes, without which there is nothing for the button to clear.
             emit list->itemDoubleClicked(list->topLevelItem(0), 0);
             in<QPushButton>("picPerson(3)", "cmdEdit(2)")->click();
         }},
        {"clear the bills of a class",
         [&] {
             open("imgVunro", 0, "picVunro(0)");
             // The class of A100000004, whose bill was marked as printed above.
             chooseItem(in<QComboBox>("picVunro(0)", "cmbDepart"), QStringLiteral("夜校"));
             chooseItem(in<QComboBox>("picVunro(0)", "cmbSub"), QStringLiteral("電機科"));
             chooseItem(in<QComboBox>("picVunro(0)", "cmbGrade"), QStringLiteral("三年級"));
             chooseItem(in<QComboBox>("picVunro(0)", "cmbClass"), QStringLiteral("甲班"));
             auto* list = in<QAbstractItemView>("picVunro(0)", "lvVunroList");
             // Ticks the row through the model, as a click on its check box would, because the
             // button handles ticked rows.
             list->model()->setData(list->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
             prompts.answer(ui::Answer::Yes);  // past the first question, to the printed bill's
             in<QPushButton>("picVunro(0)", "cmdVunro")->click();
         }},
        {"delete the registration data", [&] { window->menuItem(QStringLiteral("menuDelDataBase"))->trigger(); }},
        {"delete a group unit",
         [&] {
             // A local dialog, so it is gone when the case ends and can't keep the keyboard from
             // the next one.
             classgroup::frmAddGroupUnit d;
             activate(&d);
             d.lvAddGroup->setCurrentItem(d.lvAddGroup->topLevelItem(0));
             d.cmdDelGroupUnit->click();
         }},
        {"delete a special identity",
         [&] {
             admin::frmWeakIDEdit d;
             activate(&d);
             auto* list = child<QTreeWidget>(&d, "lvListPRF");
             list->setCurrentItem(list->topLevelItem(0));
             emit list->itemDoubleClicked(list->topLevelItem(0), 0);
             child<QPushButton>(&d, "cmdEdit(2)")->click();
         }},
    };
    // Dismisses any modal dialog a case brings up, as 取消 does, so the test never waits for a user.
    // TearDown() removes the runner.
    ui::setModalRunner([](QDialog& d) { d.reject(); });
    for (const Case& c : cases) {
        prompts.clear();
        c.ask();
        int questions = 0;
        for (const ui::Box& b : prompts.boxes) {
            // Plain notices are passed over; only a yes-or-no box has a default to get wrong.
            if (b.buttons != ui::Buttons::YesNo)
                continue;
            ++questions;
            EXPECT_EQ(b.defaultButton, ui::Answer::No) << c.what << ": " << b.text.toStdString();
        }
        // A case that asked nothing at all would otherwise pass without having tested anything.
        EXPECT_GT(questions, 0) << c.what;
    }
    // The three counts are the other half of the test: after all the refused questions every bill,
    // the one unit and the five special identities are still there.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 報檢資料")), bills);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 團報單位清單")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 特定對象身份別")), 5);
    EXPECT_FALSE(group.isEmpty());
}

// A question whose Yes destroys nothing keeps 是 as its default.
TEST_F(ClerkWindowTest, OtherQuestionsKeepYesAsTheirDefault) {
    // The way is the same as in the Enter test above, but here the box itself is examined.
    // Offering to print after a bill was added destroys nothing.
    core::DBConn().execute(
        QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000001', '臨海工會')"));
    open("imgGroup", 0, "picGroup(0)");
    chooseItem(in<QComboBox>("picGroup(0)", "cmbAddGroup"), QStringLiteral("G000000001臨海工會"));
    typeText(in<QLineEdit>("picGroup(0)", "txtGroupMoney"), QStringLiteral("3200"));
    in<QPushButton>("picGroup(0)", "cmdAddGroupPRF")->click();
    // first() must not be called on an empty list.
    ASSERT_FALSE(prompts.boxes.isEmpty());
    EXPECT_EQ(prompts.boxes.first().text, QStringLiteral("新增成功，是否要直接列印繳費單?"));
    EXPECT_EQ(prompts.boxes.first().defaultButton, ui::Answer::Yes);
}

// ---- Chinese order ----

TEST_F(ClerkWindowTest, DepartmentAndGradeListsComeInStrokeOrder) {
    // By code point 夜校 would come before 日校, so a plain sort fails here.
    const QStringList departments{QStringLiteral("日校"), QStringLiteral("夜校"), QStringLiteral("進修部")};
    struct Case {
        const char* image;
        int index;
        const char* panel;
        const char* combo;
        // A step some panels need before the combo has entries. The others get an empty lambda,
        // since calling an empty std::function would throw.
        std::function<void()> before;
    };
    const Case cases[] = {
        {"imgVunro", 0, "picVunro(0)", "cmbDepart", [] {}},
        {"imgVunro", 2, "picVunro(2)", "cmbViewVunro", [] {}},
        {"imgVunro", 3, "picVunro(3)", "cmbSpaceDepart", [] {}},
        {"imgVunro", 4, "picVunro(4)", "cmbPPDep", [] {}},
        {"imgVunro", 1, "picVunro(1)", "cmbVunroPrintDepart",
         [&] { chooseItem(in<QComboBox>("picVunro(1)", "cmbVunroPrint"), QStringLiteral("以班為單位列印")); }},
    };
    for (const Case& c : cases) {
        open(c.image, c.index, c.panel);
        c.before();
        // The lists are compared whole, so a department must also come only once, although 日校 has
        // three students.
        EXPECT_EQ(comboItems(in<QComboBox>(c.panel, c.combo)), departments) << c.panel;
    }
    // Grades descending: 三 (3 strokes), 二 (2), 一 (1); by code point it would be 二, 三, 一.
    open("imgVunro", 0, "picVunro(0)");
    // This department and subject hold one student in each of the three grades, so the order of
    // all three can be seen.
    chooseItem(in<QComboBox>("picVunro(0)", "cmbDepart"), QStringLiteral("日校"));
    chooseItem(in<QComboBox>("picVunro(0)", "cmbSub"), QStringLiteral("電機科"));
    EXPECT_EQ(comboItems(in<QComboBox>("picVunro(0)", "cmbGrade")),
              (QStringList{QStringLiteral("三年級"), QStringLiteral("二年級"), QStringLiteral("一年級")}));
}

// ---- the banner ----

TEST_F(ClerkWindowTest, TheBannerTakesItsColoursAndSizeAndRepaintsTheWindowUnderIt) {
    // Watches paint events without taking part in them: it counts each one and lets it through.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++paints;
            // Returning true would swallow the event, and the panel would not be painted at all.
            return false;
        }
    } counter;
    QWidget* front = window->panel(window->frontPanel());
    // Lets paints still pending from the start happen now; counted later, they would pass for the
    // banner's.
    QTest::qWait(50);
    front->installEventFilter(&counter);
    window->showBanner(QStringLiteral("繳費單列印中，請稍候．．．．"));
    // Painted at once, before the event loop runs again (the report that follows keeps it busy).
    EXPECT_GT(counter.paints, 0);
    // Removed before the other checks, as the counter has done its work and lives only in this
    // test.
    front->removeEventFilter(&counter);

    QWidget* pic = window->picPrint();
    QLabel* lbl = window->lblPrint();
    EXPECT_TRUE(pic->isVisible());
    EXPECT_EQ(pic->size(), QSize(584, 44));
    EXPECT_EQ(pic->palette().color(QPalette::Window), QColor(255, 128, 255));
    // A plain widget does not paint its palette colour unless this is set, so the colour check
    // alone would not prove a visible background.
    EXPECT_TRUE(pic->autoFillBackground());
    EXPECT_DOUBLE_EQ(lbl->font().pointSizeF(), 15.75);
    // The font a label reports is the one asked for, so this holds even where that typeface isn't
    // installed.
    EXPECT_EQ(lbl->font().families().value(0), QStringLiteral("新細明體"));
    EXPECT_EQ(lbl->alignment(), Qt::AlignCenter);
    EXPECT_EQ(lbl->text(), QStringLiteral("繳費單列印中，請稍候．．．．"));
    // The longest status text fits on the banner.
    EXPECT_LE(lbl->fontMetrics().horizontalAdvance(QStringLiteral("班級報檢清單及繳費單簽收單列印中，請稍候．．．．")),
              pic->width());
    window->hideBanner();
    EXPECT_FALSE(pic->isVisible());
}

}  // namespace
