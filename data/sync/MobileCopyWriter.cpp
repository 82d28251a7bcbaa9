/*
 * Writes one address after another into a mobile copy as rows of up to eight tables. Add asks
 * Prepared for a table's statement, sets the values strictly by position and hands it to Run;
 * Prepared builds the statement from Describe the first time a table is needed. Describe and Add
 * are therefore coupled: the parameters one lists must be set by the other in the same order and
 * number. A text that does not fit is remembered in the table's state and stops the row at Run.
 */
#include "sync/MobileCopyWriter.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "Statement.h"
#include "TesCommonStruct.h"
#include "TextWidth.h"
#include "address/IOAdressenColumns.h"
#include "address/MetaAdresse.h"
#include "admin/IOUserLogs.h"
#include "admin/UserLog.h"

#include <array>
#include <initializer_list>
#include <span>
#include <sqlext.h>
#include <vector>

namespace Columns = AdressenColumns;

namespace {

// The values index m_tables and choose the case in Describe, so a new table goes before
// kTableCount and needs its own case there.
enum TableIndex { kAdressen, kKomm, kBank, kAttr, kLog, kNotiz, kDok, kLink, kTableCount };

// A parameter of a statement: an integer, or a text of `chars` characters.
struct Parameter {
    // Decides between a text and an integer binding in Prepared; `chars` is used for texts alone.
    bool text;
    int chars;
};

} // namespace

// One table's prepared statement with the position of the next value. `statement` refers into
// `cursor`, so `cursor` has to stay declared before it.
struct CMobileCopyWriter::Table {
    explicit Table(CDatabase* pDB) : cursor(pDB), statement(cursor.Statement()) {}
    OdbcCursor cursor;
    OdbcStatement& statement;
    QString sql;
    // The statement text as UTF-8, kept so that Run need not convert it again for each row.
    QByteArray traced;
    // Parameters count from 1; Prepared sets this back before each row.
    int next = 1;
    // Sets the next parameter; false when a text did not fit its parameter.
    bool ok = true;
    void Int(int32_t value) { statement.SetIntParameter(next++, value); }
    void Text(const QString& value) {
        // The call stands before `&& ok` so that it runs, and `next` advances, even after an
        // earlier text failed; one failure then sticks until the next Prepared.
        ok = statement.SetTextParameter(next++, CleanText(value)) && ok;
    }
};

