#pragma once
// The editors of the program's folder editors/, opened by their commands.

#include <functional>

class CIOLogIn;
class CLogIn;
class CPresetdeskDoc;

namespace PresetdeskDialogs {

// Builds the editor of the command with the logon, runs the session check and shows the
// editor modally only while the logon holds. False when the command has no editor here.
bool Run(int id, CPresetdeskDoc* doc, CLogIn* pLogIn, CIOLogIn* pIOLogIn,
         const std::function<bool()>& loggedOff);

} // namespace PresetdeskDialogs
