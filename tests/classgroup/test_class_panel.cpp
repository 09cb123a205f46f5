// The class group in the real main window: the imgVunro switcher, the class list of
// picVunro(0) with its cascade, and the register / clear / edit actions on ticked students.

#include "app/Panels.h"
#include "classgroup/VunroPanel.h"
#include "core/mainwindow/frmAccountMain.h"
#include "registration/PersonAddPanel.h"
#include "support/Fixture.h"

#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "support/Items.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace testing_support;
using classgroup::VunroPanel;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct BillSpec {
    const char* cc;
    const char* idno;
    const char* prf;
    qint64 summoney;
    qint64 paid = 0;
    const char* print = "0";
};

void addBill(const BillSpec& b) {
    const QString cc = QString::fromLatin1(b.cc);
    core::DBConn().insertRow(QStringLiteral("報檢資料"),
                             {"id", "cancelcode", "idno", "name", "EnterKind", "prf", "MONEY", "SUMMONEY",
                              "SchoolCancelMoney", "print", "ADDDATE"},
                             {cc.left(5), cc, QString::fromLatin1(b.idno), "某生", "V", QString::fromLatin1(b.prf),
                              b.summoney - 50, b.summoney, b.paid, QString::fromLatin1(b.print), "1151220"});
}

class ClassPanelTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        ui::setEndProgramHook([](int) {});
        core::settings().TestYear = "105";  // years 102..105: 免學 allows 102 and 103
        storeSettings();
        // 日校 電機科 三年級 甲班
        addStudent("A100000001", "甲一", "日校", "電機科", "三年級", "甲班", "S001");  // no bill
        addStudent("A100000002", "甲二", "日校", "電機科", "三年級", "甲班", "S002");  // unpaid bill
        addStudent("A100000003", "甲三", "日校", "電機科", "三年級", "甲班", "S003");  // paid bill
        addStudent("A100000004", "甲四", "日校", "電機科", "三年級", "甲班", "S004");  // two bills
        addStudent("A100000005", "甲五", "日校", "電機科", "三年級", "甲班", "S005");  // no bill
        addStudent("B100000001", "乙一", "日校", "電機科", "三年級", "乙班", "S101");
        addStudent("C100000001", "二一", "日校", "電機科", "二年級", {}, "S201");  // a grade without classes
        addStudent("D100000001", "夜一", "夜校", "資訊科", "一年級", "甲班", "N001");
        addBill({"1000101220", "A100000002", "01300", 2010});
        addBill({"1000201220", "A100000003", "03000", 1490, 1490});
        addBill({"1000301220", "A100000004", "03000", 1490});
        addBill({"1000401220", "A100000004", "02000", 1870});
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        window->load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->SelectCommandLocation(1);
        panel = dynamic_cast<VunroPanel*>(window->panel("picVunro(0)"));
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        ui::setModalRunner(nullptr);
        window.reset();
        DataFileTest::TearDown();
    }

    void listClass(const QString& grade = "三年級", const QString& cls = "甲班") {
        chooseItem(panel->cmbDepart, "日校");
        chooseItem(panel->cmbSub, "電機科");
        chooseItem(panel->cmbGrade, grade);
        if (!cls.isEmpty())
            chooseItem(panel->cmbClass, cls);
    }
    void listClassOf(const QString& department, const QString& subject, const QString& grade, const QString& cls) {
        chooseItem(panel->cmbDepart, department);
        chooseItem(panel->cmbSub, subject);
        chooseItem(panel->cmbGrade, grade);
        chooseItem(panel->cmbClass, cls);
    }
    // One row of the list as the view shows it.
    struct ListRow {
        QAbstractItemModel* model;
        int r;
        QString text(int c) const { return model->index(r, c).data().toString(); }
        void setCheckState(int c, Qt::CheckState state) const {
            model->setData(model->index(r, c), state, Qt::CheckStateRole);
        }
        QModelIndex index(int c = 0) const { return model->index(r, c); }
    };
    int rowCount() const { return panel->lvVunroList->model()->rowCount(); }
    QStringList column(int c) const {
        QStringList out;
        for (int i = 0; i < rowCount(); ++i)
            out << ListRow{panel->lvVunroList->model(), i}.text(c);
        return out;
    }
    ListRow row(const QString& studentNo) const {
        for (int i = 0; i < rowCount(); ++i)
            if (ListRow{panel->lvVunroList->model(), i}.text(0) == studentNo)
                return {panel->lvVunroList->model(), i};
        ADD_FAILURE() << "no row " << studentNo.toStdString();
        return {panel->lvVunroList->model(), -1};
    }
    void tick(const QStringList& studentNos) {
        for (const QString& s : studentNos)
            row(s).setCheckState(0, Qt::Checked);
    }
    // A double click on the row's name, as the operator makes it (a click, then the second
    // press arriving as a double click).
    void doubleClick(const ListRow& r) {
        QTreeView* view = panel->lvVunroList;
        view->scrollTo(r.index(1));
        const QPoint at = view->visualRect(r.index(1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void chooseTrade(const QString& code, const QString& exemption) {
        panel->txtVunroPRF->setFocus();
        typeText(panel->txtVunroPRF, code);
        chooseItem(panel->cmbVunroDstng, exemption);
    }
    static qint64 count(const QString& sql, const db::Params& p = {}) {
        return core::DBConn().scalar(sql, p).toLongLong();
    }
    static qint64 billsOf(const QString& idno) { return count("SELECT count(*) FROM 報檢資料 WHERE idno = ?", {idno}); }

    std::unique_ptr<core::frmAccountMain> window;
    VunroPanel* panel = nullptr;
};

// ---- switcher and listing ---------------------------------------------------------------

TEST_F(ClassPanelTest, OpeningTheGroupGivesTheSameEmptyPanelEachTime) {
    EXPECT_EQ(window->frontPanel(), "picVunro(0)");
    EXPECT_EQ(panel->cmbDepart->count(), 2);
    EXPECT_EQ(panel->cmbDepart->findText("日校") >= 0 && panel->cmbDepart->findText("夜校") >= 0, true);
    EXPECT_EQ(panel->cmbDepart->currentIndex(), -1);
    listClass();
    typeText(panel->txtVunroPRF, "01300");
    panel->chkVunroShow->setChecked(false);
    ASSERT_GT(rowCount(), 0);

    window->SelectCommandLocation(0);
    window->SelectCommandLocation(1);
    EXPECT_EQ(window->frontPanel(), "picVunro(0)");
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(panel->cmbSub->count(), 0);
    EXPECT_EQ(panel->cmbGrade->count(), 0);
    EXPECT_EQ(panel->cmbClass->count(), 0);
    EXPECT_EQ(panel->cmbDepart->count(), 2);
    EXPECT_TRUE(panel->txtVunroPRF->text().isEmpty());
    EXPECT_TRUE(panel->lblPRFName->text().isEmpty());
    EXPECT_EQ(panel->cmbVunroDstng->count(), 0);
    EXPECT_TRUE(panel->Label5->text().isEmpty());
    EXPECT_FALSE(panel->chkVunroShow->isChecked());  // keeps its state
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(ClassPanelTest, TheImagesBringTheirPanelsForward) {
    for (int i : {1, 2, 3, 0}) {
        click(window->imageButton(QStringLiteral("imgVunro(%1)").arg(i)));
        EXPECT_EQ(window->frontPanel(), QStringLiteral("picVunro(%1)").arg(i));
    }
    // The slip panel resets without its empty-result box and leaves the flag at 1.
    EXPECT_TRUE(prompts.boxes.isEmpty());
    click(window->imageButton("imgVunro(1)"));
    EXPECT_EQ(window->ShowNoDataMsg(), 1);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    // Unpaid class bills exist: the reprint panel opens without a box.
    click(window->imageButton("imgVunro(4)"));
    EXPECT_EQ(window->frontPanel(), "picVunro(4)");
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(ClassPanelTest, ListsOneRowPerStudentAndFollowsTheUnpaidBox) {
    listClass();
    // Unpaid only: the paid student S003 is missing, S004 shows its first bill by PRF.
    EXPECT_EQ(column(0), QStringList({"S001", "S002", "S004", "S005"}));
    EXPECT_EQ(column(1), QStringList({"甲一", "甲二", "甲四", "甲五"}));
    EXPECT_EQ(column(2), QStringList({"", "01300", "02000", ""}));
    EXPECT_EQ(column(3), QStringList({"", "全測", "全測", ""}));
    EXPECT_EQ(column(7), QStringList({"", "2010元", "1870元", ""}));
    EXPECT_EQ(panel->Label5->text(), "班級未繳款人數(含未報名)：4");
    EXPECT_TRUE(panel->lblClassCount->isHidden());

    click(panel->chkVunroShow);  // unticks: the class is listed again at once
    EXPECT_EQ(column(0), QStringList({"S001", "S002", "S003", "S004", "S005"}));
    EXPECT_EQ(panel->Label5->text(), "班級人數：5");
    click(panel->chkVunroShow);
    EXPECT_EQ(panel->Label5->text(), "班級未繳款人數(含未報名)：4");
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

TEST_F(ClassPanelTest, AGradeWithoutClassesIsListedAtOnce) {
    listClass("二年級", {});
    EXPECT_TRUE(panel->cmbClass->isHidden());
    EXPECT_TRUE(panel->lblClass->isHidden());
    EXPECT_EQ(column(0), QStringList({"S201"}));
    EXPECT_EQ(panel->Label5->text(), "班級未繳款人數(含未報名)：1");
    // A new subject keeps them hidden; the next grade with classes shows them again.
    chooseItem(panel->cmbSub, "電機科");
    EXPECT_TRUE(panel->cmbClass->isHidden());
    EXPECT_EQ(rowCount(), 0);
    chooseItem(panel->cmbGrade, "三年級");
    EXPECT_FALSE(panel->cmbClass->isHidden());
    EXPECT_FALSE(panel->lblClass->isHidden());
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(panel->cmbClass->count(), 2);
    EXPECT_EQ(panel->cmbClass->itemText(0), "甲班");  // 班 descending (甲 sorts after 乙)
}

TEST_F(ClassPanelTest, TheBoxBeforeAnyClassListsNothing) {
    click(panel->chkVunroShow);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(panel->Label5->text(), "班級人數：0");
}

// ---- trade and exemption choices ------------------------------------------------------

TEST_F(ClassPanelTest, TheTradeAndExemptionOpenWhatFits) {
    const std::array<QString, 4> captions{panel->optDstngYearC[0]->text(), panel->optDstngYearC[1]->text(),
                                          panel->optDstngYearC[2]->text(), panel->optDstngYearC[3]->text()};
    EXPECT_EQ(captions, (std::array<QString, 4>{"102", "103", "104", "105"}));
    EXPECT_EQ(panel->optDstngYearC[0]->property("Tag").toString(), "102");

    typeText(panel->txtVunroPRF, "00400");
    EXPECT_EQ(panel->lblPRFName->text(), "一般手工電銲");
    EXPECT_EQ(panel->cmbVunroDstng->count(), 3);
    EXPECT_EQ(panel->cmbVunroDstng->currentIndex(), -1);
    for (QCheckBox* b : panel->chk00400)
        EXPECT_FALSE(b->isEnabled());

    struct Case {
        const char* kind;
        std::array<bool, 4> years;
    };
    for (const Case& c : {Case{"全測", {false, false, false, false}}, Case{"免學", {true, true, false, false}},
                          Case{"免術", {true, true, true, true}}}) {
        SCOPED_TRACE(c.kind);
        panel->optDstngYearC[0]->setChecked(panel->optDstngYearC[0]->isEnabled());
        chooseItem(panel->cmbVunroDstng, QString::fromUtf8(c.kind));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(panel->optDstngYearC[i]->isEnabled(), c.years[i]) << i;
            EXPECT_FALSE(panel->optDstngYearC[i]->isChecked()) << i;
        }
        EXPECT_EQ(panel->Frame6->isEnabled(), QString::fromUtf8(c.kind) != "全測");
        for (QCheckBox* b : panel->chk00400)
            EXPECT_TRUE(b->isEnabled());
    }
    // A new code unticks and closes the sub-items and the years.
    panel->chk00400[1]->setChecked(true);
    panel->optDstngYearC[2]->setChecked(true);
    pressKey(panel->txtVunroPRF, Qt::Key_Backspace);
    EXPECT_TRUE(panel->lblPRFName->text().isEmpty());
    EXPECT_EQ(panel->cmbVunroDstng->count(), 0);
    EXPECT_FALSE(panel->chk00400[1]->isChecked());
    EXPECT_FALSE(panel->chk00400[1]->isEnabled());
    EXPECT_FALSE(panel->optDstngYearC[2]->isChecked());
    EXPECT_FALSE(panel->optDstngYearC[2]->isEnabled());
}

TEST_F(ClassPanelTest, TheWeldingBoxesRecomputeTheIndividualPanelsFeesOnly) {
    // The individual panel holds a choice whose fee has changed in the trade table since.
    window->SelectCommandLocation(0);
    auto* person = dynamic_cast<registration::PersonAddPanel*>(window->panel("picPerson(0)"));
    ASSERT_NE(person, nullptr);
    typeText(person->txtAddData[0], "A100000001");
    typeText(person->txtAddPRF, "01300");
    person->cmbDstng->setCurrentIndex(person->cmbDstng->findText("全測"));
    const auto fees = [&] {
        QStringList l;
        for (QLabel* m : person->lblPersonMoney)
            l << m->text();
        return l;
    };
    ASSERT_EQ(fees(), QStringList({"50", "150", "120", "1690", "2010"}));
    core::DBConn().execute("UPDATE 在校生報檢職類 SET 術科費用 = 1700 WHERE 職類代碼 = '01300'");

    window->SelectCommandLocation(1);
    chooseTrade("00400", "全測");
    click(panel->chk00400[0]);
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "1700", "2020"}));
    EXPECT_TRUE(panel->chk00400[0]->isChecked());  // the class half keeps its own tick
    EXPECT_FALSE(person->chk00400[0]->isChecked());
    EXPECT_EQ(panel->txtVunroPRF->text(), "00400");
    EXPECT_TRUE(prompts.boxes.isEmpty());

    // A failing read of the trade table is reported and ends the Click; the program goes on.
    core::DBConn().execute("ALTER TABLE 在校生報檢職類 RENAME TO 職類暫存");
    click(panel->chk00400[1]);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(panel->chk00400[1]->isChecked());
    core::DBConn().execute("ALTER TABLE 職類暫存 RENAME TO 在校生報檢職類");
}

// ---- add --------------------------------------------------------------------------------

TEST_F(ClassPanelTest, AddingSkipsStudentsWithABillAndNamesThem) {
    listClass();
    tick({"S001", "S002", "S005"});
    chooseTrade("00400", "全測");
    click(panel->chk00400[0]);
    click(panel->chk00400[1]);
    click(panel->cmdVunroClassPRF);

    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text,
              "共更新：2 筆資料\n\n尚有 1 筆因為您已建立過報檢資料，若欲變更，請以修改的方式處理！"
              "\n\n未變更之資料為....\nS002甲二,");
    EXPECT_TRUE(prompts.last().title.isEmpty());
    EXPECT_EQ(billsOf("A100000002"), 1);  // not changed
    for (const char* idno : {"A100000001", "A100000005"}) {
        db::Recordset b = core::DBConn().query("SELECT * FROM 報檢資料 WHERE idno = ?", {QString::fromLatin1(idno)});
        ASSERT_FALSE(b.eof()) << idno;
        EXPECT_EQ(b.text("prf"), "00400");
        EXPECT_EQ(b.text("prfname"), "一般手工電銲");
        EXPECT_EQ(b.text("EnterKind"), "V");
        EXPECT_EQ(b.value("MONEY").toLongLong(), 1350);
        EXPECT_EQ(b.value("SUMMONEY").toLongLong(), 1400);
        EXPECT_EQ(b.text("SkillList"), "A1F2,A1H2");
        EXPECT_TRUE(b.isNull("dstng"));
        EXPECT_TRUE(b.isNull("dstngyear"));
        EXPECT_EQ(b.text("PAYENDDATE"), "1160110");
    }
    EXPECT_EQ(count("SELECT count(DISTINCT cancelcode) FROM 報檢資料 WHERE prf = '00400'"), 2);
    // The rows show the new bills in place; the skipped one is as it was.
    const ListRow r = row("S001");
    EXPECT_EQ(QStringList({r.text(2), r.text(3), r.text(4), r.text(6), r.text(7)}),
              QStringList({"00400", "全測", "", "A1F2,A1H2", "1400元"}));
    EXPECT_EQ(row("S002").text(2), "01300");
    // The inputs are reset.
    EXPECT_TRUE(panel->txtVunroPRF->text().isEmpty());
    EXPECT_TRUE(panel->lblPRFName->text().isEmpty());
    EXPECT_EQ(panel->cmbVunroDstng->count(), 0);
    EXPECT_FALSE(panel->chk00400[0]->isChecked());
    EXPECT_FALSE(panel->chk00400[0]->isEnabled());
    // The banner is gone and the panel takes input again.
    EXPECT_TRUE(window->picPrint()->isHidden());
    EXPECT_TRUE(panel->isEnabled());
}

