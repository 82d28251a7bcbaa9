// The records of this folder have the columns of their tables as the schema description gives
// them: every column, each of its width.

#include "history/TesLink.h"
#include "testing/RecordSchemaCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(TesLinkRecord, FieldsHaveTheWidthsOfTheTable) {
    EXPECT_TRUE(RecordWidthsMatchSchema<CTesLink>("TESLINKS", SchemaColumns::AllInRecord));
}

// The lock marks are the ones that were swapped: SEMAPHORE is the wide one, as in DBINFO.
TEST(TesLinkRecord, LockMarksTakeTheirColumnWidths) {
    const SchemaTable* table = Schema::Builtin().Table("TESLINKS");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CTesLink::SEMAPHOREWidth, table->Column("SEMAPHORE")->width);
    EXPECT_EQ(CTesLink::INUSEWidth, table->Column("INUSE")->width);
    CTesLink link;
    EXPECT_TRUE(link.SetSemaphore(QString(table->Column("SEMAPHORE")->width, 'S')));
    EXPECT_FALSE(link.SetInUse(QString(table->Column("INUSE")->width + 1, 'I')));
}

} // namespace
