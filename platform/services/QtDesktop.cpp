#include "QtDesktop.h"

#include "DesktopShortcut.h"

#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>

void QtDesktop::BeginWaitCursor() {
    if (m_waitDepth++ == 0)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtDesktop::EndWaitCursor() {
    if (m_waitDepth == 0)
        return;
    if (--m_waitDepth == 0)
        QGuiApplication::restoreOverrideCursor();
}

bool QtDesktop::CreateShortcut(const ShortcutSpec& shortcut) {
    return DesktopShortcut::Write(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                  shortcut);
}

bool QtDesktop::RemoveShortcut(const QString& name) {
    return DesktopShortcut::Remove(
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), name);
}

FontFacts QtDesktop::DefaultFont() const {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    return {font.family(), font.pointSize()};
}
