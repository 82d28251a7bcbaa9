#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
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

void CScreenshot::UseDesktopScreen(const QTemporaryDir& folder) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 900,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

void CScreenshot::Settle() {
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}
