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

#include <QStringEncoder>
#include <charconv>
#include <map>
#include <string>

using namespace AdressenColumns;

// The rows of a batch as the inserts take them.
namespace ImportBatchRows {

// One value of a row: a number, or a text as every writer stores it (CleanText). The rows of a
// batch are made before its numbers are chosen: an address's number stands as its place in the
// batch, which the write adds to the batch's first number (`placed`).
struct Value {
    bool number = false;
    int32_t n = 0;
    QString text;
    bool placed = false;
};

Value Number(int32_t n) {
    return {true, n, QString(), false};
}
Value Place(int32_t place) {
    return {true, place, QString(), true};
}
Value Text(const QString& text) {
    return {false, 0, CleanText(text), false};
}

const QStringList& NoteColumns() {
    static const QStringList columns = {"TESNR",      "NOTIZNR",    "STUFE",      "PRIVAT",
                                        "NOTIZ1",     "NOTIZ2",     "NOTIZ3",     "NOTIZ4",
                                        "TAGDATUM",   "VORLAGE",    "WVUSERNR",   "WVENDE",
                                        "CreateUser", "ModifyUser", "CreateDate", "ModifyDate"};
    return columns;
}

} // namespace ImportBatchRows

using namespace ImportBatchRows;

// The insert of one table: its columns with their widths (0 for a number), and a statement
// prepared and bound once for every row count and set of bound columns used.
//
// A column that holds the same value in every row of a batch (0, an empty text, the user's name,
// the import's time stamp, the flags of an import without attributes) is written as a literal
// in the statement instead of a parameter per row: the stored value is the same, and an import
// that fills ten of ninety columns binds a few parameters per row instead of all of them. On
// the servers such a column cost most of what a batch sent: 500 characters of flags per row
// reached MariaDB as two parameters and PostgreSQL as two arrays it parsed element by element.
// The statements of a run stay few: most such values are the same in every batch, a time stamp
// changes from one batch to another, and a writer keeps at most KeptStatements of them.
class CImportBatchWriter::TableInsert {
    // Statements kept per table: those of a batch's row counts and some batches' literals.
    static constexpr size_t KeptStatements = 32;

public:
    TableInsert(CExDatabase* pDB, const QString& table, const QStringList& columns,
                const std::vector<int>& widths)
        : m_pDB(pDB), m_table(table), m_columns(columns), m_widths(widths),
          m_form(FormOf(pDB->GetDBMSName())), m_escapeBackslash(pDB->EscapeBackslash()) {}

    // The rows of a batch lie one after another in one vector that the next batch fills
    // again, so that a row costs no allocation of its own.
    void Clear() { m_count = 0; }
    // The slots of a new row, one per column, to be filled in the columns' order.
    ImportBatchRows::Value* AppendRow() {
        const size_t width = m_widths.size();
        if (m_values.size() < (m_count + 1) * width)
            m_values.resize((m_count + 1) * width);
        return &m_values[m_count++ * width];
    }
    void Append(std::initializer_list<ImportBatchRows::Value> values) {
        ImportBatchRows::Value* slot = AppendRow();
        for (const ImportBatchRows::Value& value : values)
            *slot++ = value;
    }

    // Once the rows are queued: the literals, the first text too long for its column, and on
    // PostgreSQL the arrays of every column but the numbers of the addresses. Calls no
    // connection, so that the worker can make it.
    void Make() {
        m_literals = Literals();
        m_tooLong = -1;
        for (size_t r = 0; r < m_count && m_tooLong < 0; ++r) {
            const ImportBatchRows::Value* row = RowAt(r);
            for (size_t c = 0; c < m_widths.size() && m_tooLong < 0; ++c) {
                // Fewer UTF-16 units than the width: fewer characters too.
                const QString& text = row[c].text;
                if (!row[c].number && text.size() > m_widths[c] &&
                    CodePointCount(text) > m_widths[c]) {
                    m_tooLong = qsizetype(c);
                    m_tooLongText = text;
                }
            }
        }
        if (m_form == Form::Arrays && m_tooLong < 0)
            MakeArrays(false, 0);
    }

