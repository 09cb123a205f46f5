#include "platform/db/Collation.h"

#include "platform/db/Db.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

namespace db {

namespace {

// Sorting compares the same few texts over and over (a department, a grade, a class per
// row): their ICU sort keys are kept, so that each comparison is a comparison of keys.
class ChineseOrder {
public:
    ChineseOrder() : collator_(QLocale(QLocale::Chinese, QLocale::Taiwan)) {}

    int compare(const QString& a, const QString& b) {
        if (a == b)
            return 0;
        const int c = key(a).compare(key(b));
        if (c != 0)
            return c;
        return a < b ? -1 : 1;
    }

private:
    const QCollatorSortKey& key(const QString& s) {
        auto it = keys_.constFind(s);
        if (it != keys_.constEnd())
            return *it;
        if (keys_.size() >= kMaxKeys)
            keys_.clear();
        return *keys_.insert(s, collator_.sortKey(s));
    }

    static constexpr qsizetype kMaxKeys = 8192;
    QCollator collator_;
    QHash<QString, QCollatorSortKey> keys_;
};

ChineseOrder& order() {
    static ChineseOrder o;
    return o;
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QString sa = QString::fromUtf16(static_cast<const char16_t*>(a), lengthA / 2);
    const QString sb = QString::fromUtf16(static_cast<const char16_t*>(b), lengthB / 2);
    return compareChinese(sa, sb);
}

}  // namespace

int compareChinese(const QString& a, const QString& b) { return order().compare(a, b); }

void registerCollations(sqlite3* db) {
    if (sqlite3_create_collation_v2(db, kChineseCollation, SQLITE_UTF16_ALIGNED, nullptr, &collate, nullptr) !=
        SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

QString chineseOrderBy(const QString& orderBy) {
    static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hasCollation(QStringLiteral("\\bCOLLATE\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // A list of plain columns; an expression (which may hold commas of its own) stays as written.
    if (orderBy.contains(QLatin1Char('(')))
        return orderBy;
    QStringList terms;
    for (const QString& raw : orderBy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString term = raw.trimmed();
        if (term.isEmpty())
            continue;
        if (!hasCollation.match(term).hasMatch()) {
            const QRegularExpressionMatch m = direction.match(term);
            const QString column = m.hasMatch() ? term.left(m.capturedStart()) : term;
            term = column + QStringLiteral(" COLLATE ") + QLatin1String(kChineseCollation) +
                   (m.hasMatch() ? m.captured(0) : QString());
        }
        terms << term;
    }
    return terms.join(QStringLiteral(", "));
}

}  // namespace db
