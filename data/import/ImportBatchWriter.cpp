#include "import/ImportBatchWriter.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Statement.h"
#include "TesCommonStruct.h"
#include "TextWidth.h"
#include "WriteTransaction.h"
#include "address/IOAdressenColumns.h"
#include "admin/UserLog.h"
#include "import/ImportProtocol.h"

using namespace AdressenColumns;

namespace {

// The text of a column as every writer stores it (CleanText).
QString Stored(const QString& text) {
    return CleanText(text);
}

// Message 1085 for a text that does not fit its column.
QString TooLong(CExDatabase* pDB, const QString& column, int width, const QString& text) {
    return CIODBInfo::MessageText(
        pDB, 1085, {column, QString::number(width), QString::number(CodePointCount(text))});
}

QString Markers(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

const QStringList& NoteColumns() {
    static const QStringList columns = {"TESNR",      "NOTIZNR",    "STUFE",      "PRIVAT",
                                        "NOTIZ1",     "NOTIZ2",     "NOTIZ3",     "NOTIZ4",
                                        "TAGDATUM",   "VORLAGE",    "WVUSERNR",   "WVENDE",
                                        "CreateUser", "ModifyUser", "CreateDate", "ModifyDate"};
    return columns;
}

} // namespace

// One prepared insert per table; ADRESSEN first, the companions by the same number.
struct CImportBatchWriter::Statements {
    explicit Statements(CExDatabase* pDB)
        : adressen(pDB), komm(pDB), bank(pDB), attr(pDB), notiz(pDB), pool(pDB), log(pDB) {}
    OdbcStatement adressen;
    OdbcStatement komm;
    OdbcStatement bank;
    OdbcStatement attr;
    OdbcStatement notiz;
    OdbcStatement pool;
    OdbcStatement log;
    // The record's fields in the order of each statement's columns, looked up once.
    std::vector<Field> adressenFields;
    std::vector<Field> kommFields;
    std::vector<Field> bankFields;
    std::vector<Field> attrFields;
};

CImportBatchWriter::CImportBatchWriter(CExDatabase* pDB, CLogIn* pLogIn, CImportProtocol* protocol)
    : m_pDB(pDB), m_pLogIn(pLogIn), m_protocol(protocol) {}

CImportBatchWriter::~CImportBatchWriter() = default;

namespace {

// Binds one parameter per column of the address tables: numbers as numbers, texts by width.
bool BindColumns(OdbcStatement& statement, const QStringList& columns, int first) {
    int number = first;
    for (const QString& column : columns) {
        const Field field = FieldOf(column);
        const SQLRETURN rc = field.number ? statement.BindIntParameter(number)
                                          : statement.BindTextParameter(number, field.width);
        if (!SQL_SUCCEEDED(rc))
            return false;
        ++number;
    }
    return true;
}

bool PrepareInsert(OdbcStatement& statement, const QString& table, const QStringList& columns) {
    return SQL_SUCCEEDED(statement.Prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), Markers(int(columns.size())))));
}

std::vector<Field> FieldsOf(const QStringList& columns) {
    std::vector<Field> fields;
    for (const QString& column : columns)
        fields.push_back(FieldOf(column));
    return fields;
}

// Sets the columns from the record; false with the reason when a text does not fit.
bool SetColumns(OdbcStatement& statement, const CAdresse& adresse, const QStringList& columns,
                const std::vector<Field>& fields, int first, CExDatabase* pDB, QString* reason) {
    int number = first;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        const QString& column = columns.at(qsizetype(i));
        if (field.number) {
            statement.SetIntParameter(number, adresse.*field.number);
        } else {
            const QString text = Stored(adresse.*field.text);
            if (!statement.SetTextParameter(number, text)) {
                *reason = TooLong(pDB, column, field.width, text);
                return false;
            }
        }
        ++number;
    }
    return true;
}

} // namespace

