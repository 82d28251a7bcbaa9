// The empty template beside the programs opens through the SQLite driver and holds the whole
// schema with its start rows.

#include "SchemaDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>

TEST(TemplateTest, OpensThroughTheDriverWithEveryTableAndRow) {
    const QString path = QCoreApplication::applicationDirPath() + "/tes6leer.db";
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    RawOdbc db;
    ASSERT_TRUE(db.Connect(QStringLiteral("DRIVER={SQLite3};Database=%1").arg(path)))
        << db.LastError().toStdString();
    ExpectCatalogueMatches(db, Schema::Builtin());
    ExpectStartRows(db, Schema::Builtin());
}
