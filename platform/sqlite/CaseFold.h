#pragma once
// Client side of the case mapping that the databases apply in UPPER and LOWER: the system
// folds search criteria with these before they go into SQL, so that they compare alike with
// columns folded by SQLite (our extension), PostgreSQL and MariaDB.

#include <QString>

QString FoldUpper(const QString& text);
QString FoldLower(const QString& text);
// German dictionary order (GermanOrder.h): negative, zero or positive as a sorts before, with or
// after b, as the databases compare texts in their German collation.
int CompareGerman(const QString& a, const QString& b);
// The text just above every text that begins with the prefix in German order, in the case of the
// prefix's last character: its base letter, one up ("MAI" -> "MAJ", "MÜ" -> "MV", "STRAß" ->
// "STRAst"). The prefix unchanged when it is empty.
QString GermanPrefixEnd(const QString& prefix);
