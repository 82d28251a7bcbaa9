#include "TesDoc.h"

void CTesDoc::SetupListColumns() {}
QString CTesDoc::GetListCellText(int, int) {
    return {};
}
int CTesDoc::MoveToAddress(long, int, int) {
    return 0;
}
void CTesDoc::ClearCurrentRowMark() {}
void CTesDoc::AddListRow(uint32_t, bool) {}
void CTesDoc::FindListView() {}
void CTesDoc::AttachReportFrame() {}
void CTesDoc::AttachInfoFrame() {}
void CTesDoc::SortByColumn(bool) {}
void CTesDoc::OnSpalteEinfuegen() {}
void CTesDoc::OnSpalteEntfernen() {}
void CTesDoc::TakeListLayout() {}
void CTesDoc::RetargetAddressSheet(long) {}
void CTesDoc::OnAnschrift() {}
int CTesDoc::SortDirection() const {
    return 1;
}
QString CTesDoc::BuildListSelectSQL() {
    return {};
}
bool CTesDoc::TakeRow(int) {
    return false;
}
