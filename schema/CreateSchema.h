#pragma once
// Creates the schema of the current generation on an empty database: every table with its keys
// and indexes, the table-lock rows and the administration row. The caller runs each statement
// (exec returns false on failure), so that this library needs no database object.

#include "SqlDialect.h"

#include <QString>
#include <QStringList>
#include <functional>

// The statements, in the order they must run.
QStringList SchemaStatements(SqlDialect dialect);
// Runs them one by one; stops at and reports the first one that fails.
bool CreateSchema(SqlDialect dialect, const std::function<bool(const QString&)>& exec,
                  QString* failedStatement = nullptr);
