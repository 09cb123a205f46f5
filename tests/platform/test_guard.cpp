// The one way a handler ends on an error: whatever the work raises is shown in one box, with
// the message the operator reads, and nothing after the failing step runs.

#include "platform/Error.h"
#include "platform/db/Db.h"
#include "platform/report/Layout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/workbook/Workbook.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Each row's lambda throws one kind of error inside ui::guarded, and the scripted prompter keeps
// the box that results, so text, title and icon can be compared without a window on the screen.
TEST(Guard, EachKindOfErrorIsShownWithItsMessageAndEndsTheWork) {
    const struct {
        const char* kind;
        std::function<void()> raise;
        QString text;
    } cases[] = {
        {"database", [] { throw db::DbError(QStringLiteral("database is locked"), 5, 5); }, "database is locked"},
        {"refusal", [] { throw platform::Refusal(QStringLiteral("團報單位代碼已被使用")); }, "團報單位代碼已被使用"},
        {"report", [] { throw report::ReportError(QStringLiteral("找不到報表")); }, "找不到報表"},
        {"workbook", [] { throw workbook::WorkbookError(QStringLiteral("不是 Excel 檔")); }, "不是 Excel 檔"},
        {"other", [] { throw std::runtime_error("setfile.txt 無法寫入"); }, "setfile.txt 無法寫入"},
    };
    // It is not handed to ui::guarded, yet the boxes turn up in it: while it exists, it stands in
    // for the prompter that guarded code uses.
    ui::ScriptedPrompter prompts;
    for (const auto& c : cases) {
        // Boxes pile up from case to case; without this the size check below would count those of
        // the earlier rows.
        prompts.clear();
        bool ranOn = false;
        const bool finished = ui::guarded(
            [&] {
                // The flag after this call turns true only if the call returns, so it tells an
                // error that ended the work from one that was swallowed midway.
                c.raise();
                ranOn = true;
            },
            ui::ErrorTitle, ui::Icon::Warning);
        EXPECT_FALSE(finished) << c.kind;
        EXPECT_FALSE(ranOn) << c.kind;
        // ASSERT and not EXPECT, since last() below needs a box to read.
        ASSERT_EQ(prompts.boxes.size(), 1) << c.kind;
        EXPECT_EQ(prompts.last().text, c.text) << c.kind;
        EXPECT_EQ(prompts.last().title, QStringLiteral("錯誤.......")) << c.kind;
        EXPECT_EQ(prompts.last().icon, ui::Icon::Warning) << c.kind;
    }
}

// The calls here leave out title and icon, so the checks pin down the defaults: an empty title and
// the critical icon.
TEST(Guard, WorkThatSucceedsShowsNothingAndAFailureDefaultsToTheCriticalBox) {
    ui::ScriptedPrompter prompts;
    int runs = 0;
    EXPECT_TRUE(ui::guarded([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(prompts.boxes.isEmpty());

    EXPECT_FALSE(ui::guarded([] { throw db::DbError(QStringLiteral("no such table: 報檢資料")); }));
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().title, QString());  // the program's own title
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
}

// A handler that must say first what did not happen puts its sentence before the database's
// words only; a refusal and every other error keep theirs alone.
TEST(Guard, TheDatabasesWordsFollowTheSentenceOfTheHandlerThatSaysWhatDidNotHappen) {
    const QString sentence = QStringLiteral("資料未能存入！");
    const struct {
        const char* kind;
        std::function<void()> raise;
        QString text;
    } cases[] = {
        {"engine",
         [] { throw db::DbError(QStringLiteral("UNIQUE constraint failed: 特定對象身份別.WEAKID"), 19, 1555); },
         QStringLiteral("資料未能存入！\nUNIQUE constraint failed: 特定對象身份別.WEAKID")},
        {"database layer", [] { throw db::DbError(QStringLiteral("no such column: x")); },
         QStringLiteral("資料未能存入！\nno such column: x")},
        {"refusal", [] { throw platform::Refusal(QStringLiteral("代碼已存在")); }, QStringLiteral("代碼已存在")},
        {"report", [] { throw report::ReportError(QStringLiteral("找不到報表")); }, QStringLiteral("找不到報表")},
        {"other", [] { throw std::runtime_error("setfile.txt 無法寫入"); }, QStringLiteral("setfile.txt 無法寫入")},
    };
    ui::ScriptedPrompter prompts;
    for (const auto& c : cases) {
        prompts.clear();
        // The title and Icon::None are passed on purpose: None differs from the critical default,
        // so the checks below show that the arguments reach the box.
        EXPECT_FALSE(ui::guardedSaying(sentence, c.raise, ui::ErrorTitle, ui::Icon::None)) << c.kind;
        ASSERT_EQ(prompts.boxes.size(), 1) << c.kind;
        EXPECT_EQ(prompts.last().text, c.text) << c.kind;
        EXPECT_EQ(prompts.last().title, ui::ErrorTitle) << c.kind;
        EXPECT_EQ(prompts.last().icon, ui::Icon::None) << c.kind;
    }
    // The box of the last row is still recorded and would make the empty check fail.
    prompts.clear();
    // The sentence belongs to failures only; work that ends normally shows no box even though a
    // sentence was given.
    EXPECT_TRUE(ui::guardedSaying(sentence, [] {}));
    EXPECT_TRUE(prompts.boxes.isEmpty());
}

// A handler that looks only for database failures must not take a rule's refusal for one.
TEST(Errors, ARefusalIsNoDatabaseErrorAndEveryErrorKeepsItsMessage) {
    // Names the first handler that takes the error. DbError and Refusal stand before the general
    // platform::Error, which would otherwise take them first. Were Refusal a kind of DbError, the
    // first check would give "database:已存在" instead of "refusal:已存在".
    const auto kindOf = [](const std::function<void()>& raise) -> std::string {
        try {
            raise();
        } catch (const db::DbError& e) {
            return "database:" + e.message().toStdString();
        } catch (const platform::Refusal& e) {
            return "refusal:" + e.message().toStdString();
        } catch (const platform::Error& e) {
            return "error:" + std::string(e.what());
        }
        // Reached only when raise() returns without throwing; an exception outside platform::Error
        // would leave the lambda and fail the test.
        return "none";
    };
    EXPECT_EQ(kindOf([] { throw platform::Refusal(QStringLiteral("已存在")); }), "refusal:已存在");
    EXPECT_EQ(kindOf([] { throw db::DbError(QStringLiteral("壞")); }), "database:壞");
    // A WorkbookError has no handler of its own here, so it shows that the remaining kinds can be
    // caught as platform::Error with their text intact in what().
    EXPECT_EQ(kindOf([] { throw workbook::WorkbookError(QStringLiteral("空白")); }), "error:空白");
}

}  // namespace
