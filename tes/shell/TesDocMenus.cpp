#include "TesDoc.h"

void CTesDoc::RelabelMenus(int) {}
void CTesDoc::OnDeutsch() {}
void CTesDoc::OnEnglisch() {}
void CTesDoc::SetAmbiente(int, int) {}
void CTesDoc::AddToHistory(long) {}
void CTesDoc::OnVorherigeBenutzteAdresse() {}
void CTesDoc::OnNaechsteBenutzteAdresse() {}
bool CTesDoc::LoadLookupLists() {
    return true;
}
