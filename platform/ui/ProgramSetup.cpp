#include "ProgramSetup.h"

#include "Ambiente.h"
#include "DataFiles.h"
#include "Profile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

namespace ProgramSetup {

namespace {

// The folder name of the programs' own icon theme.
const QLatin1String kIconTheme("tes");

} // namespace

bool UseQtTranslation(int language) {
    // One translator for the process, kept while the program runs; Qt's "qt" catalogue is
    // the one that pulls in the base module's dialogs.
    static QTranslator* translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    if (language != 1)
        return true;
    auto* german = new QTranslator;
    if (!german->load(QStringLiteral("qt_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete german;
        return false;
    }
    QCoreApplication::installTranslator(german);
    translator = german;
    return true;
}

void UseInstalledIconTheme() {
    // The programs' own theme first, from their shared files; then the desktop's.
    QStringList themePaths = {DataFiles::Locate(QStringLiteral("icons"))};
    for (const QString& folder :
         QIcon::themeSearchPaths() +
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                       QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!themePaths.contains(folder))
            themePaths << folder;
    }
    QIcon::setThemeSearchPaths(themePaths);
    // An icon the programs do not ship (a file type in a file dialog) comes from the desktop's
    // theme.
    if (QIcon::themeName() != kIconTheme) {
        QString desktop = QIcon::themeName();
        if (desktop.isEmpty() || desktop == QLatin1String("hicolor"))
            desktop = QStringLiteral("Adwaita");
        QIcon::setFallbackThemeName(desktop);
    }
    QIcon::setThemeName(kIconTheme);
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
    const WindowPlacement stored = WindowPlacement::Load(profile, current);
    const QRect workArea =
        WindowPlacement::WorkAreaFor(stored.normal, WindowPlacement::WorkAreas());
    return stored.FittedTo(workArea.isValid() ? workArea : current.normal, current);
}

} // namespace ProgramSetup
