/*
 * Cuts a text into pieces at a separator and looks words up among candidates, clearing the word it
 * finds so that a further search of the same list moves on to the next match.
 */
#include "TextList.h"

void SplitList(const QString& text, const QString& separator, QStringList& parts) {
    parts.clear();
    if (separator.isEmpty()) {
        parts.append(text);
        return;
    }
    qsizetype start = 0;
    for (qsizetype found = text.indexOf(separator); found >= 0;
         found = text.indexOf(separator, start)) {
        parts.append(text.mid(start, found - start));
        start = found + separator.size();
    }
    // The rest is appended even when empty: "a;b;" cut at ";" gives "a", "b" and "".
    parts.append(text.mid(start));
}

void SplitList(const QString& text, QChar separator, QStringList& parts) {
    SplitList(text, QString(separator), parts);
}

QString FindTextInList(const QStringList& candidates, QStringList& words, int& position) {
    position = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const qsizetype match = candidates.indexOf(words.at(i));
        if (match >= 0) {
            const QString found = candidates.at(match);
            words[i].clear();
            position = int(i);
            return found;
        }
    }
    return QString();
}
