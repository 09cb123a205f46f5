/*
 * Drives real widgets through Qt's own event path, so that their key handling and focus rules run
 * as they would for an operator. Typing and key presses go straight to the widget given, while
 * tabWalk follows whichever widget holds the focus.
 */
#include "support/Fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace testing_support {

void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        int key = ch.unicode();
        // Qt's key codes for Latin letters are those of the capitals, so "a" (97) is sent as key
        // 65 while the event's text remains "a".
        if (ch.isLetter() && ch.unicode() < 128)
            key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void pressKey(QWidget* w, int key) { QTest::keyClick(w, Qt::Key(key)); }

QStringList tabWalk(QWidget* root, QWidget* first, int maxSteps) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        // A widget counts as enabled only when its ancestors are too, so the whole chain up to
        // root is enabled. Nothing is disabled again afterwards.
        for (QWidget* p = w; p && p != root; p = p->parentWidget())
            p->setEnabled(true);
    }
    root->setEnabled(true);
    // Qt reports a focus widget only within the active window.
    QApplication::setActiveWindow(root->window());
    first->setFocus(Qt::TabFocusReason);
    QStringList out;
    for (int i = 0; i < maxSteps; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || !(f == root || root->isAncestorOf(f)))
            break;
        // Back at the start, the circle is complete; step 0 is exempt because it stands on `first`
        // itself.
        if (i > 0 && f == first)
            break;
        // A compound widget's inner part (an editable combo's box) answers for its owner.
        QWidget* named = f;
        while (named->objectName().isEmpty() && named->parentWidget() && named->parentWidget() != root)
            named = named->parentWidget();
        out << (named->objectName().isEmpty() ? QString::fromLatin1(named->metaObject()->className())
                                              : named->objectName());
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return out;
}

// A null button ends only this helper, not the calling test, and a disabled button ignores the
// click.
void click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    b->click();
}

}  // namespace testing_support
