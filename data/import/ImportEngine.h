#pragma once
// What an import engine is given and what it does. The run checks the import (source version,
// forced logoff, attribute limit) and then calls the engine of the source kind once for the
// test run and once for the import.
//
// An engine reads the settings, writes through the current connection and reports only
// through the protocol: AddLogLine for its lines, SetProgressLine for "k of n", and before
// every record CheckCancel, which lets events through and tells it to stop (Ctrl or
// "Abbrechen"); a stopped engine still writes its summary. In a test run nothing is written.

#include <QStringList>

class CExDatabase;
class CImportProtocol;
class CImportSettings;
class CLogIn;
class CTextTable;

struct CImportContext {
    CImportSettings* settings = nullptr;
    CImportProtocol* protocol = nullptr;
    CLogIn* login = nullptr;
    CExDatabase* current = nullptr; // the first connection of the logon
    CExDatabase* source = nullptr;  // the settings' source connection (ODBC sources)
    CTextTable* texts = nullptr;
};

class CImportEngine {
public:
    virtual ~CImportEngine() = default;

    // The names of the attributes the source brings, for the attribute limit of the kinds
    // whose source has attributes (another stock, the update format). False when this engine
    // tells none.
    virtual bool SourceAttributes(CImportContext& context, QStringList* names) {
        (void)context;
        (void)names;
        return false;
    }
    // Runs the import, or with `testRun` the test run that writes nothing. 1 done; 0 when a
    // test run found the import impossible (too many attributes), so that "Importieren" stays
    // disabled.
    virtual int Run(CImportContext& context, bool testRun) = 0;
};
