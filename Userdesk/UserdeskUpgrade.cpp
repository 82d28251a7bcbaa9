// The upgrade of an address stock of the previous schema generation, run at logon when the
// administrator agrees: the statements of the steps the logon found due, then their run on a
// connection of its own once the logon has closed its connections.
//
// Each step runs as one transaction and the version it reaches is written last in it, so a
// failed step leaves the stock at the version before it and the next logon offers that step
// again. MariaDB commits every ALTER TABLE at once; its step 2 only widens columns and may
// safely run a second time.

#include "UserdeskDoc.h"

#include "MainFrame.h"

#include "Clipboard.h"
#include "DdlGenerator.h"
#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcResult.h"
#include "Schema.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "WriteTransaction.h"
#include "address/Adresse.h"
#include "admin/AdminUser.h"
#include "core/BoundStatement.h"
#include "logon/IOLogIn.h"

#include <QDate>
#include <QLabel>
#include <QTime>

#include <optional>

namespace UserdeskUpgradeLocal {

constexpr int kTitle = 1;
constexpr int kStatement = 0;
constexpr int kTimeoutSeconds = 20;
constexpr int kKommColumns = 25;
constexpr int kStampRoom = 21; // CREATEDATE and MODIFYDATE hold 20 characters

SqlDialect DialectOf(const QString& dbmsName) {
    const QString name = dbmsName.toUpper();
    if (name.startsWith(QLatin1String("SQLITE")))
        return SqlDialect::SQLite;
    if (name.startsWith(QLatin1String("MARIADB")) || name.startsWith(QLatin1String("MYSQL")))
        return SqlDialect::MariaDB;
    return SqlDialect::PostgreSQL;
}

// KOMM1 to KOMM25 at their current width. PostgreSQL changes a column's type in place; MariaDB
// wants the whole definition again; SQLite cannot change a column's declared width, which the
// logon reads to see whether the step is due, so the table is made anew and filled from the
// old one.
QStringList WidenKomm(SqlDialect dialect) {
    const SchemaTable& table = *Schema::Builtin().Table(QStringLiteral("TESKOMM"));
    const DdlGenerator ddl(dialect);
    QStringList statements;
    if (dialect == SqlDialect::SQLite) {
        const QString columns = table.ColumnNames().join(QStringLiteral(", "));
        const QStringList create = ddl.CreateTable(table);
        statements
            << QStringLiteral("ALTER TABLE TESKOMM RENAME TO TESKOMM_ALT") << create.first()
            << QStringLiteral("INSERT INTO TESKOMM (%1) SELECT %1 FROM TESKOMM_ALT").arg(columns)
            << QStringLiteral("DROP TABLE TESKOMM_ALT") << create.mid(1);
        return statements;
    }
    for (int n = 1; n <= kKommColumns; ++n) {
        const SchemaColumn& column = *table.Column(QStringLiteral("KOMM%1").arg(n));
        statements << (dialect == SqlDialect::MariaDB
                           ? QStringLiteral("ALTER TABLE TESKOMM MODIFY COLUMN %1")
                                 .arg(ddl.ColumnDefinition(column))
                           : QStringLiteral("ALTER TABLE TESKOMM ALTER COLUMN %1 TYPE %2")
                                 .arg(column.name, ddl.ColumnTypeSql(column)));
    }
    return statements;
}

// A stamp in one of the two forms this system has written, as "yyyymmddhhmmss"; anything else
// (and a date that does not exist) comes back empty and stays as it is stored. The parts are
// read as they stand, never by the locale or a time zone.
QString CompactStamp(const QString& stored) {
    const QString text = stored.trimmed();
    QDate date;
    QTime time;
    if (text.size() == 19) {
        date = QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy"));
        time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
        if (text.at(10) != QLatin1Char(' '))
            return QString();
    } else if (text.size() == 14) {
        date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
        time = QTime::fromString(text.mid(8), QStringLiteral("HHmmss"));
    }
    if (!date.isValid() || !time.isValid())
        return QString();
    return date.toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HHmmss"));
}

// The new output formats: name and definition. The definitions are token lists, every token
// followed by a tab, the last by a line feed.
struct NewFormat {
    const char* name;
    QStringList tokens;
};

QList<NewFormat> NewFormats() {
    return {
        {"Excel mit Tab-Format",
         {"t", "999", "Excel:", "f", "994", "Tabulatorzeichen", "t", "999",
          "\\Beispiele_Word2000\\TabFormat.xlt", "f", "994", "Tabulatorzeichen", "t", "999",
          "Tab-Format"}},
        {"Google Maps", {"t", "999", "http://maps.google.de/maps?f=q&geocode=&q=",
                         "1", "24",  "p",
                         "t", "999", "+",
                         "x", "29",  "xPLZ",
                         "t", "999", "+",
                         "x", "31",  "xOrt",
                         "t", "999", "+",
                         "x", "27",  "xStrasse"}},
        {"Telefonbuch", {"t", "999", "http://www.dastelefonbuch.de/?la=de&kw=",
                         "1", "6",   "p",
                         "t", "999", " ",
                         "1", "21",  "p",
                         "t", "999", "&ort=",
                         "x", "29",  "xPLZ",
                         "t", "999", " ",
                         "x", "31",  "xOrt",
                         "t", "999", "&&cmd=searchorderby"}},
    };
}

// A driver's failure on one line of the report, whatever number of records it left.
QString OneLine(const OdbcError& error) {
    return error.ToString().split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

QString Definition(const QStringList& tokens) {
    return tokens.join(QLatin1Char('\t')) + QLatin1Char('\t') + QLatin1Char('\n');
}

} // namespace UserdeskUpgradeLocal

bool CUserdeskDoc::BuildUpdateStatements(const QList<unsigned>& steps, QStringList* texts,
                                         QList<int>* kinds) {
    using namespace UserdeskUpgradeLocal;
    CExDatabase* db = m_pIOLogIn->GetDB1();
    auto add = [&](const QString& text, int kind) {
        texts->append(text);
        kinds->append(kind);
    };
    auto title = [&](const QString& text) {
        add(text, kTitle);
        ShowProgress(Msg(1054) + text);
    };

    for (unsigned step : steps) {
        switch (step) {
        case 2:
            title(QStringLiteral("Rel. 3,0 auf 4.0: Komm-Medien von 50 auf 150 Zeichen"));
            for (const QString& statement : WidenKomm(DialectOf(db->GetDBMSName())))
                add(statement, kStatement);
            break;
        case 4: {
            title(QStringLiteral("Umstellung Create-/ModifyDate in Adressen auf yyyymmtt"));
            CWaitCursor wait;
            CIOBulkCommon reader(db);
            reader.m_strTable = QStringLiteral("ADRESSEN");
            reader.m_strKeyColumn = QStringLiteral("TESNR");
            if (reader.CountRows() < 0)
                return false;
            reader.m_strStatement =
                QStringLiteral("SELECT TESNR, CREATEDATE, MODIFYDATE FROM ADRESSEN ORDER BY TESNR");
            QList<QStringList> rows;
            if (!OdbcResult::Succeeded(
                    reader.BulkListColumns({0, kStampRoom, kStampRoom}, &rows, {}, {}, {})))
                return false;
            // Only what is converted is written: a stamp in neither form, and a NULL, stay.
            for (const QStringList& row : rows) {
                QStringList sets;
                for (int c : {1, 2}) {
                    const QString compact = CompactStamp(row.at(c));
                    if (!compact.isEmpty() && compact != row.at(c))
                        sets << QStringLiteral("%1 = %2").arg(c == 1 ? QStringLiteral("CREATEDATE")
                                                                     : QStringLiteral("MODIFYDATE"),
                                                              db->Literal(compact));
                }
                if (!sets.isEmpty())
                    add(QStringLiteral("update ADRESSEN set %1 WHERE TESNR = %2")
                            .arg(sets.join(QStringLiteral(", ")), row.at(0)),
                        kStatement);
            }
            add(QStringLiteral("update ADMININFO set VERSION = '2008401'"), kStatement);
            break;
        }
        case 6: {
            title(QStringLiteral("Neue Ausgabeformate"));
            // A format of the same name that the office made itself stays as it is.
            QList<NewFormat> free;
            for (const NewFormat& format : NewFormats()) {
                const QString name = db->Literal(QString::fromUtf8(format.name));
                int32_t formats = -1;
                int32_t pieces = -1;
                if (!db->SQL_FetchLong(
                        QStringLiteral("select count(*) from AUSFORMATE where FORMATBEZ = %1")
                            .arg(name),
                        &formats) ||
                    !db->SQL_FetchLong(
                        QStringLiteral("select count(*) from AFCHOP where FORMATBEZ = %1")
                            .arg(name),
                        &pieces))
                    return false;
                if (formats == 0 && pieces == 0)
                    free << format;
            }
            for (const NewFormat& format : free)
                add(QStringLiteral(
                        "Insert into AUSFORMATE (FormatNr, FormatBez, FormatBeschreibung, "
                        "FormatVorlage, FormatLspezifisch, FormatLGruppenID, FormatClipboard, "
                        "FormatLabelNr, FormatDatei, FormatDateiName, Leerfelder, Leerzeilen, "
                        "PLZPriority, FormatFRicht, FormatHeadAnz, FormatBodyAnz, AktUser, "
                        "CreateUser, ModifyUser, CreateDate, ModifyDate) VALUES (1, %1, '', 'j', "
                        "'n', 0, 'n', 0, 'n', '', 'j', 'e', 'SPG', 'j', 1, 1, 0, 'Ersteinrichter', "
                        "'Ersteinrichter', '27.03.2008 08:06:44', '27.03.2008 11:41:10')")
                        .arg(db->Literal(QString::fromUtf8(format.name))),
                    kStatement);
            for (const NewFormat& format : free)
                add(QStringLiteral("Insert into AFCHOP (FormatBez,FormatLGruppenID,ChopNr,"
                                   "FormatDef) VALUES (%1, 0, 0, %2)")
                        .arg(db->Literal(QString::fromUtf8(format.name)),
                             db->Literal(Definition(format.tokens))),
                    kStatement);
            for (int field : {74, 75, 76, 77, 79, 80})
                add(QStringLiteral("update feldinfo set nutzung = '1' where feldnr = %1")
                        .arg(field),
                    kStatement);
            add(QStringLiteral("update ADMININFO set VERSION = '20084011'"), kStatement);
            break;
        }
        default:
            break;
        }
    }
    return true;
}

int CUserdeskDoc::RunUpdateStatements(const QStringList& texts, const QList<int>& kinds) {
    using namespace UserdeskUpgradeLocal;
    // The logon's connect string holds the data source, the user and the password, each quoted
    // as the source's driver reads it.
    const QString connect = m_pLogIn->GetConnect();
    EndSession();

    QStringList errors;
    {
        CWaitCursor wait;
        CExDatabase db;
        db.SetLoginTimeout(kTimeoutSeconds);
        db.SetQueryTimeout(kTimeoutSeconds);
        if (!db.OpenEx(connect, CDatabase::noOdbcDialog))
            errors << OneLine(db.LastError());

        CIODBInfo dbInfo(&db, QStringLiteral("ADMININFO"));
        std::optional<CWriteTransaction> step;
        QString current;
        // Ends the step that ran: committed, or its failure noted.
        auto commit = [&]() {
            if (step && !step->End(dbInfo, true))
                errors << current << QStringLiteral("COMMIT") << OneLine(db.LastError());
            step.reset();
            return errors.isEmpty();
        };
        for (int i = 0; errors.isEmpty() && i < texts.size(); ++i) {
            if (kinds.value(i) == kTitle) {
                if (!commit())
                    break;
                current = texts.at(i);
                ShowProgress(Msg(1048) + current);
                step.emplace(&db);
                if (!step->Usable())
                    errors << current << QStringLiteral("BEGIN") << OneLine(db.LastError());
                continue;
            }
            // A failed statement ends the run; leaving the step unended rolls it back.
            if (!db.ExecuteSQL(texts.at(i)))
                errors << current << texts.at(i) << OneLine(db.LastError());
        }
        if (errors.isEmpty())
            commit();
        step.reset();
    }
    ShowProgress(QString());

    if (errors.isEmpty()) {
        CServices::Messages().Show(Msg(1043));
        return 0;
    }
    CServices::Clipboard().SetText(QLatin1Char('\n') + errors.join(QLatin1Char('\n')));
    CServices::Messages().Show(Msg(1044), MessageButtons::Ok, MessageIcon::Exclamation);
    return int(errors.size());
}

void CUserdeskDoc::EnsureUniqueLogonNames() {
    using namespace UserdeskUpgradeLocal;
    CExDatabase* db = m_pIOLogIn->GetDB1();
    const SqlDialect dialect = DialectOf(db->GetDBMSName());
    const SchemaTable& users = *Schema::Builtin().Table(QStringLiteral("ADMINUSER"));
    QString create;
    for (const QString& statement : DdlGenerator(dialect).CreateTable(users))
        if (statement.startsWith(QLatin1String("CREATE UNIQUE INDEX")))
            create = statement;
    const QString index = create.section(QLatin1Char(' '), 3, 3);
    // Each system keeps its indexes in a catalogue of its own; PostgreSQL stores unquoted names
    // in lower case.
    const QString lookup =
        dialect == SqlDialect::SQLite
            ? QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = "
                             "'%1'")
                  .arg(index)
        : dialect == SqlDialect::PostgreSQL
            ? QStringLiteral("select count(*) from pg_indexes where schemaname = current_schema() "
                             "and indexname = '%1'")
                  .arg(index.toLower())
            : QStringLiteral("select count(*) from information_schema.statistics where "
                             "table_schema = database() and index_name = '%1'")
                  .arg(index);
    int32_t present = 0;
    if (create.isEmpty() || !db->SQL_FetchInt(lookup, &present) || present > 0)
        return;

