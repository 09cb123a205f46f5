// The roster import's rules on their own: finding a header by whole word, and cleaning the
// cells of a row.
#include "admin/RosterImport.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using admin::RosterImport;

// Headers are compared as far as their first space, and the result is a position counted from 1,
// with 0 for a header that is not there.
TEST(RosterImportRules, WholeWordHeaderSearch) {
    const QStringList headers = {QStringLiteral(" 姓名"), QStringLiteral("科別"), QStringLiteral("姓名 (中文)"),
                                 QStringLiteral("科"), QStringLiteral("Name")};
    // The first header fails because of its leading space, while "姓名 (中文)" matches in third place
    // on the word before its space.
    EXPECT_EQ(RosterImport::findHeader(headers, QStringLiteral("姓名")), 3);
    // "科別" in second place begins with 科 but is a longer word, so the search goes on to the
    // fourth.
    EXPECT_EQ(RosterImport::findHeader(headers, QStringLiteral("科")), 4);
    // Letter case makes no difference: "name" finds "Name".
    EXPECT_EQ(RosterImport::findHeader(headers, QStringLiteral("name")), 5);
    EXPECT_EQ(RosterImport::findHeader(headers, QStringLiteral("班")), 0);
}

TEST(RosterImportRules, CleaningRules) {
    using workbook::Cell;
    struct Case {
        Cell cell;
        QVariant clean;
        QVariant id;
    };
    // cleanValue takes out spaces inside the text as well as around it, full-width ones included,
    // and gives null when nothing is left. idValue keeps text exactly as typed. Both write 300
    // without decimals and a date as 2008/03/05 with padded zeros.
    const Case cases[] = {
        {Cell::text(QStringLiteral("王 小 明")), QStringLiteral("王小明"), QStringLiteral("王 小 明")},
        {Cell::text(QStringLiteral("　　")), QVariant(), QStringLiteral("　　")},
        {Cell::text(QStringLiteral("   ")), QVariant(), QStringLiteral("   ")},
        {Cell::text(QStringLiteral(" A123456789")), QStringLiteral("A123456789"), QStringLiteral(" A123456789")},
        {Cell::number(300), QStringLiteral("300"), QStringLiteral("300")},
        {Cell::number(2.5), QStringLiteral("2.5"), QStringLiteral("2.5")},
        {Cell::date(QDate(2008, 3, 5)), QStringLiteral("2008/03/05"), QStringLiteral("2008/03/05")},
        {Cell(), QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant clean = RosterImport::cleanValue(c.cell);
        // A null QVariant and an empty string both give "" from toString, so nullness is compared
        // on its own.
        EXPECT_EQ(clean.isNull(), c.clean.isNull()) << c.cell.toText().toStdString();
        EXPECT_EQ(clean.toString(), c.clean.toString());
        const QVariant id = RosterImport::idValue(c.cell);
        EXPECT_EQ(id.isNull(), c.id.isNull());
        EXPECT_EQ(id.toString(), c.id.toString());
    }
}

}  // namespace
