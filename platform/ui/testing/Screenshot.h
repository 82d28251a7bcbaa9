#pragma once
// Saves what a person would see of a window or control as a PNG file.

#include <QString>

class QTemporaryDir;
class QWidget;

class CScreenshot {
public:
    // folder/name.png; a window gets a plain caption bar with its title drawn above it, since
    // a headless window has no frame of its own. False when the file could not be written.
    static bool Save(QWidget* widget, const QString& folder, const QString& name);
    // Before the application starts: the headless platform gets the screen of a desktop of
    // today (its own is 800 x 600), described in a file in `folder`. Another platform named in
    // QT_QPA_PLATFORM is left as it is.
    static void UseDesktopScreen(const QTemporaryDir& folder);
    // Lets posted events and deferred layouts run.
    static void Settle();
};