    // Whether the last write failed because a row it needed was held by another session
    // through the server's lock wait.
    bool Held() const { return m_held; }
    // Every row queued (and made), the addresses numbered from `firstNumber` on, in statements of
    // at most ParametersPerStatement parameters; false with the reason when one fails.
    bool Write(int32_t firstNumber, QString* reason) {
        m_held = false;
        if (m_count == 0)
            return true;
        if (m_tooLong >= 0)
            return TooLong(size_t(m_tooLong), m_tooLongText, reason);
        const std::vector<QString>& literals = m_literals;
        if (m_form == Form::Arrays)
            return WriteArrays(firstNumber, reason);
        qsizetype bound = 0;
        qsizetype rowText = 0; // a row's literals in a VALUES list, in UTF-16 units
        for (const QString& literal : literals) {
            bound += literal.isNull() ? 1 : 0;
            rowText += literal.size() + 2;
        }
        int rows = qBound(1, int(ParametersPerStatement / qMax<qsizetype>(bound, 1)),
                          int(RowsPerStatement));
        // A VALUES list repeats the literals in every row: its text stays below TextBytes in
        // UTF-8 (three bytes per unit at most), far below any server's limit of a statement.
        if (m_form == Form::Values)
            rows = qBound(1, int(TextBytes / (3 * rowText)), rows);
        const size_t step = size_t(rows);
        for (size_t first = 0; first < m_count; first += step) {
            const int count = int(qMin(m_count - first, step));
            OdbcStatement* statement = For(count, literals);
            if (!statement)
                return NotPrepared(reason);
            int number = 1;
            for (int r = 0; r < count; ++r) {
                const ImportBatchRows::Value* row = RowAt(first + size_t(r));
                for (size_t c = 0; c < m_widths.size(); ++c) {
                    if (!literals[c].isNull())
                        continue;
                    if (row[c].number) {
                        statement->SetIntParameter(number,
                                                   row[c].n + (row[c].placed ? firstNumber : 0));
                    } else if (!statement->SetTextParameter(number, row[c].text)) {
                        return TooLong(c, row[c].text, reason);
                    }
                    ++number;
                }
            }
            if (!Ran(*statement, reason))
                return false;
        }
        return true;
    }

private:
    // The reasons a write fails with: no statement, a text longer than its column, the run.
    bool NotPrepared(QString* reason) {
        *reason = m_pDB->TakeLastReport().message;
        if (reason->isEmpty())
            *reason = m_error;
        return false;
    }
    bool TooLong(size_t column, const QString& text, QString* reason) const {
        *reason = CIODBInfo::MessageText(m_pDB, 1085,
                                         {m_columns.at(qsizetype(column)),
                                          QString::number(m_widths[column]),
                                          QString::number(CodePointCount(text))});
        return false;
    }
    bool Ran(OdbcStatement& statement, QString* reason) {
        if (SQL_SUCCEEDED(statement.ExecutePrepared()))
            return true;
        const OdbcError error = statement.Diagnostics();
        *reason = error.message.isEmpty() ? error.state : error.message;
        m_held = error.MeansLockWait();
        return false;
    }

