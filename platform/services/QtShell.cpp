#include "QtShell.h"

#include <QDesktopServices>

bool QtShell::Launch(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
