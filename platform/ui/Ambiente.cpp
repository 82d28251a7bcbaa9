#include "Ambiente.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

int g_current = -1;
// The style the last look set; the application owns it.
const QStyle* g_style = nullptr;

QPalette Shades(const QColor& window, const QColor& button, const QColor& highlight) {
    QPalette palette(button, window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, window.lighter(105));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    // setColor without a group sets the disabled texts black as well: a locked command would
    // look callable.
    const QColor grey(128, 128, 128);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, grey);
    // A field that cannot be typed into shows the window's colour, not the white of an input.
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    return palette;
}

} // namespace

bool Ambiente::IsLook(int value) {
    return value == XpKlassisch || value == Xp || value == Eis || value == Xp2003 || value == Bunt;
}

void Ambiente::Apply(int value) {
    if (!IsLook(value))
        value = kDefault;
    // The classic look is the plain grey one; the others share one style and differ in colour.
    const QString styleName =
        value == XpKlassisch ? QStringLiteral("Windows") : QStringLiteral("Fusion");
    // A style set anew polishes every widget of the program again, and the programs apply the
    // look in force again after each relabelling: a style that is still the one set here
    // stays.
    const bool styleInForce = g_style && QApplication::style() == g_style &&
                              g_style->name().compare(styleName, Qt::CaseInsensitive) == 0;
    if (!styleInForce) {
        if (QStyle* style = QStyleFactory::create(styleName)) {
            QApplication::setStyle(style);
            g_style = style;
        }
    }
    QPalette palette;
    switch (value) {
    case XpKlassisch:
        palette = Shades(QColor(212, 208, 200), QColor(212, 208, 200), QColor(10, 36, 106));
        break;
    case Xp:
        palette = Shades(QColor(236, 233, 216), QColor(244, 243, 238), QColor(49, 106, 197));
        break;
    case Eis:
        palette = Shades(QColor(226, 236, 246), QColor(238, 244, 251), QColor(90, 140, 190));
        break;
    case Xp2003:
        palette = Shades(QColor(216, 228, 248), QColor(238, 243, 250), QColor(255, 200, 120));
        palette.setColor(QPalette::HighlightedText, Qt::black);
        break;
    default:
        palette = Shades(QColor(250, 240, 220), QColor(255, 250, 235), QColor(220, 90, 40));
        break;
    }
    // The same again would still reach every widget.
    if (!styleInForce || QApplication::palette() != palette)
        QApplication::setPalette(palette);
    g_current = value;
    // Every window of the program repaints in the new look.
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->update();
}

int Ambiente::Current() {
    return g_current;
}