    // How the rows of a statement reach the database (see Text).
    enum class Form { Values, CommonTable, Arrays };
    static Form FormOf(const QString& dbms) {
        if (dbms.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
            return Form::CommonTable;
        if (dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
            return Form::Arrays;
        return Form::Values;
    }

    // The array texts of the bound columns (see WriteArrays): those without the addresses'
    // numbers, or those with them (`placed`: a column of numbers has them in every row or in
    // none), numbered from `first` on.
    void MakeArrays(bool placed, int32_t first) {
        if (m_count == 0)
            return;
        if (m_arrays.size() < m_literals.size())
            m_arrays.resize(m_literals.size());
        for (size_t c = 0; c < m_literals.size(); ++c) {
            if (!m_literals[c].isNull() || RowAt(0)[c].placed != placed)
                continue;
            // The array's text form: numbers as they are, every text in double quotes with
            // its double quotes and backslashes escaped by a backslash. Written in UTF-8 into
            // the column's buffer of the last batch, which keeps its room.
            std::string& array = m_arrays[c];
            array.clear();
            array += '{';
            for (size_t r = 0; r < m_count; ++r) {
                const ImportBatchRows::Value& value = RowAt(r)[c];
                if (r > 0)
                    array += ',';
                if (value.number) {
                    char digits[16];
                    const int32_t n = value.n + (value.placed ? first : 0);
                    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
                    array.append(digits, size_t(end - digits));
                    continue;
                }
                array += '"';
                AppendEscaped(array, value.text);
                array += '"';
            }
            array += '}';
        }
    }

    // Every row queued in one statement, a bound column as one array parameter.
    bool WriteArrays(int32_t first, QString* reason) {
        OdbcStatement* statement = For(0, m_literals);
        if (!statement)
            return NotPrepared(reason);
        MakeArrays(true, first);
        int number = 0;
        for (size_t c = 0; c < m_literals.size(); ++c) {
            if (!m_literals[c].isNull())
                continue;
            // The buffer stays untouched until the statement has run.
            const std::string& array = m_arrays[c];
            const QByteArray bytes = QByteArray::fromRawData(array.data(), qsizetype(array.size()));
            if (!SQL_SUCCEEDED(statement->BindBytesParameter(++number, bytes))) {
                *reason = statement->Diagnostics().message;
                return false;
            }
        }
        return Ran(*statement, reason);
    }

    // The text in UTF-8 with a backslash before each double quote and backslash. Most texts
    // are ASCII, which is copied as it is; a stretch of other characters goes through the
    // encoder.
    static void AppendEscaped(std::string& out, const QString& text) {
        const QChar* const begin = text.constData();
        const QChar* const end = begin + text.size();
        for (const QChar* at = begin; at < end;) {
            const char16_t unit = at->unicode();
            if (unit < 0x80) {
                if (unit == u'"' || unit == u'\\')
                    out += '\\';
                out += char(unit);
                ++at;
                continue;
            }
            const QChar* stretch = at;
            while (stretch < end && stretch->unicode() >= 0x80)
                ++stretch;
            const QStringView view(at, stretch);
            const size_t size = out.size();
            out.resize(size + size_t(view.size()) * 3);
            QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
            char* const written = encoder.appendToBuffer(out.data() + size, view);
            out.resize(size_t(written - out.data()));
            at = stretch;
        }
    }

    const ImportBatchRows::Value* RowAt(size_t row) const {
        return &m_values[row * m_widths.size()];
    }

    // For each column the literal that stands for it in every row (the value all rows queued
    // hold: a number as it is, a text quoted by the connection's rule), or a null string where
    // the column is bound. The addresses' numbers are bound always.
    std::vector<QString> Literals() const {
        std::vector<QString> literals(m_columns.size());
        if (m_count == 0)
            return literals;
        for (size_t c = 0; c < literals.size(); ++c) {
            const bool number = m_widths[c] == 0;
            const ImportBatchRows::Value& first = RowAt(0)[c];
            bool same = first.number == number && !first.placed;
            for (size_t r = 1; r < m_count && same; ++r) {
                const ImportBatchRows::Value& value = RowAt(r)[c];
                same = value.number == number && !value.placed &&
                       (number ? value.n == first.n : value.text == first.text);
            }
            if (same)
                literals[c] = number ? QString::number(first.n)
                                     : QLatin1Char('\'') + SQLQuote(first.text, m_escapeBackslash) +
                                           QLatin1Char('\'');
        }
        return literals;
    }

    // The statement of a number of rows. Where the database allows it, the insert selects from
    // a table of the bound columns alone, the literals once in its select list: the SQLite
    // driver compiles a statement once, at its preparing, only when it reads as a query (any
    // other it compiles anew at every execution, which cost more than the writing), so there
    // the rows come as a common table; the PostgreSQL server sets up every expression of a
    // VALUES list at each execution, so there each bound column comes as one array of all
    // rows, unnested (one statement for any number of rows). MariaDB reads neither form:
    // there the rows are a plain VALUES list with the literals in every row.
    QString Text(int rows, const std::vector<QString>& literals) const {
        QStringList marks;
        QStringList selected;
        for (size_t c = 0; c < literals.size(); ++c) {
            const QString& literal = literals[c];
            const bool number = m_widths[c] == 0;
            if (m_form == Form::Values) {
                marks << (literal.isNull() ? QStringLiteral("?") : literal);
            } else if (!literal.isNull()) {
                selected << literal;
            } else if (m_form == Form::Arrays) {
                marks << (number ? QStringLiteral("CAST(? AS INTEGER[])")
                                 : QStringLiteral("CAST(? AS TEXT[])"));
                selected << QStringLiteral("V%1").arg(marks.size());
            } else {
                marks << QStringLiteral("?");
                // A parameter of a VALUES list whose type the database must guess is a text.
                const QString name = QStringLiteral("V%1").arg(marks.size());
                selected << (number ? QStringLiteral("CAST(%1 AS INTEGER)").arg(name) : name);
            }
        }
        const QString columns = m_columns.join(QStringLiteral(", "));
        QStringList names;
        for (qsizetype c = 1; c <= marks.size(); ++c)
            names << QStringLiteral("V%1").arg(c);
        // Every table's first column is a number above 0 (TESNR, LOGNR), so one is bound at least.
        if (m_form == Form::Arrays)
            return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM unnest(%4) AS ROWS_ (%5)")
                .arg(m_table, columns, selected.join(QStringLiteral(", ")),
                     marks.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
        const QString one = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList values;
        for (int r = 0; r < rows; ++r)
            values << one;
        if (m_form == Form::Values)
            return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(m_table, columns, values.join(QStringLiteral(", ")));
        // OR FAIL: an insert of several rows that may end at a key journals the original of
        // every page it changes (in a temporary file), so that it can take back its own rows;
        // with that journal a run of 100,000 addresses wrote 1.5 GB, without it 0.46 GB. A
        // failed row rolls the whole batch back anyway, so the rows before it need no taking
        // back of their own.
        return QStringLiteral("WITH ROWS_ (%1) AS (VALUES %2) INSERT OR FAIL INTO %3 (%4) SELECT "
                              "%5 FROM ROWS_")
            .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), m_table,
                 columns, selected.join(QStringLiteral(", ")));
    }

    OdbcStatement* For(int rows, const std::vector<QString>& literals) {
        QString key = QString::number(rows);
        for (const QString& literal : literals)
            key += literal.isNull() ? QStringLiteral("?")
                                    : QStringLiteral("=%1:").arg(literal.size()) + literal;
        if (const auto kept = m_statements.find(key); kept != m_statements.end())
            return kept->second.get();
        // Each batch may bring a literal of its own (a time stamp): the kept statements are
        // dropped now and then, none of them in use (a write takes its statements one by one).
        if (m_statements.size() >= KeptStatements)
            m_statements.clear();
        auto& statement = m_statements[key];
        auto made = std::make_unique<OdbcStatement>(m_pDB);
        if (!SQL_SUCCEEDED(made->Prepare(Text(rows, literals)))) {
            m_error = made->Diagnostics().message;
            m_statements.erase(key);
            return nullptr;
        }
        int number = 1;
        for (int r = 0; r < rows && m_form != Form::Arrays; ++r) {
            for (size_t c = 0; c < m_widths.size(); ++c) {
                if (!literals[c].isNull())
                    continue;
                const int width = m_widths[c];
                const SQLRETURN rc = width == 0 ? made->BindIntParameter(number)
                                                : made->BindTextParameter(number, width);
                if (!SQL_SUCCEEDED(rc)) {
                    m_error = made->Diagnostics().message;
                    m_statements.erase(key);
                    return nullptr;
                }
                ++number;
            }
        }
        statement = std::move(made);
        return statement.get();
    }

    CExDatabase* m_pDB;
    QString m_table;
    QStringList m_columns;
    std::vector<int> m_widths;
    Form m_form;
    // The rows queued, m_count of them, one after another.
    std::vector<ImportBatchRows::Value> m_values;
    size_t m_count = 0;
    std::vector<std::string> m_arrays; // PostgreSQL: each bound column's array text
    // Made with the rows (Make).
    std::vector<QString> m_literals;
    qsizetype m_tooLong = -1; // the first column with a text too long for it
    QString m_tooLongText;
    const bool m_escapeBackslash; // the connection's rule for a literal
    std::map<QString, std::unique_ptr<OdbcStatement>> m_statements;
    QString m_error;
    bool m_held = false;
};

namespace {

enum Table { Adressen_, Komm_, Bank_, Attr_, Notiz_, Pool_, Log_ };

std::vector<Field> FieldsOf(const QStringList& columns) {
    std::vector<Field> fields;
    for (const QString& column : columns)
        fields.push_back(FieldOf(column));
    return fields;
}

std::vector<int> WidthsOf(const std::vector<Field>& fields) {
    std::vector<int> widths;
    for (const Field& field : fields)
        widths.push_back(field.number ? 0 : field.width);
    return widths;
}

// The values of the record's columns into a row's slots from `slot` on.
void FillRow(ImportBatchRows::Value* slot, const CAdresse& adresse,
             const std::vector<Field>& fields) {
    for (const Field& field : fields)
        *slot++ = field.number ? Number(adresse.*field.number) : Text(adresse.*field.text);
}

} // namespace

CImportBatchWriter::CImportBatchWriter(CExDatabase* pDB, CLogIn* pLogIn, CImportProtocol* protocol)
    : m_pDB(pDB), m_pLogIn(pLogIn), m_protocol(protocol) {}

CImportBatchWriter::~CImportBatchWriter() {
    // A batch handed on is written as it would have been at its Add.
    if (m_ahead)
        WriteAhead(*m_ahead);
    if (m_autoCheckpoint > 0) {
        m_pDB->SQL_Execute(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(m_autoCheckpoint));
        // The log has grown by the whole run: copied and cut to nothing, so that a file as
        // large as the import does not stay beside the stock while a program is open. While
        // another connection is still reading, the copy waits up to the busy timeout, and the
        // log then stays until a later copy.
        m_pDB->SQL_Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    if (m_cacheRaised)
        m_pDB->SQL_Execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_cacheSize));
}

