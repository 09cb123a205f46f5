#pragma once
// What a window shows in its combos and lists, read back, and a combo item chosen as the
// operator's click chooses it, for the tests of any folder. Header only: including it links nothing.

#include <QAbstractItemModel>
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

// The first `columns` cells of each row of the model, joined by "|".
inline QStringList modelRows(const QAbstractItemModel* m, int columns) {
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << m->index(i, c).data().toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace testing_support