TEST_F(ClassPanelTest, AYearIsStoredAndAllSkippedChangesNothing) {
    listClass();
    tick({"S001"});
    chooseTrade("01300", "免學");
    click(panel->optDstngYearC[1]);
    click(panel->cmdVunroClassPRF);
    EXPECT_EQ(prompts.last().text, "共更新：1 筆資料");
    db::Recordset b = core::DBConn().query("SELECT * FROM 報檢資料 WHERE idno = 'A100000001'");
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(b.text("dstng"), "A");
    EXPECT_EQ(b.text("dstngyear"), "103");
    EXPECT_EQ(b.value("SUMMONEY").toLongLong(), 1890);
    EXPECT_TRUE(b.isNull("SkillList"));
    EXPECT_EQ(row("S001").text(4), "103");

    // Now every ticked student has a bill: nothing is added and the inputs stay.
    prompts.clear();
    tick({"S002", "S004"});
    row("S001").setCheckState(0, Qt::Unchecked);
    chooseTrade("01300", "免術");
    click(panel->optDstngYearC[3]);
    const qint64 before = count("SELECT count(*) FROM 報檢資料");
    click(panel->cmdVunroClassPRF);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), before);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text,
              "您未更新任何資料！\n因為您所選取的 2 筆資料已建立過報檢資料，若欲變更，請以修改的方式處理！"
              "\n\n未變更之資料為....\nS002甲二,S004甲四,");
    EXPECT_EQ(panel->txtVunroPRF->text(), "01300");
    EXPECT_EQ(panel->cmbVunroDstng->currentText(), "免術");
    EXPECT_TRUE(panel->optDstngYearC[3]->isChecked());
}