bool CImportBatchWriter::Prepare() {
    if (m_prepared)
        return !m_tables[0].empty();
    m_prepared = true;
    int32_t logging = 0;
    m_pDB->SQL_FetchLong(QStringLiteral("select COUNT(*) from ADMININFO where "
                                        "LOWER(TRIM(LOGONOFF)) = 'j'"),
                         &logging);
    m_logging = logging > 0;
    // SQLite copies the write-ahead log into the database file whenever it has grown by some
    // thousand pages. The index pages a batch writes are written again by the next ones, so
    // those copies wrote them again and again (a third of the run); the run copies once, at
    // its end (see the destructor). A run killed midway leaves a long log, which the next
    // connection copies.
    const bool sqlite =
        m_pDB->GetDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive);
    if (sqlite &&
        m_pDB->SQL_FetchLong(QStringLiteral("PRAGMA wal_autocheckpoint"), &m_autoCheckpoint) &&
        m_autoCheckpoint > 0)
        m_pDB->SQL_Execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    else
        m_autoCheckpoint = 0;
    // The rows of a batch land all over the indexes of ADRESSEN. In SQLite's default cache of
    // 2 MiB their pages were dropped and read back again within each batch (a run of 100,000
    // addresses read 535 MB from the log and the database file, and wrote 15 % of its pages
    // early); the run keeps RunCacheKiB of pages (98 MB read) and gives the connection its own
    // setting back at its end.
    int32_t pageSize = 0;
    if (sqlite && m_pDB->SQL_FetchLong(QStringLiteral("PRAGMA cache_size"), &m_cacheSize) &&
        m_pDB->SQL_FetchLong(QStringLiteral("PRAGMA page_size"), &pageSize) &&
        (m_cacheSize < 0 ? -qint64(m_cacheSize) : qint64(m_cacheSize) * pageSize / 1024) <
            RunCacheKiB)
        m_cacheRaised =
            m_pDB->SQL_Execute(QStringLiteral("PRAGMA cache_size = %1").arg(-RunCacheKiB));
    const QStringList tesNr = {QStringLiteral("TESNR")};
    const auto add = [this](const QString& table, const QStringList& columns,
                            const std::vector<int>& widths) {
        for (Tables& tables : m_tables)
            tables.push_back(std::make_unique<TableInsert>(m_pDB, table, columns, widths));
    };
    const auto withNumber = [](std::vector<int> widths) {
        widths.insert(widths.begin(), 0);
        return widths;
    };
    add(QStringLiteral("ADRESSEN"), Adressen(), WidthsOf(FieldsOf(Adressen())));
    add(QStringLiteral("TESKOMM"), tesNr + Komm(), withNumber(WidthsOf(FieldsOf(Komm()))));
    add(QStringLiteral("TESBANK"), tesNr + Bank(), withNumber(WidthsOf(FieldsOf(Bank()))));
    add(QStringLiteral("TESATTR"), tesNr + Attr(), withNumber(WidthsOf(FieldsOf(Attr()))));
    std::vector<int> noteWidths;
    for (const QString& column : NoteColumns()) {
        int width = 0;
        for (const auto& text : CNotiz::Fields().texts)
            if (column == QLatin1String(text.name))
                width = text.width;
        noteWidths.push_back(width);
    }
    add(QStringLiteral("TESNOTIZ"), NoteColumns(), noteWidths);
    add(QStringLiteral("SAMMELPOOL"), {"USERNR", "TESNR"}, {0, 0});
    add(QStringLiteral("USERLOG"),
        {"LOGNR", "LOGACTION", "TESNR", "ADRESSE", "ANSCHRIFT", "CREATEUSER", "CREATEDATE"},
        {0, CUserLog::LogActionWidth, 0, CUserLog::AdresseWidth, CUserLog::AnschriftWidth,
         CUserLog::CreateUserWidth, CUserLog::CreateDateWidth});
    return true;
}

