// The add panel picPerson(0) and its add button, driven through the real widgets: the student
// and trade look-ups, the choices and the fees they show, every refused check with its text,
// and the bill that a successful add stores.
#include "registration/PersonAddPanel.h"

#include "core/mainwindow/LoadSteps.h"
#include "core/modcomm/PayCodes.h"
#include "registration/PersonBill.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace testing_support;
using registration::PersonAddPanel;

namespace {

const QString kId = QStringLiteral("A123456789");     // passes the ID check
const QString kId2 = QStringLiteral("B142049803");    // passes the ID check
const QString kBadId = QStringLiteral("A123456788");  // fails it

class AddPanelTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent(kId, QStringLiteral("林小明"));
        addStudent(kId2, QStringLiteral("陳美玲"));
        panel = std::make_unique<PersonAddPanel>();
        // What the main window's load gives the panel.
        std::array<QAbstractButton*, 4> options;
        for (int i = 0; i < 4; ++i)
            options[i] = panel->optDstngYear[i];
        core::applyExemptionYears(options, core::exemptionYears(core::settings().TestYear));
        core::fillSpecialCombo(panel->cmbSpecial, core::DBConn());
        panel->show();
        panel->reset();
    }
    void TearDown() override {
        panel.reset();
        DataFileTest::TearDown();
    }

    void typeId(const QString& id) { typeText(panel->txtAddData[0], id); }
    void typeTrade(const QString& code) {
        panel->txtAddPRF->clear();
        typeText(panel->txtAddPRF, code);
    }
    void choose(const QString& exemption) {
        const int i = panel->cmbDstng->findText(exemption);
        ASSERT_GE(i, 0) << exemption.toStdString();
        panel->cmbDstng->setCurrentIndex(i);
    }
    QStringList fees() const {
        QStringList l;
        for (QLabel* m : panel->lblPersonMoney)
            l << m->text();
        return l;
    }
    QStringList comboItems(QComboBox* c) const {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    qint64 billCount() const { return core::DBConn().scalar("SELECT COUNT(*) FROM 報檢資料").toLongLong(); }
    // Counts the statements that write to the roster from now on.
    void watchRoster() {
        core::DBConn().executeScript(
            "CREATE TEMP TABLE roster_writes (n INTEGER);"
            "CREATE TEMP TRIGGER roster_watch AFTER UPDATE ON 學籍資料 BEGIN INSERT INTO roster_writes VALUES (1); END;");
    }
    qint64 rosterWrites() const { return core::DBConn().scalar("SELECT COUNT(*) FROM roster_writes").toLongLong(); }
    void addBill(const QString& idno, const QString& prf, const QString& kind = QStringLiteral("V")) {
        insert("報檢資料", {{"id", "10007"},
                            {"idno", idno},
                            {"name", "林小明"},
                            {"EnterKind", kind},
                            {"cancelcode", "1000701105"},
                            {"prf", prf}});
    }
    // A student found, a trade typed and an exemption chosen: the add button is open.
    void readyFor(const QString& id, const QString& trade, const QString& exemption) {
        typeId(id);
        typeTrade(trade);
        choose(exemption);
    }

    std::unique_ptr<PersonAddPanel> panel;
};

// ---------------------------------------------------------------- the ID box

TEST_F(AddPanelTest, ClearedStateWhenOpened) {
    EXPECT_TRUE(panel->txtAddData[0]->isEnabled());
    EXPECT_TRUE(panel->txtAddData[0]->text().isEmpty());
    EXPECT_EQ(panel->focusWidget(), panel->txtAddData[0]);
    EXPECT_FALSE(panel->txtAddName->isEnabled());
    EXPECT_FALSE(panel->txtAddPRF->isEnabled());
    EXPECT_FALSE(panel->cmbDstng->isEnabled());
    EXPECT_FALSE(panel->chkSpecial->isEnabled());
    EXPECT_FALSE(panel->cmbSpecial->isEnabled());
    for (QCheckBox* b : panel->chkPersonHelp)
        EXPECT_FALSE(b->isEnabled());
    for (QCheckBox* b : panel->chk00400)
        EXPECT_FALSE(b->isEnabled());
    for (QRadioButton* o : panel->optDstngYear)
        EXPECT_FALSE(o->isEnabled());
    EXPECT_FALSE(panel->cmdAddPerson->isEnabled());
    EXPECT_EQ(fees(), QStringList({"", "", "", "", ""}));
    // The main window's load gave the year options their captions and tags.
    EXPECT_EQ(panel->optDstngYear[0]->text(), "112");
    EXPECT_EQ(panel->optDstngYear[3]->property("Tag").toString(), "115");
}

