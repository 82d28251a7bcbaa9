// The looks: each gives the application its style and palette; the look in force applied
// again keeps the style it set, and puts back what another hand changed.

#include "Ambiente.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

TEST(AmbienteTest, TheLookInForceAppliedAgainKeepsItsStyleAndRestoresWhatChanged) {
    Ambiente::Apply(Ambiente::Eis);
    const QStyle* fusion = QApplication::style();
    const QPalette eis = QApplication::palette();
    EXPECT_EQ(fusion->name().toLower(), QStringLiteral("fusion"));

    // Again: the same style object, nothing polished anew.
    Ambiente::Apply(Ambiente::Eis);
    EXPECT_EQ(QApplication::style(), fusion);
    EXPECT_EQ(QApplication::palette(), eis);

    // Another look of the same style changes the colours only.
    Ambiente::Apply(Ambiente::Bunt);
    EXPECT_EQ(QApplication::style(), fusion);
    EXPECT_NE(QApplication::palette(), eis);
    EXPECT_EQ(Ambiente::Current(), Ambiente::Bunt);

    // A palette or a style set elsewhere is replaced by the look's own.
    const QPalette bunt = QApplication::palette();
    QApplication::setPalette(eis);
    Ambiente::Apply(Ambiente::Bunt);
    EXPECT_EQ(QApplication::palette(), bunt);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    Ambiente::Apply(Ambiente::Bunt);
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette(), bunt);

    // The classic look has a style of its own.
    Ambiente::Apply(Ambiente::XpKlassisch);
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));
    Ambiente::Apply(Ambiente::kDefault);
}
