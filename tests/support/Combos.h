#pragma once
// A combo's items read, and an item chosen as the operator's click chooses it, for the tests of
// any folder. Header only: including it links nothing.

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

inline QStringList comboItems(const QComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}
inline QStringList comboItems(const QComboBox* c) { return comboItems(*c); }

// The item of this text becomes current and the combo says it was activated, as a click on it does.
inline void chooseItem(QComboBox* c, const QString& text) {
    ASSERT_NE(c, nullptr);
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

}  // namespace testing_support
