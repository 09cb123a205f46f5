/*
 * Wraps the SQLite C API so that handles are owned and failures become DbError. SQL normally goes
 * through Statement, which prepares it, binds QVariants by position and steps it; execute, query
 * and scalar build a temporary one, and query copies the rows into a Recordset before it is
 * finalised. Scripts go straight to sqlite3_exec. The connection holds only its latest error, so a
 * failing path builds the DbError first and resets afterwards. Transactions share the connection's
 * savepoint depth, which names and nests them.
 */
#include "platform/db/Db.h"

#include "platform/db/Collation.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace db {

DbError::DbError(const QString& message, int code, int extendedCode)
    : platform::Error(message), code_(code), extendedCode_(extendedCode) {}

namespace {

QString lastError(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("database not open");
}

// The engine's last error on db, with its codes; read before anything (a reset) replaces it.
DbError engineError(sqlite3* db) {
    if (!db)
        return DbError(lastError(db));
    return DbError(lastError(db), sqlite3_errcode(db), sqlite3_extended_errcode(db));
}

// A failure reported only as a result code (no connection holds it).
DbError resultError(int rc) { return DbError(QString::fromUtf8(sqlite3_errstr(rc)), rc & 0xff, rc); }

// index counts from 1, as SQLite's parameters do. A type without a case of its own, such as a
// date, is stored as the text toString() gives. In Qt 6 a variant holding a null QString is not
// itself null, so it is bound as empty text, not NULL.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    int rc = SQLITE_OK;
    if (v.isNull() || !v.isValid()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULongLong:
        case QMetaType::ULong: rc = sqlite3_bind_int64(stmt, index, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt, index, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since b is gone before the
            // statement is stepped.
            rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    // The low byte of an extended code is its primary code: 1555 (SQLITE_CONSTRAINT_PRIMARYKEY)
    // gives 19 (SQLITE_CONSTRAINT).
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("bind %1: %2").arg(index).arg(sqlite3_errstr(rc)), rc & 0xff, rc);
}

// Follows the type of the stored value, not the column's declared type, so one column can yield
// different QVariant types from row to row. Text and blobs are copied with their byte length,
// because SQLite's buffers do not outlive the next step.
QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default: return QVariant();
    }
}

}  // namespace

// ---- Recordset ----

int Recordset::indexOf(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw DbError(QStringLiteral("找不到欄位 %1").arg(name));
    return value(i);
}

QVariant Recordset::value(int i) const {
    if (eof() || pos_ < 0)
        throw DbError(QStringLiteral("BOF 或 EOF 中有一個是 True，或者目前的記錄已被刪除。"));
    return cell(pos_, i);
}

const QVariant& Recordset::cell(qsizetype r, int i) const {
    // Only the column is checked; r must be an existing row, which Recordset::value has tested
    // before it calls.
    if (i < 0 || i >= names_.size())
        throw DbError(QStringLiteral("找不到欄位 %1").arg(i));
    return rows_[r][i];
}

// ---- Row ----

QVariant Row::value(const QString& name) const {
    const int i = rs_->indexOf(name);
    if (i < 0)
        throw DbError(QStringLiteral("找不到欄位 %1").arg(name));
    return value(i);
}

QVariant Row::value(int i) const { return rs_->cell(index_, i); }

// ---- Statement ----

void Statement::Finalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

