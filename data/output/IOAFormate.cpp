/*
 * Reads, lists, adds, changes and deletes output formats, each one a row of AUSFORMATE whose
 * definition lies in numbered pieces in AFCHOP, tied to it by the format's name. Writers that
 * check the lock compare its holder with the format's MODIFYUSER, so a caller takes the lock and
 * sets that field first. Row and pieces are written in one transaction. Result codes differ:
 * reading and listing return ODBC codes, Modify and Delete 1 or 0, Add its own named results. The
 * last code and statement text stay in members shared by the methods, so a later call overwrites
 * them.
 */
#include "output/IOAFormate.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextWidth.h"
#include "WriteTransaction.h"
#include "core/BoundStatement.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"

#include <QDateTime>
#include <sqlext.h>
#include <vector>

namespace {

// Lock, Unlock and the lock checks go by this name; the statements spell the table out themselves.
const char* const kTable = "AUSFORMATE";

// The content of an SQL literal for a definition piece. Unlike SQLQuote it keeps a piece of
// one blank: a definition's blanks are part of it wherever the pieces are cut.
QString QuotePiece(const QString& piece, bool escapeBackslash) {
    QString quoted = piece;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Where the database treats a backslash in a literal as an escape, a single one would change
    // the stored text.
    if (escapeBackslash)
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

// Values are joined into statements, not formatted by chained arg() calls: a "%1" in a user's
// text must stay text.

} // namespace

// pDB is used without a test and must outlive this object. pLogIn may be null; KindCondition then
// falls back to "%" as wildcard.
CIOAFormate::CIOAFormate(CExDatabase* pDB, CLogIn* pLogIn) : m_pDB(pDB), m_pLogIn(pLogIn) {}

QString CIOAFormate::Message(int number, const QStringList& args) const {
    return CIODBInfo::MessageText(m_pDB, number, args);
}

int CIOAFormate::Lock(const QString& holder) {
    m_nRetCode = CIODBInfo::LockFor(m_pDB, QString::fromLatin1(kTable), holder);
    return m_nRetCode;
}

int CIOAFormate::Unlock(const QString& holder) {
    m_nRetCode = CIODBInfo::UnlockFor(m_pDB, QString::fromLatin1(kTable), holder);
    return m_nRetCode;
}

// Finds a format by name among those with FORMATLGRUPPENID 0. Returns 0 once row and definition
// are read, otherwise the ODBC code of the step that ended it, SQL_NO_DATA for an unknown name.
// The target is emptied first, so nothing of an earlier format survives a failed read; Definition
// needs its own clear because Clear leaves it alone.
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
    CBoundStatement row(m_pDB);
    m_nRetCode = row.Execute(m_szSQL, QStringLiteral("CIOAFormate::Read2"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    CAFormat& f = *pFormat;
    // The bindings run in the order of the select list. A column added, dropped or moved there
    // must be changed here at the same place, or values land in the wrong fields.
    row.BindInt(&f.FORMATNR);
    row.BindText(&f.FORMATBEZ, f.FORMATBEZWidth);
    row.BindText(&f.FORMATBESCHREIBUNG, f.FORMATBESCHREIBUNGWidth);
    row.BindText(&f.FORMATVORLAGE, f.FORMATVORLAGEWidth);
    row.BindText(&f.FORMATLSPEZIFISCH, f.FORMATLSPEZIFISCHWidth);
    row.BindInt(&f.FORMATLGRUPPENID);
    row.BindText(&f.FORMATCLIPBOARD, f.FORMATCLIPBOARDWidth);
    row.BindInt(&f.FORMATLABELNR);
    row.BindText(&f.FORMATDATEI, f.FORMATDATEIWidth);
    row.BindText(&f.FORMATDATEINAME, f.FORMATDATEINAMEWidth);
    row.BindText(&f.LEERFELDER, f.LEERFELDERWidth);
    row.BindText(&f.LEERZEILEN, f.LEERZEILENWidth);
    row.BindText(&f.PLZPRIORITY, f.PLZPRIORITYWidth);
    row.BindText(&f.FORMATFRICHT, f.FORMATFRICHTWidth);
    row.BindInt(&f.FORMATHEADANZ);
    row.BindInt(&f.FORMATBODYANZ);
    row.BindInt(&f.AKTUSER);
    row.BindText(&f.CREATEUSER, f.CREATEUSERWidth);
    row.BindText(&f.MODIFYUSER, f.MODIFYUSERWidth);
    row.BindText(&f.CREATEDATE, f.CREATEDATEWidth);
    row.BindText(&f.MODIFYDATE, f.MODIFYDATEWidth);
    m_nRetCode = row.Fetch();
    // Closed before the fetch result is tested, so the statement ends on either outcome before the
    // second query starts.
    row.Close();
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;

    // The pieces as they are stored: no blank of theirs is dropped.
    m_szSQL = QStringLiteral("select FORMATDEF from AFCHOP where FORMATLGRUPPENID = 0 AND "
                             "FORMATBEZ = '%1' order by CHOPNR")
                  .arg(m_pDB->Quote(f.FORMATBEZ));
    // The pieces are sought by the name as the row delivered it, not as the caller spelled it. If
    // this query fails, the row's fields stay filled and Definition stays an empty list.
    CBoundStatement piece(m_pDB);
    m_nRetCode = piece.ExecuteQuiet(m_szSQL);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    QString definition;
    // FORMATDEF is only the buffer each piece is fetched into; afterwards it does not hold the
    // definition.
    piece.BindText(&f.FORMATDEF, f.FORMATDEFWidth);
    while (SQL_SUCCEEDED(piece.Fetch()))
        definition += f.FORMATDEF;
    // Appended even when no piece was found: Definition then has one empty element, which
    // DefinitionText returns as the empty definition.
    f.Definition.append(definition);
    m_nRetCode = 0;
    return m_nRetCode;
}

// Gives the WHERE condition for one kind of format, shared by List and KindsList so that both sort
// formats alike. Kind 0 and any unknown kind yield an empty text, which List takes as no
// restriction.
QString CIOAFormate::KindCondition(int kind) const {
    switch (kind) {
    case 1:
        return QStringLiteral("FORMATLGRUPPENID = 0 AND FORMATCLIPBOARD = 'j'");
    case 2:
        return QStringLiteral("FORMATLGRUPPENID = 0 AND FORMATDATEI = 'j'");
    case 3:
        // Label number 0 counts as a label; only a negative number keeps a format out of this
        // kind.
        return QStringLiteral("FORMATLGRUPPENID = 0 AND FORMATLABELNR >= 0");
    // Searches only the piece with CHOPNR 0, so a marker that starts in a later piece, or is cut
    // by the first boundary, does not count. With the wildcard "%" the first pattern becomes
    // '%http:%'.
    case 4: {
        QString wildcard = m_pLogIn ? StripBlanked(m_pLogIn->LikeWildcard) : QString();
        if (wildcard.isEmpty())
            wildcard = QStringLiteral("%");
        // Quoted because it is placed inside string literals; the single arg call fills every %1
        // at once.
        wildcard = m_pDB->Quote(wildcard);
        return QStringLiteral("FORMATLGRUPPENID = 0 AND EXISTS (SELECT FORMATBEZ FROM AFCHOP "
                              "WHERE CHOPNR = 0 AND FORMATBEZ = AUSFORMATE.FORMATBEZ AND "
                              "(FORMATDEF  like '%1http:%1' OR FORMATDEF like '%1HTTP:%1' OR "
                              "FORMATDEF  like '%1Excel:%1' OR FORMATDEF like '%1EXCEL:%1'))")
            .arg(wildcard);
    }
    default:
        return QString();
    }
}

// Fills `names` with the formats of one kind in German name order. Kind 0 sets no condition, so
// formats with another FORMATLGRUPPENID appear too.
int CIOAFormate::List(QStringList* names, int kind) {
    names->clear();
    const QString condition = KindCondition(kind);
    m_szSQL = QStringLiteral("select FORMATBEZ from AUSFORMATE ") +
              (condition.isEmpty() ? QString()
                                   : QStringLiteral("where ") + condition + QLatin1Char(' ')) +
              QStringLiteral("order by ") +
              CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("FORMATBEZ"));
    m_strLastSQL = m_szSQL;
    CBoundStatement column(m_pDB);
    m_nRetCode = column.Execute(m_szSQL, QStringLiteral("CIOAFormate::List"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    QString name;
    column.BindText(&name, CAFormat::FORMATBEZWidth);
    // The code of the last fetch is kept, so a list read to its end returns SQL_NO_DATA and not 0;
    // callers must not take that for a failure.
    while (SQL_SUCCEEDED(m_nRetCode = column.Fetch()))
        names->append(name);
    return m_nRetCode;
}

// Fills the lists of all kinds with one query, the index being the kind, instead of one List call
// for each. On failure every list is emptied, so none keeps names from an earlier call.
int CIOAFormate::ListKinds(std::array<QStringList, Kinds>* lists) {
    CListBatch batch;
    batch.Add(KindsList());
    m_strLastSQL = batch.Statement(m_pDB);
    if (!batch.Read(m_pDB)) {
        for (QStringList& names : *lists)
            names.clear();
        m_nRetCode = SQL_ERROR;
        return m_nRetCode;
    }
    TakeKinds(batch.Rows(0), lists);
    // As after a fetch to the end of the list.
    m_nRetCode = SQL_NO_DATA;
    return m_nRetCode;
}

// Describes the query only; running it is left to the batch, and TakeKinds must be given the rows
// it yields.
CListBatch::List CIOAFormate::KindsList() const {
    // Every format once, with a mark per kind: the database decides each kind as List's
    // condition does, and the one order by name is each list's order.
    CListBatch::List list{{QStringLiteral("FORMATBEZ")},
                          QStringLiteral("from AUSFORMATE"),
                          CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("FORMATBEZ")),
                          {CAFormat::FORMATBEZWidth + 1}};
    // Starts at 1 because kind 0 takes every row and needs no mark. Mark n therefore stands in
    // column n, which TakeKinds relies on, and each added column needs its entry in rooms.
    for (int kind = 1; kind < Kinds; ++kind) {
        list.columns << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(KindCondition(kind));
        list.rooms << 0;
    }
    return list;
}

// Sorts the rows of KindsList into the lists, keeping their order. A name followed by the marks 1,
// 0, 1 joins lists 0, 1 and 3. A mark missing from a short row reads as 0, but the name itself
// must be there.
void CIOAFormate::TakeKinds(const QList<QStringList>& rows, std::array<QStringList, Kinds>* lists) {
    for (QStringList& names : *lists)
        names.clear();
    for (const QStringList& row : rows) {
        (*lists)[0].append(row.at(0));
        for (int kind = 1; kind < Kinds; ++kind)
            if (row.value(kind).toInt() == 1)
                (*lists)[size_t(kind)].append(row.at(0));
    }
}

// Lists every format and gives `copy` the same names whatever List returned, so the two agree
// after a failure as well.
int CIOAFormate::ListAll(QStringList* names, QStringList* copy) {
    const int result = List(names, 0);
    *copy = *names;
    return result;
}

// Cuts a definition into pieces of at most PieceWidth code points; one code point more makes a
// second piece of one character. Joined in order, the pieces give back the exact text. An empty
// definition has no pieces.
QStringList CIOAFormate::Pieces(const QString& definition) {
    QStringList pieces;
    for (QString rest = definition; !rest.isEmpty();) {
        pieces.append(LeftCodePoints(rest, PieceWidth));
        // Removes by the piece's own length, not by PieceWidth: a character outside the basic
        // plane is one code point but two QChars, so a piece can be longer than its width.
        rest.remove(0, pieces.last().size());
    }
    return pieces;
}

// Compares the semaphore found for AUSFORMATE with the format's MODIFYUSER, stripped of blanks. If
// the lookup fails or the holder differs, the user gets message 337 and m_nRetCode is 0; on
// success it is left at 1.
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

// Replaces the stored definition: deletes the pieces under the name, then inserts the new ones.
// Must run inside the caller's transaction, since a failed insert would otherwise leave a format
// with its old pieces gone and the new ones incomplete. It stops at the first failure and returns
// false.
bool CIOAFormate::WritePieces(const CAFormat& format) {
    const QString name = m_pDB->Quote(format.FORMATBEZ);
    bool executed =
        m_pDB->SQL_Execute(QStringLiteral("delete from AFCHOP where FORMATBEZ = '%1'").arg(name));
    const QStringList pieces = Pieces(format.DefinitionText());
    for (qsizetype i = 0; executed && i < pieces.size(); ++i) {
        // CHOPNR counts from 0 in the order of the cuts; Read2 sorts by it to rebuild the text,
        // and the search in KindCondition relies on the first piece being 0.
        m_szSQL = QStringLiteral("insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, "
                                 "FORMATDEF) VALUES ('") +
                  name + QStringLiteral("', 0, ") + QString::number(int32_t(i)) +
                  QStringLiteral(", '") + QuotePiece(pieces.at(i), m_pDB->EscapeBackslash()) +
                  QStringLiteral("')");
        executed = m_pDB->SQL_Execute(m_szSQL);
    }
    return executed;
}

// Ends the transaction of Add or Modify, telling it whether every statement ran. Its answer
// decides what the two report, so statements that ran do not by themselves mean a written format.
bool CIOAFormate::EndWrite(CWriteTransaction& transaction, bool executed) {
    CIODBInfo dbInfo(m_pDB, QString());
    return transaction.End(dbInfo, executed);
}

// Stores a new format. The lock (if asked for), the length and the name are checked before the
// transaction opens, so Refused means nothing was written, while NotCommitted means the write was
// tried and did not succeed. Apart from the lock check, m_nRetCode is not set here; use the return
// value.
int CIOAFormate::Add(CAFormat* pFormat, bool checkLock) {
    const CAFormat& f = *pFormat;
    if (checkLock && !HoldsLock(f))
        return Refused;
    // Ten pieces at most; a longer definition is refused before anything is written.
    if (CodePointCount(f.DefinitionText()) > MaxDefinition) {
        CIODBInfo::ShowMessage(Message(753));
        return Refused;
    }
    const QString name = m_pDB->Quote(f.FORMATBEZ);
    int32_t count = 0;
    // The name must be free in every FORMATLGRUPPENID, not just 0. A count that cannot be read
    // refuses the format too, as the name might be taken.
    if (!m_pDB->SQL_FetchLong(
            QStringLiteral("select count(*) from AUSFORMATE where FORMATBEZ = '%1'").arg(name),
            &count) ||
        count != 0)
        return Refused;

    CWriteTransaction transaction(m_pDB);
    // The values follow the column list one by one, so both must change together. The name is
    // quoted by hand because Quote gives only the content of a literal; Literal's results are
    // inserted as they come, without quotes around them.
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
    // The chain stops at the first failure: without a usable transaction nothing is executed, and
    // no pieces are written for a row that was not inserted.
    const bool executed = transaction.Usable() && m_pDB->SQL_Execute(m_szSQL) && WritePieces(f);
    return EndWrite(transaction, executed) ? Written : NotCommitted;
}

// Overwrites the format stored under FORMATBEZ and replaces its pieces; returns 1 when committed,
// otherwise 0. The name is the key in the WHERE clause, so a format cannot be renamed this way.
int CIOAFormate::Modify(CAFormat* pFormat) {
    const CAFormat& f = *pFormat;
    if (!HoldsLock(f))
        return 0;
    if (CodePointCount(f.DefinitionText()) > MaxDefinition) {
        CIODBInfo::ShowMessage(Message(753));
        // HoldsLock left 1 here, which would look like success to anyone reading the member.
        m_nRetCode = 0;
        return 0;
    }
    const QString name = m_pDB->Quote(f.FORMATBEZ);
    CWriteTransaction transaction(m_pDB);
    // AKTUSER is not among the columns set, so the row keeps its stored value whatever the format
    // passed in holds.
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
    const bool executed = transaction.Usable() && m_pDB->SQL_Execute(m_szSQL) && WritePieces(f);
    m_nRetCode = EndWrite(transaction, executed) ? 1 : 0;
    return m_nRetCode;
}

// Deletes a format with its pieces and returns 1, or 0 if the lock is not held or the deletion
// fails. The lock check stands first in the condition, so without the lock no statement runs.
int CIOAFormate::Delete(const CAFormat& format) {
    CIODBInfo dbInfo(m_pDB, QString::fromLatin1(kTable));
    // Literal rather than Quote, so the statements below put no quotes of their own around the
    // name.
    const QString name = m_pDB->Literal(format.FORMATBEZ);
    m_nRetCode =
        CTableWrite::HoldsLock(m_pDB, dbInfo, format.MODIFYUSER) &&
                CTableWrite::Run(m_pDB, dbInfo,
                                 {QStringLiteral("delete from AFCHOP where FORMATBEZ = ") + name,
                                  QStringLiteral("delete from AUSFORMATE where "
                                                 "FORMATBEZ = ") +
                                      name})
            ? 1
            : 0;
    return m_nRetCode;
}

// Builds the text on who created and last changed a format, and when. Message 359, with the
// description, is used only if one is wanted and it is not blank; otherwise message 358.
QString CIOAFormate::CreatedText(const CAFormat& format, bool description) const {
    QStringList args{StripBlanked(format.CREATEUSER), StripBlanked(format.CREATEDATE),
                     QStringLiteral("\n"), StripBlanked(format.MODIFYUSER),
                     StripBlanked(format.MODIFYDATE)};
    const QString text = StripBlanked(format.FORMATBESCHREIBUNG);
    if (!description || text.isEmpty())
        return Message(358, args);
    // The first five arguments are the same for both messages; 359 gets two line feeds and the
    // description as the sixth to eighth.
    return Message(359, args << QStringLiteral("\n") << QStringLiteral("\n") << text);
}

// Prepares a new format in memory without touching the tables. Returns an empty note, or message
// 812 if the name had to be shortened. Clear does not reach Definition, so a reused object keeps
// its old one until the caller sets another. The label number becomes 0, which counts as a label
// format unless it is changed.
QString CIOAFormate::MakeNew(CAFormat* pFormat, const QString& name, CLogIn* pLogIn) {
    pFormat->Clear();
    QString note;
    QString text = name;
    const int width = CAFormat::FORMATBEZWidth;
    if (const qsizetype length = CodePointCount(text); length > width) {
        // Built before the cut, so the message shows the full name. For a width of 20, a name of
        // 25 characters is reported as 5 too long and stored as its first 19 and "*".
        note = Message(812, {text, QString::number(length - width)}) + QLatin1Char('\n');
        text = LeftCodePoints(text, width - 1) + QLatin1Char('*');
    }
    pFormat->SetFormatBez(text);
    // Taken once, so creation and modification carry the same time.
    const QString now = TimeStamp::Now();
    pFormat->SetCreateDate(now);
    pFormat->SetModifyDate(now);
    // The parameter is used here, not the member; without a login both user fields stay empty. The
    // MODIFYUSER set from it is what the lock check later compares.
    const QString user = pLogIn ? pLogIn->GetVollerName() : QString();
    pFormat->SetCreateUser(user);
    pFormat->SetModifyUser(user);
    return note;
}
