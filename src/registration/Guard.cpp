/*
 * Turns a handler's database failures into a message box and a false result.
 */
#include "registration/Guard.h"

#include "core/modcomm/PayCodes.h"
#include "platform/db/Db.h"
#include "platform/ui/Prompter.h"

namespace registration {

bool runGuarded(const std::function<void()>& work) {
    // BillCodeError is a DbError, so its handler must come first to keep its own box; other
    // exception types pass through to the caller.
    try {
        work();
        return true;
    } catch (const core::BillCodeError& e) {
        core::showBillCodeError(e);
    } catch (const db::DbError& e) {
        ui::prompter().message(e.message(), QStringLiteral("錯誤......."), ui::Icon::Critical);
    }
    return false;
}

}  // namespace registration
