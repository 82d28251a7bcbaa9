#pragma once
// Texts cut into lists of words and words looked up in lists, as the readers of addresses
// (the clipboard's recognizer, the contacts import) take a text apart.

#include <QString>
#include <QStringList>

// Empties `parts`, then appends the pieces between the separators (a separator of several
// characters counts as a whole), the last being the rest after the last one; adjacent
// separators give empty pieces, so there is always at least one.
void SplitList(const QString& text, const QString& separator, QStringList& parts);
void SplitList(const QString& text, QChar separator, QStringList& parts);

// The first word (in the words' order) that equals a candidate exactly; that word is emptied
// in `words` and its index goes to `position` (-1 and an empty text when none).
QString FindTextInList(const QStringList& candidates, QStringList& words, int& position);