TEST_F(AddPanelTest, OnlyATenCharacterIdIsLookedUp) {
    typeId("A12345678");
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_FALSE(panel->txtAddName->isEnabled());
    EXPECT_FALSE(panel->txtAddPRF->isEnabled());
}

TEST_F(AddPanelTest, UnknownStudentWarnsAndKeepsTheId) {
    typeId("C100000001");
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text, "查無此學生資料，請確認身分證字號是否有誤或於學籍資料中此新增該生資料！");
    EXPECT_EQ(prompts.last().title, "查無學生資料警告....");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_EQ(panel->txtAddData[0]->text(), "C100000001");
    EXPECT_FALSE(panel->txtAddPRF->isEnabled());
}

TEST_F(AddPanelTest, DisabledBoxesArePaintedInTheScrollBarColour) {
    const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
    const QColor window = QApplication::palette().color(QPalette::Base);
    EXPECT_NE(base(panel->txtAddName), window);
    EXPECT_NE(base(panel->txtAddPRF), window);
    EXPECT_NE(base(panel->cmbDstng), window);
    typeId(kId);
    EXPECT_EQ(base(panel->txtAddName), window);
    EXPECT_EQ(base(panel->txtAddPRF), window);
    typeTrade("01700");
    EXPECT_EQ(base(panel->cmbDstng), window);
    typeTrade("99999");
    EXPECT_NE(base(panel->cmbDstng), window);
}

TEST_F(AddPanelTest, LowerCaseIdFindsTheStudentAndIsShownUpperCased) {
    typeId("a123456789");
    EXPECT_TRUE(prompts.boxes.isEmpty());
    EXPECT_EQ(panel->txtAddData[0]->text(), kId);
    EXPECT_EQ(panel->txtAddName->text(), "林小明");
    EXPECT_TRUE(panel->txtAddName->isEnabled());
    EXPECT_TRUE(panel->txtAddPRF->isEnabled());
    EXPECT_EQ(panel->focusWidget(), panel->txtAddPRF);
    EXPECT_FALSE(panel->cmdAddPerson->isEnabled());
}

TEST_F(AddPanelTest, StudentWithAnyBillIsRefusedAndTheIdEmptied) {
    // A class bill counts as much as an individual one.
    addBill(kId, "02000");
    typeId(kId.toLower());
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().text,
              "檢查出 A123456789 林小明 已報檢(專案檢定不得重覆報檢)，請檢確認後再新增！\n\n已報職類如下：02000");
    EXPECT_EQ(prompts.last().title, "重複報檢警告....");
    EXPECT_EQ(prompts.last().icon, ui::Icon::Warning);
    EXPECT_TRUE(panel->txtAddData[0]->text().isEmpty());
    EXPECT_FALSE(panel->txtAddPRF->isEnabled());
}

// ---------------------------------------------------------------- the trade and the choices

