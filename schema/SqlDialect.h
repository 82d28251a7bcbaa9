#pragma once
// The database systems a schema is generated for.

enum class SqlDialect { SQLite, PostgreSQL, MariaDB };
