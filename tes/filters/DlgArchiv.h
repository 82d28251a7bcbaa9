#pragma once
// The settings archive, "Einstellungen archivieren": the stored entries of one kind of setting
// (sort, range, search or attribute filters, evaluations, display layouts) that the user may
// see, by name, private or global. The user opens one into the caller's record, stores the
// caller's record as a new entry or over an existing one, makes an entry global, proposes it
// as global, or deletes it. One class per kind; they differ only in their record and table.
//
// The opener sets the references below and runs DoModal: 0 after "Öffnen", IDOK on Enter,
// IDCANCEL on Escape or the close box. Any result but IDCANCEL may have changed the record.

#include "TesDialog.h"

class CAttrFilter;
class CAuswertung;
class CBerFilter;
class CDarstellung;
class CFilterDocument;
class CIOAttrFilter;
class CIOAuswertungen;
class CIOBerFilter;
class CIODarstellungen;
class CIOLogIn;
class CIOSortFilter;
class CIOSuchFilter;
class CLogIn;
class CSortFilter;
class CSuchFilter;

class CDlgArchiv : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_LISTE = 1010,
        IDC_NAME = 1011,
        IDC_GLOBAL = 1005,
        IDC_PRIVAT = 1007,
        IDC_VORSCHLAGEN = 1006,
        IDC_OEFFNEN = 1189,
        IDC_SPEICHERN = 1020,
        IDC_UEBERNEHMEN = 1254,
        IDC_LOESCHEN = 1017,
    };

    CFilterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

protected:
    explicit CDlgArchiv(QWidget* parent);
};

class CDlgArchivSortFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivSortFilter(QWidget* parent = nullptr);
    CSortFilter* m_pRecord = nullptr;
    CIOSortFilter* m_pIO = nullptr;
};

class CDlgArchivBerFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivBerFilter(QWidget* parent = nullptr);
    CBerFilter* m_pRecord = nullptr;
    CIOBerFilter* m_pIO = nullptr;
};

class CDlgArchivSuchFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivSuchFilter(QWidget* parent = nullptr);
    CSuchFilter* m_pRecord = nullptr;
    CIOSuchFilter* m_pIO = nullptr;
};

class CDlgArchivAttrFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivAttrFilter(QWidget* parent = nullptr);
    CAttrFilter* m_pRecord = nullptr;
    CIOAttrFilter* m_pIO = nullptr;
};

class CDlgArchivAuswertung : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivAuswertung(QWidget* parent = nullptr);
    CAuswertung* m_pRecord = nullptr;
    CIOAuswertungen* m_pIO = nullptr;
};

// The caller's record is the document's current layout; "Öffnen" also has the document apply
// the opened layout.
class CDlgArchivDarstellung : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivDarstellung(QWidget* parent = nullptr);
    CDarstellung* m_pRecord = nullptr;
    CIODarstellungen* m_pIO = nullptr;
};
