#pragma once
// A check list of two text columns for the tests of the check-list model and its view.

#include "printing/CheckListModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace testing_support {

struct Item {
    QString code, name;
};

inline std::unique_ptr<printing::CheckRows<Item>> makeRows() {
    return std::make_unique<printing::CheckRows<Item>>(QStringList{"代碼", "名稱"}, [](const Item& r, int column) {
        return column == 0 ? r.code : r.name;
    });
}

inline QVector<Item> items(int n, const QString& prefix = "R") {
    QVector<Item> out;
    for (int i = 0; i < n; ++i)
        out.push_back({prefix + QString::number(i), "名" + QString::number(i)});
    return out;
}

inline QList<bool> marks(const printing::CheckListModel& m) {
    QList<bool> out;
    for (int i = 0; i < m.rowCount(); ++i)
        out << m.isChecked(i);
    return out;
}

}  // namespace testing_support
