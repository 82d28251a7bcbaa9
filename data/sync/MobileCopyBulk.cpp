#include "sync/MobileCopyBulk.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "Statement.h"
#include "address/Adresse.h"
#include "address/IOAdressenColumns.h"
#include "address/MetaAdresse.h"
#include "admin/IOUserLogs.h"
#include "admin/UserLog.h"
#include "history/Notiz.h"
#include "history/TesLink.h"
#include "sync/MobileCopyWriter.h"
#include "sync/QuietReports.h"

#include <array>
#include <functional>
#include <map>
#include <utility>

namespace Columns = AdressenColumns;

namespace MobileCopyBulkLocal {

// The stock's name on the copy's connection.
const QString kBulkStock = QStringLiteral("tes_stock");
// The numbers of a block as the statements take them: one parameter, a JSON array (SQLite's
// json_each), so that each statement is compiled once for all blocks.
const QString kBulkList = QStringLiteral("(SELECT value FROM json_each(?))");

// A column's value as the writer stores what the reader gave it. A NULL text reads as empty and
// one blank is written as empty (CleanText); a NULL number reads as 0, and a number stored as
// text as the driver converts it. A text holding a NUL (none of the program's writers stores
// one) is copied as it stands: every read of it, in the copy as in the stock, ends it there, as
// the writer would have.
QString BulkText(const QString& column) {
    return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = ' ' THEN '' ELSE %1 END").arg(column);
}
// A date column as CAdresse::MarkMissingDates leaves it: an empty one is no date.
QString BulkDate(const QString& column) {
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) = '' THEN '%2' ELSE %1 END")
        .arg(column, CAdresse::kNoDate);
}
QString BulkNumber(const QString& column) {
    return QStringLiteral("CAST(COALESCE(%1, 0) AS INTEGER)").arg(column);
}
// Whether the text has more characters than its column (the reader would cut it, the writer
// refuse it); SQLite counts the characters before a NUL, as every read sees them. NULL where the
// text is NULL, which fits.
QString BulkMisfit(const QString& column, int width) {
    return QStringLiteral("length(%1) > %2").arg(column, QString::number(width));
}

// Whether any text of the columns has more characters than its column.
QString BulkAnyMisfit(std::span<const CopyColumn> columns, const QString& prefix) {
    QStringList checks;
    for (const CopyColumn& c : columns)
        if (c.width > 0)
            checks << BulkMisfit(prefix + QLatin1String(c.name), c.width);
    return checks.join(QStringLiteral(" OR "));
}

// The candidates of a block: the four rows joined as the reader joins them, the named columns
// of ADRESSEN, and 1 where the statements can take the address (every text of its rows, notes
// and links read whole, and no document: the reader orders those by their stamp read as a
// time). An OR of the misfits is NULL, not true, where the texts are NULL.
QString CandidatesStatement(const QString& source, const QStringList& columns) {
    QStringList misfits;
    for (const QStringList* table :
         {&Columns::Adressen(), &Columns::Komm(), &Columns::Bank(), &Columns::Attr()})
        for (const QString& column : *table)
            if (const Columns::Field field = Columns::FieldOf(column); field.text)
                misfits << BulkMisfit(column, field.width);
    misfits
        << QStringLiteral("EXISTS (SELECT 1 FROM %1.TESDOKS d WHERE d.TESNR = a.TESNR)").arg(source)
        << QStringLiteral("EXISTS (SELECT 1 FROM %1.TESNOTIZ n WHERE n.TESNR = a.TESNR AND "
                          "(%2))")
               .arg(source, BulkAnyMisfit(CopyNoteColumns(), QStringLiteral("n.")))
        << QStringLiteral("EXISTS (SELECT 1 FROM %1.TESLINKS l WHERE l.NR = a.TESNR AND (%2))")
               .arg(source, BulkAnyMisfit(CopyLinkColumns(), QStringLiteral("l.")));
    QStringList named;
    for (const QString& column : columns)
        named << QStringLiteral("a.") + column;
    return QStringLiteral("SELECT a.TESNR, %2, CASE WHEN %3 THEN 0 ELSE 1 END FROM %1.ADRESSEN a, "
                          "%1.TESKOMM k, %1.TESBANK b, %1.TESATTR t WHERE a.TESNR IN %4 AND "
                          "k.TESNR = a.TESNR AND b.TESNR = a.TESNR AND t.TESNR = a.TESNR")
        .arg(source, named.join(QStringLiteral(", ")), misfits.join(QStringLiteral(" OR ")),
             kBulkList);
}

// What the export decides by, in the order BulkReadCandidates binds it; `source` names the
// stock on the connection that reads it.
QString CheckOutCandidatesStatement(const QString& source) {
    return CandidatesStatement(source, {QStringLiteral("ADRESSE"), QStringLiteral("NAME"),
                                        QStringLiteral("SEMAPHORE"), QStringLiteral("INUSE"),
                                        QStringLiteral("CREATEUSER"), QStringLiteral("PRIVAT"),
                                        QStringLiteral("STUFE"), QStringLiteral("LOKAL")});
}

