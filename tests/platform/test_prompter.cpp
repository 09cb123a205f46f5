// These cases check the application as the program prepares it (translations, locale,
// keyboard habits): the test main runs app::prepareApplication for files that include it.
#include "app/Program.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace {

TEST(PrompterFilters, FormsFiltersBecomeQtFiltersAndGiveTheirExtension) {
    struct Case {
        const char* filter;
        const char* qt;
        // Without the dot; empty when the first pattern is *.* or the filter itself is empty, as
        // neither names an extension.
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

// ---- the boxes themselves ----

#include "platform/ui/ScriptedPrompter.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// Runs `work` on the first modal dialog that opens while `open` runs.
template <class Dialog, class Open>
auto whileOpen(std::function<void(Dialog*)> work, Open open) {
    // A modal dialog keeps open() from returning, so the work has to run from a timer inside the
    // dialog's own event loop. The work must close the dialog, or open() never comes back. The
    // result of open() is passed on, so it has to return a value.
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Null both when no modal window is up yet and when the active one is of another class;
        // either way the next tick looks again.
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        // Stopped before the work, not after: work that waits runs the event loop, and a further
        // tick there would start it a second time on the same dialog.
        poll.stop();
        seen = true;
        work(d);
    });
    poll.start();
    auto result = open();
    // Fails when open() came back without the expected dialog, in which case the work never ran.
    EXPECT_TRUE(seen);
    return result;
}

// The answers are not looked at, only the default button stored with each box. The last row
// reaches No through message() with explicit buttons, the third through askDestructive() alone.
TEST(PrompterDefaults, QuestionsRecordTheirDefaultButton) {
    ui::ScriptedPrompter prompts;
    struct Case {
        const char* what;
        std::function<void()> ask;
        ui::Answer expected;
    };
    const Case cases[] = {
        {"a plain message", [] { ui::prompter().message(QStringLiteral("完成")); }, ui::Answer::Ok},
        {"a question", [] { ui::prompter().ask(QStringLiteral("是否要直接列印？")); }, ui::Answer::Yes},
        {"a destructive question", [] { ui::prompter().askDestructive(QStringLiteral("確定要刪除？")); },
         ui::Answer::No},
        {"a Yes/No box naming No",
         [] {
             ui::prompter().message(QStringLiteral("刪除？"), {}, ui::Icon::None, ui::Buttons::YesNo, ui::Answer::No);
         },
         ui::Answer::No},
    };
    for (const Case& c : cases) {
        prompts.clear();
        c.ask();
        ASSERT_EQ(prompts.boxes.size(), 1) << c.what;
        EXPECT_EQ(prompts.last().defaultButton, c.expected) << c.what;
    }
}

// Enter on the real box as it opens answers with its default button.
TEST(QtPrompterBoxes, EnterAnswersWithTheDefaultButtonAndDestructiveQuestionsDefaultToNo) {
    // Takes away any scripted prompter, so that a real QMessageBox opens for whileOpen to find.
    ui::setPrompter(nullptr);
    struct Case {
        const char* what;
        std::function<bool()> ask;
        bool yes;
    };
    const Case cases[] = {
        {"ask", [] { return ui::prompter().ask(QStringLiteral("新增成功，是否要直接列印繳費單?")); }, true},
        {"askDestructive", [] { return ui::prompter().askDestructive(QStringLiteral("確定要刪除資料？")); }, false},
    };
    for (const Case& c : cases) {
        QString focused;
        const bool answer = whileOpen<QMessageBox>(
            [&](QMessageBox* box) {
                // The button the box gave its focus to as it opened.
                EXPECT_TRUE(QTest::qWaitFor([box] { return box->focusWidget() != nullptr; }, 2000));
                // If no widget got the focus within the wait, the key goes to the box itself, so
                // that the box can still close and the test ends with a failure, not a hang.
                QWidget* target = box->focusWidget() ? box->focusWidget() : box;
                if (auto* b = qobject_cast<QPushButton*>(target))
                    focused = b->text();
                QTest::keyClick(target, Qt::Key_Return);
            },
            c.ask);
        EXPECT_EQ(answer, c.yes) << c.what;
        // The focused button is checked besides the answer, so that Enter is known to have gone
        // through the default button. The "&" is part of the text because QPushButton keeps the
        // mnemonic marker in text().
        EXPECT_EQ(focused, c.yes ? QStringLiteral("是(&Y)") : QStringLiteral("否(&N)")) << c.what;
    }
}

TEST(QtPrompterBoxes, AShortMessageIsAtLeastAsWideAsItsTitle) {
    ui::setPrompter(nullptr);
    const QString titles[] = {QString(), QStringLiteral("注意.........")};
    for (const QString& title : titles) {
        // An empty title is shown as the application's title, so that is the text whose width
        // counts.
        const QString shown = title.isEmpty() ? ui::applicationTitle() : title;
        int width = 0;
        int needed = 0;
        whileOpen<QMessageBox>(
            [&](QMessageBox* box) {
                // Measured while the box is open, since its layout is settled only once it is
                // shown; done() then ends the modal loop.
                width = box->width();
                needed = QFontMetrics(box->font()).horizontalAdvance(shown);
                box->done(QMessageBox::Ok);
            },
            [&] { return ui::prompter().message(QStringLiteral("OK"), title); });
        EXPECT_GE(width, needed + 60) << shown.toStdString();
    }
}

// Qt's own file dialog, dated in the program's locale: no English month names under LANG=C.
TEST(QtPrompterBoxes, FileDialogsAreQtsOwnAndDateFilesInTheProgramsLocale) {
    ui::setPrompter(nullptr);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("roster.xls")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QString date;
    bool native = true;
    whileOpen<QFileDialog>(
        [&](QFileDialog* d) {
            native = !d->testOption(QFileDialog::DontUseNativeDialog);
            // Qt's file model lists a folder in the background, so the row may not be there at
            // first. Up to 100 waits of 20 ms give it about two seconds, and the loop ends as soon
            // as a date is found.
            for (int i = 0; i < 100 && date.isEmpty(); ++i) {
                QTest::qWait(20);
                for (QTreeView* v : d->findChildren<QTreeView*>()) {
                    QAbstractItemModel* m = v->model();
                    // Rows are counted below the view's root index, the folder on display; the
                    // model's own top level holds the file system's root.
                    for (int r = 0; r < m->rowCount(v->rootIndex()); ++r) {
                        const QModelIndex name = m->index(r, 0, v->rootIndex());
                        if (name.data().toString() == QLatin1String("roster.xls"))
                            date = m->index(r, 3, v->rootIndex()).data().toString();
                    }
                }
            }
            // Outside the loop, so the dialog closes even if the file never appeared; the date
            // then stays empty and the last check fails.
            d->reject();
        },
        [&] { return ui::prompter().openFile(QStringLiteral("開啟"), QStringLiteral("Excel檔|*.xls"), dir.path()); });
    EXPECT_FALSE(native);
    // The expected text uses a fixed pattern on the file's own time, so it does not depend on the
    // locale under test.
    EXPECT_EQ(date, QFileInfo(f).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm")));
}

}  // namespace
