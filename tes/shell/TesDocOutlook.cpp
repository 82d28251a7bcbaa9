// "Adressen und Termine an Outlook...": the export of cards and follow-ups to the files of a
// calendar program, on the document through the dialog's interface.

#include "TesDoc.h"

#include "FTesInfo.h"
#include "MainFrame.h"
#include "StatusPanes.h"

#include "DlgOutlook.h"
#include "LogIn.h"
#include "OutlookDocument.h"
#include "TesCommonStruct.h"
#include "address/AdressCache.h"
#include "filters/Auswertung.h"
#include "filters/IOAuswertungen.h"
#include "history/IOInfoData.h"

#include <functional>

namespace TesDocOutlookLocal {

// Places of the preferred communication fields in the document's list of seven.
enum {
    // These are positions in the list, not field codes: the entry found at a position is the code
    // that leads to the field's name. They have to follow the order in which the logon fills its
    // list.
    kPreferredEmail = 0,
    kPreferredInternet = 1,
    kPreferredTelefon = 2,
    kPreferredTelefax = 3,
    kPreferredMobil = 6
};

// What the export asks, answered by the document.
class OutlookDocument : public COutlookDocument {
public:
    explicit OutlookDocument(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    QString FieldName(int code) const override {
        return m_doc.FormatterDocument().fieldNames.value(code);
    }
    // The enumerator itself is the index into places, so the order of this table must match that
    // of Preferred. For index 3 the place is 6; a list of only six entries yields 0 there, and the
    // name comes back empty.
    QString PreferredFieldName(Preferred which) const override {
        static const int places[] = {kPreferredTelefon, kPreferredTelefax, kPreferredEmail,
                                     kPreferredMobil};
        const int code = preferred.value(places[which]);
        return code > 0 ? m_doc.FormatterDocument().fieldNames.value(code) : QString();
    }
    // A missing entry and a negative one both come back as 0.
    int InternetField() const override { return qMax(0, preferred.value(kPreferredInternet)); }
    QList<uint32_t> AllAddresses() override { return allAddresses(); }
    QString StockKey() const override { return stock; }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    // The info frame is refreshed whether or not the event was written; the caller learns the
    // outcome from the return value. Without a history object nothing is tried and the answer is
    // false.
    bool AddEvent(const QList<int32_t>& tesNrs, int process, int type,
                  const QString& details) override {
        CInfoData* history = m_doc.Logon().InfoData();
        if (!history)
            return false;
        const bool written = history->AddEvent(tesNrs, process, type, details);
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
        return written;
    }
    void SetStatusText(const QString& text) override { m_doc.StatusPanes().SetText(text); }

    // OnOutlook fills these three before the dialog runs. Calling AllAddresses while the function
    // is unset would throw.
    QList<int> preferred;
    QString stock;
    std::function<QList<uint32_t>()> allAddresses;

private:
    CTesDoc& m_doc;
};

} // namespace TesDocOutlookLocal

void CTesDoc::OnOutlook() {
    if (!m_bLoggedOn || WasLoggedOff())
        return;
    TesDocOutlookLocal::OutlookDocument outlook(*this);
    outlook.preferred = m_pLogon->m_preferredKommFields;
    outlook.stock = StripBlanked(m_pLogIn->DSN);
    // Runs only when the dialog asks for the addresses, so it uses the filters in force then, not
    // those at the start of the command.
    outlook.allAddresses = [this] {
        // Every address the user may see: an empty evaluation under the current filters.
        QList<uint32_t> numbers;
        if (!Layouts().Filters().IOEvaluations() || !m_pLogon->Cache())
            return numbers;
        CAuswertung empty;
        Layouts().Filters().IOEvaluations()->Read(0, QString(), &empty);
        const QString sql = Layouts().Filters().BuildSelectSQL(m_pLogIn.get(), empty,
                                                               m_pFormatterDocument->kindNames);
        m_pLogon->Cache()->ListTesNr(sql, &numbers);
        return numbers;
    };
    // Declared after the document object it points to, so the dialog is destroyed first and its
    // plain pointer stays valid throughout.
    CDlgOutlook dialog(m_pWindows->Frame());
    dialog.m_pDoc = &outlook;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    dialog.DoModal();
}
