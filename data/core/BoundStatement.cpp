#include "core/BoundStatement.h"

#include "ExDatabase.h"

CBoundStatement::CBoundStatement(CExDatabase* pDB) : m_pDB(pDB), m_statement(pDB) {}

SQLRETURN CBoundStatement::Execute(const QString& sql, const QString& context) {
    return Run(sql, &context);
}

SQLRETURN CBoundStatement::ExecuteQuiet(const QString& sql) {
    return Run(sql, nullptr);
}

SQLRETURN CBoundStatement::Run(const QString& sql, const QString* context) {
    m_statement.Close();
    const bool allocated = SQL_SUCCEEDED(m_statement.Allocate());
    const SQLRETURN rc = m_statement.Execute(sql);
    if (!SQL_SUCCEEDED(rc) && allocated) {
        if (context)
            m_pDB->ReportOdbcError(sql, m_statement.Handle(), *context);
        m_statement.Close();
    }
    return rc;
}
