#include "output/IOAFormate.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"

#include <QDateTime>
#include <sqlext.h>
#include <vector>

namespace {

const char* const kTable = "AUSFORMATE";

// The content of an SQL literal for a definition piece. Unlike SQLQuote it keeps a piece of
// one blank: a definition's blanks are part of it wherever the pieces are cut.
QString QuotePiece(const QString& piece, bool escapeBackslash) {
    QString quoted = piece;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (escapeBackslash)
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

// Result columns bound into buffers of their own; Fetch copies them into the record's fields.
// A text column of w characters takes up to 4 * w + 1 bytes of UTF-8.
class ColumnBinder {
public:
    void AddText(QString* target, int width) {
        m_columns.push_back({target, nullptr, std::vector<char>(size_t(4 * width + 1)), 0});
    }
    void AddNumber(int32_t* target) { m_columns.push_back({nullptr, target, {}, 0}); }

    bool Bind(SQLHSTMT hstmt) {
        SQLUSMALLINT number = 1;
        for (Column& column : m_columns) {
            const SQLRETURN rc =
                column.text
                    ? SQLBindCol(hstmt, number, SQL_C_CHAR, column.buffer.data(),
                                 SQLLEN(column.buffer.size()), &column.indicator)
                    : SQLBindCol(hstmt, number, SQL_C_SLONG, &column.value, 0, &column.indicator);
            if (!SQL_SUCCEEDED(rc))
                return false;
            ++number;
        }
        return true;
    }

    SQLRETURN Fetch(SQLHSTMT hstmt) {
        const SQLRETURN rc = SQLFetch(hstmt);
        if (!SQL_SUCCEEDED(rc))
            return rc;
        for (Column& column : m_columns) {
            const bool null = column.indicator == SQL_NULL_DATA;
            if (column.text)
                *column.text = null ? QString() : QString::fromUtf8(column.buffer.data());
            else
                *column.number = null ? 0 : column.value;
        }
        return rc;
    }

private:
    struct Column {
        QString* text;
        int32_t* number;
        std::vector<char> buffer;
        SQLLEN indicator;
        int32_t value = 0;
    };
    std::vector<Column> m_columns;
};

// Values are joined into statements, not formatted by chained arg() calls: a "%1" in a user's
// text must stay text.

QString Now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

CIOAFormate::CIOAFormate(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}

QString CIOAFormate::Message(int number, const QStringList& args) const {
    return CIODBInfo::MessageText(m_pDB, number, args);
}

int CIOAFormate::Lock(const QString& holder) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, QString::fromLatin1(kTable));
    m_nRetCode = dbInfo.LockTable(&info, holder) ? 1 : 0;
    return m_nRetCode;
}

int CIOAFormate::Unlock(const QString& holder) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, QString::fromLatin1(kTable));
    m_nRetCode = dbInfo.UnlockTable(&info, holder) ? 1 : 0;
    return m_nRetCode;
}

