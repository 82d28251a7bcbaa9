/*
 * Reads and replaces rows of UEINST, a user's settings with two font descriptions, and keeps the
 * font from which default rows are built. A read starts from DefaultRow and lays the database
 * values over it, so the caller gets a filled record whether or not a row is there. Writing goes
 * through ReplaceStatements, which turns a record into a delete and an insert that
 * CTableWrite::Run carries out together. A caller takes Lock first, puts the holder's name into
 * the record's ModifyUser and then saves or deletes. Reads and writes leave their last code in
 * m_nRetCode.
 */
#include "admin/IOUEinst.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "admin/AdminNotes.h"
#include "core/BoundStatement.h"
#include "core/TableWrite.h"

#include <sqlext.h>
#include <type_traits>

namespace {

const QString kSettingsTable = QStringLiteral("UEINST");

// Stands until SetSystemFont replaces it. As in a Windows LOGFONT, the negative height asks for a
// character height, here 12 units, and not for a cell height.
LogFont DefaultSystemFont() {
    LogFont font;
    font.lfHeight = -12;
    font.lfWeight = LogFont::FwNormal;
    font.lfCharSet = LogFont::DefaultCharset;
    font.lfPitchAndFamily = LogFont::VariablePitch | LogFont::FfSwiss;
    font.lfFaceName = QStringLiteral("Sans Serif");
    return font;
}

// The local static is built at the first call, so no order of static initialisation matters. It
// answers a reference because SetSystemFont assigns through it.
LogFont& SystemFontStore() {
    static LogFont font = DefaultSystemFont();
    return font;
}

// Pointers to the 13 font numbers and the face name of a row. The double parentheses in decltype
// carry the constness of Row along, so one template serves both reading a const row and filling a
// mutable one. The numbers must stay in the order LFHEIGHT to LFPITCHANDFAMILY of the select and
// the insert, which are matched by position. The colour is not part of the view and is handled
// beside it.
template <class Row> auto ListColumns(Row& s) {
    return LogFontColumnsOf<decltype((s.LfHeight)), decltype((s.LfFaceName))>{
        {&s.LfHeight, &s.LfWidth, &s.LfEscapement, &s.LfOrientation, &s.LfWeight, &s.LfItalic,
         &s.LfUnderline, &s.LfStrikeOut, &s.LfCharSet, &s.LfOutPrecision, &s.LfClipPrecision,
         &s.LfQuality, &s.LfPitchAndFamily},
        &s.LfFaceName};
}

// The same view over the second description; its order has to follow BLFHEIGHT to
// BLFPITCHANDFAMILY in both statements.
template <class Row> auto ReportColumns(Row& s) {
    return LogFontColumnsOf<decltype((s.BLfHeight)), decltype((s.BLfFaceName))>{
        {&s.BLfHeight, &s.BLfWidth, &s.BLfEscapement, &s.BLfOrientation, &s.BLfWeight, &s.BLfItalic,
         &s.BLfUnderline, &s.BLfStrikeOut, &s.BLfCharSet, &s.BLfOutPrecision, &s.BLfClipPrecision,
         &s.BLfQuality, &s.BLfPitchAndFamily},
        &s.BLfFaceName};
}

} // namespace

void CIOUEinst::SetSystemFont(const LogFont& font) {
    SystemFontStore() = font;
}

LogFont CIOUEinst::SystemFont() {
    return SystemFontStore();
}

// The holder given here is the name that Save, SaveGlobal and Delete later look for through the
// record's ModifyUser.
int CIOUEinst::Lock(const QString& holder) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, kSettingsTable, holder);
    return m_nRetCode;
}

int CIOUEinst::Unlock(const QString& holder) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, kSettingsTable, holder);
    return m_nRetCode;
}

bool CIOUEinst::RowToLogFonts(const CUEinst& settings, LogFont* pListFont, LogFont* pReportFont) {
    if (pListFont)
        *pListFont = LogFontFromColumns(ListColumns(settings));
    if (pReportFont)
        *pReportFont = LogFontFromColumns(ReportColumns(settings));
    return true;
}

bool CIOUEinst::LogFontsToRow(const LogFont* pListFont, const LogFont* pReportFont,
                              CUEinst* pSettings) {
    if (pListFont)
        LogFontToColumns(*pListFont, ListColumns(*pSettings));
    if (pReportFont)
        LogFontToColumns(*pReportFont, ReportColumns(*pSettings));
    return true;
}

// Asks for the system font at each call, so a later SetSystemFont changes the rows built from then
// on and not the records already handed out.
CUEinst CIOUEinst::DefaultRow() {
    CUEinst row;
    row.MAPI = QStringLiteral("M");
    const LogFont system = SystemFont();
    LogFontsToRow(&system, &system, &row);
    return row;
}

// Needs both answers: ReadRows is true as soon as the statement ran, even when it brought no row.
bool CIOUEinst::Read(int userNr, CUEinst* pSettings) {
    bool found = false;
    return ReadRows(userNr, pSettings, &found, nullptr, nullptr) && found;
}

