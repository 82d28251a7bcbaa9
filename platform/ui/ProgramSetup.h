#pragma once
// What every program of the system does the same way at start: the icon theme, the menu look
// of the profile, and the main window's placement made usable on the current screen.

#include "WindowPlacement.h"

class CProfile;
class QWidget;

namespace ProgramSetup {

// Qt's own dialogs (print, page set-up, preview, files) and standard buttons in the language of
// the program's texts: 1 German, 2 English (Qt's own). Called again when the user switches.
// False when Qt's translation for the language is not installed; the dialogs stay English.
bool UseQtTranslation(int language);

// The programs' own icons, shipped with their shared files (icons/tes), for every name they
// have; other names from the desktop's icon theme, or outside a desktop session, where Qt
// knows neither a theme nor where themes are kept, from the installed one.
void UseInstalledIconTheme();
// "Settings"/"ambience" of the profile; the default look is written when the value is missing.
int ReadLook(CProfile& profile);
// The placement the profile keeps for the window, fitted into the work area of the screen it
// lies on or, off every screen, of the nearest one,
// with the window's current placement where a value is missing.
WindowPlacement StoredPlacement(const CProfile& profile, const QWidget* window);

} // namespace ProgramSetup
