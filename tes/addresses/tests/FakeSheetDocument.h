/*
 * Logs on to the test database, then serves the sheet and the formatter from its own members. A
 * command such as OnAnschrift calls OpenAddressSheet, and NewAddressSheet builds the sheet and
 * attaches it to the records kept here. A test sets the rows and moves to one before it opens the
 * sheet for editing, because that command passes on the current address number. What the sheet
 * reports back ends up in the history, the written list and the status and result texts, where the
 * test reads it.
 */
#pragma once
// A document double for the address sheet: a real logon on the test database with the records,
// formatter, privacy and lookup lists the sheet works with, a list of the addresses the test
// gives it, and a record of what the sheet told the document.

#include "AddressSheetHost.h"
#include "SheetLookups.h"

#include "AddressListModel.h"
#include "DlgAdresse.h"
#include "KeyComboBox.h"
#include "LogIn.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "admin/IOFeldnamen.h"
#include "admin/RightsStrings.h"
#include "format/AdressFormatierer.h"
#include "format/FormatterDocument.h"
#include "history/Dokument.h"
#include "history/IODatenschutz.h"
#include "history/Notiz.h"
#include "logon/IOLogIn.h"

#include <QLocale>

#include <memory>

// One object serves two interfaces: the sheet talks to the host side, the formatter to the
// CFormatterDocument side. Both work on the same rows and lists.
class FakeSheetDocument : public CAddressSheetHost, public CFormatterDocument {
public:
    struct Written {
        long tesNr;
        AddressChange change;
    };

    // Logs on with the start string; IsLoggedOn() tells whether the logon chain let him in.
    FakeSheetDocument(CTextTable* texts, const QString& startString) : m_pTexts(texts) {
        m_pLogIn = std::make_unique<CLogIn>();
        m_pIOLogIn =
            std::make_unique<CIOLogIn>(QStringLiteral("A"), startString, m_pLogIn.get(), m_pTexts);
        // After a failed logon the constructor stops here: privacy object and formatter stay null
        // and the lists stay empty. Check IsLoggedOn() before opening a sheet.
        if (m_pIOLogIn->GetError() != CIOLogIn::ErrNone)
            return;
        m_bLoggedOn = true;
        // Language 2 stays 2 and every other value becomes 1. This has to come before the kind
        // names below, which are fetched once and kept as plain strings.
        m_pTexts->SetLanguage(m_pLogIn->Sprache == 2 ? 2 : 1);
        m_pDatenschutz = std::make_unique<CIODatenschutz>(m_pLogIn.get(), m_pIOLogIn.get(),
                                                          CTesCommonObj::NoRowLocks, 400000000);
        m_pFormatierer = std::make_unique<CAdressFormatierer>(m_pIOLogIn.get());
        // The formatter gets its document and logon through these pointers, not through its
        // constructor, so both must be set before it is used.
        m_pFormatierer->m_pDoc = this;
        m_pFormatierer->m_pLogIn = m_pLogIn.get();
        kindNames = {Msg(391), Msg(579), Msg(342), Msg(376), Msg(714), Msg(375)};
        // The system's locales as the logon lists them: the telephone numbers take their
        // country codes from them.
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            if (locale.territory() != QLocale::AnyTerritory)
                m_pLogIn->Locales.append((uint32_t(locale.language()) << 16) |
                                         uint32_t(locale.territory()));
        LoadLists();
    }
    // The sheet holds raw pointers to the members below, so it has to go in this body, before they
    // are destroyed. The lock is released first, while the logon and its database connection still
    // exist.
    ~FakeSheetDocument() override {
        if (m_pSheet) {
            m_pSheet->ReleaseLock();
            m_pSheet->DestroyWindow();
            delete m_pSheet.data();
        }
    }
    void OnAnschrift() { OnAddressPage(CDlgAdresse::PageAnschrift); }
    void OnAddressPage(int page) {
        OpenAddressSheet(Msg(133), page, CDlgAdresse::ModeEdit, m_nCurrentTesNr);
    }
    void OnAdresseNeu() {
        m_bZurodEzad = false;
        OpenAddressSheet(Msg(523), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeNew, 0);
    }
    void OnZurodEzad() {
        // The flag is up just for the duration of the call: a sheet that asks
        // ReadsClipboardAddress() after opening gets false.
        m_bZurodEzad = true;
        OpenAddressSheet(Msg(523), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeNew, 0);
        m_bZurodEzad = false;
    }
    void OnAdresseSuchen() {
        OpenAddressSheet(Msg(130), CDlgAdresse::PageAnschrift, CDlgAdresse::ModeSearch, 0);
    }
    CLogIn* LogIn() const { return m_pLogIn.get(); }
    CIOLogIn* IOLogIn() const { return m_pIOLogIn.get(); }
    const QList<uint32_t>& Rows() const { return m_rows; }
    const QList<uint32_t>& History() const { return m_history; }
    void SetRows(const QList<uint32_t>& rows) { ShowAddressNumbers(rows); }

