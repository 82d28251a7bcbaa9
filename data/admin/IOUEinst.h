#pragma once
// The table object of UEINST: reading a user's or the global settings row and replacing it
// whole under the table lock "UEINST", and moving the two font descriptions between a row and
// LogFont structures.

#include "admin/MailAccount.h"
#include "admin/UEinst.h"
#include "output/LogFont.h"

#include <QList>
#include <QString>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOUEinst {
public:
    CIOUEinst(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}
    CIOUEinst(const CIOUEinst&) = delete;
    CIOUEinst& operator=(const CIOUEinst&) = delete;

    int Lock(const QString& holder);
    int Unlock(const QString& holder);

    // True when the row was read. Without a row the record holds the defaults: MAPI "M",
    // SPRACHE 1, black, and the system font in both descriptions.
    bool Read(int userNr, CUEinst* pSettings);
    // The user's row and the global row in one statement, each as Read gives it, and whether
    // each was there. False when the statement failed: both then hold the defaults.
    bool ReadWithGlobal(int userNr, CUEinst* user, bool* userFound, CUEinst* global,
                        bool* globalFound);
    // Replaces the row of the record's USERNR in one transaction: 0 written or refused (message
    // 337 when checkLock finds the lock not the writer's), -1 not committed; then the former
    // row stays as it was.
    int Save(CUEinst* pSettings, bool checkLock);
    int Add(CUEinst* pSettings) { return Save(pSettings, true); }
    // The global mail setting of rows -1 and -2 (the older form of row -1 alone when -2 is
    // missing); *global, when given, gets row -1 or its defaults, and *globalRead whether row
    // -1 was there. True when row -2 exists.
    bool ReadMailAccount(CMailAccount* account, CUEinst* global = nullptr,
                         bool* globalRead = nullptr);
    // Writes the global row with the account's transport and server and its companion row with
    // user and password, both in one transaction, under the table lock of the global row's
    // ModifyUser: 1 written; 0 refused (message 337); -1 not committed, both rows as they
    // were; -2 a value too long for its column, nothing written.
    int SaveGlobal(CUEinst* global, const CMailAccount& account);
    int Modify(CUEinst* pSettings) { return Add(pSettings); }

    // Deletes the row of the record's USERNR under the table lock (the record's ModifyUser
    // must hold it, message 337 otherwise): 1 deleted, 0 refused or not committed.
    int Delete(const CUEinst& settings);
    // The user numbers of every row, ascending; the last fetch code (100 after the last row).
    int List(QList<uint32_t>* userNrs);
    // Who created and changed the row (message 358).
    QString CreatedText(const CUEinst& settings) const;

    // Fill the fonts that are not null from the row, or the row's font columns from them.
    static bool RowToLogFonts(const CUEinst& settings, LogFont* pListFont, LogFont* pReportFont);
    static bool LogFontsToRow(const LogFont* pListFont, const LogFont* pReportFont,
                              CUEinst* pSettings);

    // The font of rows that do not exist yet; the program sets it at start from the desktop's
    // font (controls/LogFontQt.h), tests set what they like.
    static void SetSystemFont(const LogFont& font);
    static LogFont SystemFont();

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    // The record of a user without a row.
    static CUEinst DefaultRow();
    // The user's row, and with global the global row too.
    bool ReadRows(int userNr, CUEinst* user, bool* userFound, CUEinst* global, bool* globalFound);
    // Delete and insert of the record's row; the insert stays in m_szSQL.
    QStringList ReplaceStatements(const CUEinst& settings);

    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
