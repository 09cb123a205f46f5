#pragma once
// The boundary of a window's event handler: a failing statement or a stopped bill creation is
// shown to the operator in a message box and ends the operation.

#include <functional>

namespace registration {

// Runs the handler's work; a db::DbError (a core::BillCodeError included) is shown and ends it.
// Returns false when the work ended that way.
bool runGuarded(const std::function<void()>& work);

}  // namespace registration
