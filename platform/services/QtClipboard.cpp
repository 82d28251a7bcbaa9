#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void QtClipboard::SetText(const QString& text, bool emptyFirst) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new QMimeData;
    if (!emptyFirst) {
        // Keep the other formats; only the text is replaced.
        if (const QMimeData* current = clipboard->mimeData()) {
            for (const QString& format : current->formats()) {
                if (!format.startsWith("text/plain"))
                    data->setData(format, current->data(format));
            }
        }
    }
    data->setText(text);
    clipboard->setMimeData(data);
}

void QtClipboard::AppendText(const QString& text) {
    SetText(Text() + text, false);
}

QString QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text();
}