int CIOAFormate::Read2(const QString& name, CAFormat* pFormat) {
    pFormat->Clear();
    pFormat->Definition.clear();
    m_szSQL = QStringLiteral("SELECT FORMATNR, FORMATBEZ, FORMATBESCHREIBUNG, FORMATVORLAGE, "
                             "FORMATLSPEZIFISCH, FORMATLGRUPPENID, FORMATCLIPBOARD, FORMATLABELNR, "
                             "FORMATDATEI, FORMATDATEINAME, LEERFELDER, LEERZEILEN, PLZPRIORITY, "
                             "FORMATFRICHT, FORMATHEADANZ, FORMATBODYANZ, AKTUSER, CREATEUSER, "
                             "MODIFYUSER, CREATEDATE, MODIFYDATE FROM AUSFORMATE where FORMATBEZ "
                             "= '%1' AND FORMATLGRUPPENID = 0")
                  .arg(m_pDB->Quote(name));
    m_nRetCode = SQLAllocHandle(SQL_HANDLE_STMT, m_pDB->Hdbc(), &m_hstmt);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    QByteArray sql = m_szSQL.toUtf8();
    m_nRetCode = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    if (!SQL_SUCCEEDED(m_nRetCode)) {
        m_pDB->ReportOdbcError(m_szSQL, m_hstmt, QStringLiteral("CIOAFormate::Read2"));
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
        return m_nRetCode;
    }
    CAFormat& f = *pFormat;
    ColumnBinder row;
    row.AddNumber(&f.FORMATNR);
    row.AddText(&f.FORMATBEZ, f.FORMATBEZWidth);
    row.AddText(&f.FORMATBESCHREIBUNG, f.FORMATBESCHREIBUNGWidth);
    row.AddText(&f.FORMATVORLAGE, f.FORMATVORLAGEWidth);
    row.AddText(&f.FORMATLSPEZIFISCH, f.FORMATLSPEZIFISCHWidth);
    row.AddNumber(&f.FORMATLGRUPPENID);
    row.AddText(&f.FORMATCLIPBOARD, f.FORMATCLIPBOARDWidth);
    row.AddNumber(&f.FORMATLABELNR);
    row.AddText(&f.FORMATDATEI, f.FORMATDATEIWidth);
    row.AddText(&f.FORMATDATEINAME, f.FORMATDATEINAMEWidth);
    row.AddText(&f.LEERFELDER, f.LEERFELDERWidth);
    row.AddText(&f.LEERZEILEN, f.LEERZEILENWidth);
    row.AddText(&f.PLZPRIORITY, f.PLZPRIORITYWidth);
    row.AddText(&f.FORMATFRICHT, f.FORMATFRICHTWidth);
    row.AddNumber(&f.FORMATHEADANZ);
    row.AddNumber(&f.FORMATBODYANZ);
    row.AddNumber(&f.AKTUSER);
    row.AddText(&f.CREATEUSER, f.CREATEUSERWidth);
    row.AddText(&f.MODIFYUSER, f.MODIFYUSERWidth);
    row.AddText(&f.CREATEDATE, f.CREATEDATEWidth);
    row.AddText(&f.MODIFYDATE, f.MODIFYDATEWidth);
    if (row.Bind(m_hstmt))
        m_nRetCode = row.Fetch(m_hstmt);
    else
        m_nRetCode = SQL_ERROR;
    SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;

    // The pieces as they are stored: no blank of theirs is dropped.
    m_szSQL = QStringLiteral("select FORMATDEF from AFCHOP where FORMATLGRUPPENID = 0 AND "
                             "FORMATBEZ = '%1' order by CHOPNR")
                  .arg(m_pDB->Quote(f.FORMATBEZ));
    m_nRetCode = SQLAllocHandle(SQL_HANDLE_STMT, m_pDB->Hdbc(), &m_hstmt);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    sql = m_szSQL.toUtf8();
    m_nRetCode = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    if (!SQL_SUCCEEDED(m_nRetCode)) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
        return m_nRetCode;
    }
    QString definition;
    ColumnBinder piece;
    piece.AddText(&f.FORMATDEF, f.FORMATDEFWidth);
    if (piece.Bind(m_hstmt)) {
        while (piece.Fetch(m_hstmt) == SQL_SUCCESS)
            definition += f.FORMATDEF;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
    f.Definition.append(definition);
    m_nRetCode = 0;
    return m_nRetCode;
}

int CIOAFormate::List(QStringList* names, int kind) {
    names->clear();
    switch (kind) {
    case 1:
        m_szSQL = QStringLiteral("select FORMATBEZ from AUSFORMATE where FORMATLGRUPPENID = 0 AND "
                                 "FORMATCLIPBOARD = 'j' order by FORMATBEZ");
        break;
    case 2:
        m_szSQL = QStringLiteral("select FORMATBEZ from AUSFORMATE where FORMATLGRUPPENID = 0 AND "
                                 "FORMATDATEI = 'j' order by FORMATBEZ");
        break;
    case 3:
        m_szSQL = QStringLiteral("select FORMATBEZ from AUSFORMATE where FORMATLGRUPPENID = 0 AND "
                                 "FORMATLABELNR >= 0 order by FORMATBEZ");
        break;
    case 4: {
        QString wildcard = m_pLogIn ? StripBlanked(m_pLogIn->LikeWildcard) : QString();
        if (wildcard.isEmpty())
            wildcard = QStringLiteral("%");
        wildcard = m_pDB->Quote(wildcard);
        m_szSQL = QStringLiteral(
                      "select FORMATBEZ from AUSFORMATE where FORMATLGRUPPENID = 0 AND EXISTS "
                      "(SELECT FORMATBEZ FROM AFCHOP WHERE CHOPNR = 0 AND FORMATBEZ = "
                      "AUSFORMATE.FORMATBEZ AND (FORMATDEF  like '%1http:%1' OR FORMATDEF like "
                      "'%1HTTP:%1' OR FORMATDEF  like '%1Excel:%1' OR FORMATDEF like "
                      "'%1EXCEL:%1')) order by FORMATBEZ")
                      .arg(wildcard);
        break;
    }
    default:
        m_szSQL = QStringLiteral("select FORMATBEZ from AUSFORMATE order by FORMATBEZ");
        break;
    }
    m_strLastSQL = m_szSQL;
    m_nRetCode = SQLAllocHandle(SQL_HANDLE_STMT, m_pDB->Hdbc(), &m_hstmt);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    QByteArray sql = m_szSQL.toUtf8();
    m_nRetCode = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    if (!SQL_SUCCEEDED(m_nRetCode)) {
        m_pDB->ReportOdbcError(m_szSQL, m_hstmt, QStringLiteral("CIOAFormate::List"));
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
        return m_nRetCode;
    }
    QString name;
    ColumnBinder column;
    column.AddText(&name, CAFormat::FORMATBEZWidth);
    if (column.Bind(m_hstmt)) {
        while ((m_nRetCode = column.Fetch(m_hstmt)) == SQL_SUCCESS)
            names->append(name);
    } else {
        m_nRetCode = SQL_ERROR;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
    return m_nRetCode;
}

int CIOAFormate::ListAll(QStringList* names, QStringList* copy) {
    const int result = List(names, 0);
    *copy = *names;
    return result;
}

QStringList CIOAFormate::Pieces(const QString& definition) {
    QStringList pieces;
    for (qsizetype at = 0; at < definition.size(); at += PieceWidth)
        pieces.append(definition.mid(at, PieceWidth));
    return pieces;
}

bool CIOAFormate::HoldsLock(const CAFormat& format) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, QString::fromLatin1(kTable));
    m_nRetCode = dbInfo.CreateNextFreeNumber(&info) ? 1 : 0;
    if (m_nRetCode == 1 && info.GetSemaphore() == StripBlanked(format.MODIFYUSER))
        return true;
    CIODBInfo::ShowMessage(Message(337));
    m_nRetCode = 0;
    return false;
}