TEST_F(AddPanelTest, TradeLookUpOffersTheExemptionsItAllows) {
    typeId(kId);
    struct Case {
        const char* code;
        const char* name;
        QStringList items;
    };
    const Case cases[] = {
        {"01700", "汽車修護", {"全測", "免學", "免術"}},
        {"12000", "數位電子", {"免學", "免術"}},  // restricted
        {"09606", "網頁設計", {"免術"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        typeTrade(c.code);
        EXPECT_EQ(panel->lblPersonPRFName->text(), c.name);
        EXPECT_EQ(comboItems(panel->cmbDstng), c.items);
        EXPECT_EQ(panel->cmbDstng->currentIndex(), -1);  // nothing chosen yet
        EXPECT_TRUE(panel->cmbDstng->isEnabled());
        EXPECT_FALSE(panel->cmdAddPerson->isEnabled());
    }
    typeTrade("99999");
    EXPECT_TRUE(panel->lblPersonPRFName->text().isEmpty());
    EXPECT_EQ(panel->cmbDstng->count(), 0);
    EXPECT_FALSE(panel->cmbDstng->isEnabled());
}

TEST_F(AddPanelTest, WeldingBoxesOpenOnlyForTheWeldingTrade) {
    typeId(kId);
    typeTrade("00400");
    for (QCheckBox* b : panel->chk00400)
        EXPECT_TRUE(b->isEnabled());
    click(panel->chk00400[0]);
    typeTrade("01700");
    for (QCheckBox* b : panel->chk00400) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(b->isChecked());
    }
}

TEST_F(AddPanelTest, ExemptionChoiceShowsFeesSummaryAndYears) {
    readyFor(kId, "01700", "全測");
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "1360", "1680"}));
    EXPECT_EQ(panel->lblSetPRF->text(), "報檢職類級別：汽車修護丙級 全測");
    EXPECT_TRUE(panel->chkSpecial->isEnabled());
    EXPECT_TRUE(panel->cmdAddPerson->isEnabled());
    EXPECT_FALSE(panel->optDstngYear[0]->isEnabled());

    choose("免學");
    for (QRadioButton* o : panel->optDstngYear)
        EXPECT_TRUE(o->isEnabled());
    click(panel->optDstngYear[2]);
    EXPECT_EQ(fees(), QStringList({"50", "150", "0", "1360", "1560"}));
    choose("免術");  // a chosen year stays
    EXPECT_TRUE(panel->optDstngYear[2]->isChecked());
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "0", "320"}));
    choose("全測");  // and is cleared
    for (QRadioButton* o : panel->optDstngYear) {
        EXPECT_FALSE(o->isChecked());
        EXPECT_FALSE(o->isEnabled());
    }
}

TEST_F(AddPanelTest, WeldingFeesFollowTheSubItems) {
    readyFor(kId, "00400", "全測");
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "0", "320"}));
    for (QCheckBox* b : panel->chk00400)
        click(b);
    EXPECT_EQ(fees().at(3), "1430");
    click(panel->chkSpecial);
    click(panel->chkPersonHelp[2]);
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "700", "1020"}));
    choose("免術");
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "0", "320"}));
}

TEST_F(AddPanelTest, SubsidiesOnlyUnderTheSpecialIdentityAndTheType) {
    readyFor(kId, "01700", "免學");
    click(panel->chkPersonHelp[0]);  // disabled: nothing happens
    EXPECT_FALSE(panel->chkPersonHelp[0]->isChecked());

    click(panel->chkSpecial);
    EXPECT_TRUE(panel->cmbSpecial->isEnabled());
    panel->cmbSpecial->setCurrentIndex(1);
    EXPECT_TRUE(panel->chkPersonHelp[0]->isEnabled());
    EXPECT_FALSE(panel->chkPersonHelp[1]->isEnabled());  // 免學: no written-test subsidy
    EXPECT_TRUE(panel->chkPersonHelp[2]->isEnabled());
    click(panel->chkPersonHelp[0]);
    EXPECT_EQ(fees(), QStringList({"50", "0", "0", "1360", "1410"}));
    EXPECT_EQ(panel->lblSetPRF->text(), "報檢職類級別：汽車修護丙級 免學【特定對象】");

    // Picking the type already shown runs the combo's Click again: the subsidies are unticked.
    QCoreApplication::processEvents();  // the operator's pick comes from the event loop
    emit panel->cmbDstng->activated(panel->cmbDstng->currentIndex());
    EXPECT_FALSE(panel->chkPersonHelp[0]->isChecked());
    EXPECT_EQ(fees().at(1), "150");
    click(panel->chkPersonHelp[0]);

    choose("免術");  // a new type unticks every subsidy
    for (QCheckBox* b : panel->chkPersonHelp)
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(panel->chkPersonHelp[1]->isEnabled());
    EXPECT_FALSE(panel->chkPersonHelp[2]->isEnabled());
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "0", "320"}));

    click(panel->chkPersonHelp[1]);
    click(panel->chkSpecial);  // unticked: the subsidies go, the identity stays shown
    EXPECT_FALSE(panel->cmbSpecial->isEnabled());
    for (QCheckBox* b : panel->chkPersonHelp) {
        EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_EQ(panel->cmbSpecial->currentIndex(), 1);
    EXPECT_EQ(fees(), QStringList({"50", "150", "120", "0", "320"}));
    EXPECT_EQ(panel->lblSetPRF->text(), "報檢職類級別：汽車修護丙級 免術");
}

