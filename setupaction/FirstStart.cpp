#include "FirstStart.h"

#include "OdbcInstaller.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace FirstStart {

bool DefaultStockHasUsers() {
    const QString source = DefaultDataSource();
    if (!COdbcInstaller::DataSourceExists(source))
        return false;
    if (COdbcInstaller::DataSourceDriver(source).compare(COdbcInstaller::SqliteDriverName(),
                                                         Qt::CaseInsensitive) != 0)
        return true;
    const QString file = COdbcInstaller::DataSourceAttribute(source, QStringLiteral("Database"));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    // Read only: a look must neither make the file nor wait for a writer's lock for long. A
    // file that cannot be read is the main program's to report: only a count of none counts.
    sqlite3* db = nullptr;
    bool users = true;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ADMINUSER", -1, &count, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            users = sqlite3_column_int64(count, 0) > 0;
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return users;
}

} // namespace FirstStart