void CImportBatchWriter::Fill(const QList<CImportAddress*>& group, Tables& tables) const {
    static const std::vector<Field> adressen = FieldsOf(Adressen());
    static const std::vector<Field> komm = FieldsOf(Komm());
    static const std::vector<Field> bank = FieldsOf(Bank());
    static const std::vector<Field> attr = FieldsOf(Attr());
    for (auto& table : tables)
        table->Clear();
    const QString logTime = TimeStamp::UserLog();
    const QString actor = m_pLogIn ? m_pLogIn->GetVollerName() : QString();
    int32_t place = 0;
    for (const CImportAddress* address : group) {
        const CAdresse& a = address->adresse;
        const ImportBatchRows::Value tesNr = Place(place++);
        ImportBatchRows::Value* row = tables[Adressen_]->AppendRow();
        FillRow(row, a, adressen);
        row[0] = tesNr; // TESNR, the first column
        for (const auto& [table, fields] :
             {std::pair{Komm_, &komm}, std::pair{Bank_, &bank}, std::pair{Attr_, &attr}}) {
            row = tables[table]->AppendRow();
            row[0] = tesNr;
            FillRow(row + 1, a, *fields);
        }
        for (const CNotiz& n : address->notes)
            tables[Notiz_]->Append({tesNr, Number(n.NOTIZNR), Number(n.STUFE), Number(n.PRIVAT),
                                    Text(n.NOTIZ1), Text(n.NOTIZ2), Text(n.NOTIZ3), Text(n.NOTIZ4),
                                    Text(n.TAGDATUM), Text(n.VORLAGE), Number(n.WVUSERNR),
                                    Text(n.WVENDE), Text(n.CreateUser), Text(n.ModifyUser),
                                    Text(n.CreateDate), Text(n.ModifyDate)});
        if (address->pool)
            tables[Pool_]->Append({Number(m_pLogIn ? m_pLogIn->UserNr : 0), tesNr});
        if (m_logging) {
            // As CIOAdressen::WriteLog writes it: the address in plain text, cut to the column,
            // for the user who imports.
            const QString anschrift = QStringLiteral("%1/%2/%3/%4")
                                          .arg(StripBlanked(a.FIRMA), StripBlanked(a.NAME),
                                               StripBlanked(a.PLZ), StripBlanked(a.ORT));
            tables[Log_]->Append({tesNr, Text(QStringLiteral("A")), tesNr,
                                  Text(StripBlanked(a.ADRESSE)),
                                  Text(LeftCodePoints(anschrift, CUserLog::AnschriftWidth)),
                                  Text(actor), Text(logTime)});
        }
    }
    for (auto& table : tables)
        table->Make();
}