TEST_F(AddPanelTest, NewIdReturnsThePanelToItsClearedState) {
    readyFor(kId, "00400", "免學");
    click(panel->optDstngYear[1]);
    click(panel->chk00400[0]);
    click(panel->chkSpecial);
    pressKey(panel->txtAddData[0], Qt::Key_Backspace);  // the ID no longer fits: cleared but for the ID
    EXPECT_EQ(panel->txtAddData[0]->text(), "A12345678");
    EXPECT_TRUE(panel->txtAddName->text().isEmpty());
    EXPECT_TRUE(panel->txtAddPRF->text().isEmpty());
    EXPECT_FALSE(panel->cmbDstng->isEnabled());
    EXPECT_FALSE(panel->chkSpecial->isChecked());
    EXPECT_FALSE(panel->chk00400[0]->isChecked());
    EXPECT_FALSE(panel->optDstngYear[1]->isChecked());
    EXPECT_FALSE(panel->cmdAddPerson->isEnabled());
    EXPECT_EQ(fees(), QStringList({"", "", "", "", ""}));
    EXPECT_TRUE(panel->lblSetPRF->text().isEmpty());
}

TEST_F(AddPanelTest, TradeChangeEmptiesTheSummaryLine) {
    // Without and with the special identity ticked (whose untick writes the line again).
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special);
        readyFor(kId, "01700", "全測");
        if (special)
            click(panel->chkSpecial);
        ASSERT_EQ(panel->lblSetPRF->text(), "報檢職類級別：汽車修護丙級 全測");
        pressKey(panel->txtAddPRF, Qt::Key_Backspace);
        EXPECT_TRUE(panel->lblSetPRF->text().isEmpty());
        EXPECT_EQ(fees(), QStringList({"", "", "", "", ""}));
        typeTrade("01300");
        EXPECT_TRUE(panel->lblSetPRF->text().isEmpty());  // no exemption chosen yet
        choose("免術");
        EXPECT_EQ(panel->lblSetPRF->text(), "報檢職類級別：冷凍空調裝修丙級 免術");
        panel->txtAddData[0]->clear();
    }
}

// ---------------------------------------------------------------- refused adds

