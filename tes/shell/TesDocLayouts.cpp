#include "TesDoc.h"

void CTesDoc::RunSelection(CAuswertung&) {}
void CTesDoc::ApplyEvaluation(CAuswertung&) {}
int CTesDoc::SelectStartLayout() {
    return -1;
}
void CTesDoc::ApplyDisplayLayout(int) {}
void CTesDoc::FillLayoutCombo() {}
void CTesDoc::CollectLayout() {}
void CTesDoc::TakeLayout() {}
void CTesDoc::ApplyListFont(bool) {}
void CTesDoc::ApplyReportFont(bool) {}
void CTesDoc::LoadCountryData() {}
void CTesDoc::LoadKindNames() {}
void CTesDoc::ReloadFilterMenus() {}
const CTesDoc::SavedItems* CTesDoc::SavedItemsOf(int) const {
    return nullptr;
}
const QStringList& CTesDoc::SavedItemNames(int baseId) const {
    static const QStringList none;
    const SavedItems* items = SavedItemsOf(baseId);
    return items ? items->names : none;
}
const QList<uint32_t>& CTesDoc::SavedItemOwners(int baseId) const {
    static const QList<uint32_t> none;
    const SavedItems* items = SavedItemsOf(baseId);
    return items ? items->owners : none;
}
void CTesDoc::OnSavedItem(int) {}
