#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace {

TEST(PrompterFilters, FormsFiltersBecomeQtFiltersAndGiveTheirExtension) {
    struct Case {
        const char* filter;
        const char* qt;
        const char* suffix;
    };
    const Case cases[] = {
        // A description that holds its patterns already shows them once.
        {"Access檔(*.mdb)|*.mdb|所有檔案(*.*)|*.*", "Access檔(*.mdb);;所有檔案(*.*)", "mdb"},
        {"Access Files (*.mdb)|*.mdb", "Access Files (*.mdb)", "mdb"},
        {"文字檔(*.txt;*.dat)|*.txt;*.dat", "文字檔(*.txt *.dat)", "txt"},
        // Other parentheses are part of the description.
        {"Access檔(舊版)|*.mdb", "Access檔(舊版) (*.mdb)", "mdb"},
        {"Excel檔(*.xls)|*.xls;*.xlsx", "Excel檔(*.xls) (*.xls *.xlsx)", "xls"},
        {"Excel檔|*.xls", "Excel檔 (*.xls)", "xls"},
        {"文字檔|*.txt;*.dat", "文字檔 (*.txt *.dat)", "txt"},
        {"所有檔案(*.*)|*.*", "所有檔案(*.*)", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::toQtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.filter;
        EXPECT_EQ(ui::defaultSuffix(QString::fromUtf8(c.filter)), QString::fromUtf8(c.suffix)) << c.filter;
    }
}

}  // namespace