TEST_F(AddPanelTest, RefusedChecksShowTheirTextAndStoreNothing) {
    struct Case {
        const char* what;
        std::function<void()> enter;
        QString text;
        QString title;
        ui::Icon icon;
    };
    const Case cases[] = {
        {"invalid ID in the roster",
         [&] {
             addStudent(kBadId, "王大同");
             readyFor(kBadId, "01700", "全測");
         },
         "您所輸入的資料有誤無法新增，原因如下：\n身分證字號錯誤", "注意.........", ui::Icon::Warning},
        {"name emptied",
         [&] {
             readyFor(kId, "01700", "全測");
             panel->txtAddName->clear();
         },
         "您所輸入的資料有誤無法新增，原因如下：\n\n忘了輸入姓名", "注意.........", ui::Icon::Warning},
        {"a bill came meanwhile",
         [&] {
             readyFor(kId, "01700", "全測");
             addBill(kId, "02000");
         },
         "檢查出 A123456789 已報檢(專案檢定不得重覆報檢)，請檢確認後再新增！已報職類如下：\n02000", "", ui::Icon::None},
        {"identity without subsidy",
         [&] {
             readyFor(kId, "01700", "全測");
             click(panel->chkSpecial);
         },
         "您已選取特定對象補助功能，但並未選取身份或補助項目，請確認後再試一次!", "", ui::Icon::None},
        {"subsidy without identity",
         [&] {
             readyFor(kId, "01700", "全測");
             click(panel->chkSpecial);
             click(panel->chkPersonHelp[0]);
             panel->cmbSpecial->setCurrentIndex(-1);
         },
         "您已選取特定對象補助功能，但並未選取身份或補助項目，請確認後再試一次!", "", ui::Icon::None},
        {"welding without sub-item", [&] { readyFor(kId, "00400", "全測"); },
         "您所輸入的職類為一般手工電焊，但並未選取術科細項，請確認後再試一次!", "", ui::Icon::None},
        {"written exempt without year", [&] { readyFor(kId, "01700", "免學"); },
         "您所輸入的為免學或免術，但並未選取學科或術科及格年度，請確認後再試一次!", "", ui::Icon::None},
        {"practical exempt without year", [&] { readyFor(kId, "01700", "免術"); },
         "您所輸入的為免學或免術，但並未選取學科或術科及格年度，請確認後再試一次!", "", ui::Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::DBConn().execute("DELETE FROM 報檢資料");
        panel->reset();
        c.enter();
        ASSERT_TRUE(panel->cmdAddPerson->isEnabled());
        const qint64 before = billCount();
        prompts.clear();
        click(panel->cmdAddPerson);
        ASSERT_EQ(prompts.boxes.size(), 1);
        EXPECT_EQ(prompts.last().text, c.text);
        EXPECT_EQ(prompts.last().title, c.title);
        EXPECT_EQ(prompts.last().icon, c.icon);
        EXPECT_EQ(billCount(), before);
        EXPECT_FALSE(panel->txtAddData[0]->text().isEmpty());  // the panel stays as it was
    }
}

// ---------------------------------------------------------------- successful adds

TEST_F(AddPanelTest, StoredBillMatchesTheColumnTable) {
    readyFor(kId.toLower(), "00400", "免學");
    click(panel->optDstngYear[1]);  // 113
    click(panel->chk00400[0]);
    click(panel->chk00400[2]);
    click(panel->chkSpecial);
    panel->cmbSpecial->setCurrentIndex(2);  // "3身心障礙者"
    click(panel->chkPersonHelp[2]);
    ASSERT_EQ(panel->lblPersonMoney[4]->text(), "550");
    click(panel->cmdAddPerson);  // the question answered No

    ASSERT_EQ(prompts.boxes.size(), 2);
    EXPECT_EQ(prompts.boxes[0].text, "新增成功，是否要直接列印繳費單?");
    EXPECT_EQ(prompts.boxes[0].title, "完成.........");
    EXPECT_EQ(prompts.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompts.boxes[1].text, "您巳取消直接列印，若要重新列印，請由列印繳費單功能處列印．");
    EXPECT_EQ(prompts.boxes[1].title, "");
    EXPECT_EQ(prompts.boxes[1].icon, ui::Icon::None);

    db::Recordset rs = core::DBConn().query("SELECT * FROM 報檢資料");
    ASSERT_EQ(rs.rowCount(), 1);
    const QString cc = "1000101226";  // first bill of school 1, created 26 December
    const core::PayCodes codes = core::SetPayCodes(cc, "550", "1160110");
    const QVariantMap expected{{"id", "10001"},
                               {"yr", "115"},
                               {"stp", "1"},
                               {"examkind", "3"},
                               {"idno", kId},
                               {"EnterKind", "V"},
                               {"name", "林小明"},
                               {"POsTACCOUNT", "04411234"},
                               {"cancelcode", cc},
                               {"prf", "00400"},
                               {"prfname", "一般手工電銲"},
                               {"dstng", "A"},
                               {"dstngyear", "113"},
                               {"subsidy1", "N"},
                               {"subsidy2", "N"},
                               {"subsidy3", "Y"},
                               {"MONEY", 500},
                               {"SUMMONEY", 550},
                               {"PAYENDDATE", "1160110"},
                               {"ADDDATE", "1151226"},
                               {"chinamoney", codes.chinamoney},
                               {"ATMCHK", codes.ATMCHK},
                               {"POSTCHK", codes.POSTCHK},
                               {"familycode1", codes.familycode1},
                               {"familycode2", codes.POSTCHK},
                               {"familycode3", codes.familycode3},
                               {"vunroperson", "1"},
                               {"WEAKID", "3"},
                               {"SkillList", "A1F2,A1V2"},
                               {"Cashier", "王出納"},
                               {"Accountant", "李會計"},
                               {"President", "陳校長"},
                               {"print", "0"},
                               {"paymoney", "0"},
                               {"SchoolCancelMoney", 0}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(rs.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(codes.chinamoney, "伍佰伍拾");
    for (const char* untouched : {"note", "paydate", "PayMode", "commission", "PostCancelDate"})
        EXPECT_TRUE(rs.isNull(untouched)) << untouched;

    // The panel is back in its cleared state.
    EXPECT_TRUE(panel->txtAddData[0]->text().isEmpty());
    EXPECT_EQ(panel->focusWidget(), panel->txtAddData[0]);
    EXPECT_FALSE(panel->txtAddName->isEnabled());
    EXPECT_FALSE(panel->cmbDstng->isEnabled());
    EXPECT_FALSE(panel->chkSpecial->isChecked());
    EXPECT_TRUE(panel->lblSetPRF->text().isEmpty());
    EXPECT_EQ(fees(), QStringList({"", "", "", "", ""}));
    for (QRadioButton* o : panel->optDstngYear)
        EXPECT_FALSE(o->isChecked());
}

TEST_F(AddPanelTest, FullTestWithoutIdentityStoresNulls) {
    insert("在校生報檢職類", {{"職類代碼", "20000"}, {"職類名稱", "測試職類"}, {"術科費用", 1000}});
    readyFor(kId, "20000", "全測");
    // An identity is shown in the list, but the special identity is not ticked.
    panel->cmbSpecial->setCurrentIndex(1);
    ASSERT_EQ(panel->lblPersonMoney[4]->text(), "1320");
    click(panel->cmdAddPerson);
    db::Recordset rs = core::DBConn().query("SELECT * FROM 報檢資料");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value("MONEY").toLongLong(), 1270);
    EXPECT_EQ(rs.value("SUMMONEY").toLongLong(), 1320);
    EXPECT_TRUE(rs.isNull("WEAKID"));
    EXPECT_TRUE(rs.isNull("SkillList"));
    EXPECT_TRUE(rs.isNull("dstng"));
    EXPECT_TRUE(rs.isNull("dstngyear"));
    EXPECT_EQ(rs.text("subsidy1") + rs.text("subsidy2") + rs.text("subsidy3"), "NNN");
}

TEST_F(AddPanelTest, SecondBillTakesTheNextId) {
    readyFor(kId, "01700", "全測");
    click(panel->cmdAddPerson);
    readyFor(kId2, "03000", "全測");
    click(panel->cmdAddPerson);
    EXPECT_EQ(core::DBConn().scalar("SELECT cancelcode FROM 報檢資料 WHERE idno = ?", {kId2}).toString(), "1000201226");
}

TEST_F(AddPanelTest, CorrectedNameIsWrittenToTheRoster) {
    watchRoster();
    readyFor(kId, "01700", "全測");
    click(panel->cmdAddPerson);
    EXPECT_EQ(rosterWrites(), 0);  // unchanged name: the roster is not written

    typeId(kId2);
    panel->txtAddName->clear();
    typeText(panel->txtAddName, " 陳美齡 ");
    typeTrade("01700");
    choose("全測");
    click(panel->cmdAddPerson);
    EXPECT_EQ(rosterWrites(), 1);
    EXPECT_EQ(core::DBConn().scalar("SELECT 姓名 FROM 學籍資料 WHERE 身分證 = ?", {kId2}).toString(), "陳美齡");
    EXPECT_EQ(core::DBConn().scalar("SELECT name FROM 報檢資料 WHERE idno = ?", {kId2}).toString(), "陳美齡");
    EXPECT_EQ(core::DBConn().scalar("SELECT 姓名 FROM 學籍資料 WHERE 身分證 = ?", {kId}).toString(), "林小明");
}

TEST_F(AddPanelTest, BadSettingStopsTheAddBeforeTheBill) {
    core::settings().PostUnitCode = "51";
    readyFor(kId, "01700", "全測");
    click(panel->cmdAddPerson);
    EXPECT_EQ(billCount(), 0);
    ASSERT_FALSE(prompts.boxes.isEmpty());
    EXPECT_EQ(prompts.last().title, "錯誤.......");
    EXPECT_FALSE(panel->txtAddData[0]->text().isEmpty());  // not cleared: nothing was added
}

TEST_F(AddPanelTest, PrintAtOnceMarksTheBillPrinted) {
    const QString pdf = path("slip.pdf");
    prompts.answer(ui::Answer::Yes).answerPrinter(pdf);
    readyFor(kId, "01700", "全測");
    click(panel->cmdAddPerson);
    bool askedPrinter = false;
    for (const ui::Box& b : prompts.boxes)
        askedPrinter |= b.kind == ui::Box::Printer;
    EXPECT_TRUE(askedPrinter);
    EXPECT_EQ(core::DBConn().scalar("SELECT print FROM 報檢資料").toString(), "1");
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(panel->txtAddData[0]->text().isEmpty());
}

}  // namespace

// ---------------------------------------------------------------- from the main window

#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "platform/ui/Modal.h"
#include "registration/Search.h"

#include <QDialog>
#include <QTreeView>

namespace {

class MainWindowRoadTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent(kId, QStringLiteral("林小明"));
        storeSettings();
        window = std::make_unique<core::frmAccountMain>();
        app::plugPanels(*window);
        window->load();
        window->show();
    }
    void TearDown() override {
        window.reset();
        DataFileTest::TearDown();
    }
    std::unique_ptr<core::frmAccountMain> window;
};

