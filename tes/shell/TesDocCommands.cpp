#include "TesDoc.h"

void CTesDoc::OnCommand(int) {}
void CTesDoc::OnRefused(int) {}
CCommandMenus::State CTesDoc::CommandState(const CommandItem&) const {
    return {};
}
QString CTesDoc::PaneText(int) const {
    return {};
}
void CTesDoc::OnAllesAuswaehlen() {}
void CTesDoc::OnMarkierungenAufheben() {}
