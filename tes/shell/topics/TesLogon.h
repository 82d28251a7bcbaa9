#pragma once
// The objects of one logon that the document's topics share: the table objects and records
// made at the logon (field names, collection pool, addresses, the address cache, user log,
// output formats, files, processes, the contact history, privacy), the address sheet's four
// records with the formatter, and the lookup lists the logon reads (field captions, usages and
// flags, the preferred communication fields, the attributes, countries, the sheet's lists, the
// address kinds). Between a logoff and the next logon every object is null; the lists keep what
// they last read.

#include "SheetLookups.h"
#include "core/ListBatch.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CAFormat;
class CAdressCache;
class CAdresse;
class CAdressFormatierer;
class CAttribut;
class CDokument;
class CExDatabase;
class CFeldname;
class CFormatterDocument;
class CFTesInfo;
class CIOAdressen;
class CIOAFormate;
class CIOAkten;
class CIODatenschutz;
class CIOFeldnamen;
class CIOLogIn;
class CIOSammelpool;
class CIOUserLogs;
class CIOVorgang;
class CInfoData;
class CLogIn;
class CNotiz;
class CSammelpool;
class CUserLog;

// What the logon's objects take of the program around them.
class CLogonHost {
public:
    virtual ~CLogonHost() = default;
    // The skeleton's login record and procedure; null while nobody is logged on.
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    virtual bool IsLoggedOn() const = 0;
    virtual QString Msg(int number) const = 0;
    virtual void SetStatusMessage(int number) const = 0;
    // The info window, whose process new events belong to; null while there is none.
    virtual CFTesInfo* InfoFrame() const = 0;
    // The filters' table objects, made and dropped between the user log's and the output
    // formats'.
    virtual void CreateFilterObjects(CExDatabase* db) = 0;
    virtual void ResetFilterObjects() = 0;
    // The automation's address buffers and senders: started after the table objects are made,
    // ended after they are dropped.
    virtual void StartAutomationLogon(CExDatabase* db) = 0;
    virtual void EndAutomationLogon() = 0;
};

class CTesLogon {
public:
    // The formatter's document receives the lists the logon reads; it outlives the formatter.
    CTesLogon(std::unique_ptr<CLogonHost> host, CFormatterDocument& formatterDocument);
    ~CTesLogon();
    CTesLogon(const CTesLogon&) = delete;
    CTesLogon& operator=(const CTesLogon&) = delete;

    // The table objects over the logon's connections, and their end.
    void CreateTableObjects();
    void DeleteTableObjects();
    // The address sheet's four records and the formatter; the formatter points at the login
    // record, so it goes before the logon procedure does.
    void CreateSheetRecords();
    void DeleteSheetRecords();

    // The login record's locale list from the system's locales, each as
    // (QLocale::Language << 16) | QLocale::Territory.
    void EnumerateSystemLocales();
    // Reads the text as a hexadecimal locale number into the login record's locale list.
    bool AddSystemLocale(const QString& text);
    // Field captions, usages and flags with the preferred communication fields (field-name
    // table), then the attributes at field codes 250 + i; with the priorities also the
    // postal-code priority of the "PLZPrio" attributes. Both hand their lists to the formatter.
    // With `read`, the rows come from a batch read into which AddFieldLists put the field and
    // the attribute list, the first at `first` (its answer).
    void LoadFieldLists(const CListBatch* read = nullptr, int first = 0);
    void LoadAttributeLists(bool priorities, const CListBatch* read = nullptr, int first = 0);
    int AddFieldLists(CListBatch& batch) const;
    void LoadCountryData();
    // The formatter names the address kinds in the language in force.
    void LoadKindNames();
    // The sheet's lookup lists (salutations, positions, professions, titles, additions), read
    // anew at each call, so that a change of another program is seen there: as a sheet opens
    // and on the refresh, not at the logon, whose first screen shows none of them. Quiet:
    // without naming each list in the status line.
    bool LoadLookupLists(bool quiet = false);
    // One list again, quietly, as a combo of the sheet opens it.
    void ReadLookupList(CSheetLookups::List list);
    // After a switch of the language: the field and attribute lists are read again in another
    // language only (the logon reads them itself after its first relabel), the kind names always.
    void RelabelLists(int language);
    // The next logon reads the lists in its own language.
    void ForgetListsLanguage() { m_nListsLanguage = 0; }