// Compiles the first statement in sql; text after it is not run. Empty text prepares without error
// to a null statement, which live() then rejects at first use.
Statement::Statement(sqlite3* db, const QString& sql) : db_(db), sql_(sql) {
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &s, nullptr);
    stmt_.reset(s);
    if (rc != SQLITE_OK)
        throw engineError(db_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::move(other.stmt_)), sql_(std::move(other.sql_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        stmt_ = std::move(other.stmt_);
        db_ = std::exchange(other.db_, nullptr);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

sqlite3_stmt* Statement::live() const {
    if (!stmt_)
        throw DbError(QStringLiteral("statement not prepared"));
    return stmt_.get();
}

// The reset comes first because SQLite refuses to bind to a statement that is part way through its
// rows. Each call must give the full set: two marks and three values raise before anything is
// bound.
void Statement::bind(const Params& params) {
    sqlite3_stmt* s = live();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    const int expected = sqlite3_bind_parameter_count(s);
    if (params.size() != expected)
        throw DbError(
            QStringLiteral("statement expects %1 values, got %2: %3").arg(expected).arg(params.size()).arg(sql_));
    for (int i = 0; i < params.size(); ++i)
        bindValue(s, i + 1, params[i]);
}

int Statement::exec(const Params& params) {
    bind(params);
    sqlite3_stmt* s = stmt_.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const DbError e = engineError(db_);
        sqlite3_reset(s);
        throw e;
    }
    const int n = sqlite3_changes(db_);
    sqlite3_reset(s);
    return n;
}

// After false, another step would run the statement again from its start. Column values may be
// read only while the last step returned true.
bool Statement::step() {
    sqlite3_stmt* s = live();
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const DbError e = engineError(db_);
    sqlite3_reset(s);
    throw e;
}

int Statement::columnCount() const { return sqlite3_column_count(live()); }
QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(live(), i)); }
QVariant Statement::column(int i) const { return columnValue(live(), i); }
void Statement::reset() { sqlite3_reset(live()); }

// ---- Connection ----

void Connection::Close::operator()(sqlite3* h) const { sqlite3_close_v2(h); }

Connection::Handle Connection::openHandle(const QString& path, int flags) {
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    // The engine gives a handle even when the open fails; it holds the error, and is closed here.
    Handle handle(h);
    if (rc != SQLITE_OK)
        throw h ? engineError(h) : resultError(rc);
    return handle;
}

void Connection::open(const QString& path) {
    close();
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile())
        throw DbError(QStringLiteral("找不到檔案 '%1'").arg(path));
    db_ = openHandle(path, SQLITE_OPEN_READWRITE);
    path_ = path;
    try {
        // Reading the schema is what tells a data file from any other file.
        configure();
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

void Connection::create(const QString& path) {
    close();
    db_ = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    path_ = path;
    configure();
}

void Connection::configure() {
    sqlite3_busy_timeout(db_.get(), 5000);
    // SQLite keeps collations per connection, not in the file, so this is repeated at each open.
    registerCollations(db_.get());
    // A rollback journal that is deleted after each transaction keeps the file self-contained
    // at rest, so that it can be copied and compacted as one file.
    executeScript(QStringLiteral("PRAGMA journal_mode=DELETE;"));
}

void Connection::close() {
    db_.reset();
    savepointDepth_ = 0;
}

int Connection::execute(const QString& sql, const Params& params) {
    Statement st(db_.get(), sql);
    return st.exec(params);
}

// Stops at the first failing statement; those before it stay in effect unless a surrounding
// transaction undoes them.
void Connection::executeScript(const QString& sql) {
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    char* err = nullptr;
    if (sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite allocated err, so sqlite3_free must release it; the guard does so as the
        // exception leaves. A null err falls back to the connection's message.
        const std::unique_ptr<char, decltype(&sqlite3_free)> owned(err, &sqlite3_free);
        const DbError e = engineError(db_.get());
        throw err ? DbError(QString::fromUtf8(err), e.code(), e.extendedCode()) : e;
    }
}

// The rows are all copied before the return, so no open statement holds a read lock while the
// caller walks them. Column names are set even when no row comes back.
Recordset Connection::query(const QString& sql, const Params& params) {
    Statement st(db_.get(), sql);
    st.bind(params);
    Recordset rs;
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i)
        rs.names_ << st.columnName(i);
    while (st.step()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << st.column(i);
        rs.rows_.push_back(std::move(row));
    }
    rs.pos_ = 0;
    return rs;
}

