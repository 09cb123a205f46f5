#pragma once
// The database layer: one SQLite data file reached through a connection, statements with
// bound values, materialised row sets read by column name or position, and transactions.
//
// Values are QVariant: a null QVariant is SQL NULL; integers come back as qlonglong,
// reals as double, text as QString.

#include "platform/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <stdexcept>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Every failure of the engine is raised as a DbError carrying the engine's own message.
class DbError : public platform::Error {
public:
    explicit DbError(const QString& message);
};

using Params = QVariantList;

// The rows of one query, fetched at once. Column names are matched without regard to case,
// as the stored statements write several column names in more than one letter case.
class Recordset {
public:
    Recordset() = default;

    bool eof() const { return pos_ >= rows_.size(); }
    bool bof() const { return pos_ < 0; }
    void moveNext() { if (pos_ < rows_.size()) ++pos_; }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = rows_.isEmpty() ? 0 : rows_.size() - 1; }
    qsizetype rowCount() const { return rows_.size(); }
    qsizetype position() const { return pos_; }
    void setPosition(qsizetype p) { pos_ = p; }

    int fieldCount() const { return int(names_.size()); }
    QString fieldName(int i) const { return names_.at(i); }
    const QStringList& fieldNames() const { return names_; }
    // -1 when no column has that name.
    int indexOf(const QString& name) const;
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }

    // The current row's value; raises DbError for an unknown column or past the last row.
    QVariant value(const QString& name) const;
    QVariant value(int i) const;
    // The value as text, "" for NULL.
    QString text(const QString& name) const { return value(name).toString(); }
    QString text(int i) const { return value(i).toString(); }
    bool isNull(const QString& name) const { return value(name).isNull(); }

    const QVector<QVariantList>& rows() const { return rows_; }

private:
    friend class Connection;
    QStringList names_;
    QVector<QVariantList> rows_;
    qsizetype pos_ = 0;
};

// A prepared statement that can be run many times with new values (batch imports).
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const Params& params);
    // Runs the statement to its end; returns the number of rows changed.
    int exec(const Params& params = {});
    // Steps once: true while a row is available.
    bool step();
    int columnCount() const;
    QString columnName(int i) const;
    QVariant column(int i) const;
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing data file. A missing file, or one that is not a data file, raises
    // DbError and creates nothing.
    void open(const QString& path);
    // Creates a new, empty data file (the generator only).
    void create(const QString& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }

    // Runs one statement with bound values; returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs several statements of a script (no values).
    void executeScript(const QString& sql);
    Recordset query(const QString& sql, const Params& params = {});
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    std::unique_ptr<Statement> prepare(const QString& sql);

    // Adds one row; columns and values pair up by position.
    void insertRow(const QString& table, const QStringList& columns, const Params& values);
    qint64 lastInsertRowId() const;
    int changes() const;

    bool tableExists(const QString& name);
    // The column names of a table or view, in their order.
    QStringList columnsOf(const QString& tableOrView);

    // A consistent copy of the open file, made while it stays open (backup, compaction).
    void backupTo(const QString& targetPath);

    sqlite3* handle() const { return db_; }

private:
    void configure();
    sqlite3* db_ = nullptr;
    QString path_;
    int savepointDepth_ = 0;
    friend class Transaction;
};

// What must not half-happen: commits on commit(), rolls back when it leaves scope without.
// Nests through savepoints.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& c_;
    QString name_;
    bool done_ = false;
};

// Quotes a name for SQLite: names that start with a digit need it (00在校生繳費單用報檢資料).
QString quoteName(const QString& name);
// A text value as an SQL literal, its apostrophes doubled (for WHERE texts handed to reports).
QString quoteText(const QString& value);

}  // namespace db
