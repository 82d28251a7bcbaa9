#include "SchemaTable.h"

const SchemaColumn* SchemaTable::Column(const QString& columnName) const {
    for (const SchemaColumn& column : columns) {
        if (column.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

QStringList SchemaTable::ColumnNames() const {
    QStringList names;
    for (const SchemaColumn& column : columns)
        names << column.name;
    return names;
}
