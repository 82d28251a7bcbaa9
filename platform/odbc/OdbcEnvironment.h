#pragma once
// The one ODBC 3 environment of the process, allocated on first use and kept to the end.
// Connections, data-source listings and the table classes all hang below it.

#include <sql.h>

SQLHENV OdbcEnvironment();