bool CImportBatchWriter::WriteGroup(const QList<CImportAddress*>& group, Tables& tables,
                                    bool filled, QList<int>* numbers, QString* reason,
                                    bool* started, bool* held) {
    numbers->clear();
    *started = false;
    *held = false;
    m_pDB->TakeLastWriteHeld();
    // A statement given up for a row that another session holds (the key guard, a row
    // another session has put at one of the numbers) notes it on the connection.
    const auto failed = [this, held] {
        *held = m_pDB->TakeLastWriteHeld();
        return false;
    };
    CIODBInfo dbInfo(m_pDB, QStringLiteral("ADRESSEN"));
    CWriteTransaction transaction(m_pDB);
    if (!transaction.Usable() || transaction.Joined())
        return false;
    // The numbers are chosen in the transaction that first writes the DBINFO row of
    // ADRESSEN: a second writer of new addresses waits there until this batch has ended.
    int32_t max = 0;
    if (!dbInfo.HoldKeyWriters(QStringLiteral("CImportBatchWriter")) ||
        !m_pDB->SQL_FetchLong(QStringLiteral("select MAX(TESNR) from ADRESSEN"), &max))
        return failed();
    *started = true;
    const int32_t first = max + 1;
    const int32_t last = max + int32_t(group.size());
    // Companion rows left behind above the highest address would refuse the new ones; the
    // single add removes them too.
    for (const char* table : {"TESKOMM", "TESBANK", "TESATTR"}) {
        if (!m_pDB->SQL_Execute(
                QStringLiteral("delete from %1 where TESNR >= %2 and TESNR <= %3")
                    .arg(QLatin1String(table), QString::number(first), QString::number(last))))
            return failed();
    }
    if (!filled)
        Fill(group, tables);
    for (int32_t tesNr = first; tesNr <= last; ++tesNr)
        numbers->append(tesNr);
    for (auto& table : tables) {
        if (!table->Write(first, reason)) {
            numbers->clear();
            failed();
            // Its statements report to the writer, not through the connection.
            *held = *held || table->Held();
            return false; // the transaction is rolled back as it goes, without a message
        }
    }
    if (!transaction.End(dbInfo, true)) {
        *reason = m_pDB->TakeLastReport().message;
        numbers->clear();
        return failed();
    }
    if (m_protocol)
        m_protocol->BatchWritten();
    return true;
}

