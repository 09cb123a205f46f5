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

// The text of an error's box when the database's own words must not reach the operator alone:
// a db::DbError (the engine's message, or the database layer's; for a full disk, a locked or
// read-only file and the like a sentence of ours, db::knownCause) after whatFailed, a sentence of
// ours that says what did not happen; any other error, a rule's refusal among them, as
// showError words it.
QString failureText(const std::exception& e, const QString& whatFailed);

// As guarded, with the box's text from failureText.
bool guardedSaying(const QString& whatFailed, const std::function<void()>& work, const QString& title = {},
                   Icon icon = Icon::Critical);

}  // namespace ui
