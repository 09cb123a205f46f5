/*
 * Turns key presses into button clicks and check-box toggles through event filters, and moves the
 * focus between widgets by direct calls. One Habits filter on the application sees the keys first;
 * it passes over line edits, where an EnterPresses filter on the single box takes Enter. Both
 * filters return true once they have acted, which keeps the key from the widget's own handling.
 */
#include "platform/ui/Keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace ui {

namespace {

bool isEnter(const QKeyEvent* k) {
    // The keypad's Enter carries KeypadModifier, so that bit is masked off; Shift+Enter still
    // fails the test.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Enabled and not hidden within its window (the window itself may not be on screen yet).
bool pressable(const QAbstractButton* b) { return b && b->isEnabled() && b->isVisibleTo(b->window()); }

class Habits : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        // A held key acts once here; its repeats go on to the widget.
        if (k->isAutoRepeat())
            return false;
        if (isEnter(k))
            return pressFocusedButton(watched);
        if (k->key() == Qt::Key_Space && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return tickRow(watched);
        return false;
    }

private:
    static bool pressFocusedButton(QObject* watched) {
        auto* b = qobject_cast<QAbstractButton*>(watched);
        // Check boxes and radio buttons are QAbstractButtons too; they are left out, so Enter does
        // not toggle them here.
        if (!b || !(qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)))
            return false;
        if (b != QApplication::focusWidget() || !pressable(b))
            return false;
        b->click();
        return true;
    }

    static bool tickRow(QObject* watched) {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view || !view->isEnabled() || !view->model())
            return false;
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            return false;
        // The row's box is looked for in column 0: with row 3, column 2 current, the cell toggled
        // is row 3, column 0.
        const QModelIndex box = current.siblingAtColumn(0);
        const Qt::ItemFlags flags = view->model()->flags(box);
        if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
            return false;
        const QVariant state = box.data(Qt::CheckStateRole);
        if (!state.isValid())
            return false;
        // Only Checked counts as ticked, so a partially checked box becomes Checked.
        const bool ticked = state.value<Qt::CheckState>() == Qt::Checked;
        view->model()->setData(box, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        // Swallowing the key matters when column 0 is current: the view would otherwise toggle the
        // same box back.
        return true;
    }
};

class EnterPresses : public QObject {
public:
    // The box is the parent, so the filter is deleted along with it.
    EnterPresses(QLineEdit* box, QAbstractButton* button) : QObject(box), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        if (!isEnter(k) || k->isAutoRepeat() || !pressable(button_))
            return false;
        button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void installKeyboardHabits(QCoreApplication& app) {
    // Cleared when the application owning the filter is destroyed, so a later application object
    // gets its own filter.
    static QPointer<Habits> installed;
    if (installed)
        return;
    installed = new Habits(&app);
    app.installEventFilter(installed);
}

void enterPresses(QLineEdit* box, QAbstractButton* button) {
    if (!box || !button)
        return;
    box->installEventFilter(new EnterPresses(box, button));
}

void setTabOrder(const QList<QWidget*>& widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        // Not reached for a nullptr entry: in A, nullptr, B, previous stays A and B follows A
        // directly.
        previous = w;
    }
}

bool focusField(QWidget* box) {
    if (!box || !box->isEnabled() || !box->isVisibleTo(box->window()))
        return false;
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    return true;
}

QWidget* focusNamedField(const QString& message, const QList<std::pair<QString, QWidget*>>& boxes) {
    // The order of the pairs decides: for a message holding "AB", a pair for "A" listed before one
    // for "AB" wins.
    for (const auto& [word, box] : boxes) {
        if (message.contains(word)) {
            focusField(box);
            return box;
        }
    }
    return nullptr;
}

}  // namespace ui