TEST_F(ClassPanelTest, EachFailedCheckSaysWhyAndAddsNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message;
        QString title;
    };
    const QString yearMessage =
        "您所輸入的為免學或免術，但並未選取學科或術科及格年度，請確認後再試一次!\n"
        "註：若您所選擇的學生中免試年度皆不同者，可先選取一個年度後再另行修改";
    const std::vector<Case> cases{
        {"unknown trade",
         [&] {
             listClass();
             tick({"S001"});
             typeText(panel->txtVunroPRF, "99999");
         },
         "職類代碼錯誤，請確認後再試一次！", ""},
        {"no class", [&] { typeText(panel->txtVunroPRF, "01300"); }, "您沒有選擇班級等資料", ""},
        {"no exemption",
         [&] {
             listClass();
             tick({"S001"});
             typeText(panel->txtVunroPRF, "01300");
         },
         "您忘了選擇免試別哦!", ""},
        {"welding without items",
         [&] {
             listClass();
             tick({"S001"});
             chooseTrade("00400", "全測");
         },
         "您所輸入的職類為一般手工電焊,但未選擇報檢細項!!", ""},
        {"免學 without a year",
         [&] {
             listClass();
             tick({"S001"});
             chooseTrade("01300", "免學");
         },
         yearMessage, ""},
        {"nobody ticked",
         [&] {
             listClass();
             chooseTrade("01300", "全測");
         },
         "您忘了選取學生資料了哦!", "訊息...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SelectCommandLocation(1);
        c.prepare();
        const QString code = panel->txtVunroPRF->text();
        const QString kind = panel->cmbVunroDstng->currentText();
        const qint64 before = count("SELECT count(*) FROM 報檢資料");
        prompts.clear();
        click(panel->cmdVunroClassPRF);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(prompts.last().title, c.title);
        EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), before);
        EXPECT_EQ(panel->txtVunroPRF->text(), code);  // inputs kept
        EXPECT_EQ(panel->cmbVunroDstng->currentText(), kind);
    }
}

TEST_F(ClassPanelTest, AFeeBeyondSixteenBitsStopsBeforeAnyBill) {
    insert("在校生報檢職類", {{"職類代碼", "99999"}, {"職類名稱", "試驗職類"}, {"術科費用", 32600}});
    listClass();
    tick({"S001", "S005"});
    chooseTrade("99999", "全測");
    const qint64 before = count("SELECT count(*) FROM 報檢資料");
    click(panel->cmdVunroClassPRF);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), before);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    // A refusal: nothing was added, so the box gives the reason alone.
    EXPECT_EQ(prompts.last().text, "報檢費用超出可計算的範圍（溢位），無法建立報檢資料！");
    EXPECT_TRUE(window->picPrint()->isHidden());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(panel->txtVunroPRF->text(), "99999");
}