namespace {

// The order is the one in which Add sets the values of a note. With TESNR and NOTIZNR in front,
// these 14 columns make 16 parameters.
const CopyColumn kNoteColumns[] = {{"STUFE", 0},
                                   {"PRIVAT", 0},
                                   {"NOTIZ1", CNotiz::NOTIZ1Width},
                                   {"NOTIZ2", CNotiz::NOTIZ2Width},
                                   {"NOTIZ3", CNotiz::NOTIZ3Width},
                                   {"NOTIZ4", CNotiz::NOTIZ4Width},
                                   {"TAGDATUM", CNotiz::TAGDATUMWidth},
                                   {"VORLAGE", CNotiz::VORLAGEWidth},
                                   {"WVUSERNR", 0},
                                   {"WVENDE", CNotiz::WVENDEWidth},
                                   {"CreateUser", CNotiz::CreateUserWidth},
                                   {"ModifyUser", CNotiz::ModifyUserWidth},
                                   {"CreateDate", CNotiz::CreateDateWidth},
                                   {"ModifyDate", CNotiz::ModifyDateWidth}};
// Here CreateDate comes before ModifyUser, unlike in the notes, and Add passes the link's texts in
// this same order.
const CopyColumn kLinkColumns[] = {{"LTESNR", 0},
                                   {"KOMMENT", CTesLink::KOMMENTWidth},
                                   {"CreateUser", CTesLink::CreateUserWidth},
                                   {"CreateDate", CTesLink::CreateDateWidth},
                                   {"ModifyUser", CTesLink::ModifyUserWidth},
                                   {"ModifyDate", CTesLink::ModifyDateWidth},
                                   {"INUSE", CTesLink::INUSEWidth},
                                   {"SEMAPHORE", CTesLink::SEMAPHOREWidth}};

// A document's columns after TESNR and DOKNR.
const CopyColumn kDocColumns[] = {{"STUFE", 0},
                                  {"PRIVAT", 0},
                                  {"NOTIZ", CDokument::NOTIZWidth},
                                  {"PATH", CDokument::PATHWidth},
                                  {"FILENAME", CDokument::FILENAMEWidth},
                                  {"VORLAGE", CDokument::VORLAGEWidth},
                                  {"WVUSERNR", 0},
                                  {"CreateUser", CDokument::CreateUserWidth},
                                  {"ModifyUser", CDokument::ModifyUserWidth},
                                  {"CreateDate", CDokument::CreateDateWidth},
                                  {"ModifyDate", CDokument::ModifyDateWidth}};

// The statement text and its parameters of each table, in the order the writer sets them.
void Describe(int index, QString* sql, QList<Parameter>* parameters) {
    // Builds the insert from the column list. The number parameter is put in front only with
    // `withNumber`, which matches Add setting it for every address table but ADRESSEN.
    auto address = [&](const QString& table, const QStringList& columns, bool withNumber) {
        QStringList names = columns;
        if (withNumber) {
            names.prepend(QStringLiteral("TESNR"));
            parameters->append({false, 0});
        }
        for (const QString& column : columns) {
            const Columns::Field field = Columns::FieldOf(column);
            parameters->append({field.text != nullptr, field.width});
        }
        *sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(QStringLiteral(", ")),
                        QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    };
    // The keys are bound as integers and come first; a column counts as a text when its width is
    // above 0. TESLINKS, with one key and eight columns, gets nine names and nine question marks.
    auto plain = [&](const QString& table, std::initializer_list<const char*> keys,
                     std::span<const CopyColumn> columns) {
        QStringList names;
        for (const char* key : keys) {
            names << QLatin1String(key);
            parameters->append({false, 0});
        }
        for (const CopyColumn& column : columns) {
            names << QLatin1String(column.name);
            parameters->append({column.width > 0, column.width});
        }
        *sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(QStringLiteral(", ")),
                        QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    };
    switch (index) {
    case kAdressen:
        address(QStringLiteral("ADRESSEN"), Columns::Adressen(), false);
        break;
    case kKomm:
        address(QStringLiteral("TESKOMM"), Columns::Komm(), true);
        break;
    case kBank:
        address(QStringLiteral("TESBANK"), Columns::Bank(), true);
        break;
    case kAttr:
        address(QStringLiteral("TESATTR"), Columns::Attr(), true);
        break;
    // The inner select yields a single row holding the count, so one log row is written however
    // many ADMININFO rows match, and none when N is 0. A length of 0 in the list marks an integer:
    // LOGNR and TESNR.
    case kLog:
        // As CIOUserLogs::Add: the row only while the log is switched on in ADMININFO.
        for (const int chars : {0, 1, 0, CUserLog::AdresseWidth, CUserLog::AnschriftWidth,
                                CUserLog::CreateUserWidth, CUserLog::CreateDateWidth})
            parameters->append({chars > 0, chars});
        *sql = QStringLiteral("insert into USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                              "CREATEUSER, CREATEDATE) select ?, ?, ?, ?, ?, ?, ? from (select "
                              "COUNT(*) AS N from ADMININFO where LOWER(TRIM(LOGONOFF)) = 'j') "
                              "LOGGING where N > 0");
        break;
    case kNotiz:
        plain(QStringLiteral("TESNOTIZ"), {"TESNR", "NOTIZNR"}, CopyNoteColumns());
        break;
    case kDok:
        plain(QStringLiteral("TESDOKS"), {"TESNR", "DOKNR"}, kDocColumns);
        break;
    case kLink:
        plain(QStringLiteral("TESLINKS"), {"NR"}, CopyLinkColumns());
        break;
    default:
        break;
    }
}

// An empty lock mark of a link is stored as one blank, as CIOTesLinks writes it.
QString MarkText(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

CMobileCopyWriter::CMobileCopyWriter(CExDatabase* pCopy, const QString& user)
    : m_pCopy(pCopy), m_user(user) {
    // One empty slot per table; a copy without links, for instance, never prepares the link
    // statement.
    m_tables.resize(kTableCount);
}

CMobileCopyWriter::~CMobileCopyWriter() = default;

// The statement goes into its slot only once it is prepared and every parameter is bound. After a
// failure the slot stays empty, so the next call tries again from the start.
CMobileCopyWriter::Table* CMobileCopyWriter::Prepared(int index) {
    std::unique_ptr<Table>& table = m_tables[size_t(index)];
    if (!table) {
        auto made = std::make_unique<Table>(m_pCopy);
        QList<Parameter> parameters;
        Describe(index, &made->sql, &parameters);
        made->traced = made->sql.toUtf8();
        if (!made->cursor.PrepareWrite(made->sql, QStringLiteral("CMobileCopyWriter::Add")))
            return nullptr;
        // The list counts from 0 and the bound parameters from 1.
        for (int n = 0; n < parameters.size(); ++n) {
            const Parameter& p = parameters.at(n);
            const SQLRETURN rc = p.text ? made->statement.BindTextParameter(n + 1, p.chars)
                                        : made->statement.BindIntParameter(n + 1);
            if (!SQL_SUCCEEDED(rc))
                return nullptr;
        }
        table = std::move(made);
    }
    // Without this reset a second row would go on counting past the last parameter, and one text
    // too long would block all later rows of the table.
    table->next = 1;
    table->ok = true;
    return table.get();
}

bool CMobileCopyWriter::Run(Table* table) {
    // The row is not sent when one of its texts did not fit.
    if (!table->ok)
        return false;
    return table->cursor.Run(table->traced, QStringLiteral("CMobileCopyWriter::Add"));
}

bool CMobileCopyWriter::Add(int32_t nr, CMetaAdresse* pMeta) {
    // Checked before anything is written or changed: an address refused here leaves no row behind
    // and keeps its TESNR.
    if (nr < 1 || !Columns::FitsColumns(m_pCopy, *pMeta))
        return false;
    // `a` below is this same record, so the number and the date marks must be set before the loop
    // reads its fields.
    pMeta->TESNR = nr;
    pMeta->MarkMissingDates(); // as CIOAdressen::Add stores them
    const CAdresse& a = *pMeta;
    // Position i pairs the table here with the column list in `fields`; both must keep the same
    // order.
    const int indexes[] = {kAdressen, kKomm, kBank, kAttr};
    // The fields of each table's columns in their order, looked up once.
    static const std::array<std::vector<Columns::Field>, 4> fields = [] {
        std::array<std::vector<Columns::Field>, 4> tables;
        const QStringList* columns[] = {&Columns::Adressen(), &Columns::Komm(), &Columns::Bank(),
                                        &Columns::Attr()};
        for (size_t i = 0; i < tables.size(); ++i)
            for (const QString& column : *columns[i])
                tables[i].push_back(Columns::FieldOf(column));
        return tables;
    }();
    for (int i = 0; i < 4; ++i) {
        Table* table = Prepared(indexes[i]);
        if (!table)
            return false;
        // ADRESSEN, at i = 0, has no separate number parameter.
        if (i > 0)
            table->Int(nr);
        for (const Columns::Field& field : fields[size_t(i)]) {
            if (field.number)
                table->Int(a.*field.number);
            else
                table->Text(a.*field.text);
        }
        if (!Run(table))
            return false;
    }

    // The log row of the addition, as CIOAdressen::Add writes it: for the user who acts.
    CUserLog log;
    log.SetLogAction(QStringLiteral("A"));
    log.SetAdresse(StripBlanked(a.ADRESSE));
    // Cut to the column's width so that a long name does not stop the log row. Empty parts keep
    // their slash: company "Muster", name "Ott", no postal code and town "Ulm" give
    // "Muster/Ott//Ulm".
    log.Anschrift = LeftCodePoints(QStringLiteral("%1/%2/%3/%4")
                                       .arg(StripBlanked(a.FIRMA), StripBlanked(a.NAME),
                                            StripBlanked(a.PLZ), StripBlanked(a.ORT)),
                                   CUserLog::AnschriftWidth);
    log.SetCreateUser(m_user);
    Table* table = Prepared(kLog);
    if (!table)
        return false;
    // The address number is set twice, first for LOGNR and then for TESNR.
    table->Int(nr);
    table->Text(log.LogAction);
    table->Int(nr);
    table->Text(log.Adresse);
    table->Text(log.Anschrift);
    table->Text(log.CreateUser);
    table->Text(CIOUserLogs::LogTime());
    if (!Run(table))
        return false;

    // The new numbers are also stored in the caller's notes, replacing those they had.
    int32_t k = 0;
    for (const auto& n : pMeta->m_Notizen) {
        n->TESNR = nr;
        n->NOTIZNR = ++k;
        if (!(table = Prepared(kNotiz)))
            return false;
        table->Int(n->TESNR);
        table->Int(n->NOTIZNR);
        table->Int(n->STUFE);
        table->Int(n->PRIVAT);
        for (const QString* text :
             {&n->NOTIZ1, &n->NOTIZ2, &n->NOTIZ3, &n->NOTIZ4, &n->TAGDATUM, &n->VORLAGE})
            table->Text(*text);
        // An integer between two runs of texts, which is why the texts are set in two loops: it is
        // parameter 11, after four integers and six texts.
        table->Int(n->WVUSERNR);
        for (const QString* text :
             {&n->WVENDE, &n->CreateUser, &n->ModifyUser, &n->CreateDate, &n->ModifyDate})
            table->Text(*text);
        if (!Run(table))
            return false;
    }
    // Documents are counted on their own, again from 1.
    k = 0;
    for (const auto& d : pMeta->m_Dokumente) {
        d->TESNR = nr;
        d->DOKNR = ++k;
        if (!(table = Prepared(kDok)))
            return false;
        table->Int(d->TESNR);
        table->Int(d->DOKNR);
        table->Int(d->STUFE);
        table->Int(d->PRIVAT);
        for (const QString* text : {&d->NOTIZ, &d->PATH, &d->FILENAME, &d->VORLAGE})
            table->Text(*text);
        // Parameter 9 of 13, after four integers and four texts.
        table->Int(d->WVUSERNR);
        for (const QString* text : {&d->CreateUser, &d->ModifyUser, &d->CreateDate, &d->ModifyDate})
            table->Text(*text);
        if (!Run(table))
            return false;
    }
    for (const auto& l : pMeta->m_TesLinks) {
        // Only the link's own side is set; LTESNR is written as it stands.
        l->NR = nr;
        if (!(table = Prepared(kLink)))
            return false;
        table->Int(l->NR);
        table->Int(l->LTESNR);
        for (const QString* text :
             {&l->KOMMENT, &l->CreateUser, &l->CreateDate, &l->ModifyUser, &l->ModifyDate})
            table->Text(*text);
        // The two marks are the last parameters, 8 and 9, and go through MarkText so that an empty
        // one is stored as a blank.
        table->Text(MarkText(l->INUSE));
        table->Text(MarkText(l->SEMAPHORE));
        if (!Run(table))
            return false;
    }
    return true;
}

// The span views a constant array that lives as long as the program, so it may be kept. Describe
// builds the note insert from the same array.
std::span<const CopyColumn> CopyNoteColumns() {
    return kNoteColumns;
}

std::span<const CopyColumn> CopyLinkColumns() {
    return kLinkColumns;
}
