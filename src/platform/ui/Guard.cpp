#include "platform/ui/Guard.h"

#include "platform/Error.h"

namespace ui {

void showError(const std::exception& e, const QString& title, Icon icon) {
    const auto* own = dynamic_cast<const platform::Error*>(&e);
    prompter().message(own ? own->message() : QString::fromUtf8(e.what()), title, icon);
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
