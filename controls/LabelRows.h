#pragma once
// How a label definition shows in the lists of both programs that choose one: its picture by
// kind (sheet or continuous) and owner (shared or the user's own), its size in millimetres
// and its layout in columns and rows ("2/-" for a continuous label of two columns).

#include <QIcon>
#include <QList>
#include <QString>

namespace LabelRows {

// The picture numbers: 1 added for a continuous label, 2 for the user's own.
enum { SharedSheet = 0, Continuous = 1, Own = 2 };

// The four pictures in the order of their numbers, 16 x 16.
QList<QIcon> KindIcons();
int ImageOf(bool continuous, bool own);
// Width and height in hundredths of a millimetre as "70.50 x 37.00".
QString SizeText(int width, int height);
// "3x8" columns by rows, or "2/-" for a continuous label.
QString LayoutText(bool continuous, int columns, int rows);

} // namespace LabelRows
