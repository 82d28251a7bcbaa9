#pragma once
// The senders of the office product (PELLFORM) as outside programs and the mail command see
// them: their number lists, one sender loaded with its address into the sender buffer of the
// address getters, its own fields, and the file "pform.ini" with all senders. Every entry
// answers for nothing while nobody is logged on. The sender record and its table exist from a
// logon to its logoff; the number list and the extension flag stay.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAutomationAddresses;
class CAutomationHost;
class CExDatabase;
class CIOPellform;
class CPellform;

class CAutomationSenders {
public:
    CAutomationSenders(CAutomationHost& host, CAutomationAddresses& addresses);
    ~CAutomationSenders();
    CAutomationSenders(const CAutomationSenders&) = delete;
    CAutomationSenders& operator=(const CAutomationSenders&) = delete;

    // The logon creates the record and the table on its first connection; the logoff deletes
    // them, and the next logon reads the global sender's extension flag anew.
    void StartLogon(CExDatabase* db1);
    void EndLogon();
    void ForgetExtensionFlag() { m_bDurchwahlKnown = false; }
    // The mail command sets the extension flag from the global sender it read itself.
    void SetExtensionFlag(bool on);
    // The sender table and the sender record last read; null while nobody is logged on.
    CIOPellform* Table() const { return m_pIOPellform.get(); }
    CPellform* Record() const { return m_pPellform.get(); }

    // The path of the sender file written anew; empty when it could not be written. The
    // property's set does nothing.
    QString QFAbsenderIni();
    void SetQFAbsenderIni(const QString& unused);
    QString HoleQFUZ();
    QString HoleQFPIN();
    QString HoleQFZimmer();
    QString HoleQFName();
    QString HoleQFPos();
    QString HoleQFPosA();
    QString HoleQFAbt();
    QString HoleQFAbtA();
    QString HoleQFGruss();
    QString HoleQFGrussA();
    QString HoleQFBrief();
    QString HoleQFSBrief();
    QString HoleQFKBrief();
    QString HoleQFFax();
    QString HoleQFMem();
    bool HoleQFDurchwahl();
    long EntnehmeQFTesNrListe(long index);
    long ErfrageQFTesNrListe();
    long ErfrageQFTesNrListeZF(const QString& pin, bool sameDepartment);
    long HoleQFWhoAmI();
    long ErfrageQFTesNrListeInAbt();
    bool LeseQFAdresse(long number);
    QString HoleQFAbsender();

    // The global sender's DURCHWAHL is 1; false without a global sender.
    bool ReadGlobalDurchwahl();

private:
    // The text of the sender file, every line ended by CR LF.
    QString SenderFileText();

    CAutomationHost& m_host;
    CAutomationAddresses& m_addresses;
    std::unique_ptr<CPellform> m_pPellform;
    std::unique_ptr<CIOPellform> m_pIOPellform;
    QList<uint32_t> m_arrQFTesNr;
    QStringList m_arrQFNames;
    // The global sender's extension flag, and whether it was read since the logon.
    bool m_bDurchwahl = false;
    bool m_bDurchwahlKnown = false;
};
