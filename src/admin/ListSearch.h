#pragma once
// The whole-word text search of the list views: an item matches when its text is the word,
// or begins with it followed by a character that ends a word (a blank, a bracket, ...).
// Letter case is ignored. An empty word matches nothing.

#include <QString>
#include <QStringList>

namespace admin {

// The first matching text's position (from 0), or -1.
int findWholeWord(const QStringList& texts, const QString& word);
bool matchesWholeWord(const QString& text, const QString& word);

}  // namespace admin