bool CIOUEinst::ReadWithGlobal(int userNr, CUEinst* user, bool* userFound, CUEinst* global,
                               bool* globalFound) {
    return ReadRows(userNr, user, userFound, global, globalFound);
}

bool CIOUEinst::ReadRows(int userNr, CUEinst* user, bool* userFound, CUEinst* global,
                         bool* globalFound) {
    *user = DefaultRow();
    *userFound = false;
    if (global) {
        *global = DefaultRow();
        *globalFound = false;
    }
    // With a global record wanted, user 5 gives "USERNR = 5 OR USERNR = -1"; one round trip then
    // brings both rows.
    QString where = QStringLiteral("USERNR = %1").arg(QString::number(userNr));
    if (global && userNr != CUEinst::GlobalRow)
        where += QStringLiteral(" OR USERNR = %1").arg(QString::number(CUEinst::GlobalRow));
    // The binds below follow this column list one by one. A column added here needs its bind at
    // the same place, or the later values land in the wrong fields.
    m_szSQL = QStringLiteral(
                  "Select USERNR , BROWSER, MAPI, MAILCODE, LFHEIGHT , LFWIDTH , LFESCAPEMENT , "
                  "LFORIENTATION , LFWEIGHT , LFITALIC , LFUNDERLINE , LFSTRIKEOUT , LFCHARSET , "
                  "LFOUTPRECISION , LFCLIPPRECISION , LFQUALITY , LFPITCHANDFAMILY , LFFACENAME , "
                  "LFCOLOR , BLFHEIGHT , BLFWIDTH , BLFESCAPEMENT , BLFORIENTATION , BLFWEIGHT , "
                  "BLFITALIC , BLFUNDERLINE , BLFSTRIKEOUT , BLFCHARSET , BLFOUTPRECISION , "
                  "BLFCLIPPRECISION , BLFQUALITY , BLFPITCHANDFAMILY , BLFFACENAME , BLFCOLOR , "
                  "CREATEUSER , MODIFYUSER , CREATEDATE , MODIFYDATE, SPRACHE from UEINST where ") +
              where;
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOUEinst::Read"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return false;
    // Fetched into a copy, so that a failed fetch leaves the defaults whole; a column the row
    // leaves NULL keeps the default, as with a row read alone.
    CUEinst row = DefaultRow();
    statement.BindInt(&row.USERNR);
    statement.BindText(&row.Browser, CUEinst::BrowserWidth);
    statement.BindText(&row.MAPI, CUEinst::MAPIWidth);
    statement.BindInt(&row.MAILCODE);
    const auto list = ListColumns(row);
    for (int32_t* number : list.numbers)
        statement.BindInt(number);
    statement.BindText(list.faceName, CUEinst::LfFaceNameWidth);
    statement.BindInt(&row.LfColor);
    const auto report = ReportColumns(row);
    for (int32_t* number : report.numbers)
        statement.BindInt(number);
    statement.BindText(report.faceName, CUEinst::BLfFaceNameWidth);
    statement.BindInt(&row.BLfColor);
    statement.BindText(&row.CreateUser, CUEinst::CreateUserWidth);
    statement.BindText(&row.ModifyUser, CUEinst::ModifyUserWidth);
    statement.BindText(&row.CreateDate, CUEinst::CreateDateWidth);
    statement.BindText(&row.ModifyDate, CUEinst::ModifyDateWidth);
    statement.BindInt(&row.Sprache);
    // The binds hold the addresses of the fields of `row`, so the loop has to reuse that one
    // object; this copy is what it is reset from.
    const CUEinst defaults = row;
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch())) {
        // The statement has no order, so the number in the row decides where it goes. The found
        // flags keep the first row of a number and ignore a repeated one.
        if (row.USERNR == userNr && !*userFound) {
            *user = row;
            *userFound = true;
        } else if (global && row.USERNR == CUEinst::GlobalRow && !*globalFound) {
            *global = row;
            *globalFound = true;
        }
        // Without the reset, a column that is NULL in the second row would keep the value of the
        // first, and a user's setting could show up in the global record.
        row = defaults;
    }
    return true;
}

