/*
 * Shows either the arrow or a picture, and switches the arrow type along with the icon because Qt
 * draws an arrow in place of any icon.
 */
#include "DateTimeButton.h"

#include <QPixmap>

CDateTimeButton::CDateTimeButton(QWidget* parent) : QToolButton(parent) {
    setArrowType(Qt::DownArrow);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The edit keeps the focus; the calendar's choice goes back there.
    setFocusPolicy(Qt::NoFocus);
}

bool CDateTimeButton::SetBitmap(const QString& path) {
    if (path.isEmpty()) {
        setIcon(QIcon());
        setArrowType(Qt::DownArrow);
        return true;
    }
    // Loaded before anything is changed.
    const QPixmap picture(path);
    if (picture.isNull())
        return false;
    setArrowType(Qt::NoArrow);
    setIcon(QIcon(picture));
    setIconSize(picture.size());
    return true;
}