// The values of an address row in the order of its columns: what `set` gives for a column, and
// where it gives nothing the column of `source` cleaned as the writer stores it.
QString AdressenValues(const QString& source, const std::function<QString(const QString&)>& set) {
    QStringList values;
    for (const QString& column : Columns::Adressen()) {
        QString value = set(column);
        if (value.isEmpty() && column.startsWith(QLatin1String("DATUM")))
            value = BulkDate(source + column);
        if (value.isEmpty())
            value = Columns::FieldOf(column).text ? BulkText(source + column)
                                                  : BulkNumber(source + column);
        values << value;
    }
    return values.join(QStringLiteral(", "));
}

// The statements of the writes, each with the list as its last parameter; the address rows take
// their lock marks first.
QString AdressenStatement() {
    const QString values = AdressenValues(QString(), [](const QString& column) {
        if (column == QLatin1String("AMT")) // the stock's number of the address
            return QStringLiteral("TESNR");
        if (column == QLatin1String("SEMAPHORE") || column == QLatin1String("INUSE"))
            return QStringLiteral("?");
        return QString();
    });
    return QStringLiteral("INSERT INTO main.ADRESSEN (%1) SELECT %2 FROM %3.ADRESSEN WHERE TESNR "
                          "IN %4")
        .arg(Columns::Adressen().join(QStringLiteral(", ")), values, kBulkStock, kBulkList);
}

QString CompanionStatement(const QString& table, const QStringList& columns,
                           const QString& source = kBulkStock,
                           const QString& insert = QStringLiteral("INSERT")) {
    QStringList values;
    for (const QString& column : columns)
        values << (Columns::FieldOf(column).text ? BulkText(column) : BulkNumber(column));
    return QStringLiteral("%6 INTO main.%1 (TESNR, %2) SELECT TESNR, %3 FROM %4.%1 WHERE TESNR "
                          "IN %5")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), source,
             kBulkList, insert);
}

// The log row of each addition while the copy's log is on, as the writer makes it: a text too
// long for the log's column is left empty there (CUserLog's setters), the address line is cut
// to its width. The user who acts and the time are the first two parameters.
QString LogStatement() {
    auto logText = [](const QString& column, int width) {
        return QStringLiteral("CASE WHEN length(%1) > %2 THEN '' ELSE %3 END")
            .arg(column, QString::number(width), BulkText(column));
    };
    return QStringLiteral("INSERT INTO main.USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                          "CREATEUSER, CREATEDATE) SELECT TESNR, 'A', TESNR, %1, substr(%2 || '/' "
                          "|| %3 || '/' || %4 || '/' || %5, 1, %6), ?, ? FROM %7.ADRESSEN WHERE "
                          "TESNR IN %8 AND (SELECT COUNT(*) FROM main.ADMININFO WHERE "
                          "LOWER(TRIM(LOGONOFF)) = 'j') > 0")
        .arg(logText(QStringLiteral("ADRESSE"), CUserLog::AdresseWidth),
             BulkText(QStringLiteral("FIRMA")), BulkText(QStringLiteral("NAME")),
             BulkText(QStringLiteral("PLZ")), BulkText(QStringLiteral("ORT")),
             QString::number(CUserLog::AnschriftWidth), kBulkStock, kBulkList);
}

std::pair<QString, QString> NamesAndValues(std::span<const CopyColumn> columns) {
    QStringList names;
    QStringList values;
    for (const CopyColumn& c : columns) {
        const QString name = QLatin1String(c.name);
        names << name;
        values << (c.width > 0 ? BulkText(name) : BulkNumber(name));
    }
    return {names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))};
}

// Notes numbered from 1 in the order the reader lists them. The numbers are worked out over the
// rows' keys alone and the rows then fetched by their row ids: a window over the whole rows had
// SQLite sort every note with its four texts, half the statement's time.
QString NotesStatement(const QString& source = kBulkStock) {
    const auto [names, values] = NamesAndValues(CopyNoteColumns());
    return QStringLiteral("INSERT INTO main.TESNOTIZ (TESNR, NOTIZNR, %1) SELECT n.TESNR, r.N_, %2 "
                          "FROM (SELECT rowid AS R_, row_number() OVER (PARTITION BY TESNR ORDER "
                          "BY TAGDATUM, NOTIZNR) AS N_ FROM %3.TESNOTIZ WHERE TESNR IN %4) r, "
                          "%3.TESNOTIZ n WHERE n.rowid = r.R_")
        .arg(names, values, source, kBulkList);
}

// A link to no address is not read.
QString LinksStatement(const QString& source = kBulkStock) {
    const auto [names, values] = NamesAndValues(CopyLinkColumns());
    return QStringLiteral("INSERT INTO main.TESLINKS (NR, %1) SELECT NR, %2 FROM %3.TESLINKS WHERE "
                          "NR IN %4 AND %5 <> 0")
        .arg(names, values, source, kBulkList, BulkNumber(QStringLiteral("LTESNR")));
}

// The copy's name on the stock's connection at check-in.
const QString kBulkCopy = QStringLiteral("tes_copy");
// The marks of the check-in's addresses: one JSON array of [TESNR, ADRESSE, SEMAPHORE, INUSE]
// per address, the texts cleaned as the writer stores them.
const QString kBulkMarks = QStringLiteral("json_each(?)");
QString Mark(int place) {
    return QStringLiteral("json_extract(j.value, '$[%1]')").arg(place);
}

