/*
 * Generates the complete statement list first and then hands it to the caller's exec in order;
 * after a failure the earlier statements stay applied, since nothing here undoes them.
 */
#include "CreateSchema.h"

#include "DdlGenerator.h"
#include "Schema.h"

QStringList SchemaStatements(SqlDialect dialect, SchemaGeneration generation) {
    return DdlGenerator(dialect).CreateAll(Schema::Builtin(generation));
}

bool CreateSchema(SqlDialect dialect, const std::function<bool(const QString&)>& exec,
                  QString* failedStatement, SchemaGeneration generation) {
    for (const QString& statement : SchemaStatements(dialect, generation)) {
        if (!exec(statement)) {
            if (failedStatement)
                *failedStatement = statement;
            return false;
        }
    }
    return true;
}
