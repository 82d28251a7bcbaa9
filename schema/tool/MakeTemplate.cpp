// Build tool: writes the empty database template of the current generation, an SQLite file made
// from the schema description.
//
//   tes_maketemplate <output file>

#include "CreateSchema.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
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
