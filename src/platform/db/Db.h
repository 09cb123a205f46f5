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
#include <iterator>
#include <memory>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Every failure of the engine is raised as a DbError carrying the engine's own message and its
// result codes (SQLITE_CONSTRAINT and SQLITE_CONSTRAINT_PRIMARYKEY, say), so that a caller can
// tell a taken key or a busy file from other failures without reading the text. A failure this
// layer finds itself (a missing file, an unknown column) carries NoCode in both.
class DbError : public platform::Error {
public:
    static constexpr int NoCode = -1;
    explicit DbError(const QString& message, int code = NoCode, int extendedCode = NoCode);
    // The engine's primary result code (sqlite3_errcode), or NoCode.
    int code() const { return code_; }
    // The engine's extended result code (sqlite3_extended_errcode), or NoCode.
    int extendedCode() const { return extendedCode_; }

private:
    int code_;
    int extendedCode_;
};

using Params = QVariantList;

class Recordset;

// One row of a Recordset, read as the recordset's current row is read. It refers to the
// recordset, which must outlive it.
class Row {
public:
    Row(const Recordset& rs, qsizetype index) : rs_(&rs), index_(index) {}

    // Raises DbError for an unknown column.
    QVariant value(const QString& name) const;
    QVariant value(int i) const;
    // The value as text, "" for NULL.
    QString text(const QString& name) const { return value(name).toString(); }
    QString text(int i) const { return value(i).toString(); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    qsizetype index() const { return index_; }

private:
    const Recordset* rs_;
    qsizetype index_;
};

// The rows of one query, fetched at once. Column names are matched without regard to case,
// as the stored statements write several column names in more than one letter case.
//
// A range-for walks all rows from the first, whatever the current row; it does not move it:
//     for (const db::Row& r : conn.query(sql)) list << r.text("name");
class Recordset {
public:
    Recordset() = default;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Row;

        const_iterator() = default;
        const_iterator(const Recordset* rs, qsizetype i) : rs_(rs), i_(i) {}
        Row operator*() const { return Row(*rs_, i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator& o) const { return rs_ == o.rs_ && i_ == o.i_; }

    private:
        const Recordset* rs_ = nullptr;
        qsizetype i_ = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, rows_.size()); }

    bool eof() const { return pos_ >= rows_.size(); }
    bool bof() const { return pos_ < 0; }
    void moveNext() {
        if (pos_ < rows_.size())
            ++pos_;
    }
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
    friend class Row;
    // Column i of row r; raises DbError for a column that does not exist.
    const QVariant& cell(qsizetype r, int i) const;
    QStringList names_;
    QVector<QVariantList> rows_;
    qsizetype pos_ = 0;
};

// A prepared statement that can be run many times with new values (batch imports). It can be
// moved (into a container, out of a function); a statement moved from raises DbError when used.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() = default;

    bool isValid() const { return stmt_ != nullptr; }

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
    struct Finalize {
        void operator()(sqlite3_stmt* s) const;
    };
    sqlite3_stmt* live() const;  // the handle, or DbError for a statement moved from
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
    QString sql_;
};

class Connection {
public:
    Connection() = default;
    ~Connection() = default;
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

    // A consistent copy of the open file, made while it stays open (backup, compaction), into
    // targetPath, which is never reached through a link.
    void backupTo(const QString& targetPath);

    sqlite3* handle() const { return db_.get(); }

private:
    // Closes the handle; statements still alive keep it until they are finalised.
    struct Close {
        void operator()(sqlite3* h) const;
    };
    using Handle = std::unique_ptr<sqlite3, Close>;
    static Handle openHandle(const QString& path, int flags);
    void configure();
    Handle db_;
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