// The address rows of the check-in as CIOAdressen::Add writes the merged record: no
// overview number, the stock's code and lock marks, the rest as the copy holds it.
QString CheckInAdressenStatement() {
    const QString values = AdressenValues(QStringLiteral("c."), [](const QString& column) {
        if (column == QLatin1String("AMT"))
            return QStringLiteral("0");
        if (column == QLatin1String("ADRESSE"))
            return Mark(1);
        if (column == QLatin1String("SEMAPHORE"))
            return Mark(2);
        if (column == QLatin1String("INUSE"))
            return Mark(3);
        return QString();
    });
    return QStringLiteral("INSERT INTO main.ADRESSEN (%1) SELECT %2 FROM %3.ADRESSEN c, %4 j WHERE "
                          "c.TESNR = %5")
        .arg(Columns::Adressen().join(QStringLiteral(", ")), values, kBulkCopy, kBulkMarks,
             Mark(0));
}

// The log rows in the order given (one JSON array of [LOGNR, LOGACTION, TESNR, ADRESSE,
// ANSCHRIFT, CREATEUSER] each), all with one time, while the log is switched on.
QString CheckInLogStatement() {
    return QStringLiteral("INSERT INTO main.USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                          "CREATEUSER, CREATEDATE) SELECT %1, %2, %3, %4, %5, %6, ? FROM %7 j "
                          "WHERE (SELECT COUNT(*) FROM main.ADMININFO WHERE LOWER(TRIM(LOGONOFF)) "
                          "= 'j') > 0 ORDER BY j.key")
        .arg(Mark(0), Mark(1), Mark(2), Mark(3), Mark(4), Mark(5), kBulkMarks);
}

// The numbers as one parameter of kBulkList.
QByteArray BulkList(const QList<int32_t>& numbers) {
    QByteArray list(1, '[');
    list.reserve(qsizetype(numbers.size()) * 7 + 2);
    for (const int32_t nr : numbers) {
        if (list.size() > 1)
            list += ',';
        list += QByteArray::number(nr);
    }
    return list + ']';
}

// Rows of numbers and texts as one parameter of kBulkMarks: a JSON array of arrays, each text
// cleaned as the writer stores it (CleanText) and given back by json_extract as it stands.
class BulkRows {
public:
    BulkRows& Row() {
        m_text += m_text.isEmpty() ? "[[" : "],[";
        m_first = true;
        return *this;
    }
    BulkRows& Number(int32_t number) {
        Next();
        m_text += QByteArray::number(number);
        return *this;
    }
    // A JSON string: quote and backslash escaped, control characters as \u00XX, the rest in
    // UTF-8. Written straight from the UTF-16 text: a UTF-8 copy of every field first was half
    // the time of building the rows.
    BulkRows& Text(const QString& text) {
        Next();
        // As CleanText: the text ends at its first NUL, and one blank is empty.
        QStringView clean(text);
        if (const qsizetype zero = clean.indexOf(QChar(0)); zero >= 0)
            clean.truncate(zero);
        if (clean.size() == 1 && clean.front() == QLatin1Char(' '))
            clean = QStringView();
        // Six bytes at most for each UTF-16 unit (\u00XX), the quotes besides.
        const qsizetype start = m_text.size();
        const qsizetype most = start + 6 * clean.size() + 2;
        if (m_text.capacity() < most)
            m_text.reserve(qMax(most, 2 * m_text.capacity()));
        m_text.resize(most);
        char* out = m_text.data() + start;
        *out++ = '"';
        for (qsizetype i = 0; i < clean.size(); ++i) {
            const char16_t u = clean.at(i).unicode();
            if (u < 0x80) {
                if (u == '"' || u == '\\') {
                    *out++ = '\\';
                    *out++ = char(u);
                } else if (u < 0x20) {
                    for (const char c : {'\\', 'u', '0', '0'})
                        *out++ = c;
                    *out++ = kHex[u >> 4];
                    *out++ = kHex[u & 0xf];
                } else {
                    *out++ = char(u);
                }
            } else if (u < 0x800) {
                *out++ = char(0xc0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3f));
            } else if (QChar::isSurrogate(u)) {
                // From here on pairs and lone halves as Qt's own conversion gives them.
                m_text.truncate(out - m_text.constData());
                AppendEscaped(clean.mid(i).toUtf8());
                m_text += '"';
                return *this;
            } else {
                *out++ = char(0xe0 | (u >> 12));
                *out++ = char(0x80 | ((u >> 6) & 0x3f));
                *out++ = char(0x80 | (u & 0x3f));
            }
        }
        *out++ = '"';
        m_text.truncate(out - m_text.constData());
        return *this;
    }
    QByteArray Done() const { return m_text.isEmpty() ? QByteArray("[]") : m_text + "]]"; }

