#pragma once
// The dialog that the logon opens: the import of the defaults into the new database of a
// first administrator. The programs install the real dialog at start, tests install doubles;
// without one the import runs without a window.

#include <functional>

class CLogIn;
class CIOLogIn;

namespace DataDialogs {

// Imports every section of the defaults file into the new database of a first administrator's
// logon, on connection 1 of the login procedure, and closes without asking anything.
using DefaultsImport = std::function<void(CLogIn* pLogIn, CIOLogIn* pLogon)>;

// An empty function installs the default again.
void SetDefaultsImport(DefaultsImport import);
void RunDefaultsImport(CLogIn* pLogIn, CIOLogIn* pLogon);

} // namespace DataDialogs
