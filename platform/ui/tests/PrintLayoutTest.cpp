// The page layout of a grid through the profile: standard and custom paper, orientation and
// margins come back as they were stored; a text that is no layout reads as none.

#include "PrintLayout.h"

#include "Profile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PrintLayoutTest, ALayoutComesBackFromTheProfileAsItWasStored) {
    const QPageLayout layouts[] = {
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 15, 10, 20),
                    QPageLayout::Millimeter),
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                    QMarginsF(12.5, 5, 0, 7.25), QPageLayout::Millimeter),
        QPageLayout(
            QPageSize(QSizeF(89, 36), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter),
    };
    QTemporaryDir folder;
    CProfile profile(QStringLiteral("Tessaro"), folder.path());
    for (const QPageLayout& layout : layouts) {
        SCOPED_TRACE(StoredPrintLayout::ToText(layout).toStdString());
        ASSERT_TRUE(StoredPrintLayout::Save(profile, QStringLiteral("Liste"), layout));
        const QPageLayout back = StoredPrintLayout::Load(profile, QStringLiteral("Liste"));
        ASSERT_TRUE(back.isValid());
        EXPECT_TRUE(back.pageSize().isEquivalentTo(layout.pageSize()));
        EXPECT_EQ(back.orientation(), layout.orientation());
        EXPECT_EQ(back.margins(QPageLayout::Millimeter), layout.margins(QPageLayout::Millimeter));
    }
    EXPECT_EQ(StoredPrintLayout::ToText(layouts[0]), QStringLiteral("A4;P;10,15,10,20"));
    EXPECT_FALSE(StoredPrintLayout::Load(profile, QStringLiteral("Bericht")).isValid());
}

TEST(PrintLayoutTest, ATextThatIsNoLayoutReadsAsNone) {
    for (const char* text :
         {"", "A4", "A4;P", "A4;Q;10,10,10,10", "B99;P;10,10,10,10", "A4;P;10,10,10",
          "A4;P;10,x,10,10", "A4;P;-1,10,10,10", "0x297;P;10,10,10,10", "A4;P;150,10,150,10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(StoredPrintLayout::FromText(QString::fromUtf8(text)).isValid());
    }
}