private:
    static constexpr char kHex[] = "0123456789abcdef";
    void Next() {
        if (!m_first)
            m_text += ',';
        m_first = false;
    }
    // UTF-8 bytes with quote and backslash escaped and control characters as \u00XX; the bytes
    // between two that are escaped go in at once.
    void AppendEscaped(const QByteArray& utf8) {
        qsizetype plain = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const char c = utf8.at(i);
            const auto byte = static_cast<unsigned char>(c);
            if (c != '"' && c != '\\' && byte >= 0x20)
                continue;
            m_text.append(utf8.constData() + plain, i - plain);
            plain = i + 1;
            if (byte >= 0x20) {
                m_text += '\\';
                m_text += c;
            } else {
                m_text += "\\u00";
                m_text += kHex[byte >> 4];
                m_text += kHex[byte & 0xf];
            }
        }
        m_text.append(utf8.constData() + plain, utf8.size() - plain);
    }
    QByteArray m_text;
    bool m_first = true;
};

QString BulkFileOf(CExDatabase* pDB, const QString& name) {
    OdbcCursor cursor(pDB);
    QString file;
    if (!cursor.Execute(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = %1")
                            .arg(pDB->Literal(name)),
                        QStringLiteral("CMobileCopyBulk")))
        return QString();
    cursor.BindText(&file, 4096);
    return cursor.Next() == OdbcCursor::Row::Read ? file : QString();
}

bool BulkIsSqlite(const CExDatabase* pDB) {
    return pDB->GetDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive);
}

// Whether the stock and the copy are both SQLite and the stock is a file in WAL mode. In WAL
// mode a read of one file by the other's connection, which lasts until that connection's
// commit, keeps no writer of the stock waiting: neither other users nor the export's own
// setting back of a lock where the copy refused an address. With a rollback journal it would.
// Nothing is reported.
bool BulkAttachable(CExDatabase* pStock, CExDatabase* pCopy) {
    if (!BulkIsSqlite(pStock) || !BulkIsSqlite(pCopy))
        return false;
    const CQuietReports quiet(pStock);
    QString journal;
    return pStock->SQL_FetchString(QStringLiteral("PRAGMA journal_mode"), &journal) &&
           journal.trimmed().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

// Attaches the main file of `pFileOf` to the connection `pOn` under `alias`, where the two are
// BulkAttachable and the stock is outside a transaction; true where it is attached, also by an
// earlier run on the same file. Nothing is reported.
bool BulkAttach(CExDatabase* pStock, CExDatabase* pCopy, CExDatabase* pOn, CExDatabase* pFileOf,
                const QString& alias) {
    // The other connection reads the stock at its last commit: a stock connection inside a
    // transaction of its own would see more than that.
    if (pStock->IsInTransaction() || !BulkAttachable(pStock, pCopy))
        return false;
    const CQuietReports quiet(pStock);
    const CQuietReports quietCopy(pCopy);
    const QString file = BulkFileOf(pFileOf, QStringLiteral("main"));
    if (file.isEmpty())
        return false;
    // Attached before, by an earlier run into the same copy: still the same file.
    const QString attached = BulkFileOf(pOn, alias);
    if (!attached.isEmpty())
        return attached == file;
    // The path as a literal of the connection, its apostrophes doubled.
    return pOn->SQL_Execute(
        QStringLiteral("ATTACH DATABASE %1 AS %2").arg(pOn->Literal(file), alias));
}

// Ends the attachment, outside a transaction.
void BulkDetach(CExDatabase* pOn, const QString& alias) {
    if (!BulkIsSqlite(pOn) || pOn->IsInTransaction())
        return;
    const CQuietReports quiet(pOn);
    if (!BulkFileOf(pOn, alias).isEmpty())
        pOn->SQL_Execute(QStringLiteral("DETACH DATABASE %1").arg(alias));
}

} // namespace MobileCopyBulkLocal

using namespace MobileCopyBulkLocal;

// A statement compiled once for all blocks.
struct CMobileBulkStatement {
    explicit CMobileBulkStatement(CExDatabase* pDB) : cursor(pDB) {}
    OdbcCursor cursor;
    QByteArray traced;
    int parameters = 0;
    bool ran = false;
};

