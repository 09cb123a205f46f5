/*
 * Walks through SQL text character by character, without parsing it, and splits each parenthesis
 * level at its OR words. Quoted runs are copied whole, and the inside of each parenthesis pair is
 * handled by the same function in turn. A level with too many terms is rebuilt as nested groups;
 * other levels are joined again exactly as they were written. For a complete statement the
 * condition is first located and then treated the same way.
 */
#include "platform/report/SqlText.h"

#include <QStringList>

namespace report {

namespace {

// The ends of the text count as boundaries, so a word may open or close a level.
bool isBoundary(const QString& s, qsizetype i) {
    if (i < 0 || i >= s.size())
        return true;
    const QChar c = s.at(i);
    return c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char(')');
}

// Asks for a boundary on both sides, so the letters "or" in "order" or "floor" do not split a
// term.
bool wordAt(const QString& s, qsizetype i, QLatin1String word) {
    return s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 && isBoundary(s, i - 1) &&
           isBoundary(s, i + word.size());
}

// Skips a quoted run starting at i (the opening quote); returns the index after it.
qsizetype skipQuoted(const QString& s, qsizetype i) {
    const QChar q = s.at(i);
    const QChar close = q == QLatin1Char('[') ? QLatin1Char(']') : q;
    ++i;
    while (i < s.size()) {
        if (s.at(i) == close) {
            // A doubled quote stands for one quote and does not end the run: for 'O''Neil'
            // starting at 0 the result is 9. A closing bracket has no such doubling and ends the
            // run at once.
            if (close != QLatin1Char(']') && i + 1 < s.size() && s.at(i + 1) == close) {
                i += 2;  // a doubled quote inside the text
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // A quote that is not closed runs to the end of the text, which also ends the caller's loop.
    return i;
}

bool isQuote(QChar c) {
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`');
}

// Splits the terms into at most maxTerms chunks, rounding the chunk size up, and groups each chunk
// again if it is still too long. 200 terms with a limit of 64 give chunks of 4 and so 50 groups.
// The limit must be at least 2: with 1 the chunk would be the whole list and the recursion would
// not end.
QString group(const QStringList& terms, int maxTerms) {
    if (terms.size() <= maxTerms)
        return terms.join(QStringLiteral(" or "));
    const qsizetype chunk = (terms.size() + maxTerms - 1) / maxTerms;
    QStringList parts;
    for (qsizetype i = 0; i < terms.size(); i += chunk)
        parts << QStringLiteral("(") + group(terms.mid(i, chunk), maxTerms) + QStringLiteral(")");
    return group(parts, maxTerms);
}

// Rewrites one parenthesis level (the text between a pair of parentheses, or the whole text).
// Terms keep their own spacing, so that a level left as it is comes back unchanged.
QString balanceLevel(const QString& s, int maxTerms) {
    // Terms stand at even indexes and the separators between them at odd ones: "a or b" becomes "a
    // ", "or", " b", and 3 entries make 2 terms.
    QStringList terms;
    QString current;
    bool plain = true;  // no comma or CASE/SELECT/BETWEEN at this level
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (isQuote(c)) {
            const qsizetype end = skipQuoted(s, i);
            current += s.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('(')) {
            int depth = 1;
            qsizetype j = i + 1;
            while (j < s.size() && depth > 0) {
                const QChar d = s.at(j);
                if (isQuote(d)) {
                    j = skipQuoted(s, j);
                    continue;
                }
                if (d == QLatin1Char('('))
                    ++depth;
                else if (d == QLatin1Char(')'))
                    --depth;
                ++j;
            }
            if (depth > 0) {  // unbalanced: the rest as it stands
                current += s.mid(i);
                break;
            }
            // Inner levels are regrouped even when this one must stay as it is. At this point j is
            // one past the closing parenthesis.
            current += QLatin1Char('(') + balanceLevel(s.mid(i + 1, j - i - 2), maxTerms) + QLatin1Char(')');
            i = j;
            continue;
        }
        if (c == QLatin1Char(','))
            plain = false;
        // At such a level an OR does not simply join whole conditions: grouping a subquery's text
        // would put "select" and its first condition together inside one pair of parentheses.
        if (wordAt(s, i, QLatin1String("case")) || wordAt(s, i, QLatin1String("select")) ||
            wordAt(s, i, QLatin1String("between")))
            plain = false;
        if (wordAt(s, i, QLatin1String("or"))) {
            terms << current;
            current.clear();
            terms << s.mid(i, 2);  // the separator, as written
            i += 2;
            continue;
        }
        current += c;
        ++i;
    }
    terms << current;
    const qsizetype count = (terms.size() + 1) / 2;
    if (!plain || count <= maxTerms)
        return terms.join(QString());
    // AND binds tighter than OR, so a term such as "a and b" keeps its meaning inside a group.
    // Only regrouped levels lose their own spacing.
    QStringList trimmed;
    for (qsizetype t = 0; t < terms.size(); t += 2)
        trimmed << terms.at(t).trimmed();
    // Keep the level's outer spacing (" where " must stay apart from the condition).
    qsizetype lead = 0, trail = 0;
    while (lead < s.size() && s.at(lead).isSpace())
        ++lead;
    while (trail < s.size() - lead && s.at(s.size() - 1 - trail).isSpace())
        ++trail;
    return s.left(lead) + group(trimmed, maxTerms) + s.right(trail);
}

}  // namespace

QString balanceOrChains(const QString& expression, int maxTerms) {
    // Raises the limit to the smallest value with which group comes to an end.
    return balanceLevel(expression, std::max(2, maxTerms));
}

// Counting parentheses passes over the WHERE of a subquery: in "select (select x from t where a)
// from u where b" only b is handed on. The word itself, 5 letters long, stays in the untouched
// front part.
QString balanceStatementWhere(const QString& statement, int maxTerms) {
    int depth = 0;
    qsizetype i = 0;
    while (i < statement.size()) {
        const QChar c = statement.at(i);
        if (isQuote(c)) {
            i = skipQuoted(statement, i);
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && wordAt(statement, i, QLatin1String("where")))
            return statement.left(i + 5) + balanceOrChains(statement.mid(i + 5), maxTerms);
        ++i;
    }
    return statement;
}

}  // namespace report
