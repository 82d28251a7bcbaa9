#pragma once
// The modeless address sheet: one address viewed, searched, created, copied as a variant,
// changed and saved. The document makes it on first use, keeps one, re-targets it to other
// addresses and takes it away at logoff or when the user closes it. The sheet holds the
// address's record lock while it shows one the user may change (one he may only read takes no
// lock and no input), decides whether he may change it, and keeps track of unsaved changes;
// its pages fill their controls from the working record and copy them back into it, and save
// through SaveAddress.

#include "SheetPageChanges.h"
#include "SheetPages.h"
#include "TesPropertySheet.h"
#include "address/AddressSave.h"
#include "address/Adresse.h"
#include "history/Dokument.h"
#include "history/Notiz.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAnschrift;
class CAttribute;
class CBanketc;
class CKommunikation;
class CNotizen;
class CObjekte;
class CSheetInputLock;
class CDlgAdresseTestAccess;
class CFeldname;
class CIOAdressen;
class CIOAttribute;
class CIODatenschutz;
class CIODokumente;
class CIOFeldnamen;
class CIOLogIn;
class CIONotizen;
class CLogIn;
class CSheetDocument;
class QComboBox;
class QPushButton;

class CDlgAdresse : public CTesPropertySheet {
    Q_OBJECT
public:
    enum Mode { ModeEdit = 0, ModeNew = 1, ModeSearch = 2, ModeVariant = 3, ModeNote = 50 };
    enum Page {
        PageAnschrift = 0,
        PageKommunikation = 1,
        PageAttribute = 2,
        PageNotizen = 3,
        PageBanketc = 4,
        PageObjekte = 5
    };

    // A pending change of the notes or documents page, written by the next save.
    using PendingNote = CAddressSave::PendingNote;
    using PendingDocument = CAddressSave::PendingDocument;

    CDlgAdresse(const QString& caption, QWidget* parent, int firstPage);
    ~CDlgAdresse() override;

    // Links and records the document hands over before the sheet is created.
    void Attach(CSheetDocument* doc, CLogIn* login, CIOLogIn* ioLogin, CIODatenschutz* privacy,
                CAdresse* address, CNotiz* note, CDokument* document);

    // Loads the address into the working record (lock, rights, marks, info text, user log,
    // history); true.
    bool LoadAddress(long tesNr);
    // Writes the working record by the mode; true when the address and its notes and
    // documents were all written.
    bool SaveAddress();
    // Who created and changed the record and why it is read-only; also the sheet's info text.
    QString FormatTimestamps(CAdresse* record);
    // True when the sheet's state may be dropped (asks message 328 when changed).
    bool QueryDiscardChanges();
    bool IsModified() const { return m_bModified; }
    // A page holds typed input that is no change yet.
    bool HoldsUntakenInput() const;
    // The language the sheet's texts and field captions were read in.
    int Language() const { return m_nLanguage; }
    // Sets or clears the change mark without a button (a save's outcome, a fresh start).
    void SetModifiedFlag(bool modified) { m_bModified = modified; }
    void SetModified(QPushButton* save);
    void SetAnschriftModified(QPushButton* save, QPushButton* variant);
    void SetTracking(bool on);
    bool IsTracking() const { return !m_bTrackingSuspended; }
    // Releases the working record's lock (nothing when this user does not hold it).
    void ReleaseLock();
    // After the connection was opened again: the lock the sheet held is taken again where it
    // was freed meanwhile. The name of another holder who has it now; empty when it is still
    // (or again) the user's, or the sheet held none.
    QString RetakeLock();
    // After the connection was opened again: a save whose commit the lost connection cut off
    // is looked up; when it stands, the sheet goes on as after that save. The text that tells
    // the user what became of it; empty when there was none.
    QString SettleCutSave();

    // The pages.
    CAnschrift* Anschrift() const { return m_pages.anschrift; }
    CKommunikation* Kommunikation() const { return m_pages.kommunikation; }
    CAttribute* Attribute() const { return m_pages.attribute; }
    CNotizen* Notizen() const { return m_pages.notizen; }
    CBanketc* Banketc() const { return m_pages.banketc; }
    CObjekte* Objekte() const { return m_pages.objekte; }
    // Pages 1 to 5 fill their controls from the working record when they are next shown.
    void RequestRefill();
    // What keeps a read-only sheet from taking input.
    CSheetInputLock* InputLock() const { return m_pInputLock; }

    // --- State the pages and the document read and write --------------------------------------
    CSheetDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    std::unique_ptr<CFeldname> m_pFeldname;
    std::unique_ptr<CIOFeldnamen> m_pIOFeldnamen;
    std::unique_ptr<CIONotizen> m_pIONotizen;
    std::unique_ptr<CIOAttribute> m_pIOAttribute;
    std::unique_ptr<CIOAdressen> m_pIOAdressen;
    std::unique_ptr<CIODokumente> m_pIODokumente;
    CAdresse* m_pAdresse = nullptr; // the working record, the document's
    CNotiz* m_pNotiz = nullptr;
    CDokument* m_pDokument = nullptr;
    CIODatenschutz* m_pDatenschutz = nullptr;
    // Short captions of the fields by field code in the user's language.
    QStringList m_fieldCaptions;
    bool m_bCodeKept = true;
    bool m_bReadOnly = false;
    QString m_strMark;
    long m_nTesNr = 0;
    long m_nPrevTesNr = 0;
    int m_nMode = ModeEdit;
    int m_nPrevMode = -1;
    long m_nLoadedTesNr = 0;
    QList<uint32_t> m_searchResults;
    int m_nSearchCount = 0;
    bool m_bSearchResults = false;
    int m_nResultIndex = -1;
    QString m_strInfo;
    QColor m_markColor; // invalid: no mark
    long m_nAttrWarnState = -1;
    QString m_strAttrWarnText;
    int m_nRights = 0;
    bool m_bNewPrepared = false;
    bool m_bLocal = false;
    // What the pages changed beside the working record, written by the next save.
    CSheetPageChanges m_changes;
    // The address as the last load or save read it: a change saved meanwhile by someone else
    // shows as a difference to the stored row.
    CAdresse m_loaded;

protected:
    bool OnInitDialog() override;
    void OnClose() override;

private:
    friend class CDlgAdresseTestAccess;
    // The save that the lost connection cut off at its commit: what it wrote, and for a variant
    // the number of the address it was made from.
    struct CutSave {
        bool pending = false;
        AddressChange change = AddressChange::None;
        CAdresse written;
        long original = 0;
    } m_cutSave;
    bool m_bModified = false;
    int m_nLanguage = 0;
    bool m_bTrackingSuspended = false;
    CSheetPages m_pages;
    CSheetInputLock* m_pInputLock = nullptr;
    // The lock for the user, when his rights let him change the address.
    void TakeLock();
    // The lock could not be taken though nobody else has it (another session held the row):
    // the next save takes it first.
    bool m_lockWanted = false;
    QString Msg(int number) const;
};