namespace {

// The statement, compiled on first use; null when it could not be.
CMobileBulkStatement* BulkPrepared(CExDatabase* pDB, std::unique_ptr<CMobileBulkStatement>* kept,
                                   const QString& sql, bool write) {
    if (!*kept) {
        auto made = std::make_unique<CMobileBulkStatement>(pDB);
        made->traced = sql.toUtf8();
        made->parameters = int(sql.count(QLatin1Char('?')));
        const bool prepared =
            write ? made->cursor.PrepareWrite(sql, QStringLiteral("CMobileCopyBulk"))
                  : made->cursor.Prepare(sql);
        if (!prepared)
            return nullptr;
        *kept = std::move(made);
    }
    return kept->get();
}

// Runs the write with its parameters, UTF-8 texts of any length (number lists, marks, times):
// bound anew for each run, from bytes the caller keeps until it.
bool BulkRun(CMobileBulkStatement* kept, const QList<QByteArray>& values) {
    if (!kept || values.size() != kept->parameters)
        return false;
    OdbcStatement& statement = kept->cursor.Statement();
    for (int n = 0; n < kept->parameters; ++n)
        if (!SQL_SUCCEEDED(statement.BindBytesParameter(n + 1, values.at(n))))
            return false;
    return kept->cursor.Run(kept->traced, QStringLiteral("CMobileCopyBulk::Write"));
}

// Runs the candidates' read, its list bound, and hands on each address it gives with whether the
// statements can take it; false when the read failed.
bool BulkReadCandidates(CMobileBulkStatement* kept,
                        const std::function<void(const CMobileCopyBulk::Candidate&)>& take) {
    OdbcCursor& cursor = kept->cursor;
    if (kept->ran)
        cursor.Retarget();
    kept->ran = true;
    CMobileCopyBulk::Candidate c;
    int32_t plain = 0;
    cursor.BindInt(&c.nr);
    cursor.BindText(&c.code, CAdresse::ADRESSEWidth);
    cursor.BindText(&c.name, CAdresse::NAMEWidth);
    cursor.BindText(&c.semaphore, CAdresse::SEMAPHOREWidth);
    cursor.BindText(&c.inUse, CAdresse::INUSEWidth);
    cursor.BindText(&c.createUser, CAdresse::CREATEUSERWidth);
    cursor.BindInt(&c.privat);
    cursor.BindInt(&c.stufe);
    cursor.BindInt(&c.lokal);
    cursor.BindInt(&plain);
    if (!cursor.Run(kept->traced))
        return false;
    for (OdbcCursor::Row row; (row = cursor.Next()) != OdbcCursor::Row::End;) {
        if (row == OdbcCursor::Row::Failed) {
            cursor.CloseCursor();
            return false;
        }
        // A text cut by this read is the whole read's to judge.
        c.plain = plain == 1 && row == OdbcCursor::Row::Read;
        take(c);
    }
    cursor.CloseCursor();
    return true;
}

// The candidates of `numbers` on `pOn` by the statement `sql` (kept in `kept`); false when the
// read failed (nothing reported), and `read` then empty.
bool BulkReadCandidatesOn(CExDatabase* pOn, std::unique_ptr<CMobileBulkStatement>* kept,
                          const QString& sql, const QList<int32_t>& numbers,
                          std::vector<CMobileCopyBulk::Candidate>* read) {
    if (numbers.isEmpty())
        return true;
    const CQuietReports quiet(pOn);
    CMobileBulkStatement* statement = BulkPrepared(pOn, kept, sql, false);
    const QByteArray list = BulkList(numbers);
    if (!statement || !SQL_SUCCEEDED(statement->cursor.Statement().BindBytesParameter(1, list)))
        return false;
    if (BulkReadCandidates(statement,
                           [&](const CMobileCopyBulk::Candidate& c) { read->push_back(c); }))
        return true;
    read->clear();
    return false;
}

} // namespace

CMobileCopyBulk::CMobileCopyBulk(CExDatabase* pStock, CExDatabase* pCopy)
    : m_pCopy(pCopy), m_usable(BulkAttach(pStock, pCopy, pCopy, pStock, kBulkStock)) {}

CMobileCopyBulk::~CMobileCopyBulk() = default;

void CMobileCopyBulk::Detach(CExDatabase* pCopy) {
    BulkDetach(pCopy, kBulkStock);
}

bool CMobileCopyBulk::ReadCandidates(const QList<int32_t>& numbers, std::vector<Candidate>* read) {
    read->clear();
    static const QString sql = CheckOutCandidatesStatement(kBulkStock);
    return m_usable && BulkReadCandidatesOn(m_pCopy, &m_candidates, sql, numbers, read);
}

CMobileStockCandidates::CMobileStockCandidates(CExDatabase* pStock, CExDatabase* pCopy)
    : m_pStock(pStock), m_usable(BulkAttachable(pStock, pCopy)) {}

CMobileStockCandidates::~CMobileStockCandidates() = default;

bool CMobileStockCandidates::Read(const QList<int32_t>& numbers,
                                  std::vector<CMobileCopyBulk::Candidate>* read) {
    read->clear();
    static const QString sql = CheckOutCandidatesStatement(QStringLiteral("main"));
    return m_usable && BulkReadCandidatesOn(m_pStock, &m_kept, sql, numbers, read);
}

bool CMobileCopyBulk::Write(const std::vector<Taken>& taken, const QString& user) {
    if (taken.empty())
        return true;
    if (!m_usable)
        return false;
    QList<int32_t> all;
    // The address rows differ only by their lock marks: one run per pair of them.
    std::map<std::pair<QString, QString>, QList<int32_t>> byMarks;
    for (const Taken& t : taken) {
        all << t.nr;
        byMarks[{t.semaphore, t.inUse}] << t.nr;
    }
    static const QString adressen = AdressenStatement();
    for (const auto& [marks, numbers] : byMarks)
        if (!BulkRun(BulkPrepared(m_pCopy, &m_adressen, adressen, true),
                     {CleanText(marks.first).toUtf8(), CleanText(marks.second).toUtf8(),
                      BulkList(numbers)}))
            return false;
    const QByteArray in = BulkList(all);
    static const QString companions[] = {
        CompanionStatement(QStringLiteral("TESKOMM"), Columns::Komm()),
        CompanionStatement(QStringLiteral("TESBANK"), Columns::Bank()),
        CompanionStatement(QStringLiteral("TESATTR"), Columns::Attr())};
    for (size_t i = 0; i < std::size(companions); ++i)
        if (!BulkRun(BulkPrepared(m_pCopy, &m_companions[i], companions[i], true), {in}))
            return false;
    static const QString log = LogStatement();
    static const QString notes = NotesStatement();
    static const QString links = LinksStatement();
    return BulkRun(BulkPrepared(m_pCopy, &m_log, log, true),
                   {CleanText(user).toUtf8(), CIOUserLogs::LogTime().toUtf8(), in}) &&
           BulkRun(BulkPrepared(m_pCopy, &m_notes, notes, true), {in}) &&
           BulkRun(BulkPrepared(m_pCopy, &m_links, links, true), {in});
}