TEST_F(ClassPanelTest, TheBannerShowsWhileBillsAreWritten) {
    listClass();
    tick({"S001"});
    chooseTrade("01300", "全測");
    QString seen;
    bool disabled = false;
    // The list row is written while the banner is up and the panel takes no input; the result
    // box comes after the banner is hidden.
    prompts.onBox = [&](const ui::Box&) { seen += window->picPrint()->isHidden() ? "hidden" : "shown"; };
    QObject::connect(panel->lvVunroList->model(), &QAbstractItemModel::dataChanged, panel, [&] {
        if (!window->picPrint()->isHidden() && window->lblPrint()->text() == "資料更新中，請稍候．．．．．．")
            disabled = !panel->isEnabled();
    });
    click(panel->cmdVunroClassPRF);
    EXPECT_TRUE(disabled) << "the banner was not up (or the panel took input) while the row was written";
    EXPECT_EQ(seen, "hidden");
}

// ---- clear ------------------------------------------------------------------------------

TEST_F(ClassPanelTest, ClearingDeletesUnpaidBillsAndAsksForPrintedOnes) {
    core::DBConn().execute("UPDATE 報檢資料 SET print = '1' WHERE cancelcode = '1000401220'");  // S004's first
    addStudent("A100000006", "甲六", "日校", "電機科", "三年級", "甲班", "S006");
    addBill({"1000501220", "A100000006", "02000", 1870, 0, "1"});
    click(panel->chkVunroShow);  // all students, the paid one too
    listClass();
    tick({"S001", "S002", "S003", "S004", "S006"});
    prompts
        .answer(ui::Answer::Yes)   // clear?
        .answer(ui::Answer::No)    // S004 printed: keep
        .answer(ui::Answer::Yes);  // S006 printed: delete
    click(panel->cmdVunro);

    ASSERT_EQ(prompts.boxes.size(), 4);
    EXPECT_EQ(prompts.boxes[0].text, "確定要清除選取學生之報檢資料？");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.boxes[1].text,
              "【日校電機科三年級甲班S004甲四】的繳費單已列印過, 若冒然刪除可能會造成銷帳錯誤!\n請問是否仍然要刪除?");
    EXPECT_EQ(prompts.boxes[1].title, "確定...");
    EXPECT_EQ(prompts.boxes[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.boxes[3].text,
              "已清除 2 筆學生之報檢資料!!\n有 2 筆因已繳費(或已列印繳費單而選擇取消)，故沒有清除資料！");

    EXPECT_EQ(billsOf("A100000002"), 0);
    EXPECT_EQ(billsOf("A100000006"), 0);
    EXPECT_EQ(billsOf("A100000003"), 1);  // paid
    EXPECT_EQ(billsOf("A100000004"), 2);  // No to the printed question
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode IN ('1000101220', '1000501220')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料"), 2);
    // Rows change in place: cleared rows are emptied, the others keep their bill.
    EXPECT_EQ(column(0), QStringList({"S001", "S002", "S003", "S004", "S005", "S006"}));
    EXPECT_EQ(column(2), QStringList({"", "", "03000", "02000", "", ""}));
    EXPECT_EQ(column(7), QStringList({"", "", "1490元", "1870元", "", ""}));
    EXPECT_TRUE(window->picPrint()->isHidden());
}

TEST_F(ClassPanelTest, ClearingAsksFirstAndDoesNothingWithoutTicks) {
    listClass();
    click(panel->cmdVunro);
    EXPECT_TRUE(prompts.boxes.isEmpty());

    tick({"S002"});
    prompts.answer(ui::Answer::No);
    click(panel->cmdVunro);
    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.last().text, "您已取取清除動作！");
    EXPECT_EQ(billsOf("A100000002"), 1);

    // A ticked student without a bill is counted nowhere.
    prompts.clear();
    row("S002").setCheckState(0, Qt::Unchecked);
    tick({"S001"});
    prompts.answer(ui::Answer::Yes);
    click(panel->cmdVunro);
    EXPECT_EQ(prompts.last().text, "已清除 0 筆學生之報檢資料!!\n");
}

// ---- edit -------------------------------------------------------------------------------

TEST_F(ClassPanelTest, DoubleClickOpensTheBillEditDialogAndRefreshesTheRow) {
    click(panel->chkVunroShow);
    listClass();
    int opened = 0;
    ui::setModalRunner([&](QDialog& dlg) {
        ++opened;
        EXPECT_EQ(dlg.objectName(), "frmPersonFix");
        EXPECT_EQ(child<QLineEdit>(&dlg, "txtFixPRF")->text(), "01300");
        // What a save in the dialog would leave in the database.
        core::DBConn().execute(
            "UPDATE 報檢資料 SET prf = '03000', SUMMONEY = 1490, dstng = 'B', dstngyear = '104' "
            "WHERE cancelcode = '1000101220'");
        dlg.reject();
    });
    const auto dblClick = [&](const QString& studentNo) { doubleClick(row(studentNo)); };

    dblClick("S001");  // no bill
    EXPECT_EQ(prompts.last().text, "該名學生帳單尚未建立，請至少先加入一個報檢職類後再選擇修改功能！");
    dblClick("S003");  // paid
    EXPECT_EQ(prompts.last().text, "該筆帳單已繳費完畢，無法變更帳單內容！");
    EXPECT_EQ(opened, 0);

    prompts.clear();
    dblClick("S002");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(core::flags().FixCancelCode, "1000101220");
    EXPECT_EQ(core::flags().FixIDNo, "A100000002");
    EXPECT_EQ(core::flags().FixName, "甲二");
    const ListRow r = row("S002");
    EXPECT_EQ(QStringList({r.text(2), r.text(3), r.text(4), r.text(7)}),
              QStringList({"03000", "免術", "104", "1490元"}));
    EXPECT_EQ(window->focusWidget(), panel->lvVunroList);

    // A printed bill asks first; No leaves the dialog closed.
    core::DBConn().execute("UPDATE 報檢資料 SET print = '1' WHERE cancelcode = '1000101220'");
    prompts.answer(ui::Answer::No);
    dblClick("S002");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompts.last().text, "此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？");
    EXPECT_EQ(prompts.last().title, "注意........");
}