TEST_F(MainWindowRoadTest, RegisterPrintFindAndChangeABill) {
    core::PanelHost& host = *window;
    auto* panel = dynamic_cast<PersonAddPanel*>(host.panel("picPerson(0)"));
    ASSERT_NE(panel, nullptr);
    // The load gave the panel its years and identities and left it cleared.
    EXPECT_EQ(panel->optDstngYear[0]->text(), "112");
    EXPECT_EQ(panel->optDstngYear[0]->property("Tag").toString(), "112");
    EXPECT_EQ(panel->cmbSpecial->count(), 5);
    EXPECT_TRUE(panel->txtAddData[0]->isEnabled());
    EXPECT_FALSE(panel->cmdAddPerson->isEnabled());

    // Register and print at once.
    const QString pdf = path("slip.pdf");
    prompts.answer(ui::Answer::Yes).answerPrinter(pdf);
    typeText(panel->txtAddData[0], kId);
    typeText(panel->txtAddPRF, "01700");
    panel->cmbDstng->setCurrentIndex(panel->cmbDstng->findText("全測"));
    click(panel->cmdAddPerson);
    const QString cc = "1000101226";
    EXPECT_EQ(core::DBConn().scalar("SELECT print FROM 報檢資料 WHERE cancelcode = ?", {cc}).toString(), "1");
    const QString slip = pdfText(pdf);
    EXPECT_TRUE(slip.contains(cc)) << slip.toStdString();
    EXPECT_TRUE(slip.contains("林小明")) << slip.toStdString();

    // Find it again on the search panel and change it there.
    host.clickImage("imgPerson", 1);
    auto* search = dynamic_cast<registration::SearchPanel*>(host.panel("picPerson(1)"));
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(search->lvFixSearch->model()->rowCount(), 1);
    EXPECT_EQ(search->lvFixSearch->model()->index(0, 0).data().toString(), cc);
    prompts.clear();
    prompts.answer(ui::Answer::Yes);  // the slip was printed: change it anyway
    ui::setModalRunner([](QDialog& dlg) {
        auto* dstng = child<QComboBox>(&dlg, "cmbFixDstng");
        dstng->setCurrentIndex(dstng->findText("免術"));
        click(child<QRadioButton>(&dlg, "optDstngYear(3)"));
        click(child<QPushButton>(&dlg, "cmdFixOK"));
    });
    search->lvFixSearch_DblClick();
    EXPECT_TRUE(prompts.messages().contains("資料變更完成!!"));
    db::Recordset rs = core::DBConn().query("SELECT * FROM 報檢資料");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("cancelcode"), cc);
    EXPECT_EQ(rs.text("dstng"), "B");
    EXPECT_EQ(rs.value("SUMMONEY").toLongLong(), 320);
    EXPECT_EQ(rs.text("print"), "0");
    EXPECT_EQ(search->lvFixSearch->model()->index(0, 3).data().toString(), "320");

    // Back on the add panel: cleared again.
    host.clickImage("imgPerson", 0);
    EXPECT_TRUE(panel->txtAddData[0]->text().isEmpty());
    EXPECT_EQ(panel->focusWidget(), panel->txtAddData[0]);
}

}  // namespace