CMobileCheckInBulk::CMobileCheckInBulk(CExDatabase* pStock, CExDatabase* pCopy)
    : m_pStock(pStock), m_usable(BulkAttach(pStock, pCopy, pStock, pCopy, kBulkCopy)) {
    // SQLite copies the write-ahead log into the stock's file whenever it has grown by some
    // thousand pages: the index pages each block writes were copied again after every few
    // blocks. The merge copies once, at its end (as the text import does); a merge killed
    // midway leaves a long log, which the next connection copies.
    if (!m_usable)
        return;
    const CQuietReports quiet(m_pStock);
    if (m_pStock->SQL_FetchLong(QStringLiteral("PRAGMA wal_autocheckpoint"), &m_autoCheckpoint) &&
        m_autoCheckpoint > 0)
        m_pStock->SQL_Execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    else
        m_autoCheckpoint = 0;
    // The records of a block land all over the indexes of the stock's address tables. In
    // SQLite's default cache of 2 MiB those pages were dropped within the block and read back,
    // and dirty ones written into the log before its commit, to be written there again by it;
    // the merge keeps kMergeCacheKiB of pages and gives the connection its own setting back at
    // its end.
    int32_t pageSize = 0;
    if (m_pStock->SQL_FetchLong(QStringLiteral("PRAGMA cache_size"), &m_cacheSize) &&
        m_pStock->SQL_FetchLong(QStringLiteral("PRAGMA page_size"), &pageSize) &&
        (m_cacheSize < 0 ? -qint64(m_cacheSize) : qint64(m_cacheSize) * pageSize / 1024) <
            kMergeCacheKiB)
        m_cacheRaised =
            m_pStock->SQL_Execute(QStringLiteral("PRAGMA cache_size = %1").arg(-kMergeCacheKiB));
}

CMobileCheckInBulk::~CMobileCheckInBulk() {
    if (m_pStock->IsInTransaction())
        return;
    const CQuietReports quiet(m_pStock);
    if (m_cacheRaised)
        m_pStock->SQL_Execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_cacheSize));
    if (m_autoCheckpoint <= 0)
        return;
    m_pStock->SQL_Execute(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(m_autoCheckpoint));
    // Copied and cut to nothing, so that a log as large as the merge does not stay beside the
    // stock; while another connection is still reading, the copy waits up to the busy timeout,
    // and the log then stays until a later copy.
    m_pStock->SQL_Execute(QStringLiteral("PRAGMA main.wal_checkpoint(TRUNCATE)"));
}

void CMobileCheckInBulk::Detach(CExDatabase* pStock) {
    BulkDetach(pStock, kBulkCopy);
}

bool CMobileCheckInBulk::ReadNamed(const QList<int32_t>& numbers, const QStringList& columns,
                                   const std::function<void(CAdresse&, bool)>& take) {
    if (!m_usable)
        return false;
    if (numbers.isEmpty())
        return true;
    const CQuietReports quiet(m_pStock);
    if (m_named && m_namedColumns != columns)
        m_named.reset();
    m_namedColumns = columns;
    Kept* kept =
        m_named ? m_named.get()
                : BulkPrepared(m_pStock, &m_named, CandidatesStatement(kBulkCopy, columns), false);
    const QByteArray list = BulkList(numbers);
    if (!kept || !SQL_SUCCEEDED(kept->cursor.Statement().BindBytesParameter(1, list)))
        return false;
    OdbcCursor& cursor = kept->cursor;
    if (kept->ran)
        cursor.Retarget();
    kept->ran = true;
    // Bound as the whole read binds them, so that each value is the one it would give.
    CAdresse adresse;
    int32_t plain = 0;
    cursor.BindInt(&adresse.TESNR);
    for (const QString& column : columns) {
        const Columns::Field field = Columns::FieldOf(column);
        if (field.number)
            cursor.BindInt(&(adresse.*field.number));
        else
            cursor.BindText(&(adresse.*field.text), field.width);
    }
    cursor.BindInt(&plain);
    if (!cursor.Run(kept->traced))
        return false;
    for (OdbcCursor::Row row; (row = cursor.Next()) != OdbcCursor::Row::End;) {
        if (row == OdbcCursor::Row::Failed) {
            cursor.CloseCursor();
            return false;
        }
        // A text cut by this read is the whole read's to judge.
        take(adresse, plain == 1 && row == OdbcCursor::Row::Read);
    }
    cursor.CloseCursor();
    return true;
}