    // --- CSheetDocument ------------------------------------------------------------------------
    CTextTable* Texts() const override { return m_pTexts; }
    bool IsFunctionAllowed(int function) const override {
        if (!m_pLogIn)
            return false;
        // A single blank stands for an empty function string and is turned into one before the
        // check.
        const QString functions =
            m_pLogIn->Funktionen == QLatin1String(" ") ? QString() : QString(m_pLogIn->Funktionen);
        return CRightsStrings::IsFunctionAllowed(functions, function);
    }
    bool IsLoggedOn() const override { return m_bLoggedOn; }
    QStringList AddressKindNames() const override { return kindNames; }
    const QStringList& FieldCaptions() const override { return m_fieldCaptions; }
    const CSheetLookups& Lookups() const override { return lookups; }
    // The tests set the lists themselves.
    void ReadLookupList(CSheetLookups::List) override {}
    CAdressFormatierer* Formatter() const override { return m_pFormatierer.get(); }
    int GetSchutz(int field, const CAdresse& address) override {
        // Without a privacy object, as after a failed logon, the answer is 0 for every field.
        return m_pDatenschutz ? m_pDatenschutz->GetSchutz(field, address.TESNR,
                                                          int(m_fieldCaptions.size()), m_fieldFlags)
                              : 0;
    }
    int CurrentProcess() const override { return -1; }
    CInfoData* InfoData() const override { return nullptr; }
    // Rows count from 1, and -1 as the number starts from the current row. With rows 5, 7, 9 a
    // call with (7, 1) starts at row 2 and lands on row 3, address 9. A call with (9, 1) aims at
    // row 4, leaves the position alone and still returns 1; 0 is returned just for a number that
    // is not in the list.
    int MoveToAddress(long tesNr, int offset, int = 0) override {
        int start = m_nCurrentRow;
        if (tesNr != -1) {
            start = int(m_rows.indexOf(uint32_t(tesNr))) + 1;
            if (start == 0)
                return 0;
        }
        const int target = start + offset;
        if (target >= 1 && target <= m_rows.size()) {
            m_nCurrentRow = target;
            m_nCurrentTesNr = long(m_rows.at(target - 1));
        }
        return 1;
    }
    int CurrentRow() const override { return m_nCurrentRow; }
    long CurrentTesNr() const override { return m_nCurrentTesNr; }
    CAddressListModel* ListModel() const override { return &m_listModel; }
    CAdressCache* Cache() const override { return nullptr; }
    void AddListRow(uint32_t tesNr, bool show) override {
        // The row must be in the list before the move, which looks the number up there. If the
        // number occurs twice, the move goes to its first row.
        m_rows.append(tesNr);
        m_listModel.SetRowCount(int(m_rows.size()));
        if (show)
            MoveToAddress(long(tesNr), 0);
    }
    // Replaces the rows but keeps the current row and number, so a test calls MoveToAddress
    // afterwards to stand on one of the new rows.
    void ShowAddressNumbers(const QList<uint32_t>& ids) override {
        m_rows = ids;
        m_listModel.SetRowCount(int(m_rows.size()));
    }
    CSuchFilter* SearchFilter() const override { return nullptr; }
    CIOSuchFilter* IOSearchFilter() const override { return nullptr; }
    CAuswertung* Evaluation() const override { return nullptr; }
    void ApplyEvaluation(CAuswertung&) override {}
    void SetStatusText(const QString& text) const override { statusText = text; }
    void ShowSearchResultText(const QString& text) override { searchResultText = text; }
    CKeyComboBox* QuickSearchCombo() const override { return m_pQuickSearch.get(); }
    CSheetReportFrame* SheetReportFrame() const override { return nullptr; }
    CSheetInfoFrame* SheetInfoFrame() const override { return nullptr; }
    bool ReadsClipboardAddress() const override { return m_bZurodEzad; }
    void OnAdresseAendern() override { OnAnschrift(); }
    void AddToHistory(long tesNr) override {
        // Just a direct repeat is dropped: 5, 5, 7, 5 is kept as 5, 7, 5. Zero and negative
        // numbers are ignored.
        if (tesNr > 0 && (m_history.isEmpty() || m_history.last() != uint32_t(tesNr)))
            m_history << uint32_t(tesNr);
    }
    void AddressWritten(long tesNr, AddressChange change) override {
        written.append({tesNr, change});
    }

