#include "platform/ui/Modal.h"

#include <QCoreApplication>
#include <QDialog>

namespace ui {

namespace {
ModalRunner runner;
}

int runModal(QDialog& dialog) {
    if (!runner)
        return dialog.exec();
    dialog.setModal(true);
    dialog.show();
    QCoreApplication::processEvents();
    // Copy: the runner may install another runner for a nested dialog.
    ModalRunner r = runner;
    r(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void setModalRunner(ModalRunner r) { runner = std::move(r); }
ModalRunner modalRunner() { return runner; }

}  // namespace ui
