#pragma once
// The names of the ODBC data sources of this computer, one per call. A caller asks First for
// the kind it wants and Next until the last return code is no longer 0; the last message says
// why a call gave no name.

#include <QString>
#include <sql.h>

class CDsnEnumerator {
public:
    enum Kind { System = 1, User = 2, All = 3 };

    CDsnEnumerator();
    ~CDsnEnumerator();
    CDsnEnumerator(const CDsnEnumerator&) = delete;
    CDsnEnumerator& operator=(const CDsnEnumerator&) = delete;

    // The first data source of the kind (1 system, 2 user, 3 all); empty when there is none or
    // the kind is unknown.
    QString First(int kind);
    // The next data source of the enumeration First began.
    QString Next();
    // One call of the driver manager in the direction (SQL_FETCH_FIRST_SYSTEM, ..._USER,
    // SQL_FETCH_FIRST or SQL_FETCH_NEXT); the name goes to name.
    SQLSMALLINT Fetch(SQLUSMALLINT direction, QString* name);

    const QString& LastMessage() const { return m_strLastMessage; }
    SQLSMALLINT LastReturnCode() const { return m_nLastReturnCode; }

private:
    SQLHENV m_hEnv = SQL_NULL_HENV;
    QString m_strLastMessage;
    SQLSMALLINT m_nLastReturnCode = 0;
};