    // The logon's first connection; null while nobody is logged on.
    CExDatabase* FirstConnection() const;
    CAdressCache* Cache() const { return m_pCache.get(); }
    // The record of the list's current address, and the record the variant steps read into.
    CAdresse* CurrentRecord() const { return m_pAdresse2.get(); }
    CAdresse* WorkRecord() const { return m_pAdresse1.get(); }
    CIOAdressen* AddressTable() const { return m_pIOAdressen.get(); }
    CSammelpool* PoolRecord() const { return m_pSammelpool.get(); }
    CIOSammelpool* PoolTable() const { return m_pIOSammelpool.get(); }
    CIOAFormate* OutputFormats() const { return m_pIOAFormate.get(); }
    CIOAkten* FileTable() const { return m_pIOAkten.get(); }
    CIOVorgang* ProcessTable() const { return m_pIOVorgang.get(); }
    CInfoData* InfoData() const { return m_pInfoData.get(); }
    CIODatenschutz* Privacy() const { return m_pDatenschutz.get(); }
    CAdresse* SheetAddress() const { return m_pSheetAdresse.get(); }
    CNotiz* SheetNote() const { return m_pSheetNotiz.get(); }
    CDokument* SheetDocument() const { return m_pSheetDokument.get(); }
    CAdressFormatierer* Formatter() const { return m_pFormatierer.get(); }

    // The privacy of the address's field for the user; 0 when it is free.
    int GetSchutz(int field, const CAdresse& address);
    // The info window's process; -1 without the window.
    int CurrentProcess() const;
    // The address in the built-in output format "INTERNES AF".
    QString FormatInternalAddress(const CAdresse& address);
    QStringList AddressKindNames() const;

    const QStringList& FieldCaptions() const { return m_fieldCaptions; }
    // The attributes, countries, the sheet's lookup lists and the link formats of the logon.
    const CSheetLookups& Lookups() const { return m_lookups; }
    CSheetLookups& Lookups() { return m_lookups; }

    // Field lists by field code (751 entries once loaded).
    QStringList m_fieldCaptions;
    QStringList m_fieldUsages;
    QList<int> m_fieldFlags;
    QList<int> m_preferredKommFields; // the seven preferred communication fields

private:
    std::unique_ptr<CLogonHost> m_pHost;
    CFormatterDocument& m_formatterDocument;
    CSheetLookups m_lookups;
    // The language the field and attribute lists were read in; 0 before the logon read them.
    int m_nListsLanguage = 0;

    std::unique_ptr<CFeldname> m_pFeldname;
    std::unique_ptr<CIOFeldnamen> m_pIOFeldnamen;
    std::unique_ptr<CSammelpool> m_pSammelpool;
    std::unique_ptr<CIOSammelpool> m_pIOSammelpool;
    std::unique_ptr<CAdresse> m_pAdresse1;
    std::unique_ptr<CAdresse> m_pAdresse2;
    std::unique_ptr<CIOAdressen> m_pIOAdressen;
    std::unique_ptr<CAdressCache> m_pCache;
    std::unique_ptr<CUserLog> m_pUserLog;
    std::unique_ptr<CIOUserLogs> m_pIOUserLogs;
    std::unique_ptr<CAFormat> m_pAFormat;
    std::unique_ptr<CIOAFormate> m_pIOAFormate;
    std::unique_ptr<CIOAkten> m_pIOAkten;
    std::unique_ptr<CIOVorgang> m_pIOVorgang;
    std::unique_ptr<CInfoData> m_pInfoData;
    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
    // The address sheet's records.
    std::unique_ptr<CAdresse> m_pSheetAdresse;
    std::unique_ptr<CAttribut> m_pSheetAttribut;
    std::unique_ptr<CNotiz> m_pSheetNotiz;
    std::unique_ptr<CDokument> m_pSheetDokument;
    std::unique_ptr<CAdressFormatierer> m_pFormatierer;
};
