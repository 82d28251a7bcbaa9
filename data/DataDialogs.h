#pragma once
// The dialogs that operations of the data classes open. data/ shows no window itself: the
// programs install the real dialogs at start, tests install doubles. Without an installed
// dialog the defaults import of a new database runs without a window, and the question before
// an attribute that addresses carry is cleared goes through the message service (Yes/No, no
// note for the addresses).

#include <QString>
#include <functional>

class CExDatabase;
class CLogIn;
class CIOLogIn;

namespace DataDialogs {

// Asked before an attribute that `count` addresses carry is deleted. True: go on; *note then
// holds the text to be written as a note on each of those addresses (may be empty).
using AttributeDeletePrompt = std::function<bool(long count, CExDatabase* pDB, QString* note)>;
// Imports every section of the defaults file into the new database of a first administrator's
// logon, on connection 1 of the login procedure, and closes without asking anything.
using DefaultsImport = std::function<void(CLogIn* pLogIn, CIOLogIn* pLogon)>;

// An empty function installs the default again.
void SetAttributeDeletePrompt(AttributeDeletePrompt prompt);
bool AskAttributeDelete(long count, CExDatabase* pDB, QString* note);

void SetDefaultsImport(DefaultsImport import);
void RunDefaultsImport(CLogIn* pLogIn, CIOLogIn* pLogon);

} // namespace DataDialogs