bool CImportBatchWriter::Prepare() {
    if (m_prepared)
        return m_statements != nullptr;
    m_prepared = true;
    int32_t logging = 0;
    m_pDB->SQL_FetchLong(QStringLiteral("select COUNT(*) from ADMININFO where "
                                        "LOWER(TRIM(LOGONOFF)) = 'j'"),
                         &logging);
    m_logging = logging > 0;
    auto s = std::make_unique<Statements>(m_pDB);
    const QStringList tesNr = {QStringLiteral("TESNR")};
    bool ok = PrepareInsert(s->adressen, QStringLiteral("ADRESSEN"), Adressen()) &&
              BindColumns(s->adressen, Adressen(), 1) &&
              PrepareInsert(s->komm, QStringLiteral("TESKOMM"), tesNr + Komm()) &&
              SQL_SUCCEEDED(s->komm.BindIntParameter(1)) && BindColumns(s->komm, Komm(), 2) &&
              PrepareInsert(s->bank, QStringLiteral("TESBANK"), tesNr + Bank()) &&
              SQL_SUCCEEDED(s->bank.BindIntParameter(1)) && BindColumns(s->bank, Bank(), 2) &&
              PrepareInsert(s->attr, QStringLiteral("TESATTR"), tesNr + Attr()) &&
              SQL_SUCCEEDED(s->attr.BindIntParameter(1)) && BindColumns(s->attr, Attr(), 2) &&
              PrepareInsert(s->notiz, QStringLiteral("TESNOTIZ"), NoteColumns()) &&
              PrepareInsert(s->pool, QStringLiteral("SAMMELPOOL"), {"USERNR", "TESNR"}) &&
              SQL_SUCCEEDED(s->pool.BindIntParameter(1)) &&
              SQL_SUCCEEDED(s->pool.BindIntParameter(2));
    // The note's numbers, then its texts by the record's widths.
    for (int i = 0; ok && i < NoteColumns().size(); ++i) {
        const QString& column = NoteColumns().at(i);
        const bool number = i < 4 || column == QLatin1String("WVUSERNR");
        int width = 0;
        for (const auto& text : CNotiz::Fields().texts)
            if (column == QLatin1String(text.name))
                width = text.width;
        if (i >= 4)
            m_noteWidths[i - 4] = width;
        ok = SQL_SUCCEEDED(number ? s->notiz.BindIntParameter(i + 1)
                                  : s->notiz.BindTextParameter(i + 1, width));
    }
    const QStringList logColumns = {"LOGNR",     "LOGACTION",  "TESNR",     "ADRESSE",
                                    "ANSCHRIFT", "CREATEUSER", "CREATEDATE"};
    if (ok && m_logging) {
        const int widths[] = {0,
                              CUserLog::LogActionWidth,
                              0,
                              CUserLog::AdresseWidth,
                              CUserLog::AnschriftWidth,
                              CUserLog::CreateUserWidth,
                              CUserLog::CreateDateWidth};
        ok = PrepareInsert(s->log, QStringLiteral("USERLOG"), logColumns);
        for (int i = 0; ok && i < logColumns.size(); ++i)
            ok = SQL_SUCCEEDED(widths[i] == 0 ? s->log.BindIntParameter(i + 1)
                                              : s->log.BindTextParameter(i + 1, widths[i]));
    }
    if (ok) {
        s->adressenFields = FieldsOf(Adressen());
        s->kommFields = FieldsOf(Komm());
        s->bankFields = FieldsOf(Bank());
        s->attrFields = FieldsOf(Attr());
        m_statements = std::move(s);
    }
    return ok;
}

bool CImportBatchWriter::Run(OdbcStatement& statement, QString* reason) {
    if (SQL_SUCCEEDED(statement.ExecutePrepared()))
        return true;
    const OdbcError error = statement.Diagnostics();
    *reason = error.message.isEmpty() ? error.state : error.message;
    return false;
}

bool CImportBatchWriter::WriteRows(const CImportAddress& address, int32_t tesNr, QString* reason) {
    Statements& s = *m_statements;
    const CAdresse& adresse = address.adresse;
    if (!SetColumns(s.adressen, adresse, Adressen(), s.adressenFields, 1, m_pDB, reason))
        return false;
    s.adressen.SetIntParameter(1, tesNr); // TESNR, the first column
    if (!Run(s.adressen, reason))
        return false;
    s.komm.SetIntParameter(1, tesNr);
    s.bank.SetIntParameter(1, tesNr);
    s.attr.SetIntParameter(1, tesNr);
    if (!SetColumns(s.komm, adresse, Komm(), s.kommFields, 2, m_pDB, reason) ||
        !Run(s.komm, reason) ||
        !SetColumns(s.bank, adresse, Bank(), s.bankFields, 2, m_pDB, reason) ||
        !Run(s.bank, reason) ||
        !SetColumns(s.attr, adresse, Attr(), s.attrFields, 2, m_pDB, reason) ||
        !Run(s.attr, reason))
        return false;
    for (const CNotiz& note : address.notes) {
        const int32_t numbers[] = {tesNr, note.NOTIZNR, note.STUFE, note.PRIVAT};
        for (int i = 0; i < 4; ++i)
            s.notiz.SetIntParameter(i + 1, numbers[i]);
        s.notiz.SetIntParameter(11, note.WVUSERNR);
        const QString texts[] = {note.NOTIZ1,     note.NOTIZ2,     note.NOTIZ3,
                                 note.NOTIZ4,     note.TAGDATUM,   note.VORLAGE,
                                 QString(),       note.WVENDE,     note.CreateUser,
                                 note.ModifyUser, note.CreateDate, note.ModifyDate};
        for (int i = 0; i < 12; ++i) {
            if (i == 6)
                continue; // WVUSERNR, a number
            const QString text = Stored(texts[i]);
            if (!s.notiz.SetTextParameter(i + 5, text)) {
                *reason = TooLong(m_pDB, NoteColumns().at(i + 4), m_noteWidths[i], text);
                return false;
            }
        }
        if (!Run(s.notiz, reason))
            return false;
    }
    if (address.pool) {
        s.pool.SetIntParameter(1, m_pLogIn ? m_pLogIn->UserNr : 0);
        s.pool.SetIntParameter(2, tesNr);
        if (!Run(s.pool, reason))
            return false;
    }
    if (m_logging) {
        // As CIOAdressen::WriteLog writes it: the address in plain text, cut to the column.
        s.log.SetIntParameter(1, tesNr);
        s.log.SetTextParameter(2, QStringLiteral("A"));
        s.log.SetIntParameter(3, tesNr);
        s.log.SetTextParameter(4, StripBlanked(adresse.ADRESSE));
        s.log.SetTextParameter(5, QStringLiteral("%1/%2/%3/%4")
                                      .arg(StripBlanked(adresse.FIRMA), StripBlanked(adresse.NAME),
                                           StripBlanked(adresse.PLZ), StripBlanked(adresse.ORT)));
        s.log.SetTextParameter(6, StripBlanked(adresse.CREATEUSER));
        s.log.SetTextParameter(7, TimeStamp::UserLog());
        if (!Run(s.log, reason))
            return false;
    }
    return true;
}

