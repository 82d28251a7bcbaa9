// Build tool: writes the empty database template of the current generation, an SQLite file made
// from the schema description, or the same schema as an SQL script for a database server, which
// an administrator runs with the server's own client to make the first stock of a server.
//
//   tes_maketemplate <output file>
//   tes_maketemplate --sql postgresql|mariadb <output file>

#include "CreateSchema.h"
#include "HelpOption.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

// One statement a line, each ended by ";": the clients of both servers read it as it stands.
int WriteScript(const char* dialectName, const QString& target) {
    SqlDialect dialect;
    if (std::strcmp(dialectName, "postgresql") == 0)
        dialect = SqlDialect::PostgreSQL;
    else if (std::strcmp(dialectName, "mariadb") == 0)
        dialect = SqlDialect::MariaDB;
    else {
        std::fprintf(stderr, "unknown database system %s\n", dialectName);
        return 2;
    }
    QByteArray script;
    for (const QString& statement : SchemaStatements(dialect)) {
        // A ";" or a line break inside a statement would split it for the client.
        if (statement.contains(QLatin1Char(';')) || statement.contains(QLatin1Char('\n'))) {
            std::fprintf(stderr, "statement does not fit one line: %s\n", qPrintable(statement));
            return 1;
        }
        script += statement.toUtf8() + ";\n";
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (HelpOption::Answered(argc, argv, "tes_maketemplate",
                             "usage: tes_maketemplate <output file>\n"
                             "       tes_maketemplate --sql postgresql|mariadb <output file>\n"
                             "Writes the empty database template, or the schema as a script for a\n"
                             "database server.\n"))
        return 0;
    if (argc == 4 && std::strcmp(argv[1], "--sql") == 0)
        return WriteScript(argv[2], QString::fromLocal8Bit(argv[3]));
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: %s <output file>\n       %s --sql postgresql|mariadb <output file>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    // Build into a temporary file first, so that a failed run leaves no half template behind.
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);

    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(temp).constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(temp), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    auto exec = [db](const QString& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        std::fprintf(stderr, "%s\n  in: %s\n", message ? message : "?", qPrintable(sql));
        sqlite3_free(message);
        return false;
    };
    bool ok = exec(QStringLiteral("BEGIN")) && CreateSchema(SqlDialect::SQLite, exec) &&
              exec(QStringLiteral("COMMIT"));
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
