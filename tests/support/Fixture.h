#pragma once
// The GUI part of the tests' shared ground: the data part (a fresh data file, the scripted
// prompter, the fixed clock) and small helpers to work real widgets. A test that includes it
// links the whole program's wiring, and its main prepares the application as the program does
// (fonts, Qt's Traditional Chinese texts).

#include "support/DataFileTest.h"

#include <QObject>
#include <QString>

class QWidget;
class QAbstractButton;

namespace testing_support {

// Typing one character at a time, as a person does (works for Chinese text too).
void typeText(QWidget* w, const QString& text);
void pressKey(QWidget* w, int key);
void click(QAbstractButton* b);

// Tab pressed (real key events) from `first` on, as long as the focus stays inside root: the
// objectNames of the widgets it reaches, `first` included. Every focusable widget of root is
// enabled first, so that the walk shows the whole order whatever state the window is in;
// hidden widgets stay hidden and are passed over, as Tab passes them.
QStringList tabWalk(QWidget* root, QWidget* first, int maxSteps = 80);

// The child of root with this objectName; fails the test when there is none.
template <class T>
T* child(QObject* root, const QString& name) {
    T* c = root->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << "no child named " << name.toStdString();
    return c;
}

}  // namespace testing_support
