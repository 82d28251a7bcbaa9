/*
 * Supplies the combo font and sizes a box from the font it already has, so that font must be set
 * before SetUp.
 */
#include "ToolBarCombo.h"

#include "DialogUnits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

namespace ToolBarCombo {

QFont Font() {
    QFont font = CDialogUnits::TemplateFont("Tahoma", 8);
    font.setPointSizeF(8.5);
    return font;
}

void SetUp(QComboBox* combo, int widthInChars, double dropDownFactor) {
    const QFontMetrics metrics(combo->font());
    const int width = widthInChars * metrics.averageCharWidth();
    combo->setFixedWidth(width);
    // With 20 characters of 6 pixels and a factor of 1.5, the box is 120 wide and the list at
    // least 180.
    combo->view()->setMinimumWidth(static_cast<int>(width * dropDownFactor));
    // Sixteen lines for the box and its list together.
    combo->setMaxVisibleItems(15);
    // Tab and click give focus, the mouse wheel does not.
    combo->setFocusPolicy(Qt::StrongFocus);
}

} // namespace ToolBarCombo
