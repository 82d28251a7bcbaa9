#pragma once
// The house number of a street line, one rule for every place that splits a street into the
// street with its number and the street's supplement: the recognizer of pasted addresses and the
// contacts import. A number with a range or a second number ("14-16", "60 - 62", "88/3",
// "12a-c", "7/1") is one house number and stays whole with its street.

#include <QString>
#include <QStringList>

namespace HouseNumber {

// A word is a house number when its leading integer (as atoi reads it), written in decimal, is
// the word itself or, when positive, begins it: 12, 12a, 12-14, 88/3 and "5," are, 007 and
// Nr.12 are not. Compared as text, so that long digit runs cannot overflow.
bool IsHouseNumber(const QString& word);

// The words of a street line with a house number whose range or second number is written apart
// ("60 - 62", "14- 16", "7 /1") joined into one word, as the line writes it.
void JoinRanges(QStringList& words);

// Where the house number that ends the line begins, its range or second number included
// ("Hauptstr.12" 9, "Lindenallee 14-16" 12, "Seestrasse 60 - 62" 11); -1 when the line does not
// end in a digit.
qsizetype TrailingNumberStart(const QString& line);

// Whether a word of the line is a house number of a street ("Rheinufer 12", "Am Hang 3/1",
// "Lindenallee 14-16"), as a line above a town line holds it.
bool HoldsHouseNumber(const QString& line);

} // namespace HouseNumber
