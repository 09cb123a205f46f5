#include "app/Program.h"

#include "app/Panels.h"
#include "core/modComm.h"
#include "core/startup/frmSet.h"
#include "platform/ui/Keyboard.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

namespace app {

void prepareApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("skilltest"));
    // No display name: Qt appends one to every window title, and each window's title (and each
    // box's) must read exactly as it is set. A box without a title of its own shows
    // ui::applicationTitle().
    app.setApplicationVersion(QStringLiteral(APP_VERSION));
    // Dates, numbers and Qt's own dialogs in Traditional Chinese whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    // The texts Qt's translation lacks; installed last, so it is asked first.
    auto* missing = new QTranslator(&app);
    if (missing->load(QStringLiteral(":/i18n/qt_missing_zh_TW.qm")))
        app.installTranslator(missing);
    ui::installKeyboardHabits(app);
    QFont f = app.font();
    f.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing TW")});
    app.setFont(f);
}

int run(QApplication& app) {
    core::frmSet::showMainWindow = [] {
        // main window
        openMainWindow();
    };
    // The start-up window; closing it by its close box, the last window, ends the program.
    auto* start = new core::frmSet;
    start->setAttribute(Qt::WA_DeleteOnClose);
    if (!start->load()) {
        delete start;
        return 0;
    }
    return app.exec();
}

}  // namespace app
