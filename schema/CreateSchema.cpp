#include "CreateSchema.h"

#include "DdlGenerator.h"
#include "Schema.h"

QStringList SchemaStatements(SqlDialect dialect) {
    return DdlGenerator(dialect).CreateAll(Schema::Builtin());
}

bool CreateSchema(SqlDialect dialect, const std::function<bool(const QString&)>& exec,
                  QString* failedStatement) {
    for (const QString& statement : SchemaStatements(dialect)) {
        if (!exec(statement)) {
            if (failedStatement)
                *failedStatement = statement;
            return false;
        }
    }
    return true;
}