bool CIOAFormate::WritePieces(const CAFormat& format) {
    const QString name = m_pDB->Quote(format.FORMATBEZ);
    bool executed =
        m_pDB->SQL_Execute(QStringLiteral("delete from AFCHOP where FORMATBEZ = '%1'").arg(name));
    const QStringList pieces = Pieces(format.DefinitionText());
    for (qsizetype i = 0; executed && i < pieces.size(); ++i) {
        m_szSQL = QStringLiteral("insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, "
                                 "FORMATDEF) VALUES ('") +
                  name + QStringLiteral("', 0, ") + QString::number(int32_t(i)) +
                  QStringLiteral(", '") + QuotePiece(pieces.at(i), m_pDB->EscapeBackslash()) +
                  QStringLiteral("')");
        executed = m_pDB->SQL_Execute(m_szSQL);
    }
    return executed;
}

bool CIOAFormate::EndWrite(bool executed) {
    CIODBInfo dbInfo(m_pDB, QString());
    return dbInfo.CommitOrRollback(executed) == 1;
}

int CIOAFormate::Add(CAFormat* pFormat, bool checkLock) {
    const CAFormat& f = *pFormat;
    if (checkLock && !HoldsLock(f))
        return Refused;
    // Ten pieces at most; a longer definition is refused before anything is written.
    if (f.DefinitionText().size() > MaxDefinition) {
        CIODBInfo::ShowMessage(Message(753));
        return Refused;
    }
    const QString name = m_pDB->Quote(f.FORMATBEZ);
    int32_t count = 0;
    if (!m_pDB->SQL_FetchLong(
            QStringLiteral("select count(*) from AUSFORMATE where FORMATBEZ = '%1'").arg(name),
            &count) ||
        count != 0)
        return Refused;

    m_pDB->BeginTrans();
    m_szSQL = QStringLiteral("INSERT INTO AUSFORMATE (FORMATNR, FORMATBEZ, FORMATBESCHREIBUNG, "
                             "FORMATVORLAGE, FORMATLSPEZIFISCH, FORMATLGRUPPENID, FORMATCLIPBOARD, "
                             "FORMATLABELNR, FORMATDATEI, FORMATDATEINAME, LEERFELDER, LEERZEILEN, "
                             "PLZPRIORITY, FORMATFRICHT, FORMATHEADANZ, FORMATBODYANZ, AKTUSER, "
                             "CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) values (") +
              QString::number(f.FORMATNR) + QStringLiteral(", '") + name + QStringLiteral("', ") +
              m_pDB->Literal(f.FORMATBESCHREIBUNG) + QStringLiteral(", ") +
              m_pDB->Literal(f.FORMATVORLAGE) + QStringLiteral(", ") +
              m_pDB->Literal(f.FORMATLSPEZIFISCH) + QStringLiteral(", ") +
              QString::number(f.FORMATLGRUPPENID) + QStringLiteral(", ") +
              m_pDB->Literal(f.FORMATCLIPBOARD) + QStringLiteral(", ") +
              QString::number(f.FORMATLABELNR) + QStringLiteral(", ") +
              m_pDB->Literal(f.FORMATDATEI) + QStringLiteral(", ") +
              m_pDB->Literal(f.FORMATDATEINAME) + QStringLiteral(", ") +
              m_pDB->Literal(f.LEERFELDER) + QStringLiteral(", ") + m_pDB->Literal(f.LEERZEILEN) +
              QStringLiteral(", ") + m_pDB->Literal(f.PLZPRIORITY) + QStringLiteral(", ") +
              m_pDB->Literal(f.FORMATFRICHT) + QStringLiteral(", ") +
              QString::number(f.FORMATHEADANZ) + QStringLiteral(", ") +
              QString::number(f.FORMATBODYANZ) + QStringLiteral(", ") + QString::number(f.AKTUSER) +
              QStringLiteral(", ") + m_pDB->Literal(f.CREATEUSER) + QStringLiteral(", ") +
              m_pDB->Literal(f.MODIFYUSER) + QStringLiteral(", ") + m_pDB->Literal(f.CREATEDATE) +
              QStringLiteral(", ") + m_pDB->Literal(f.MODIFYDATE) + QStringLiteral(")");
    bool executed = m_pDB->SQL_Execute(m_szSQL);
    executed = executed && WritePieces(f);
    return EndWrite(executed) ? Written : NotCommitted;
}