QString CImportBatchWriter::HeldLine(CExDatabase* pDB, const CAdresse& adresse) {
    constexpr int kMsgHeld = 1543;
    const QString name = StripBlanked(adresse.NAME);
    return CIODBInfo::MessageText(
        pDB, kMsgHeld,
        {StripBlanked(adresse.ADRESSE), name.isEmpty() ? StripBlanked(adresse.FIRMA) : name});
}

void CImportBatchWriter::Tell(const CImportAddress& address, int tesNr, const QString& reason,
                              bool held) {
    if (tesNr > 0)
        ++m_written;
    else if (held)
        ++m_held;
    else
        ++m_refused;
    if (m_done)
        m_done(address, tesNr, reason, held);
}

bool CImportBatchWriter::Add(CImportAddress&& address) {
    address.adresse.MarkMissingDates(); // as CIOAdressen::Add stores them
    if (m_pending.isEmpty())
        m_pending.reserve(m_batchSize);
    m_pending.append(std::move(address));
    if (m_pending.size() < m_batchSize)
        return true;
    return Hand();
}

bool CImportBatchWriter::Flush() {
    bool all = Hand();
    if (m_ahead) {
        all = WriteAhead(*m_ahead) && all;
        m_ahead.reset();
    }
    return all;
}

bool CImportBatchWriter::Hand() {
    if (m_pending.isEmpty())
        return true;
    Prepare();
    auto next = std::make_unique<Ahead>();
    next->batch.swap(m_pending);
    next->group.reserve(next->batch.size());
    for (CImportAddress& address : next->batch)
        next->group.append(&address);
    // The set of tables the batch before does not use: that batch is written from the other
    // while this one is made.
    next->tables = &m_tables[m_nextTables];
    m_nextTables = 1 - m_nextTables;
    // The batch written last is freed there too: its thousands of addresses cost this thread
    // as much as its client side of the writes.
    next->made = std::async(std::launch::async,
                            [this, ahead = next.get(), spent = std::move(m_spent)]() mutable {
                                spent.reset();
                                Fill(ahead->group, *ahead->tables);
                            });
    bool all = true;
    if (m_ahead)
        all = WriteAhead(*m_ahead);
    m_spent = std::move(m_ahead);
    m_ahead = std::move(next);
    return all;
}