    // --- CFormatterDocument --------------------------------------------------------------------
    QString CurrentProcessName() const override { return QString(); }
    QList<int> SelectedListRows() const override { return m_listModel.MarkedRows(); }
    // The whole list, whatever is marked; the marks are reported by SelectedListRows.
    const QList<uint32_t>& AddressSelection() const override { return m_rows; }

    CSheetLookups lookups;
    mutable QString statusText;
    QString searchResultText;
    QList<Written> written;

private:
    // The sheet borrows these objects and owns none of them. Each sheet gets the same address,
    // note and document records, so their contents carry over from one sheet to the next.
    CDlgAdresse* NewAddressSheet(const QString& caption, int page) override {
        auto* sheet = new CDlgAdresse(caption, nullptr, page);
        sheet->Attach(this, m_pLogIn.get(), m_pIOLogIn.get(), m_pDatenschutz.get(), &m_address,
                      &m_note, &m_document);
        return sheet;
    }
    QString Msg(int number) const { return m_pTexts->GetMsgText(number); }

    // The field and attribute lists as the logon reads them; the formatter gets them too.
    void LoadLists() {
        CExDatabase* db = m_pIOLogIn->GetDB1();
        int preferred[7] = {0, 0, 0, 0, 0, 0, 0};
        QList<uint32_t> flags;
        QStringList usages;
        CIOFeldnamen(db).ListFieldInfo(m_pIOLogIn->GetDB3(), m_pLogIn->Sprache, m_fieldCaptions,
                                       usages, flags, &preferred[0], &preferred[1], &preferred[2],
                                       &preferred[3], &preferred[4], &preferred[5], &preferred[6]);
        for (const uint32_t flag : flags)
            m_fieldFlags << int(flag);
        mailField = preferred[0];
        phoneField = preferred[2];
        faxField = preferred[3];
        lookups.ReadAttributes(m_pIOLogIn->GetDB2());
        for (qsizetype i = 0; i < lookups.attributes.size(); ++i) {
            // Attribute names replace the captions from index 250 on: the third attribute (i = 2)
            // names caption 252, provided the list is that long. The number is collected even
            // where no caption exists.
            if (250 + i < m_fieldCaptions.size())
                m_fieldCaptions[250 + i] = lookups.attributes.at(i).name;
            attributeNumbers << lookups.attributes.at(i).number;
        }
        // Copied after the loop so that the formatter's names include the attribute names.
        fieldNames = m_fieldCaptions;
        lookups.ReadCountries(db, m_pLogIn.get());
        lookups.ReadLetterSalutations(db);
        lookups.ReadSalutations(db);
        lookups.ReadPositions(db);
        lookups.ReadProfessions(db);
        lookups.ReadTitles(db);
        lookups.ReadAdditions(db);
    }
    CTextTable* m_pTexts;
    // Members are destroyed in reverse order, so the formatter and the privacy object go before
    // the logon objects they point to. Keep this order.
    std::unique_ptr<CLogIn> m_pLogIn;
    std::unique_ptr<CIOLogIn> m_pIOLogIn;
    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
    std::unique_ptr<CAdressFormatierer> m_pFormatierer;
    bool m_bLoggedOn = false;
    bool m_bZurodEzad = false;
    QStringList m_fieldCaptions;
    QList<int> m_fieldFlags;
    QList<uint32_t> m_rows;
    // Counted from 1; 0 means that no row has been chosen yet, and a move by (-1, 1) then lands on
    // the first row.
    int m_nCurrentRow = 0;
    long m_nCurrentTesNr = 0;
    // Mutable because the const ListModel() hands out a pointer through which the model can be
    // changed. Its cell callback returns empty text, so just row count and marks matter here.
    mutable CAddressListModel m_listModel{[](int, int) { return QString(); }};
    CAdresse m_address;
    CNotiz m_note;
    CDokument m_document;
    QList<uint32_t> m_history;
    std::unique_ptr<CKeyComboBox> m_pQuickSearch = std::make_unique<CKeyComboBox>();
};