bool CMobileCheckInBulk::Write(const std::vector<CMetaAdresse*>& records,
                               const std::vector<CUserLog>& logs) {
    if (records.empty())
        return true;
    if (!m_usable)
        return false;
    QList<int32_t> numbers;
    numbers.reserve(qsizetype(records.size()));
    BulkRows marks;
    for (const CMetaAdresse* record : records) {
        numbers.append(record->TESNR);
        marks.Row()
            .Number(record->TESNR)
            .Text(record->ADRESSE)
            .Text(record->SEMAPHORE)
            .Text(record->INUSE);
    }
    BulkRows rows;
    for (const CUserLog& log : logs)
        rows.Row()
            .Number(log.LOGNR)
            .Text(log.LogAction)
            .Number(log.TESNR)
            .Text(log.Adresse)
            .Text(log.Anschrift)
            .Text(log.CreateUser);
    const QByteArray in = BulkList(numbers);
    static const QString adressen = CheckInAdressenStatement();
    static const QString companions[] = {
        CompanionStatement(QStringLiteral("TESKOMM"), Columns::Komm(), kBulkCopy,
                           QStringLiteral("INSERT OR REPLACE")),
        CompanionStatement(QStringLiteral("TESBANK"), Columns::Bank(), kBulkCopy,
                           QStringLiteral("INSERT OR REPLACE")),
        CompanionStatement(QStringLiteral("TESATTR"), Columns::Attr(), kBulkCopy,
                           QStringLiteral("INSERT OR REPLACE"))};
    static const QString notes = NotesStatement(kBulkCopy);
    static const QString links = LinksStatement(kBulkCopy);
    static const QString log = CheckInLogStatement();
    if (!BulkRun(BulkPrepared(m_pStock, &m_adressen, adressen, true), {marks.Done()}))
        return false;
    for (size_t i = 0; i < std::size(companions); ++i)
        if (!BulkRun(BulkPrepared(m_pStock, &m_companions[i], companions[i], true), {in}))
            return false;
    // The block's rows were deleted before: each address has its four rows again, on its own
    // number, or a statement took other rows than the records name (the block is rolled back).
    QStringList counts;
    for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"})
        counts << QStringLiteral("(SELECT COUNT(*) FROM main.%1 WHERE TESNR IN (SELECT value FROM "
                                 "json_each('%2')))")
                          .arg(QLatin1String(table), QString::fromUtf8(in)) +
                      QStringLiteral(" = ") + QString::number(records.size());
    int32_t whole = 0;
    if (!m_pStock->SQL_FetchLong(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END")
                                     .arg(counts.join(QStringLiteral(" AND "))),
                                 &whole) ||
        whole != 1)
        return false;
    return BulkRun(BulkPrepared(m_pStock, &m_notes, notes, true), {in}) &&
           BulkRun(BulkPrepared(m_pStock, &m_links, links, true), {in}) &&
           BulkRun(BulkPrepared(m_pStock, &m_log, log, true),
                   {CIOUserLogs::LogTime().toUtf8(), rows.Done()});
}

bool CMobileCheckInRows::Usable(const CExDatabase& stock) {
    return stock.GetDBMSName().compare(QLatin1String("PostgreSQL")) == 0;
}

bool CMobileCheckInRows::Takes(const CMetaAdresse& record) {
    return record.m_Dokumente.empty() && record.m_TesLinks.empty();
}

