#pragma once
// Bills and post office lines for the payment tests.

#include "core/modComm.h"
#include "support/DataFileTest.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>
#include <QTreeView>
#include <QVariantMap>

namespace paytest {

// Reading a list view over a model as the operator sees it.
inline int rowCount(const QTreeView* v) { return v->model()->rowCount(); }
inline QVariant cellData(const QTreeView* v, int row, int column, int role = Qt::DisplayRole) {
    return v->model()->index(row, column).data(role);
}
inline QString cellText(const QTreeView* v, int row, int column) { return cellData(v, row, column).toString(); }
inline QStringList rowOf(const QTreeView* v, int row) {
    QStringList r;
    for (int c = 0; c < v->model()->columnCount(); ++c)
        r << cellText(v, row, c);
    return r;
}
inline QStringList headersOf(const QTreeView* v) {
    QStringList h;
    for (int c = 0; c < v->model()->columnCount(); ++c)
        h << v->model()->headerData(c, Qt::Horizontal).toString();
    return h;
}
// Selects a whole row, as a click on it does.
inline void selectRow(QTreeView* v, int row) {
    v->selectionModel()->select(v->model()->index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// One item of a post office file, 54 characters:
//   1-8 office, 9-15 payment date, 16-21 branch, 22-25 transaction code, 26-33 account,
//   34-44 amount (11 digits), 45-54 key field.
inline QString postLine(const QString& date, const QString& code, qint64 amount, const QString& keyField,
                        const QString& office = QStringLiteral("00012345")) {
    return office + date + QStringLiteral("770001") + code + QStringLiteral("04411234") +
           QStringLiteral("%1").arg(amount, 11, 10, QLatin1Char('0')) + keyField;
}

// An "F" line: matched on the cancel code.
inline QString fLine(const QString& date, qint64 amount, const QString& cancelCode) {
    return postLine(date, QStringLiteral("C509"), amount, cancelCode);
}
// A "P" line: matched on the bill ID (the last five characters of the key field).
inline QString pLine(const QString& date, qint64 amount, const QString& id) {
    return postLine(date, QStringLiteral("C310"), amount, QStringLiteral("00000") + id);
}

// A bill of 報檢資料: id, cancel code id+"0"+"1201", the post office number "P"+cancel code.
inline QString postNumber(const QString& id) { return QStringLiteral("9") + id + QStringLiteral("01201"); }
inline QString cancelCodeOf(const QString& id) { return id + QStringLiteral("01201"); }

inline void addBill(const QString& id, qint64 summoney, const QString& idno = {},
                    const QString& enterKind = QStringLiteral("V"), const QVariantMap& extra = {}) {
    QVariantMap row{{QStringLiteral("id"), id},
                    {QStringLiteral("idno"), idno.isEmpty() ? QStringLiteral("A1") + id : idno},
                    {QStringLiteral("EnterKind"), enterKind},
                    {QStringLiteral("name"), QStringLiteral("學生") + id},
                    {QStringLiteral("cancelcode"), cancelCodeOf(id)},
                    {QStringLiteral("MONEY"), summoney},
                    {QStringLiteral("SUMMONEY"), summoney},
                    {QStringLiteral("POSTCHK"), postNumber(id)},
                    {QStringLiteral("familycode2"), postNumber(id)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row[it.key()] = it.value();
    core::DBConn().insertRow(QStringLiteral("報檢資料"), row.keys(), row.values());
}

// The payment columns of the bill with this id.
inline QVariantMap billOf(const QString& id) {
    db::Recordset rs = core::DBConn().query(
        QStringLiteral("select paydate, PayMoney, PayMode, commission, PostCancelDate, SchoolCancelMoney "
                       "from 報檢資料 where id=?"),
        {id});
    QVariantMap m;
    if (rs.eof())
        return m;
    // Keyed by the names asked for: the engine reports the column names as the table spells them.
    for (const char* name : {"paydate", "PayMoney", "PayMode", "commission", "PostCancelDate", "SchoolCancelMoney"})
        m[QString::fromLatin1(name)] = rs.value(QString::fromLatin1(name));
    return m;
}

}  // namespace paytest