    // The names as the index would compare them: the database's own grouping.
    CBoundStatement statement(db);
    if (!SQL_SUCCEEDED(statement.Execute(
            QStringLiteral("select NAME, VOLLERNAME from ADMINUSER where NAME in (select NAME "
                           "from ADMINUSER where NAME is not null group by NAME having count(*) "
                           "> 1) order by NAME, USERNR"),
            QStringLiteral("CUserdeskDoc::EnsureUniqueLogonNames"))))
        return;
    QString name;
    QString fullName;
    statement.BindText(&name, CAdminUser::NameWidth);
    statement.BindText(&fullName, CAdminUser::VollerNameWidth);
    QStringList shared;
    QString last;
    while (SQL_SUCCEEDED(statement.Fetch())) {
        if (shared.isEmpty() || name.compare(last, Qt::CaseInsensitive) != 0)
            shared << name.trimmed() + QStringLiteral(": ") + fullName.trimmed();
        else
            shared.last() += QStringLiteral(", ") + fullName.trimmed();
        last = name;
    }
    if (!shared.isEmpty()) {
        CServices::Messages().Show(CTextTable::Format(Msg(1599), {shared.join(QLatin1Char('\n'))}),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // A failure is the connection's to report; the stock works on as before.
    db->ExecuteSQL(create);
}

void CUserdeskDoc::MendMissingDates() {
    QStringList sets;
    QStringList empty;
    for (int n = 1; n <= 4; ++n) {
        const QString column = QStringLiteral("DATUM%1").arg(n);
        const QString missing = QStringLiteral("(%1 IS NULL OR TRIM(%1) = '')").arg(column);
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN '%3' ELSE %1 END")
                    .arg(column, missing, CAdresse::kNoDate);
        empty << missing;
    }
    const QString where = empty.join(QStringLiteral(" OR "));
    CExDatabase* db = m_pIOLogIn->GetDB1();
    // Counted first, without a lock: an update that finds nothing would still wait on every
    // row another session holds (MariaDB locks the rows it scans), at every logon.
    int32_t found = 0;
    if (!db->SQL_FetchInt(QStringLiteral("select count(*) from ADRESSEN where ") + where, &found) ||
        found == 0)
        return;
    // One statement, so that a stock is mended whole or not at all; a failure is the
    // connection's to report, and the stock works on as before.
    db->SQL_Execute(QStringLiteral("UPDATE ADRESSEN SET %1 WHERE %2")
                        .arg(sets.join(QStringLiteral(", ")), where));
}

void CUserdeskDoc::ShowProgress(const QString& text) {
    if (!m_pFrame)
        return;
    if (QLabel* pane = m_pFrame->PaneLabel(CMainFrame::MessagePane))
        pane->setText(text);
}
