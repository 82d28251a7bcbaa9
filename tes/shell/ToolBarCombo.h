#pragma once
// The combo boxes that sit in the toolbars of the main window share their font and measure:
// a width of so many average characters of that font, a drop-down list of a multiple of it and
// about sixteen lines high.

#include <QFont>

class QComboBox;

namespace ToolBarCombo {

// "Tahoma" at 8.5 points, or the desktop's font where there is no Tahoma.
QFont Font();
// Sizes the box by the average character width of its font.
void SetUp(QComboBox* combo, int widthInChars, double dropDownFactor);

} // namespace ToolBarCombo
