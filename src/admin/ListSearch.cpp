/*
 * Finds the first text that starts with a word and does not merely continue it: "科" matches "科
 * (1)" but not "科別", since 別 is a letter too.
 */
#include "admin/ListSearch.h"

namespace admin {

bool matchesWholeWord(const QString& text, const QString& word) {
    if (word.isEmpty() || !text.startsWith(word, Qt::CaseInsensitive))
        return false;
    if (text.size() == word.size())
        return true;
    const QChar next = text.at(word.size());
    return !next.isLetterOrNumber() && next != QLatin1Char('_');
}

int findWholeWord(const QStringList& texts, const QString& word) {
    for (int i = 0; i < texts.size(); ++i)
        if (matchesWholeWord(texts.at(i), word))
            return i;
    return -1;
}

}  // namespace admin