bool CImportBatchWriter::WriteAhead(Ahead& ahead) {
    ahead.made.get();
    QList<int> numbers;
    QString reason;
    bool started = false;
    bool held = false;
    if (WriteGroup(ahead.group, *ahead.tables, true, &numbers, &reason, &started, &held)) {
        for (qsizetype i = 0; i < ahead.batch.size(); ++i)
            Tell(ahead.batch[i], numbers[i], QString(), false);
        return true;
    }
    if (!started || (held && ahead.batch.size() == 1)) {
        for (const CImportAddress& address : ahead.batch)
            Tell(address, 0, reason, held);
        return started || held;
    }
    return WriteHalves(ahead.group, *ahead.tables);
}

bool CImportBatchWriter::WriteHalves(const QList<CImportAddress*>& failed, Tables& tables) {
    // A row failed: each half of the group once more, and again each half of a half that
    // fails, down to the address whose row fails, so that only it stays out. One failing row
    // in a batch costs about twice the batch's log2 transactions instead of one per address.
    // A half given up for a held row has waited the server's lock wait: when both halves
    // waited, the row holds up the whole group (the key guard, the next number) and every
    // smaller part would wait as long again, so the group is left out for a later run.
    struct Half {
        QList<CImportAddress*> group;
        QList<int> numbers;
        QString reason;
        bool tried = false;
        bool written = false;
        bool started = false;
        bool held = false;
    };
    const qsizetype middle = failed.size() / 2;
    Half halves[2];
    halves[0].group = failed.mid(0, middle);
    halves[1].group = failed.mid(middle);
    const auto write = [&](Half& half) {
        if (!half.tried && !half.group.isEmpty()) {
            half.tried = true;
            half.written = WriteGroup(half.group, tables, false, &half.numbers, &half.reason,
                                      &half.started, &half.held);
        }
    };
    bool all = true;
    for (Half& half : halves) {
        if (half.group.isEmpty())
            continue;
        write(half);
        // Whether the second half waits too decides whether the first is parted further.
        if (&half == &halves[0] && half.held && half.group.size() > 1)
            write(halves[1]);
        const bool bothHeld = halves[0].held && halves[1].held;
        if (half.written) {
            for (qsizetype i = 0; i < half.group.size(); ++i)
                Tell(*half.group[i], half.numbers[i], QString(), false);
        } else if (!half.started || half.group.size() == 1 || bothHeld) {
            for (const CImportAddress* address : half.group)
                Tell(*address, 0, half.reason, half.held);
            all = all && (half.started || half.held);
        } else {
            all = WriteHalves(half.group, tables) && all;
        }
    }
    return all;
}
