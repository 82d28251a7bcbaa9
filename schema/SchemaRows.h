#pragma once
// Rows a new database starts with, as the schema description lists them.

#include <QList>
#include <QString>
#include <QStringList>

struct SchemaValue {
    QString value;
    bool isText = false; // otherwise a whole number
};

struct SchemaRows {
    QString table;
    QStringList columns;
    QList<QList<SchemaValue>> rows;
};
