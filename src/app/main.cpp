// The program: the settings dialog first, then the main window.
#include "app/Program.h"
#include "platform/ui/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
    ui::prepareRuntimeDirectory();
    QApplication app(argc, argv);
    app::prepareApplication(app);
    return app::run(app);
}
