#pragma once
// What the address sheet and its pages ask of the document that opens them: texts and rights,
// the formatter and privacy, the lookup lists of the logon, the address list they step
// through and add to, the status bar, the report and the contact history that follow a saved
// address, and the history of used addresses. The main program's document implements it; the
// sheet's tests use a double of their own.

#include "SheetLookups.h"
#include "address/AddressSave.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CAddressListModel;
class CAdressCache;
class CAdresse;
class CAdressFormatierer;
class CAuswertung;
class CInfoData;
class CIOSuchFilter;
class CKeyComboBox;
class CSuchFilter;
class CTextTable;

// The report pane as far as the sheet shows a saved address in it.
class CSheetReportFrame {
public:
    virtual ~CSheetReportFrame() = default;
    virtual bool HasReportView() const = 0;
    virtual void ShowReport(long tesNr) = 0;
};

// The contact-history pane as far as the sheet refreshes it.
class CSheetInfoFrame {
public:
    virtual ~CSheetInfoFrame() = default;
    // The events of the address again; the number of events shown.
    virtual int RefreshEvents(long tesNr) = 0;
};

class CSheetDocument {
public:
    // The working items of the document: user -2, this name.
    static inline const QString kInternal = QStringLiteral("***INTERNAL***");
    static constexpr int kInternalUser = -2;

    virtual ~CSheetDocument() = default;

    // --- Texts, rights, logon ----------------------------------------------------------------
    virtual CTextTable* Texts() const = 0;
    // Character n of the user's function string is '1'.
    virtual bool IsFunctionAllowed(int function) const = 0;
    virtual bool IsLoggedOn() const = 0;
    // The names of the address kinds 0 to 5 in the user's language.
    virtual QStringList AddressKindNames() const = 0;
    // Captions of the fields by field code, in the user's language.
    virtual const QStringList& FieldCaptions() const = 0;
    virtual const CSheetLookups& Lookups() const = 0;
    // Reads one of the lookup lists again, so that an open sheet offers the rows another
    // program added meanwhile.
    virtual void ReadLookupList(CSheetLookups::List list) = 0;

    // --- Formatter and privacy ---------------------------------------------------------------
    virtual CAdressFormatierer* Formatter() const = 0;
    // Non-zero when privacy hides this field of the address from the logged-on user.
    virtual int GetSchutz(int field, const CAdresse& address) = 0;
    // The process chosen in the info window, -1 for none, and its contact history.
    virtual int CurrentProcess() const = 0;
    virtual CInfoData* InfoData() const = 0;

    // --- The address list --------------------------------------------------------------------
    // Moves the list's current row to the address (-1: from the current row) and then by
    // offset rows, where there is such a row; 0 when the address is not in the list.
    virtual int MoveToAddress(long tesNr, int offset, int unused = 0) = 0;
    virtual int CurrentRow() const = 0;
    virtual long CurrentTesNr() const = 0;
    // The grid's marks and redraw; null without a list.
    virtual CAddressListModel* ListModel() const = 0;
    virtual CAdressCache* Cache() const = 0;
    // A new address joins the list (shown: its row becomes the current one).
    virtual void AddListRow(uint32_t tesNr, bool show) = 0;
    // The list shows exactly these addresses in this order (the search's hits).
    virtual void ShowAddressNumbers(const QList<uint32_t>& ids) = 0;
    // The working search filter and the current evaluation that the sheet's search runs.
    virtual CSuchFilter* SearchFilter() const = 0;
    virtual CIOSuchFilter* IOSearchFilter() const = 0;
    virtual CAuswertung* Evaluation() const = 0;
    virtual void ApplyEvaluation(CAuswertung& evaluation) = 0;

    // --- The window around the sheet ---------------------------------------------------------
    virtual void SetStatusText(const QString& text) const = 0;
    // The search's result line in the count pane; empty gives the count back.
    virtual void ShowSearchResultText(const QString& text) = 0;
    // The toolbar's quick search; null without one.
    virtual CKeyComboBox* QuickSearchCombo() const = 0;
    virtual CSheetReportFrame* SheetReportFrame() const = 0;
    virtual CSheetInfoFrame* SheetInfoFrame() const = 0;

    // --- Commands, history, saving -----------------------------------------------------------
    // The new address is to be taken from the clipboard's text.
    virtual bool ReadsClipboardAddress() const = 0;
    // "Adresse ändern": the sheet on the list's current address.
    virtual void OnAdresseAendern() = 0;
    virtual void CloseAddressSheet() = 0;
    virtual void AddToHistory(long tesNr) = 0;
    // The sheet wrote the address.
    virtual void AddressWritten(long tesNr, AddressChange change) = 0;
};
