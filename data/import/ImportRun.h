#pragma once
// The run of an import as the protocol dialog starts it: the protocol's head when it opens,
// then for the test run and the import the checks (version of a source stock, forced logoff of
// the other users, attribute counts and limit) and the engine of the source kind (|TYP|).
//
// The forced logoff needs an administrator and his Yes to a question that says how many users
// lose their work; a No, or a user outside group 1, stops the run before anything changes. A
// kind without an engine (an ODBC table) says so and logs nobody off.

#include "import/ImportEngine.h"

#include <QMap>
#include <QString>

class CImportRun {
public:
    enum class Result { Stopped, NoEngine, Ran };
    enum { MaxAttributes = 500 };

    CImportRun(CImportContext context, const QString& protocolFolder);
    // Gives back the table lock "ADRESSEN" if the run still holds it.
    ~CImportRun();
    CImportRun(const CImportRun&) = delete;
    CImportRun& operator=(const CImportRun&) = delete;

    // The engine of a source kind (|TYP|; 0 and 4 share theirs); not owned.
    void SetEngine(int kind, CImportEngine* engine);

    // The protocol's head, the table lock "ADRESSEN" for the user and the check that a source
    // file can be read: false (message 299) when it cannot, and the dialog ends.
    //
    // The lock is held while the dialog waits for the first run and during each run; a run
    // gives it back when it ends, however it ended (done, stopped by a check or by Ctrl), and
    // the next run takes it again. Otherwise a lock of a user who is still logged on stays
    // until his next logon and warns every check-in of the addresses.
    bool Open();
    // Checks 1 to 4 and the engine in test mode.
    Result TestRun();
    // Checks 1 to 3 (4 for the update format) and the engine.
    Result Import();

    // The buttons of the protocol dialog after what ran.
    bool ImportEnabled() const { return m_importEnabled; }
    bool CloseEnabled() const { return m_closeEnabled; }
    // Of the last check: current + import - equal names.
    int AttributeTotal() const { return m_attributeTotal; }

private:
    QString Msg(int number, const QStringList& args = {}) const;
    int AbsKind() const;
    bool CheckVersion();
    bool ForcedLogoff();
    void CountAttributes();
    bool LimitCheck();
    Result RunEngine(bool testRun);
    // Whether the run brings entries of the communication kinds that privacy protects.
    bool BringsProtectedCommunications() const;
    void LockAddresses();
    void UnlockAddresses();

    CImportContext m_context;
    QString m_protocolFolder;
    QMap<int, CImportEngine*> m_engines;
    bool m_importEnabled = false;
    bool m_closeEnabled = false;
    int m_attributeTotal = 0;
    int m_attributeCurrent = 0;
    int m_attributeImport = 0;
    bool m_addressesLocked = false;
    bool m_lockAtRun = false;
};
