#include "SheetPageChanges.h"

void CSheetPageChanges::ClearWritten() {
    notes.clear();
    documents.clear();
    // Files of removed documents keep their attributes here: the platform has none to reset.
    touchedFiles.clear();
    touchedCodes.clear();
}
