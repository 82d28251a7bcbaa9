#include "Screenshot.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

bool CScreenshot::Save(QWidget* widget, const QString& folder, const QString& name) {
    if (!widget || !QDir().mkpath(folder))
        return false;
    widget->ensurePolished();
    const QPixmap content = widget->grab();
    QImage image;
    if (widget->isWindow()) {
        QFont font = widget->font();
        font.setBold(true);
        const QFontMetrics fm(font);
        const int bar = fm.height() + 8;
        image = QImage(content.width() + 2, content.height() + bar + 1, QImage::Format_RGB32);
        image.fill(QColor(0x60, 0x60, 0x60));
        QPainter p(&image);
        p.fillRect(QRect(1, 1, content.width(), bar - 1), QColor(0x3a, 0x6e, 0xa5));
        p.setPen(Qt::white);
        p.setFont(font);
        const QRect titleRect(6, 1, content.width() - 12, bar - 1);
        p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, widget->windowTitle());
        QString buttons;
        if (widget->windowFlags() & Qt::WindowContextHelpButtonHint)
            buttons += QStringLiteral("?  ");
        if (widget->windowFlags() & Qt::WindowCloseButtonHint)
            buttons += QStringLiteral("\u00d7");
        p.drawText(titleRect, Qt::AlignRight | Qt::AlignVCenter, buttons);
        p.drawPixmap(1, bar, content);
    } else {
        image = content.toImage();
    }
    return image.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}