// The values are collected in the order of the insert's column list: 4 leading ones, 15 for each
// font with its colour, 4 stamps and the language, 39 in all. Texts pass through Literal, numbers
// go in as they are.
QStringList CIOUEinst::ReplaceStatements(const CUEinst& s) {
    QStringList values;
    values << QString::number(s.USERNR) << m_pDB->Literal(s.Browser) << m_pDB->Literal(s.MAPI)
           << QString::number(s.MAILCODE);
    const auto addFont = [this, &values](const auto& c, int32_t color) {
        for (const int32_t* number : c.numbers)
            values << QString::number(*number);
        values << m_pDB->Literal(*c.faceName) << QString::number(color);
    };
    addFont(ListColumns(s), s.LfColor);
    addFont(ReportColumns(s), s.BLfColor);
    for (const QString* text : {&s.CreateUser, &s.ModifyUser, &s.CreateDate, &s.ModifyDate})
        values << m_pDB->Literal(*text);
    values << QString::number(s.Sprache);

    const QString remove =
        QStringLiteral("delete from ueinst where usernr = %1").arg(QString::number(s.USERNR));
    m_szSQL = QStringLiteral(
                  "insert into UEINST (USERNR ,BROWSER, MAPI, MAILCODE, LFHEIGHT, LFWIDTH , "
                  "LFESCAPEMENT , LFORIENTATION , LFWEIGHT , LFITALIC , LFUNDERLINE , LFSTRIKEOUT "
                  ", LFCHARSET , LFOUTPRECISION , LFCLIPPRECISION , LFQUALITY , LFPITCHANDFAMILY, "
                  "LFFACENAME, LFCOLOR, BLFHEIGHT , BLFWIDTH , BLFESCAPEMENT , BLFORIENTATION , "
                  "BLFWEIGHT , BLFITALIC , BLFUNDERLINE , BLFSTRIKEOUT , BLFCHARSET , "
                  "BLFOUTPRECISION , BLFCLIPPRECISION , BLFQUALITY , BLFPITCHANDFAMILY , "
                  "BLFFACENAME , BLFCOLOR , CREATEUSER , MODIFYUSER , CREATEDATE , MODIFYDATE, "
                  "SPRACHE) values (") +
              values.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The delete has to come first: run after the insert, it would remove the new row as well,
    // because both name the same USERNR.
    return {remove, m_szSQL};
}

// Without checkLock the lock is not asked about and the row is replaced at once; Add and Modify
// both come here with the check on.
int CIOUEinst::Save(CUEinst* pSettings, bool checkLock) {
    CIODBInfo dbInfo(m_pDB, kSettingsTable);
    if (checkLock && !CTableWrite::HoldsLock(m_pDB, dbInfo, pSettings->ModifyUser)) {
        m_nRetCode = 0;
        return 0;
    }
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, ReplaceStatements(*pSettings)) ? 0 : -1;
    return m_nRetCode;
}

bool CIOUEinst::ReadMailAccount(CMailAccount* account, CUEinst* global, bool* globalRead) {
    CUEinst row;
    // Row -1 goes straight into the caller's record, or into a local one when the caller does not
    // want it. Read fills the target with defaults even when the row is missing, so the MAPI used
    // below is then "M".
    CUEinst* target = global ? global : &row;
    const bool read = Read(CUEinst::GlobalRow, target);
    if (globalRead)
        *globalRead = read;
    CUEinst companion;
    const bool hasCompanion = Read(CMailAccount::CompanionRow, &companion);
    *account = CMailAccount::FromRows(target->MAPI, hasCompanion ? &companion : nullptr);
    return hasCompanion;
}

// The record is changed in place: its USERNR becomes the global number whatever the caller had
// set, also when the save is refused afterwards. Both records are completed before the lock is
// checked, so a value that does not fit ends with -2 before anything is written.
int CIOUEinst::SaveGlobal(CUEinst* global, const CMailAccount& account) {
    CUEinst companion;
    global->USERNR = CUEinst::GlobalRow;
    if (!global->SetMAPI(account.GlobalMapi()) || !account.ToCompanion(*global, &companion)) {
        m_nRetCode = -2;
        return m_nRetCode;
    }
    CIODBInfo dbInfo(m_pDB, kSettingsTable);
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, global->ModifyUser)) {
        m_nRetCode = 0;
        return 0;
    }
    // Four statements in a single run: delete and insert of the global row, then the same for its
    // companion. Two separate runs could leave a new transport beside the old user and password.
    const QStringList statements = ReplaceStatements(*global) + ReplaceStatements(companion);
    m_nRetCode = CTableWrite::Run(m_pDB, dbInfo, statements) ? 1 : -1;
    return m_nRetCode;
}

int CIOUEinst::Delete(const CUEinst& settings) {
    CIODBInfo dbInfo(m_pDB, kSettingsTable);
    // The && keeps the order: the delete is not run unless ModifyUser holds the lock. Of the
    // record, USERNR and ModifyUser are all that matters here.
    m_nRetCode = CTableWrite::HoldsLock(m_pDB, dbInfo, settings.ModifyUser) &&
                         CTableWrite::Run(m_pDB, dbInfo,
                                          {QStringLiteral("delete from ueinst where usernr = ") +
                                           QString::number(settings.USERNR)})
                     ? 1
                     : 0;
    return m_nRetCode;
}

int CIOUEinst::List(QList<uint32_t>* userNrs) {
    userNrs->clear();
    m_szSQL = QStringLiteral("select USERNR from UEINST order by USERNR");
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOUEinst::List"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    int32_t userNr = 0;
    statement.BindInt(&userNr);
    // The numbers are sorted as signed values and then stored unsigned: rows -2 and -1 come first
    // and appear as 4294967294 and 4294967295.
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS)
        userNrs->append(uint32_t(userNr));
    return m_nRetCode;
}

QString CIOUEinst::CreatedText(const CUEinst& settings) const {
    return AdminNotes::CreatedText(
        m_pDB, StripBlanked(settings.CreateUser), StripBlanked(settings.CreateDate),
        StripBlanked(settings.ModifyUser), StripBlanked(settings.ModifyDate));
}