bool CImportBatchWriter::WriteGroup(const QList<CImportAddress*>& group, QList<int>* numbers,
                                    QString* reason, bool* started) {
    numbers->clear();
    *started = false;
    CIODBInfo dbInfo(m_pDB, QStringLiteral("ADRESSEN"));
    CWriteTransaction transaction(m_pDB);
    if (!transaction.Usable() || transaction.Joined())
        return false;
    // The numbers are chosen in the transaction that first writes the DBINFO row of
    // ADRESSEN: a second writer of new addresses waits there until this batch has ended.
    int32_t max = 0;
    if (!dbInfo.HoldKeyWriters(QStringLiteral("CImportBatchWriter")) ||
        !m_pDB->SQL_FetchLong(QStringLiteral("select MAX(TESNR) from ADRESSEN"), &max))
        return false;
    *started = true;
    const int32_t first = max + 1;
    const int32_t last = max + int32_t(group.size());
    // Companion rows left behind above the highest address would refuse the new ones; the
    // single add removes them too.
    for (const char* table : {"TESKOMM", "TESBANK", "TESATTR"}) {
        if (!m_pDB->SQL_Execute(QStringLiteral("delete from %1 where TESNR >= %2 and TESNR <= %3")
                                    .arg(QLatin1String(table))
                                    .arg(first)
                                    .arg(last)))
            return false;
    }
    int32_t tesNr = first;
    for (CImportAddress* address : group) {
        if (!WriteRows(*address, tesNr, reason))
            return false; // the transaction is rolled back as it goes, without a message
        numbers->append(tesNr);
        ++tesNr;
    }
    if (!transaction.End(dbInfo, true)) {
        *reason = m_pDB->TakeLastReport().message;
        numbers->clear();
        return false;
    }
    if (m_protocol)
        m_protocol->Flush();
    return true;
}

bool CImportBatchWriter::Add(CImportAddress address) {
    m_pending.append(std::move(address));
    if (m_pending.size() < m_batchSize)
        return true;
    return Flush();
}

bool CImportBatchWriter::Flush() {
    if (m_pending.isEmpty())
        return true;
    QList<CImportAddress> batch;
    batch.swap(m_pending);
    const auto tell = [this](const CImportAddress& address, int tesNr, const QString& reason) {
        if (tesNr > 0)
            ++m_written;
        else
            ++m_refused;
        if (m_done)
            m_done(address, tesNr, reason);
    };
    if (!Prepare()) {
        for (const CImportAddress& address : batch)
            tell(address, 0, m_pDB->TakeLastReport().message);
        return false;
    }
    QList<CImportAddress*> group;
    for (CImportAddress& address : batch)
        group.append(&address);
    QList<int> numbers;
    QString reason;
    bool started = false;
    if (WriteGroup(group, &numbers, &reason, &started)) {
        for (int i = 0; i < batch.size(); ++i)
            tell(batch[i], numbers[i], QString());
        return true;
    }
    if (!started) {
        for (const CImportAddress& address : batch)
            tell(address, 0, reason);
        return false;
    }
    // A row failed: each address once more on its own, so that only the failing one stays out.
    bool all = true;
    for (CImportAddress& address : batch) {
        reason.clear();
        if (WriteGroup({&address}, &numbers, &reason, &started)) {
            tell(address, numbers.first(), QString());
        } else {
            tell(address, 0, reason);
            all = all && started;
        }
    }
    return all;
}
