#pragma once
// Upper case character by character, as the recognition's word lists expect it: a text keeps
// its length, and "ß" stays "ß" (QString::toUpper makes it "SS", and the lists' "ß" would then
// match any "SS").

#include <QString>

inline QString UpperEachCharacter(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}
