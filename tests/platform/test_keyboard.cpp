// The keyboard habits every window shares, with real key events on real widgets.
// These cases check the application as the program prepares it (translations, locale,
// keyboard habits): the test main runs app::prepareApplication for files that include it.
#include "app/Program.h"
#include "platform/ui/Keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Enter on a focused button of a window that is no dialog presses it, as Space does.
TEST(KeyboardHabits, EnterOnAFocusedButtonPressesItOutsideDialogsToo) {
    struct Case {
        const char* what;
        bool tool;
        bool enabled;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int clicks;
    };
    const Case cases[] = {
        {"push button, Return", false, true, Qt::Key_Return, Qt::NoModifier, 1},
        {"push button, keypad Enter", false, true, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"tool button, Return", true, true, Qt::Key_Return, Qt::NoModifier, 1},
        {"disabled push button", false, false, Qt::Key_Return, Qt::NoModifier, 0},
        {"push button, Ctrl+Return", false, true, Qt::Key_Return, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* other = new QPushButton(QStringLiteral("其他"), &window);
        QAbstractButton* b = c.tool
                                 ? static_cast<QAbstractButton*>(new QToolButton(&window))
                                 : static_cast<QAbstractButton*>(new QPushButton(QStringLiteral("進入系統"), &window));
        row->addWidget(other);
        row->addWidget(b);
        int clicks = 0;
        int otherClicks = 0;
        QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });
        QObject::connect(other, &QAbstractButton::clicked, [&] { ++otherClicks; });
        window.show();
        QApplication::setActiveWindow(&window);
        b->setFocus();
        b->setEnabled(c.enabled);
        QTest::keyClick(c.enabled ? static_cast<QWidget*>(b) : &window, c.key, c.mods);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(otherClicks, 0) << c.what;
    }
}

// Space on any cell of a check-box row ticks or clears the row's box.
TEST(KeyboardHabits, SpaceOnAnyCellOfACheckBoxRowTicksIt) {
    QTreeWidget list;
    list.setColumnCount(4);
    list.setRootIsDecorated(false);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QTreeWidgetItem(&list, QStringList{QStringLiteral("11501030%1").arg(i),
                                                            QStringLiteral("A12345678%1").arg(i),
                                                            QStringLiteral("王小明"), QStringLiteral("1151201")});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    auto* plain = new QTreeWidgetItem(&list, QStringList{QStringLiteral("沒有勾選框")});
    list.show();
    QApplication::setActiveWindow(&list);
    list.setFocus();
    for (int column = 0; column < 4; ++column) {
        QTreeWidgetItem* item = list.topLevelItem(column % 3);
        const Qt::CheckState before = item->checkState(0);
        list.setCurrentItem(item, column);
        QTest::keyClick(&list, Qt::Key_Space);
        EXPECT_NE(item->checkState(0), before) << "column " << column;
        QTest::keyClick(&list, Qt::Key_Space);
        EXPECT_EQ(item->checkState(0), before) << "column " << column;
    }
    list.setCurrentItem(plain, 2);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_FALSE(plain->data(0, Qt::CheckStateRole).isValid());
}

// Enter in a search box runs its search, and only that: the dialog's default button stays.
TEST(KeyboardHabits, EnterInABoxPressesItsButtonAndNotTheDialogsDefault) {
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    auto* box = new QLineEdit(&dialog);
    auto* find = new QPushButton(QStringLiteral("尋找"), &dialog);
    auto* ok = new QPushButton(QStringLiteral("確定"), &dialog);
    row->addWidget(box);
    row->addWidget(find);
    row->addWidget(ok);
    ok->setDefault(true);
    ui::enterPresses(box, find);
    int finds = 0;
    int oks = 0;
    QObject::connect(find, &QPushButton::clicked, [&] { ++finds; });
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(oks, 0);
    find->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(finds, 1);  // a disabled search button is not pressed
}

}  // namespace
