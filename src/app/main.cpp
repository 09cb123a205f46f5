// The program: the settings dialog first, then the main window.
#include "app/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app::prepareApplication(app);
    return app::run(app);
}