int CIOAFormate::Modify(CAFormat* pFormat) {
    const CAFormat& f = *pFormat;
    if (!HoldsLock(f))
        return 0;
    if (f.DefinitionText().size() > MaxDefinition) {
        CIODBInfo::ShowMessage(Message(753));
        m_nRetCode = 0;
        return 0;
    }
    const QString name = m_pDB->Quote(f.FORMATBEZ);
    m_pDB->BeginTrans();
    m_szSQL = QStringLiteral("update AUSFORMATE set FORMATNR = ") + QString::number(f.FORMATNR) +
              QStringLiteral(", FORMATBEZ = '") + name + QStringLiteral("',FORMATBESCHREIBUNG = ") +
              m_pDB->Literal(f.FORMATBESCHREIBUNG) + QStringLiteral(", FORMATVORLAGE = ") +
              m_pDB->Literal(f.FORMATVORLAGE) + QStringLiteral(", FORMATLSPEZIFISCH = ") +
              m_pDB->Literal(f.FORMATLSPEZIFISCH) + QStringLiteral(", FORMATLGRUPPENID = ") +
              QString::number(f.FORMATLGRUPPENID) + QStringLiteral(", FORMATCLIPBOARD = ") +
              m_pDB->Literal(f.FORMATCLIPBOARD) + QStringLiteral(", FORMATLABELNR = ") +
              QString::number(f.FORMATLABELNR) + QStringLiteral(", FORMATDATEI = ") +
              m_pDB->Literal(f.FORMATDATEI) + QStringLiteral(", FORMATDATEINAME = ") +
              m_pDB->Literal(f.FORMATDATEINAME) + QStringLiteral(", LEERFELDER = ") +
              m_pDB->Literal(f.LEERFELDER) + QStringLiteral(", LEERZEILEN = ") +
              m_pDB->Literal(f.LEERZEILEN) + QStringLiteral(", PLZPRIORITY = ") +
              m_pDB->Literal(f.PLZPRIORITY) + QStringLiteral(", FORMATFRICHT = ") +
              m_pDB->Literal(f.FORMATFRICHT) + QStringLiteral(", FORMATHEADANZ = ") +
              QString::number(f.FORMATHEADANZ) + QStringLiteral(", FORMATBODYANZ = ") +
              QString::number(f.FORMATBODYANZ) + QStringLiteral(", CREATEUSER = ") +
              m_pDB->Literal(f.CREATEUSER) + QStringLiteral(", MODIFYUSER = ") +
              m_pDB->Literal(f.MODIFYUSER) + QStringLiteral(", CREATEDATE = ") +
              m_pDB->Literal(f.CREATEDATE) + QStringLiteral(", MODIFYDATE = ") +
              m_pDB->Literal(f.MODIFYDATE) + QStringLiteral(" where FORMATBEZ = '") + name +
              QStringLiteral("'");
    bool executed = m_pDB->SQL_Execute(m_szSQL);
    executed = executed && WritePieces(f);
    m_nRetCode = EndWrite(executed) ? 1 : 0;
    return m_nRetCode;
}

QString CIOAFormate::MakeNew(CAFormat* pFormat, const QString& name, CLogIn* pLogIn) {
    pFormat->Clear();
    QString note;
    QString text = name;
    const int width = CAFormat::FORMATBEZWidth;
    if (text.size() > width) {
        note = Message(812, {text, QString::number(text.size() - width)}) + QLatin1Char('\n');
        text = text.left(width - 1) + QLatin1Char('*');
    }
    pFormat->SetFormatBez(text);
    const QString now = Now();
    pFormat->SetCreateDate(now);
    pFormat->SetModifyDate(now);
    const QString user = pLogIn ? pLogIn->GetVollerName() : QString();
    pFormat->SetCreateUser(user);
    pFormat->SetModifyUser(user);
    return note;
}