namespace {

// The statement that inserts the rows of a JSON array (BulkRows, its one parameter) into the
// columns, the array's element k into the column k; `number` names the columns of whole numbers.
// The texts go into their columns as a literal would (one too long for its column fails the
// statement).
QString RowsInsert(const QString& table, const QStringList& columns,
                   const std::function<bool(const QString& column)>& number) {
    QStringList values;
    for (qsizetype k = 0; k < columns.size(); ++k)
        values << (number(columns.at(k)) ? QStringLiteral("CAST(j.v->>%1 AS INTEGER)")
                                         : QStringLiteral("j.v->>%1"))
                      .arg(QString::number(k));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM jsonb_array_elements(CAST(? AS "
                          "JSONB)) WITH ORDINALITY j(v, n)")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

} // namespace

bool CMobileCheckInRows::Write(CExDatabase* pStock, const std::vector<CMetaAdresse*>& records,
                               const std::vector<CUserLog>& logs) {
    if (records.empty())
        return true;
    static const QStringList adressen = Columns::Adressen();
    static const QStringList companions[] = {QStringList{QStringLiteral("TESNR")} + Columns::Komm(),
                                             QStringList{QStringLiteral("TESNR")} + Columns::Bank(),
                                             QStringList{QStringLiteral("TESNR")} +
                                                 Columns::Attr()};
    static const QStringList noteColumns = {
        QStringLiteral("TESNR"),      QStringLiteral("NOTIZNR"),    QStringLiteral("STUFE"),
        QStringLiteral("PRIVAT"),     QStringLiteral("NOTIZ1"),     QStringLiteral("NOTIZ2"),
        QStringLiteral("NOTIZ3"),     QStringLiteral("NOTIZ4"),     QStringLiteral("TAGDATUM"),
        QStringLiteral("VORLAGE"),    QStringLiteral("WVUSERNR"),   QStringLiteral("WVENDE"),
        QStringLiteral("CREATEUSER"), QStringLiteral("MODIFYUSER"), QStringLiteral("CREATEDATE"),
        QStringLiteral("MODIFYDATE")};
    static const QStringList logColumns = {
        QStringLiteral("LOGNR"),     QStringLiteral("LOGACTION"), QStringLiteral("TESNR"),
        QStringLiteral("ADRESSE"),   QStringLiteral("ANSCHRIFT"), QStringLiteral("CREATEUSER"),
        QStringLiteral("CREATEDATE")};
    auto addressNumber = [](const QString& column) {
        return column == QLatin1String("TESNR") || Columns::FieldOf(column).number != nullptr;
    };
    // Each table's columns as the record's fields, looked up once; TESNR, which has none of
    // its own in the companions' rows, is the record's number.
    static const std::array<std::vector<Columns::Field>, 4> fields = [] {
        std::array<std::vector<Columns::Field>, 4> tables;
        const QStringList* columns[] = {&adressen, &companions[0], &companions[1], &companions[2]};
        for (size_t t = 0; t < tables.size(); ++t)
            for (const QString& column : *columns[t])
                tables[t].push_back(column == QLatin1String("TESNR") ? Columns::Field{}
                                                                     : Columns::FieldOf(column));
        return tables;
    }();
    BulkRows rows[4];
    BulkRows notes;
    bool anyNote = false;
    for (CMetaAdresse* record : records) {
        // As CIOAdressen::Add takes the address.
        record->MarkMissingDates();
        if (!Columns::FitsColumns(pStock, *record, false))
            return false;
        for (size_t t = 0; t < fields.size(); ++t) {
            rows[t].Row();
            for (const Columns::Field& field : fields[t]) {
                if (field.number)
                    rows[t].Number(record->*field.number);
                else if (field.text)
                    rows[t].Text(record->*field.text);
                else
                    rows[t].Number(record->TESNR);
            }
        }
        int32_t k = 0;
        for (const auto& notiz : record->m_Notizen) {
            CNotiz& n = *notiz;
            n.TESNR = record->TESNR;
            n.NOTIZNR = ++k;
            notes.Row().Number(n.TESNR).Number(n.NOTIZNR).Number(n.STUFE).Number(n.PRIVAT);
            notes.Text(n.NOTIZ1).Text(n.NOTIZ2).Text(n.NOTIZ3).Text(n.NOTIZ4);
            notes.Text(n.TAGDATUM).Text(n.VORLAGE).Number(n.WVUSERNR).Text(n.WVENDE);
            notes.Text(n.CreateUser).Text(n.ModifyUser).Text(n.CreateDate).Text(n.ModifyDate);
            anyNote = true;
        }
    }
    // The statements' texts are the same for every block.
    static const QString adressenInsert =
        RowsInsert(QStringLiteral("ADRESSEN"), adressen, addressNumber);
    static const QString companionInserts[] = {
        RowsInsert(QStringLiteral("TESKOMM"), companions[0], addressNumber),
        RowsInsert(QStringLiteral("TESBANK"), companions[1], addressNumber),
        RowsInsert(QStringLiteral("TESATTR"), companions[2], addressNumber)};
    static const QString notesInsert = [] {
        const QStringList numbers = {QStringLiteral("TESNR"), QStringLiteral("NOTIZNR"),
                                     QStringLiteral("STUFE"), QStringLiteral("PRIVAT"),
                                     QStringLiteral("WVUSERNR")};
        return RowsInsert(QStringLiteral("TESNOTIZ"), noteColumns,
                          [&numbers](const QString& column) { return numbers.contains(column); });
    }();
    static const QString logInsert =
        RowsInsert(QStringLiteral("USERLOG"), logColumns,
                   [](const QString& column) {
                       return column == QLatin1String("LOGNR") || column == QLatin1String("TESNR");
                   }) +
        QStringLiteral(" WHERE EXISTS (SELECT 1 ") +
        CIOUserLogs::WhileLogging(pStock->GetDBMSName()) + QStringLiteral(") ORDER BY j.n");
    std::vector<std::pair<const QString*, QByteArray>> runs = {
        {&adressenInsert, rows[0].Done()},
        {&companionInserts[0], rows[1].Done()},
        {&companionInserts[1], rows[2].Done()},
        {&companionInserts[2], rows[3].Done()}};
    if (anyNote)
        runs.emplace_back(&notesInsert, notes.Done());
    if (!logs.empty()) {
        // All with one time, in the order given, while the log is on.
        const QString time = CIOUserLogs::LogTime();
        BulkRows logRows;
        for (const CUserLog& log : logs)
            logRows.Row()
                .Number(log.LOGNR)
                .Text(log.LogAction)
                .Number(log.TESNR)
                .Text(log.Adresse)
                .Text(log.Anschrift)
                .Text(log.CreateUser)
                .Text(time);
        runs.emplace_back(&logInsert, logRows.Done());
    }
    // The rows as a parameter: in the statement's text the driver would go through all of them,
    // and the server parse them once more.
    const CQuietReports quiet(pStock);
    for (const auto& [sql, json] : runs) {
        std::unique_ptr<CMobileBulkStatement> kept;
        if (!BulkRun(BulkPrepared(pStock, &kept, *sql, true), {json}))
            return false;
    }
    return true;
}