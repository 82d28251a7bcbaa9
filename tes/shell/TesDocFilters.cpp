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

static_assert(CTesDoc::kSlots == CFilterDocument::kColumnSlots);

// The document as the filter dialogs, the archives and the column settings see it.
class CTesFilterDocument : public CFilterDocument {
public:
    explicit CTesFilterDocument(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    bool IsFunctionAllowed(int function) const override {
        return m_doc.IsFunctionAllowed(function);
    }
    QStringList AddressKindNames() const override { return m_doc.Logon().AddressKindNames(); }
    CAuswertung* Evaluation() const override { return m_doc.Evaluation(); }
    void UncheckFilterMenus(int kind) override { m_doc.UncheckFilterMenus(kind); }
    void ReloadFilterMenus() override { m_doc.ReloadFilterMenus(); }
    void ApplyStoredLayout(int32_t owner, const QString& name) override {
        m_doc.ApplyStoredLayout(owner, name);
    }
    std::array<QString, kColumnSlots>& ColumnSlots() override {
        return m_doc.m_listLayout.columnSlots;
    }
    std::array<int, kColumnSlots>& ColumnWidths() override {
        return m_doc.m_listLayout.columnWidths;
    }
    int ColumnCount() const override { return m_doc.ColumnCount(); }
    int ClickedColumn() const override { return m_doc.ClickedColumn(); }
    int SortedColumn() const override { return m_doc.SortedColumn(); }
    void ClearSortedColumn() override { m_doc.ClearSortedColumn(); }
    void OnSpalteEntfernen() override { m_doc.OnSpalteEntfernen(); }
    const QStringList& FieldCaptions() const override { return m_doc.Logon().FieldCaptions(); }
    const QStringList& FieldUsages() const override { return m_doc.Logon().m_fieldUsages; }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CFilterDocument> MakeTesFilterDocument(CTesDoc& doc) {
    return std::make_unique<CTesFilterDocument>(doc);
}

namespace TesDocFiltersLocal {

// The submenus of "Filtern" by the kinds of UncheckFilterMenus.
int BaseOfKind(int kind) {
    switch (kind) {
    case 0:
        return ID_SUCHFILTER_BASE;
    case 1:
        return ID_SORTFILTER_BASE;
    case 2:
        return ID_BERFILTER_BASE;
    case 3:
        return ID_ATTRFILTER_BASE;
    case 5:
        return ID_AUSWERTUNG_BASE;
    default:
        return 0;
    }
}

} // namespace TesDocFiltersLocal

namespace TesDocFiltersLocal {

// The five management dialogs share their opening and applying.
template <class Dialog>
void RunFilterDialog(CTesDoc& doc, CFilterDocument& filterDocument, Dialog& dialog) {
    dialog.m_pDoc = &filterDocument;
    dialog.m_pLogIn = doc.LogIn();
    dialog.m_pIOLogIn = doc.IOLogIn();
    dialog.m_pAuswertung = doc.Evaluation();
    if (doc.WasLoggedOff())
        return;
    dialog.DoModal();
    if (dialog.m_bApply && doc.Evaluation())
        doc.ApplyEvaluation(*doc.Evaluation());
}

} // namespace TesDocFiltersLocal

void CTesDoc::OnSuchfilterVerwalten() {
    if (!m_bLoggedOn || !m_filters.SearchFilter())
        return;
    CDlgSuchFilter dialog(m_pFrame);
    dialog.m_pSuchFilter = m_filters.SearchFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnSortierfilterVerwalten() {
    if (!m_bLoggedOn || !m_filters.SortFilter())
        return;
    CDlgSortFilter dialog(m_pFrame);
    dialog.m_pSortFilter = m_filters.SortFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnBereichsfilterVerwalten() {
    if (!m_bLoggedOn || !m_filters.RangeFilter())
        return;
    CDlgBerFilter dialog(m_pFrame);
    dialog.m_pBerFilter = m_filters.RangeFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnAttributsfilterVerwalten() {
    if (!m_bLoggedOn || !m_filters.AttrFilter())
        return;
    CDlgAttrFilter dialog(m_pFrame);
    dialog.m_pAttrFilter = m_filters.AttrFilter();
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

void CTesDoc::OnAuswertungenVerwalten() {
    if (!m_bLoggedOn || !m_filters.Evaluation())
        return;
    CDlgAuswertung dialog(m_pFrame);
    TesDocFiltersLocal::RunFilterDialog(*this, *m_pFilterDocument, dialog);
}

QString CTesDoc::CheckedSavedItem(int baseId) const {
    return m_savedItems.Checked(baseId);
}

void CTesDoc::UncheckFilterMenus(int kind) {
    const int kinds[] = {0, 1, 2, 3, 5};
    for (int k : kinds) {
        if (kind == -1 || kind == k)
            m_savedItems.Uncheck(TesDocFiltersLocal::BaseOfKind(k));
    }
}

void CTesDoc::OnSuchfilter(int id) {
    if (id == ID_SUCHFILTER_BASE) {
        OnSuchfilterVerwalten();
        return;
    }
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_SUCHFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SetOnly(CAuswertung::kFilterSlots, owner, name);
    m_filters.Evaluation()->FILTERART = 0;
    UncheckFilterMenus(0);
    UncheckFilterMenus(5);
    ApplyEvaluation(*m_filters.Evaluation());
}

void CTesDoc::OnSortierfilter(int id) {
    if (id == ID_SORTFILTER_BASE) {
        OnSortierfilterVerwalten();
        return;
    }
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_SORTFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SORTNAME = name;
    m_filters.Evaluation()->SORTUSERNR = owner;
    UncheckFilterMenus(1);
    UncheckFilterMenus(5);
    // The order is the filter's now, not the one of a header click.
    ClearSortedColumn();
    ApplyEvaluation(*m_filters.Evaluation());
}

void CTesDoc::OnBereichsfilter(int id) {
    if (id == ID_BERFILTER_BASE) {
        OnBereichsfilterVerwalten();
        return;
    }
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_BERFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SetOnly(CAuswertung::kFilterSlots, owner, name);
    m_filters.Evaluation()->FILTERART = 1;
    UncheckFilterMenus(2);
    UncheckFilterMenus(5);
    ApplyEvaluation(*m_filters.Evaluation());
    m_savedItems.Check(ID_BERFILTER_BASE, id);
}

void CTesDoc::OnAttributsfilter(int id) {
    if (id == ID_ATTRFILTER_BASE) {
        OnAttributsfilterVerwalten();
        return;
    }
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_ATTRFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SetOnly(CAuswertung::kAttrSlots, owner, name);
    UncheckFilterMenus(3);
    UncheckFilterMenus(5);
    m_savedItems.Check(ID_ATTRFILTER_BASE, id);
    ApplyEvaluation(*m_filters.Evaluation());
}

void CTesDoc::OnAuswertung(int id) {
    if (id == ID_AUSWERTUNG_BASE) {
        OnAuswertungenVerwalten();
        return;
    }
    int32_t owner = 0;
    QString name;
    if (!m_filters.IOEvaluations() || !m_filters.Evaluation() ||
        !m_savedItems.At(ID_AUSWERTUNG_BASE, id, &owner, &name))
        return;
    m_filters.IOEvaluations()->Read(owner, name, m_filters.Evaluation());
    ApplyEvaluation(*m_filters.Evaluation());
    UncheckFilterMenus(5);
    m_savedItems.Check(ID_AUSWERTUNG_BASE, id);
}

void CTesDoc::OnDarstellung(int id) {
    if (id == ID_DARSTELLUNG_BASE) {
        if (IsFunctionAllowed(122))
            OnDarstellungSpeichern();
        return;
    }
    const qsizetype i = id - (ID_DARSTELLUNG_BASE + 1);
    if (i < 0 || i >= m_savedItems.Layouts().names.size())
        return;
    // A name that is listed twice applies its first entry.
    const qsizetype first = m_savedItems.Layouts().names.indexOf(m_savedItems.Layouts().names[i]);
    const int position = int(m_savedItems.Evaluations().names.size() + 1 + first);
    SelectComboEntry(position);
    ApplyDisplayLayout(position);
    m_savedItems.SetChecked(ID_DARSTELLUNG_BASE, m_savedItems.Layouts().names[first]);
    UncheckFilterMenus(5);
}

void CTesDoc::OnSavedItem(int id) {
    if (!m_bLoggedOn)
        return;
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
    if (!m_filters.IOEvaluations() || !m_filters.Evaluation())
        return;
    // No stored evaluation has owner 0: the read leaves the plain defaults.
    m_filters.IOEvaluations()->Read(0, QString(), m_filters.Evaluation());
    ApplyEvaluation(*m_filters.Evaluation());
    UncheckFilterMenus(-1);
}

void CTesDoc::ApplyStoredLayout(int32_t owner, const QString& name) {
    for (qsizetype i = 0; i < m_savedItems.Layouts().names.size(); ++i) {
        if (int32_t(m_savedItems.Layouts().owners.value(i)) == owner &&
            CSavedItemLists::ItemName(m_savedItems.Layouts().names[i]) == name) {
            const int position = int(m_savedItems.Evaluations().names.size() + 1 + i);
            SelectComboEntry(position);
            ApplyDisplayLayout(position);
            return;
        }
    }
}

void CTesDoc::OnDarstellungSpeichern() {
    if (!m_bLoggedOn || !m_filters.Layout() || !m_filters.IOLayouts() || !IsFunctionAllowed(122))
        return;
    TakeListLayout();
    CollectLayout();
    CDlgArchivDarstellung archive(m_pFrame);
    archive.m_pDoc = m_pFilterDocument.get();
    archive.m_pLogIn = m_pLogIn.get();
    archive.m_pIOLogIn = m_pIOLogIn.get();
    archive.m_pRecord = m_filters.Layout();
    archive.m_pIO = m_filters.IOLayouts();
    if (archive.DoModal() == IDCANCEL || !m_bLoggedOn)
        return;
    // The record as the archive left it: opened, stored or as it was.
    TakeLayout();
    ApplyListFont(false);
    SetupListColumns();
    m_pListModel->Redraw();
}

void CTesDoc::OnSpalteEinfuegen() {
    if (!m_bLoggedOn)
        return;
    CDlgSpalten dialog;
    dialog.m_pDoc = m_pFilterDocument.get();
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    if (WasLoggedOff())
        return;
    if (dialog.DoModal() != IDCANCEL)
        ApplyColumnChange();
}

void CTesDoc::ClearSortedColumn() {
    if (m_nSortedColumn >= 2 && m_nSortedColumn <= m_nColumns)
        m_pListModel->SetColumnInterior(m_nSortedColumn, Qt::white);
    m_nSortedColumn = 0;
}
