/*
 * Filters events for the whole application while the object lives: the constructor resolves the
 * given widget to its top-level window and installs the filter, the destructor removes it.
 * eventFilter first checks that the receiver belongs to that window, then decides by event type.
 * Returning true ends delivery there; false lets the event go on.
 */
#include "platform/ui/InputBlock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

bool isInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

}  // namespace

InputBlock::InputBlock(QWidget* window) : window_(window ? window->window() : nullptr) {
    if (window_)
        QCoreApplication::instance()->installEventFilter(this);
}

InputBlock::~InputBlock() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    // window_ turns null by itself once the window is destroyed, and everything then passes.
    if (!window_ || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != window_)
        return false;
    const QEvent::Type t = event->type();
    if (t == QEvent::ShortcutOverride) {
        // Accepted here, a key never reaches the window's shortcuts or menu accelerators; the
        // key press that follows is swallowed below.
        event->accept();
        return true;
    }
    // A close event starts out accepted and QWidget::close() reads that flag, so swallowing it
    // without ignore() would still let the window close.
    if (t == QEvent::Close) {
        event->ignore();
        return true;
    }
    return isInput(t);
}

}  // namespace ui
