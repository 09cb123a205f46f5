/*
 * Runs a handler's work and turns a std::exception into a message box and a false result. The two
 * guards differ only in how they word the error, through showError or failureText.
 */
#include "platform/ui/Guard.h"

#include "platform/Error.h"
#include "platform/db/Db.h"
#include "platform/db/FailureText.h"

namespace ui {

void showError(const std::exception& e, const QString& title, Icon icon) {
    // The application's own errors carry their message as a QString; what() of any other exception
    // is read as UTF-8.
    const auto* own = dynamic_cast<const platform::Error*>(&e);
    prompter().message(own ? own->message() : QString::fromUtf8(e.what()), title, icon);
}

// Database errors are tested first, because only they get whatFailed as a first line, with the
// known cause or else the database's message below it.
QString failureText(const std::exception& e, const QString& whatFailed) {
    // The engine's words for a full disk or a locked file are said in ours.
    if (const auto* database = dynamic_cast<const db::DbError*>(&e))
        return whatFailed + QLatin1Char('\n') + db::knownCause(*database).value_or(database->message());
    const auto* own = dynamic_cast<const platform::Error*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

bool guardedSaying(const QString& whatFailed, const std::function<void()>& work, const QString& title, Icon icon) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        prompter().message(failureText(e, whatFailed), title, icon);
    }
    return false;
}

bool guarded(const std::function<void()>& work, const QString& title, Icon icon) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        showError(e, title, icon);
    }
    return false;
}

}  // namespace ui
