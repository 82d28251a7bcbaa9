// The menu "Filtern": the dialogs that keep each kind of filter, the stored filters,
// evaluations and layouts chosen by name, "Alle Filter ausschalten", and the layout archive
// and column settings of the list.

#include "TesDoc.h"
#include "TesDocTopics.h"

#include "AddressListModel.h"
#include "DlgArchiv.h"
#include "DlgAttrFilter.h"
#include "DlgAuswertung.h"
#include "DlgBerFilter.h"
#include "DlgSortFilter.h"
#include "DlgSpalten.h"
#include "DlgSuchFilter.h"
#include "FilterDocument.h"
#include "MainFrame.h"
#include "TesCommands.h"

#include "LogIn.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/Darstellung.h"
#include "filters/IOAuswertungen.h"
#include "filters/IODarstellungen.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"
#include "logon/IOLogIn.h"

using namespace TesCommands;

// ColumnSlots() and ColumnWidths() return references to the layout's own arrays. The length is
// part of a std::array's type, so both counts have to stay equal.
static_assert(CTesDoc::kSlots == CFilterDocument::kColumnSlots);

// The document as the filter dialogs, the archives and the column settings see it.
class CTesFilterDocument : public CFilterDocument {
public:
    explicit CTesFilterDocument(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    // The dialogs ask the document for each right, so they follow the same rules as its commands.
    bool IsFunctionAllowed(int function) const override {
        return m_doc.IsFunctionAllowed(function);
    }
    QStringList AddressKindNames() const override { return m_doc.Logon().AddressKindNames(); }
    CAuswertung* Evaluation() const override { return m_doc.Layouts().Evaluation(); }
    void UncheckFilterMenus(int kind) override { m_doc.Layouts().UncheckFilterMenus(kind); }
    void ReloadFilterMenus() override { m_doc.Layouts().ReloadFilterMenus(); }
    void ApplyStoredLayout(int32_t owner, const QString& name) override {
        m_doc.Layouts().ApplyStoredLayout(owner, name);
    }
    // A reference to the live list layout: what a dialog writes here is in the layout at once,
    // with no step that copies it back. The same holds for the widths.
    std::array<QString, kColumnSlots>& ColumnSlots() override {
        return m_doc.Layouts().ListLayout().columnSlots;
    }
    std::array<int, kColumnSlots>& ColumnWidths() override {
        return m_doc.Layouts().ListLayout().columnWidths;
    }
    int ColumnCount() const override { return m_doc.List().ColumnCount(); }
    int ClickedColumn() const override { return m_doc.List().ClickedColumn(); }
    int SortedColumn() const override { return m_doc.List().SortedColumn(); }
    void ClearSortedColumn() override { m_doc.List().ClearSortedColumn(); }
    void OnSpalteEntfernen() override { m_doc.OnSpalteEntfernen(); }
    // This and the usages are returned by reference, so they must come from lists that live on in
    // the logon object, not from temporaries.
    const QStringList& FieldCaptions() const override { return m_doc.Logon().FieldCaptions(); }
    const QStringList& FieldUsages() const override { return m_doc.Logon().m_fieldUsages; }

private:
    CTesDoc& m_doc;
};

// The returned object refers to doc without owning it, so the document has to outlive it.
std::unique_ptr<CFilterDocument> MakeTesFilterDocument(CTesDoc& doc) {
    return std::make_unique<CTesFilterDocument>(doc);
}

namespace TesDocFiltersLocal {

// The five management dialogs share their opening and applying.
template <class Dialog>
void RunFilterDialog(CTesDoc& doc, CFilterDocument& filterDocument, Dialog& dialog) {
    // The caller has already set the filter object that belongs to its own dialog type. Here the
    // dialog gets what all five have in common, and all of it has to be in place before DoModal.
    dialog.m_pDoc = &filterDocument;
    dialog.m_pLogIn = doc.LogIn();
    dialog.m_pIOLogIn = doc.IOLogIn();
    dialog.m_pAuswertung = doc.Layouts().Evaluation();
    // Asked right before opening, because the logon may have ended since the command was chosen.
    if (doc.WasLoggedOff())
        return;
    dialog.DoModal();
    // The evaluation is fetched again and not taken from the dialog, because a modal dialog runs
    // its own event loop and the state may have changed meanwhile. Closing without m_bApply leaves
    // the list as it was.
    if (dialog.m_bApply && doc.Layouts().Evaluation())
        doc.Layouts().ApplyEvaluation(*doc.Layouts().Evaluation());
}

} // namespace TesDocFiltersLocal

void CTesDoc::OnSuchfilterVerwalten() {
    // The dialog gets a raw pointer to the filter, so a missing filter has to end the command
    // before the dialog is built.
    if (!m_bLoggedOn || !Layouts().SearchFilter())
        return;
    CDlgSuchFilter dialog(m_pWindows->Frame());
    dialog.m_pSuchFilter = Layouts().SearchFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnSortierfilterVerwalten() {
    // Sort, range and attribute filters are reached through Filters(), while the search filter is
    // reached through Layouts() directly.
    if (!m_bLoggedOn || !Layouts().Filters().SortFilter())
        return;
    CDlgSortFilter dialog(m_pWindows->Frame());
    dialog.m_pSortFilter = Layouts().Filters().SortFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnBereichsfilterVerwalten() {
    if (!m_bLoggedOn || !Layouts().Filters().RangeFilter())
        return;
    CDlgBerFilter dialog(m_pWindows->Frame());
    dialog.m_pBerFilter = Layouts().Filters().RangeFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnAttributsfilterVerwalten() {
    if (!m_bLoggedOn || !Layouts().Filters().AttrFilter())
        return;
    CDlgAttrFilter dialog(m_pWindows->Frame());
    dialog.m_pAttrFilter = Layouts().Filters().AttrFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnAuswertungenVerwalten() {
    if (!m_bLoggedOn || !Layouts().Evaluation())
        return;
    // This dialog has no filter pointer of its own to set. It works on the evaluation, which
    // RunFilterDialog hands to each of the five dialogs.
    CDlgAuswertung dialog(m_pWindows->Frame());
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnSuchfilter(int id) {
    // The base id of a range is the management command itself, and the other ids stand for stored
    // entries. ID_SUCHFILTER_BASE opens the dialog, while ID_SUCHFILTER_BASE + 1 goes on as a
    // stored filter. The id is passed whole, without subtracting the base, and the four handlers
    // below do the same.
    if (id == ID_SUCHFILTER_BASE)
        OnSuchfilterVerwalten();
    else
        Layouts().ChooseSearchFilter(id);
}

void CTesDoc::OnSortierfilter(int id) {
    if (id == ID_SORTFILTER_BASE)
        OnSortierfilterVerwalten();
    else
        Layouts().ChooseSortFilter(id);
}

void CTesDoc::OnBereichsfilter(int id) {
    if (id == ID_BERFILTER_BASE)
        OnBereichsfilterVerwalten();
    else
        Layouts().ChooseRangeFilter(id);
}

void CTesDoc::OnAttributsfilter(int id) {
    if (id == ID_ATTRFILTER_BASE)
        OnAttributsfilterVerwalten();
    else
        Layouts().ChooseAttrFilter(id);
}

void CTesDoc::OnAuswertung(int id) {
    if (id == ID_AUSWERTUNG_BASE)
        OnAuswertungenVerwalten();
    else
        Layouts().ChooseEvaluation(id);
}

void CTesDoc::OnDarstellung(int id) {
    if (id == ID_DARSTELLUNG_BASE) {
        // Only saving needs right 122. Choosing a stored layout below goes ahead without it.
        if (IsFunctionAllowed(122))
            OnDarstellungSpeichern();
        return;
    }
    Layouts().ChooseLayout(id);
}

void CTesDoc::OnSavedItem(int id) {
    if (!m_bLoggedOn)
        return;
    // Each range has its own handler, which gets the full id and separates the base from the
    // stored entries itself. An id outside the ranges falls to the default and has no effect.
    switch (RangeBase(id)) {
    case ID_SUCHFILTER_BASE:
        OnSuchfilter(id);
        break;
    case ID_SORTFILTER_BASE:
        OnSortierfilter(id);
        break;
    case ID_BERFILTER_BASE:
        OnBereichsfilter(id);
        break;
    case ID_ATTRFILTER_BASE:
        OnAttributsfilter(id);
        break;
    case ID_AUSWERTUNG_BASE:
        OnAuswertung(id);
        break;
    case ID_DARSTELLUNG_BASE:
        OnDarstellung(id);
        break;
    // From here on the ranges belong to output and not to filters. They share this switch because
    // OnCommand sends items of all saved ranges here.
    case ID_AUSGABEFORMAT_BASE:
        OnAusgabeAusgabeformate(id);
        break;
    case ID_ZWISCHENABLAGE_BASE:
        OnAusgabeZwischenablage(id);
        break;
    case ID_DATEI_BASE:
        OnAusgabeDatei(id);
        break;
    case ID_ETIKETT_BASE:
        OnAusgabeEtikettendruck(id);
        break;
    case ID_LINK_FORMAT_BASE:
        OnKontextAusgabeformat(id);
        break;
    default:
        break;
    }
}

void CTesDoc::OnAlleFilterAusschalten() {
    Layouts().SwitchFiltersOff();
}

void CTesDoc::OnDarstellungSpeichern() {
    // The right is tested here as well as in OnDarstellung, so the rule also holds for a caller
    // that comes here directly.
    if (!m_bLoggedOn || !Layouts().Filters().Layout() || !Layouts().Filters().IOLayouts() ||
        !IsFunctionAllowed(122))
        return;
    // Done before the archive receives the layout record, so that what the user stores there is
    // the list as it looks now.
    Layouts().TakeListLayout();
    Layouts().CollectLayout();
    CDlgArchivDarstellung archive(m_pWindows->Frame());
    archive.m_pDoc = m_pFilterDocument.get();
    archive.m_pLogIn = m_pLogIn.get();
    archive.m_pIOLogIn = m_pIOLogIn.get();
    // The archive works on the layout record itself and not on a copy, which is why its result can
    // be taken over below without being passed back.
    archive.m_pRecord = Layouts().Filters().Layout();
    archive.m_pIO = Layouts().Filters().IOLayouts();
    // The logon is tested again because it may have ended while the dialog was open, and then
    // there is no list left to set up.
    if (archive.DoModal() == IDCANCEL || !m_bLoggedOn)
        return;
    // The record as the archive left it: opened, stored or as it was.
    Layouts().TakeLayout();
    // The font and the columns follow only after the record has been taken over, and the redraw
    // comes last so that it shows both.
    Layouts().ApplyListFont(false);
    m_pList->SetupListColumns();
    m_pList->ListModel()->Redraw();
}

void CTesDoc::OnSpalteEinfuegen() {
    if (!m_bLoggedOn)
        return;
    CDlgSpalten dialog;
    // The dialog uses the document's long-lived filter adapter, so the pointer stays valid however
    // long the dialog is open.
    dialog.m_pDoc = m_pFilterDocument.get();
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    if (WasLoggedOff())
        return;
    // Any result other than cancel counts as a change and is applied to the list.
    if (dialog.DoModal() != IDCANCEL)
        Layouts().ApplyColumnChange();
}
