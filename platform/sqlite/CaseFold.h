#pragma once
// Client side of the case mapping that the databases apply in UPPER and LOWER: the system
// folds search criteria with these before they go into SQL, so that they compare alike with
// columns folded by SQLite (our extension), PostgreSQL and MariaDB.

#include <QString>

QString FoldUpper(const QString& text);
QString FoldLower(const QString& text);