// Steps at most once. A null result can mean no row or a first value of NULL.
QVariant Connection::scalar(const QString& sql, const Params& params) {
    Statement st(db_.get(), sql);
    st.bind(params);
    if (st.step() && st.columnCount() > 0)
        return st.column(0);
    return QVariant();
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql) {
    return std::make_unique<Statement>(db_.get(), sql);
}

void Connection::insertRow(const QString& table, const QStringList& columns, const Params& values) {
    if (columns.size() != values.size())
        throw DbError(
            QStringLiteral("insert into %1: %2 columns, %3 values").arg(table).arg(columns.size()).arg(values.size()));
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << quoteName(c);
        marks << QStringLiteral("?");
    }
    // Names cannot be bound, so they are quoted into the text. Columns a and b of table t give
    // INSERT INTO "t" ("a","b") VALUES (?,?). The three-argument arg() fills the places in one
    // pass, so a %2 inside a name is not replaced.
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteName(table), quoted.join(','), marks.join(',')),
            values);
}

qint64 Connection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_.get()) : 0; }
int Connection::changes() const { return db_ ? sqlite3_changes(db_.get()) : 0; }

bool Connection::tableExists(const QString& name) {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                                 "AND name = ? COLLATE NOCASE"),
                  {name})
               .toLongLong() > 0;
}

QStringList Connection::columnsOf(const QString& tableOrView) {
    // Preparing alone makes the column names known, so the statement is never stepped. An unknown
    // table raises here.
    Statement st(db_.get(), QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteName(tableOrView)));
    QStringList out;
    for (int i = 0; i < st.columnCount(); ++i)
        out << st.columnName(i);
    return out;
}

namespace {

struct FinishBackup {
    void operator()(sqlite3_backup* b) const { sqlite3_backup_finish(b); }
};

}  // namespace

void Connection::backupTo(const QString& targetPath) {
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    // Never through a link; the copy is a file of its own until it is complete, so it needs
    // no journal (which would be one more file beside it).
    const Handle dest = openHandle(targetPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
    if (sqlite3_exec(dest.get(), "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw engineError(dest.get());
    // Declared after dest so that the backup is finished before dest closes, also when an
    // exception leaves.
    std::unique_ptr<sqlite3_backup, FinishBackup> backup(sqlite3_backup_init(dest.get(), "main", db_.get(), "main"));
    if (!backup)
        throw engineError(dest.get());
    // -1 copies all pages in one call, so no other writer's change falls between two parts of the
    // copy.
    const int rc = sqlite3_backup_step(backup.get(), -1);
    // Finishing is what leaves a failed step's error on the destination.
    backup.reset();
    if (rc != SQLITE_DONE)
        throw engineError(dest.get());
}

// ---- Transaction ----

Transaction::Transaction(Connection& c) : c_(c) {
    // The first savepoint is sp1, one opened inside it sp2. Nested transactions must end in
    // reverse order, since releasing an outer savepoint also ends those inside it.
    name_ = QStringLiteral("sp%1").arg(++c_.savepointDepth_);
    c_.executeScript(QStringLiteral("SAVEPOINT %1").arg(name_));
}

// ROLLBACK TO undoes the work but leaves the savepoint in place, so RELEASE has to follow.
// Failures are swallowed because a destructor must not throw, for instance when the engine has
// already rolled back and the savepoint is gone.
Transaction::~Transaction() {
    if (!done_ && c_.isOpen()) {
        try {
            c_.executeScript(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name_));
        } catch (...) {
        }
        --c_.savepointDepth_;
    }
}

// Releasing an inner savepoint only hands its changes to the outer one, which can still undo them.
// If RELEASE fails, done_ stays false and the destructor rolls back. A second call does nothing.
void Transaction::commit() {
    if (done_)
        return;
    c_.executeScript(QStringLiteral("RELEASE %1").arg(name_));
    done_ = true;
    --c_.savepointDepth_;
}

QString quoteName(const QString& name) {
    QString n = name;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

QString quoteText(const QString& value) {
    QString v = value;
    v.replace('\'', QStringLiteral("''"));
    return '\'' + v + '\'';
}

}  // namespace db
