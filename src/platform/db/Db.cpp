#include "platform/db/Db.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace db {

DbError::DbError(const QString& message) : platform::Error(message) {}

namespace {

QString lastError(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("database not open");
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    int rc = SQLITE_OK;
    if (v.isNull() || !v.isValid()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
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
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("bind %1: %2").arg(index).arg(sqlite3_errstr(rc)));
}

QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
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
    if (i < 0 || i >= names_.size())
        throw DbError(QStringLiteral("找不到欄位 %1").arg(i));
    return rows_[pos_][i];
}

// ---- Statement ----

Statement::Statement(sqlite3* db, const QString& sql) : db_(db), sql_(sql) {
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &stmt_, nullptr) != SQLITE_OK) {
        const QString msg = lastError(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw DbError(msg);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(const Params& params) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (params.size() != expected)
        throw DbError(QStringLiteral("statement expects %1 values, got %2: %3")
                          .arg(expected).arg(params.size()).arg(sql_));
    for (int i = 0; i < params.size(); ++i)
        bindValue(stmt_, i + 1, params[i]);
}

int Statement::exec(const Params& params) {
    bind(params);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const QString msg = lastError(db_);
        sqlite3_reset(stmt_);
        throw DbError(msg);
    }
    const int n = sqlite3_changes(db_);
    sqlite3_reset(stmt_);
    return n;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString msg = lastError(db_);
    sqlite3_reset(stmt_);
    throw DbError(msg);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
QVariant Statement::column(int i) const { return columnValue(stmt_, i); }
void Statement::reset() { sqlite3_reset(stmt_); }

// ---- Connection ----

Connection::~Connection() { close(); }

void Connection::open(const QString& path) {
    close();
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile())
        throw DbError(QStringLiteral("找不到檔案 '%1'").arg(path));
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = lastError(h);
        sqlite3_close(h);
        throw DbError(msg);
    }
    db_ = h;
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
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = lastError(h);
        sqlite3_close(h);
        throw DbError(msg);
    }
    db_ = h;
    path_ = path;
    configure();
}

void Connection::configure() {
    sqlite3_busy_timeout(db_, 5000);
    // A rollback journal that is deleted after each transaction keeps the file self-contained
    // at rest, so that it can be copied and compacted as one file.
    executeScript(QStringLiteral("PRAGMA journal_mode=DELETE;"));
}

void Connection::close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    savepointDepth_ = 0;
}

int Connection::execute(const QString& sql, const Params& params) {
    Statement st(db_, sql);
    return st.exec(params);
}

void Connection::executeScript(const QString& sql) {
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : lastError(db_);
        sqlite3_free(err);
        throw DbError(msg);
    }
}

Recordset Connection::query(const QString& sql, const Params& params) {
    Statement st(db_, sql);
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

QVariant Connection::scalar(const QString& sql, const Params& params) {
    Statement st(db_, sql);
    st.bind(params);
    if (st.step() && st.columnCount() > 0)
        return st.column(0);
    return QVariant();
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql) {
    return std::make_unique<Statement>(db_, sql);
}

void Connection::insertRow(const QString& table, const QStringList& columns, const Params& values) {
    if (columns.size() != values.size())
        throw DbError(QStringLiteral("insert into %1: %2 columns, %3 values")
                          .arg(table).arg(columns.size()).arg(values.size()));
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << quoteName(c);
        marks << QStringLiteral("?");
    }
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteName(table), quoted.join(','), marks.join(',')),
            values);
}

qint64 Connection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Connection::tableExists(const QString& name) {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                                 "AND name = ? COLLATE NOCASE"),
                  {name})
               .toLongLong() > 0;
}

QStringList Connection::columnsOf(const QString& tableOrView) {
    Statement st(db_, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteName(tableOrView)));
    QStringList out;
    for (int i = 0; i < st.columnCount(); ++i)
        out << st.columnName(i);
    return out;
}

void Connection::backupTo(const QString& targetPath) {
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(targetPath.toUtf8().constData(), &dest,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString msg = lastError(dest);
        sqlite3_close(dest);
        throw DbError(msg);
    }
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", db_, "main");
    if (!b) {
        const QString msg = lastError(dest);
        sqlite3_close(dest);
        throw DbError(msg);
    }
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    const QString msg = lastError(dest);
    sqlite3_close(dest);
    if (rc != SQLITE_DONE)
        throw DbError(msg);
}

// ---- Transaction ----

Transaction::Transaction(Connection& c) : c_(c) {
    name_ = QStringLiteral("sp%1").arg(++c_.savepointDepth_);
    c_.executeScript(QStringLiteral("SAVEPOINT %1").arg(name_));
}

Transaction::~Transaction() {
    if (!done_ && c_.isOpen()) {
        try {
            c_.executeScript(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name_));
        } catch (...) {
        }
        --c_.savepointDepth_;
    }
}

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