// The edited row cannot be read again: it is left empty, not showing the bill from before the
// edit, and the failure is shown in the error box; the other rows keep what they show.
TEST_F(ClassPanelTest, ARowThatCannotBeReadAfterTheEditIsEmptiedAndTheFailureShown) {
    listClass();
    int edited = 0;
    panel->editBill = [&](const registration::PersonFixBill&, QWidget*) {
        ++edited;
        core::DBConn().execute("DROP VIEW 各班級報檢資料");
    };
    doubleClick(row("S002"));
    EXPECT_EQ(edited, 1);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().title, "錯誤.......");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(prompts.last().text.contains("各班級報檢資料")) << prompts.last().text.toStdString();
    const ListRow r = row("S002");
    EXPECT_EQ(QStringList({r.text(0), r.text(1), r.text(2), r.text(7)}), QStringList({"S002", "甲二", "", ""}));
    EXPECT_EQ(row("S004").text(2), "02000");
    EXPECT_TRUE(panel->isEnabled());
}

// ---- the student of a row, the run, and what it leaves ----------------------------------

// A 學號 is unique only within a department: two students 10001 of 機械科 一年級 甲班, one of
// 進修部 and one of 日間部. Every action on a row acts on that row's student.
TEST_F(ClassPanelTest, TwoStudentsWhoShareAStudentNumberEachKeepTheirOwnBill) {
    addStudent("E100000001", "進修生", "進修部", "機械科", "一年級", "甲班", "10001");
    addStudent("F100000001", "日間生", "日間部", "機械科", "一年級", "甲班", "10001");
    struct Student {
        QString department, idno, name;
    };
    const Student evening{"進修部", "E100000001", "進修生"};
    const Student day{"日間部", "F100000001", "日間生"};
    QString editedIdNo;
    ui::setModalRunner([&](QDialog& dlg) {
        editedIdNo = core::flags().FixIDNo;
        dlg.reject();
    });
    for (const auto& [first, second] : {std::pair{evening, day}, std::pair{day, evening}}) {
        SCOPED_TRACE(first.department.toStdString() + " first");
        core::DBConn().execute("DELETE FROM 報檢資料 WHERE idno IN ('E100000001', 'F100000001')");
        core::DBConn().execute("DELETE FROM 被刪除之報檢資料");
        window->SelectCommandLocation(1);
        // Register the first, then the second: each gets a bill of its own, none is skipped.
        for (const Student& st : {first, second}) {
            listClassOf(st.department, "機械科", "一年級", "甲班");
            ASSERT_EQ(column(0), QStringList{"10001"});
            ASSERT_EQ(column(1), QStringList{st.name});
            tick({"10001"});
            chooseTrade("01300", "全測");
            prompts.clear();
            click(panel->cmdVunroClassPRF);
            EXPECT_EQ(prompts.texts(), QStringList{"共更新：1 筆資料"});
            db::Recordset b = core::DBConn().query("SELECT * FROM 報檢資料 WHERE idno = ?", {st.idno});
            ASSERT_EQ(b.rowCount(), 1);
            EXPECT_EQ(b.text("name"), st.name);
            EXPECT_EQ(row("10001").text(7), "2010元");
        }
        const QString firstBill =
            core::DBConn().scalar("SELECT cancelcode FROM 報檢資料 WHERE idno = ?", {first.idno}).toString();
        const QString secondBill =
            core::DBConn().scalar("SELECT cancelcode FROM 報檢資料 WHERE idno = ?", {second.idno}).toString();
        ASSERT_NE(firstBill, secondBill);

        // The second is listed: a double click opens its own bill; clearing clears its own.
        prompts.clear();
        doubleClick(row("10001"));
        EXPECT_EQ(editedIdNo, second.idno);
        EXPECT_EQ(core::flags().FixCancelCode, secondBill);
        EXPECT_EQ(core::flags().FixName, second.name);
        tick({"10001"});
        prompts.answer(ui::Answer::Yes);
        click(panel->cmdVunro);
        EXPECT_EQ(prompts.last().text, "已清除 1 筆學生之報檢資料!!\n");
        EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ?", {secondBill}), 0);
        EXPECT_EQ(count("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode = ? AND idno = ?",
                        {secondBill, second.idno}),
                  1);
        EXPECT_EQ(count("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ? AND idno = ?", {firstBill, first.idno}), 1);
        EXPECT_EQ(row("10001").text(2), "");
        // Its row now has no bill, though the other student with its number has one.
        prompts.clear();
        editedIdNo.clear();
        doubleClick(row("10001"));
        EXPECT_EQ(prompts.texts(), QStringList{"該名學生帳單尚未建立，請至少先加入一個報檢職類後再選擇修改功能！"});
        EXPECT_TRUE(editedIdNo.isEmpty());

        // The first, listed again, still shows and opens its own bill.
        listClassOf(first.department, "機械科", "一年級", "甲班");
        EXPECT_EQ(row("10001").text(2), "01300");
        prompts.clear();
        doubleClick(row("10001"));
        EXPECT_EQ(editedIdNo, first.idno);
        EXPECT_EQ(core::flags().FixCancelCode, firstBill);
        EXPECT_TRUE(prompts.boxes.isEmpty());
    }
}

