#pragma once
// The dialogs of the program's folder dialogs/, opened by their commands.

#include <functional>

class CIOLogIn;
class CLogIn;
class CTextTable;
class CUserdeskDoc;

namespace UserdeskDialogs {

// Builds the dialog of the command with the logon, runs the session check and shows the
// dialog modally only while the logon holds. False when the command has no dialog here.
bool Run(int id, CUserdeskDoc* doc, CLogIn* pLogIn, CIOLogIn* pIOLogIn, CTextTable* pTexts,
         const std::function<bool()>& loggedOff);

} // namespace UserdeskDialogs
