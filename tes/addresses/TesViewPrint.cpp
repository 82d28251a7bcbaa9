/*
 * Answers the printing calls without printing anything; PrintMarked returns false.
 */
#include "TesView.h"

bool CTesView::PrintMarked(QPrinter*, bool) {
    return false;
}
void CTesView::OnFilePrint() {}
void CTesView::OnFilePrintDirect() {}
void CTesView::OnFilePrintPreview() {}