// While a run writes, the main window takes no input: a click on a function group (the one
// that would empty the list, or another) is swallowed, not queued, and the run finishes.
TEST_F(ClassPanelTest, AClickOnAFunctionGroupMidRunDoesNotCutTheRunShort) {
    core::DBConn().execute("DELETE FROM 報檢資料");  // every student starts without a bill
    const auto postClick = [](QWidget* w) {
        const QPointF at = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(at);
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
    };
    struct Case {
        const char* action;
        int group;  // the function group clicked mid-run
    };
    // Each clear clears what the add before it made.
    for (const Case& c : {Case{"add", 1}, Case{"clear", 1}, Case{"add", 0}, Case{"clear", 2}}) {
        SCOPED_TRACE(std::string(c.action) + " / cmdSelect(" + std::to_string(c.group) + ")");
        window->SelectCommandLocation(1);
        listClass();
        ASSERT_EQ(rowCount(), 5);
        click(panel->cmdSelectKind[0]);
        const bool add = std::string(c.action) == "add";
        if (add)
            chooseTrade("01300", "全測");
        auto* group = child<QPushButton>(window.get(), QStringLiteral("cmdSelect(%1)").arg(c.group));
        bool posted = false;
        const QMetaObject::Connection hook =
            QObject::connect(panel->lvVunroList->model(), &QAbstractItemModel::dataChanged, panel, [&] {
                if (posted)
                    return;
                posted = true;
                postClick(group);
                QCoreApplication::postEvent(window.get(), new QCloseEvent);
            });
        prompts.clear();
        if (!add)
            prompts.answer(ui::Answer::Yes);
        click(add ? panel->cmdVunroClassPRF : panel->cmdVunro);
        QObject::disconnect(hook);
        QCoreApplication::processEvents();
        EXPECT_TRUE(posted);
        EXPECT_EQ(prompts.last().text, add ? "共更新：5 筆資料" : "已清除 5 筆學生之報檢資料!!\n");
        EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), add ? 5 : 0);
        EXPECT_EQ(window->frontPanel(), "picVunro(0)");
        EXPECT_EQ(rowCount(), 5);
        EXPECT_EQ(column(2), add ? QStringList(5, "01300") : QStringList(5, ""));
        EXPECT_TRUE(window->isVisible());
    }
    // Without a run the same posted click does open its group.
    postClick(child<QPushButton>(window.get(), "cmdSelect(0)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->frontPanel(), "picPerson(0)");
}

// The run's writes are grouped, but a box never finds them unstored: what was done before an
// error box or the printed-slip question is in the data file, for any other reader too.
TEST_F(ClassPanelTest, WhatARunDidBeforeABoxIsStored) {
    db::Connection other;
    other.open(core::DBConn().path());
    const auto storedElsewhere = [&](const QString& sql, const db::Params& p) {
        return other.scalar(sql, p).toLongLong();
    };
    // Add: the bill of S005 cannot be written; S001's, written before, stays.
    core::DBConn().execute(
        "CREATE TRIGGER 寫入失敗 BEFORE INSERT ON 報檢資料 WHEN NEW.idno = 'A100000005' "
        "BEGIN SELECT RAISE(ABORT, '磁碟空間不足'); END");
    listClass();
    tick({"S001", "S005"});
    chooseTrade("01300", "全測");
    qint64 seenAtTheBox = -1;
    bool bannerUp = true;
    prompts.onBox = [&](const ui::Box&) {
        seenAtTheBox = storedElsewhere("SELECT count(*) FROM 報檢資料 WHERE idno = ?", {"A100000001"});
        bannerUp = !window->picPrint()->isHidden();
    };
    click(panel->cmdVunroClassPRF);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_TRUE(prompts.last().text.contains("磁碟空間不足")) << prompts.last().text.toStdString();
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(seenAtTheBox, 1);
    EXPECT_FALSE(bannerUp);
    EXPECT_EQ(billsOf("A100000001"), 1);
    EXPECT_EQ(billsOf("A100000005"), 0);
    EXPECT_EQ(row("S001").text(2), "01300");
    EXPECT_EQ(row("S005").text(2), "");
    core::DBConn().execute("DROP TRIGGER 寫入失敗");

    // Clear: S002's bill is cleared before the question about S004's printed slip.
    core::DBConn().execute("UPDATE 報檢資料 SET print = '1' WHERE cancelcode = '1000401220'");
    row("S001").setCheckState(0, Qt::Unchecked);
    row("S005").setCheckState(0, Qt::Unchecked);
    tick({"S002", "S004"});
    prompts.clear();
    qint64 archivedAtTheQuestion = -1;
    qint64 leftAtTheQuestion = -1;
    prompts.onBox = [&](const ui::Box& b) {
        if (b.title != "確定...")
            return;
        archivedAtTheQuestion =
            storedElsewhere("SELECT count(*) FROM 被刪除之報檢資料 WHERE cancelcode = ?", {"1000101220"});
        leftAtTheQuestion = storedElsewhere("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ?", {"1000101220"});
    };
    prompts.answer(ui::Answer::Yes).answer(ui::Answer::No);
    click(panel->cmdVunro);
    EXPECT_EQ(archivedAtTheQuestion, 1);
    EXPECT_EQ(leftAtTheQuestion, 0);
    EXPECT_EQ(prompts.last().text,
              "已清除 1 筆學生之報檢資料!!\n有 1 筆因已繳費(或已列印繳費單而選擇取消)，故沒有清除資料！");
    EXPECT_EQ(storedElsewhere("SELECT count(*) FROM 被刪除之報檢資料", {}), 1);
    other.close();
}

// A run whose writes the data file does not keep in the end (its final commit fails) leaves
// every row showing what the file holds, and the box says so in our words before the cause.
TEST_F(ClassPanelTest, ARunWhoseCommitFailsShowsTheFileAgainAndSaysWhatWasNotDone) {
    // A deferred foreign key fails only at the commit: every statement of the run succeeds.
    core::DBConn().executeScript(
        "PRAGMA foreign_keys = ON;"
        "CREATE TABLE 父表 (id INTEGER PRIMARY KEY);"
        "CREATE TABLE 子表 (p INTEGER REFERENCES 父表(id) DEFERRABLE INITIALLY DEFERRED);");
    struct Case {
        const char* what;
        bool add;
        const char* trigger;
        const char* sentence;
        QStringList ticked;
    };
    const Case cases[] = {
        {"add",
         true,
         "AFTER INSERT",
         "報檢職類未能全部加入，清單已依資料檔重新顯示各學生的報檢資料。",
         {"S001", "S005"}},
        {"clear",
         false,
         "AFTER DELETE",
         "選取學生之報檢資料未能全部清除，清單已依資料檔重新顯示各學生的報檢資料。",
         {"S002"}},
    };
    for (const Case& c : cases) {
        core::DBConn().execute(
            QStringLiteral("CREATE TRIGGER 提交失敗 %1 ON 報檢資料 BEGIN INSERT INTO 子表 VALUES (7); END")
                .arg(QString::fromUtf8(c.trigger)));
        listClass();
        const QStringList before = column(2);
        const qint64 billsBefore = count("SELECT count(*) FROM 報檢資料");
        tick(c.ticked);
        if (c.add)
            chooseTrade("01300", "全測");
        prompts.clear();
        if (!c.add)
            prompts.answer(ui::Answer::Yes);
        click(c.add ? panel->cmdVunroClassPRF : panel->cmdVunro);
        ASSERT_FALSE(prompts.boxes.isEmpty()) << c.what;
        const ui::Box box = prompts.last();
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8(c.sentence) + "\n")) << c.what << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("FOREIGN KEY")) << c.what << box.text.toStdString();
        EXPECT_EQ(box.icon, ui::Icon::Critical) << c.what;
        // Nothing was kept, and the rows say so.
        EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), billsBefore) << c.what;
        EXPECT_EQ(column(2), before) << c.what;
        core::DBConn().execute("DROP TRIGGER 提交失敗");
    }
}

