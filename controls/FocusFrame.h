#pragma once
// The focus frame the focus edit and the focus combo box draw over their own border.

class QColor;
class QWidget;

namespace FocusFrame {
// Two border widths wide, along the inside of the widget's rectangle: a widget cannot paint
// beyond itself, so the frame covers the control's own border instead of surrounding it.
void Draw(QWidget* widget, const QColor& color);
int Width(const QWidget* widget);
} // namespace FocusFrame
