#include "ProgramSetup.h"

#include "Ambiente.h"
#include "Profile.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace ProgramSetup {

void UseInstalledIconTheme() {
    QStringList themePaths = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory)) {
        if (!themePaths.contains(folder))
            themePaths << folder;
    }
    QIcon::setThemeSearchPaths(themePaths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

int ReadLook(CProfile& profile) {
    int look = profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("ambience"), -1);
    if (look == -1) {
        look = Ambiente::kDefault;
        profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ambience"), look);
    }
    return look;
}

WindowPlacement StoredPlacement(const CProfile& profile, const QWidget* window) {
    const WindowPlacement current = WindowPlacement::Of(window);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : current.normal;
    return WindowPlacement::Load(profile, current).FittedTo(workArea, current);
}

} // namespace ProgramSetup
