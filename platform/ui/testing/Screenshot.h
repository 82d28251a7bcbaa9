#pragma once
// Saves what a person would see of a window or control as a PNG file.

#include <QString>

class QWidget;

class CScreenshot {
public:
    // folder/name.png; a window gets a plain caption bar with its title drawn above it, since
    // a headless window has no frame of its own. False when the file could not be written.
    static bool Save(QWidget* widget, const QString& folder, const QString& name);
};
