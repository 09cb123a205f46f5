#pragma once
// Showing a dialog modally goes through here, so that a test can work a dialog's real widgets
// while it is "modal" (offscreen, exec() would wait for a person).

#include <functional>

class QDialog;

namespace ui {

// Runs the dialog modally and returns its result code (QDialog::Accepted or Rejected).
int runModal(QDialog& dialog);

// Tests: the runner receives the shown dialog, works it, and closes it. nullptr restores exec().
using ModalRunner = std::function<void(QDialog&)>;
void setModalRunner(ModalRunner runner);
ModalRunner modalRunner();

}  // namespace ui