TEST_F(ClassPanelTest, AClearedBillsIdIsNotIssuedAgainAndADeadlineThatNamesNoDayStopsTheRun) {
    listClass();
    tick({"S001"});
    chooseTrade("01300", "全測");
    click(panel->cmdVunroClassPRF);
    const QString cleared =
        core::DBConn().scalar("SELECT cancelcode FROM 報檢資料 WHERE idno = 'A100000001'").toString();
    ASSERT_EQ(cleared, "1000501226");  // the highest serial of the file
    prompts.answer(ui::Answer::Yes);
    click(panel->cmdVunro);
    ASSERT_EQ(billsOf("A100000001"), 0);

    row("S001").setCheckState(0, Qt::Unchecked);
    tick({"S005"});
    chooseTrade("01300", "全測");
    click(panel->cmdVunroClassPRF);
    EXPECT_EQ(core::DBConn().scalar("SELECT cancelcode FROM 報檢資料 WHERE idno = 'A100000005'").toString(),
              "1000601226");

    // A stored individual deadline of 30 February stops the run before any bill is written.
    core::settings().PersonPayEnd = "1160230";
    row("S005").setCheckState(0, Qt::Unchecked);
    tick({"S001"});
    chooseTrade("01300", "全測");
    prompts.clear();
    const qint64 before = count("SELECT count(*) FROM 報檢資料");
    click(panel->cmdVunroClassPRF);
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_TRUE(prompts.last().text.contains("1160230")) << prompts.last().text.toStdString();
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("SELECT count(*) FROM 報檢資料"), before);
    EXPECT_TRUE(window->picPrint()->isHidden());

    // With a real deadline again, the row cleared above takes a new bill in place.
    core::settings().PersonPayEnd = "1160110";
    prompts.clear();
    click(panel->cmdVunroClassPRF);
    EXPECT_EQ(prompts.texts(), QStringList{"共更新：1 筆資料"});
    EXPECT_EQ(QStringList({row("S001").text(2), row("S001").text(7)}), QStringList({"01300", "2010元"}));
}

TEST_F(ClassPanelTest, RowsAreTickedWithTheKeyboardAndTheSelectButtons) {
    listClass();
    const auto ticks = [&] {
        QStringList out;
        for (int i = 0; i < rowCount(); ++i)
            out << (row(column(0).at(i)).index().data(Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : "-");
        return out.join("");
    };
    EXPECT_EQ(ticks(), "----");
    panel->lvVunroList->setFocus();
    panel->lvVunroList->setCurrentIndex(row("S004").index());
    QTest::keyClick(panel->lvVunroList, Qt::Key_Space);
    EXPECT_EQ(ticks(), "--x-");
    click(panel->cmdSelectKind[0]);
    EXPECT_EQ(panel->cmdSelectKind[0]->text(), "全選");
    EXPECT_EQ(ticks(), "xxxx");
    click(panel->cmdSelectKind[1]);
    EXPECT_EQ(panel->cmdSelectKind[1]->text(), "取消選擇");
    EXPECT_EQ(ticks(), "----");
}

}  // namespace
