#pragma once
// The layout in force of a logon: the fonts and colours of the list and the report, the list's
// column slots (field code and sub-number, six digits each) and widths, and the report's two
// halves with the width of its left column. A stored layout (a row of the layout table) is
// taken into it, and it is collected into one to be stored.

#include "output/LogFont.h"

#include <QColor>
#include <QString>

#include <array>

class CDarstellung;

struct CListLayout {
    static constexpr int kSlots = 25;

    LogFont listFont;
    LogFont reportFont;
    QColor listColor = Qt::black;
    QColor reportColor = Qt::black;
    std::array<QString, kSlots> columnSlots;
    std::array<int, kSlots> columnWidths{};
    QString reportLeft = QStringLiteral("00000000");
    QString reportRight = QStringLiteral("00000000");
    int reportLeftWidth = 120;

    // The stored layout's fonts, colours, slots, widths and report halves.
    void Take(const CDarstellung& layout);
    // This layout into the stored one, with the split of list and report in percent.
    void CollectInto(CDarstellung& layout, int splitPercent) const;
};
