// The shared procedures that fill and read widgets: exemption lists, the restricted trades,
// subsidy boxes and skill lists.

#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "support/DataFileTest.h"
#include "support/Items.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

using testing_support::comboItems;

using namespace core;
using testing_support::DataFileTest;

namespace {

// Adds nothing to the data file fixture; it only gives these tests a suite name of their own.
class ModCommTest : public DataFileTest {};

}  // namespace

TEST_F(ModCommTest, ExemptionListsByTrade) {
    // Reference rows: 01700 unrestricted, 12000 restricted, 09606 restricted.
    struct Case {
        const char* code;
        QStringList items;
    };
    const Case cases[] = {
        {"01700", {"全測", "免學", "免術"}},
        {"12000", {"免學", "免術"}},
        {"99999", {"免學", "免術"}},  // not in the table
        {"09606", {"免術"}},
    };
    // One combo serves all the cases, starting with a selected old entry, so items or a selection
    // left over from an earlier fill would show up in the comparison.
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    combo.setCurrentIndex(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FillDstngCombo(&combo, QString::fromUtf8(c.code), core::DBConn());
        EXPECT_EQ(comboItems(combo), c.items);
        EXPECT_EQ(combo.currentIndex(), -1);
    }
    // 09606 without a restriction offers all three.
    DBConn().execute(QStringLiteral("UPDATE 在校生報檢職類 SET 檢定限制 = NULL WHERE 職類代碼 = '09606'"));
    // Removing the other trades turns 01700 from unrestricted into missing, so its list must
    // shrink from three entries to two.
    DBConn().execute(QStringLiteral("DELETE FROM 在校生報檢職類 WHERE 職類代碼 <> '09606'"));
    FillDstngCombo(&combo, QStringLiteral("09606"), core::DBConn());
    EXPECT_EQ(comboItems(combo), (QStringList{"全測", "免學", "免術"}));
    FillDstngCombo(&combo, QStringLiteral("01700"), core::DBConn());  // now missing from the table
    EXPECT_EQ(comboItems(combo), (QStringList{"免學", "免術"}));
    DBConn().execute(QStringLiteral("DELETE FROM 在校生報檢職類"));
    // A missing code is treated like a restricted one. For 09606 that means 免術 alone, for other
    // codes 免學 and 免術.
    FillDstngCombo(&combo, QStringLiteral("09606"), core::DBConn());  // missing too
    EXPECT_EQ(comboItems(combo), QStringList{"免術"});
}

TEST_F(ModCommTest, RestrictedTradesListed) {
    QListWidget list;
    // The stale entry must be gone afterwards: the call replaces the list instead of adding to it.
    list.addItem(QStringLiteral("stale"));
    ShowPRFOK(&list, core::DBConn());
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    EXPECT_EQ(shown, (QStringList{"網頁設計", "數位電子"}));
    QLabel label;
    // The overload for a label shows the same names in the same order, joined by line breaks with
    // none after the last.
    ShowPRFOK(&label, core::DBConn());
    EXPECT_EQ(label.text(), QStringLiteral("網頁設計\n數位電子"));
}

TEST(SharedProcedures, SubsidyBoxesByExemption) {
    struct Case {
        const char* text;
        bool e0, e1, e2;
    };
    const Case cases[] = {
        {"", false, false, false},
        {"全測", true, true, true},
        {"免學", true, false, true},
        {"免術", true, true, false},
    };
    QComboBox combo;
    // setEditText has an effect only on an editable combo, and the empty text and 其他 are not items
    // of it.
    combo.setEditable(true);
    QCheckBox b0, b1, b2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every round starts with all boxes enabled and ticked. So the unticking is seen for each
        // text, and a box disabled by the previous case does not carry over into the next.
        b0.setEnabled(true);
        b1.setEnabled(true);
        b2.setEnabled(true);
        b0.setChecked(true);
        b1.setChecked(true);
        b2.setChecked(true);
        combo.setEditText(QString::fromUtf8(c.text));
        SetHelpEnable(&combo, &b0, &b1, &b2);
        EXPECT_FALSE(b0.isChecked() || b1.isChecked() || b2.isChecked());
        EXPECT_EQ(b0.isEnabled(), c.e0);
        EXPECT_EQ(b1.isEnabled(), c.e1);
        EXPECT_EQ(b2.isEnabled(), c.e2);
    }
    // Any other text leaves the enabling as it was (but still unticks).
    b1.setEnabled(false);
    b0.setChecked(true);
    combo.setEditText(QStringLiteral("其他"));
    // The last case, 免術, left the first two boxes enabled and the third disabled; the second was
    // then disabled by hand. Treating 其他 like 免術 would enable it again.
    SetHelpEnable(&combo, &b0, &b1, &b2);
    EXPECT_FALSE(b0.isChecked());
    EXPECT_FALSE(b1.isEnabled());
    EXPECT_TRUE(b0.isEnabled());
}

TEST(SharedProcedures, SkillLists) {
    // The sum adds 1 for A1F2, 2 for A1H2 and 4 for A1V2, so 5 gives A1F2,A1V2. Both 0 and 8, the
    // first value past 1 + 2 + 4, give an empty text.
    for (int sum = 0; sum <= 8; ++sum) {
        static const char* expected[] = {"",          "A1F2",      "A1H2",           "A1F2,A1H2", "A1V2",
                                         "A1F2,A1V2", "A1H2,A1V2", "A1F2,A1H2,A1V2", ""};
        EXPECT_EQ(skillListForSum(sum), QString::fromUtf8(expected[sum]));
    }
    QCheckBox a, b, c;
    // The Tag property carries the weight of each box. With the first and third ticked the sum is
    // 1 + 4 = 5.
    a.setProperty("Tag", QStringLiteral("1"));
    b.setProperty("Tag", QStringLiteral("2"));
    c.setProperty("Tag", QStringLiteral("4"));
    a.setChecked(true);
    c.setChecked(true);
    EXPECT_EQ(GetSkillList(&a, &b, &c), QStringLiteral("A1F2,A1V2"));
    b.setTristate(true);
    // Qt's isChecked is true for a partially checked box as well. Counting by it would add the 2
    // and give 7, all three skills, so the check state itself matters here.
    b.setCheckState(Qt::PartiallyChecked);  // greyed counts 0
    EXPECT_EQ(GetSkillList(&a, &b, &c), QStringLiteral("A1F2,A1V2"));
}
