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
        if (ch.isLetter() && ch.unicode() < 128)
            key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void pressKey(QWidget* w, int key) { QTest::keyClick(w, Qt::Key(key)); }

void click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    b->click();
}

}  // namespace testing_support
