// Qt's own dialogs speak Traditional Chinese whatever the system's locale: Qt's translation,
// our translation of what it lacks, and the program's locale.
// These cases check the application as the program prepares it (translations, locale,
// keyboard habits): the test main runs app::prepareApplication for files that include it.
#include "app/Program.h"
#include "platform/ui/Prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(QtInChinese, TheProgramsLocaleIsTaiwanese) {
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_TW"));
    EXPECT_EQ(QLocale().toString(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("12月"));
}

TEST(QtInChinese, TheTextsQtsTranslationLacksAreOurs) {
    struct Case {
        const char* context;
        const char* source;
        const char* disambiguation;
        const char* chinese;
    };
    const Case cases[] = {
        {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "雙面列印"},
        {"QPrintSettingsOutput", "Off", nullptr, "關閉"},
        {"QPrintSettingsOutput", "Long side binding", nullptr, "長邊裝訂"},
        {"QPrintSettingsOutput", "Short side binding", nullptr, "短邊裝訂"},
        {"QAbstractFileIconProvider", "Folder", "All other platforms", "資料夾"},
        {"QAbstractFileIconProvider", "Drive", nullptr, "磁碟機"},
        // Qt's own translation still answers for the rest.
        {"QPlatformTheme", "&Yes", nullptr, "是(&Y)"},
        {"QPlatformTheme", "&No", nullptr, "否(&N)"},
        {"QPrintDialog", "Print to File (PDF)", nullptr, "列印到檔案（PDF）"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source, c.disambiguation), QString::fromUtf8(c.chinese))
            << c.context << " " << c.source;
}

// The printer dialog as the operator sees it, its options page included.
TEST(QtInChinese, ThePrinterDialogsOptionsPageShowsNoEnglish) {
    ui::setPrompter(nullptr);
    QStringList texts;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        poll.stop();
        for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
            texts << b->text();
        for (QGroupBox* g : dlg->findChildren<QGroupBox*>())
            texts << g->title();
        for (QLabel* l : dlg->findChildren<QLabel*>())
            texts << l->text();
        dlg->reject();
    });
    poll.start();
    QPrinter printer;
    EXPECT_FALSE(ui::prompter().choosePrinter(printer));
    ASSERT_FALSE(texts.isEmpty());
    for (const char* english : {"Double Sided Printing", "Off", "Long side binding", "Short side binding",
                                "Print range", "Copies:", "Color Mode"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
    EXPECT_TRUE(texts.contains(QStringLiteral("雙面列印")));
    EXPECT_TRUE(texts.contains(QStringLiteral("長邊裝訂")));
}

}  // namespace
