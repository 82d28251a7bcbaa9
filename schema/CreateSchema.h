#pragma once
// Creates the schema of a generation (the current one unless asked) on an empty database: every
// table with its keys and indexes, the table-lock rows and the administration row. The caller runs
// each statement (exec returns false on failure), so that this library needs no database object.

#include "SchemaGeneration.h"
#include "SqlDialect.h"

#include <QString>
#include <QStringList>
#include <functional>

// The statements, in the order they must run.
QStringList SchemaStatements(SqlDialect dialect,
                             SchemaGeneration generation = SchemaGeneration::Current);
// Runs them one by one; stops at and reports the first one that fails. A stock of the previous
// generation is what the upgrade at logon starts from.
bool CreateSchema(SqlDialect dialect, const std::function<bool(const QString&)>& exec,
                  QString* failedStatement = nullptr,
                  SchemaGeneration generation = SchemaGeneration::Current);
