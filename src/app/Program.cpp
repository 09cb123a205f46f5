#include "app/Program.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

namespace app {

void prepareApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("skilltest"));
    app.setApplicationDisplayName(QStringLiteral("在校生報名繳款單列印系統"));
    app.setApplicationVersion(QStringLiteral(APP_VERSION));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    QFont f = app.font();
    f.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing TW")});
    app.setFont(f);
}

int run(QApplication& app) {
    // The start-up window is wired here as it lands.
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("在校生報名繳款單列印系統"));
    w.show();
    return app.exec();
}

}  // namespace app
