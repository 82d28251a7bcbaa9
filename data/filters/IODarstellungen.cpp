/*
 * Reads and stores display layouts through the shared CIOStoredSettings base. Read tries the
 * current column set first and falls back to Read2001 for a table of the older one, Save marks the
 * record and hands it to Add, and two static helpers carry fonts between a row and LogFont values.
 */
#include "filters/IODarstellungen.h"

CIODarstellungen::CIODarstellungen(CExDatabase* pDB)
    : CIOStoredSettings(
          pDB, {"DARSTELLUNG", "DARSTELLUNGEN", "BEZ", "CIODarstellungen", false, false, true}) {}

int CIODarstellungen::Read(int32_t owner, const QString& name, CDarstellung* pRecord) {
    ResetRecord(pRecord);
    if (owner == 0)
        return 0;
    // Silent: a failure here is most likely the older table, whose read reports for both.
    const int rc = ReadRecord(owner, name, pRecord, nullptr, QString());
    // Both success and "no row" are final answers, so a layout that is merely absent costs no
    // second query; any other code goes on to the older table.
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA)
        return SQL_SUCCEEDED(rc) ? 1 : 0;
    return Read2001(owner, name, pRecord);
}

int CIODarstellungen::Read2001(int32_t owner, const QString& name, CDarstellung* pRecord) {
    // Cleared again, because Read can arrive here after an attempt that failed midway.
    ResetRecord(pRecord);
    if (owner == 0)
        return 0;
    const int rc = ReadRecord(owner, name, pRecord, "FENSTERTEILER", Location("Read2001"));
    return SQL_SUCCEEDED(rc) ? 1 : 0;
}

int CIODarstellungen::Save(CDarstellung* pRecord) {
    // The marks are written into the caller's record, which keeps them even when Add fails.
    pRecord->SEMAPHORE = StripBlanked(pRecord->MODIFYUSER);
    pRecord->INUSE = StripBlanked(pRecord->MODIFYDATE);
    return Add(*pRecord);
}

int CIODarstellungen::RowToFont(const CDarstellung& row, LogFont* pListFont, LogFont* pReportFont) {
    if (pListFont)
        *pListFont = row.ListFont();
    if (pReportFont)
        *pReportFont = row.ReportFont();
    return 1;
}

int CIODarstellungen::FontToRow(const LogFont* pListFont, const LogFont* pReportFont,
                                CDarstellung* pRow) {
    if (pListFont)
        pRow->SetListFont(*pListFont);
    if (pReportFont)
        pRow->SetReportFont(*pReportFont);
    return 1;
}
