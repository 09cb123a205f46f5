// The rules of an individual bill: the entry check with every reason in one box, and the
// identity a stored bill stands for.
#include "registration/PersonBill.h"

#include "core/modComm.h"
#include "support/DataFileTest.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace, where QString lives, and not in the unnamed one below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace testing_support;

namespace {

const QString kId = QStringLiteral("A123456789");     // passes the ID check
const QString kBadId = QStringLiteral("A123456788");  // fails it

TEST(AddChecks, EntryCheckListsEveryReason) {
    using registration::PersonEntry;
    const QString head = "您所輸入的資料有誤無法新增，原因如下：\n";
    struct Case {
        const char* what;
        PersonEntry e;
        QString text;
    };
    PersonEntry ok;
    ok.idno = kId;
    ok.name = "林小明";
    ok.tradeCode = "01700";
    ok.tradeName = "汽車修護";
    ok.exemption = "全測";
    // Works on a copy of ok, so a case carries just the fault its lambda puts in and the others
    // stay unaffected.
    auto with = [&](auto change) {
        PersonEntry e = ok;
        change(e);
        return e;
    };
    // The ID reason follows the heading directly, while the later reasons bring their own line
    // break in front. That is why "no name" alone expects an empty line after the heading, and the
    // combined text has none.
    const Case cases[] = {
        {"bad ID", with([](PersonEntry& e) { e.idno = kBadId; }), head + "身分證字號錯誤"},
        {"no name", with([](PersonEntry& e) { e.name = "  "; }), head + "\n忘了輸入姓名"},
        {"no trade", with([](PersonEntry& e) { e.tradeName = ""; }), head + "\n沒有輸入報檢職類"},
        {"no exemption", with([](PersonEntry& e) { e.exemption = ""; }), head + "\n您忘了選擇免試別"},
        {"all at once", with([](PersonEntry& e) { e = PersonEntry{}; }),
         head + "身分證字號錯誤\n忘了輸入姓名\n沒有輸入報檢職類\n您忘了選擇免試別"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = registration::checkNewBill(core::DBConn(), c.e);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->title, "注意.........");
        EXPECT_EQ(r->icon, ui::Icon::Warning);
    }
}

class IdentityOfBillTest : public DataFileTest {};

// Both 7X and 7 begin with "7" and 7X is inserted first, so taking the first prefix match would
// wrongly give 七甲. "8" has no exact row and falls back to 8B, the earlier of its two. Lower-case
// "7x" and "8c" still match, and "9" yields an empty item.
TEST_F(IdentityOfBillTest, TheExactCodeWinsOverAnEarlierCodeThatBeginsWithIt) {
    insert("特定對象身份別", {{"WEAKID", "7X"}, {"特定對象", "七甲"}});
    insert("特定對象身份別", {{"WEAKID", "7"}, {"特定對象", "七"}});
    insert("特定對象身份別", {{"WEAKID", "8B"}, {"特定對象", "八乙"}});
    insert("特定對象身份別", {{"WEAKID", "8C"}, {"特定對象", "八丙"}});
    const struct {
        const char* weakId;
        QString item;
    } cases[] = {
        {"3", "3身心障礙者"}, {"7", "7七"}, {"7x", "7X七甲"}, {"8", "8B八乙"}, {"8c", "8C八丙"}, {"9", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registration::identityItemOf(core::DBConn(), c.weakId), c.item) << c.weakId;
}

}  // namespace
