#pragma once
// The boundary of a window's event handler: an error raised by the work it starts is shown to
// the operator in a message box, and ends the operation. The work raises; only this catches.
//
//     void Panel::cmdSave_Click() {
//         ui::guarded([&] { rules.save(entry()); ui::prompter().message("存檔完成"); }, ui::ErrorTitle);
//     }

#include "platform/ui/Prompter.h"

#include <QString>
#include <exception>
#include <functional>

namespace ui {

// The title of the box that tells of a failed or refused operation.
inline const QString ErrorTitle = QStringLiteral("錯誤.......");

// The box of an error that ends an operation: a platform::Error's message (another
// exception's what()), under title, with icon. For a handler that must tidy up before the box
// shows; every other handler runs its work in guarded.
void showError(const std::exception& e, const QString& title = {}, Icon icon = Icon::Critical);

// Runs a handler's work; an exception it raises is shown by showError and ends the work.
// Returns false when the work ended that way.
bool guarded(const std::function<void()>& work, const QString& title = {}, Icon icon = Icon::Critical);

}  // namespace ui
