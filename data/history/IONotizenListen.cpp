/*
 * Builds the lists of notes and documents for a logged-on user: due follow-ups with the yearly
 * dates, dated entries, word searches and the report of one address; it also counts and deletes
 * notes by their beginning. UserCondition and Visible restrict the rows in SQL, while Readable
 * decides after the fetch whether a private text may be shown. A statement run on the object
 * itself goes through SetSQL, Execute, Bind, FetchInto until it no longer returns SQL_SUCCESS, and
 * DropStatement. Both word searches load the user names first and then share SearchRows; counting
 * and deleting share PrefixCondition and so address the same rows.
 */
#include "history/IONotizen.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextTable.h"
#include "history/IODokumente.h"

#include "core/ListBatch.h"

#include <QDate>
#include <QHash>
#include <sqlext.h>

namespace {

const QString kGap = QStringLiteral("   ");

// "%Y%m%d" as day.month.year; an empty text gives the two points alone.
QString ShowDate(const QString& day) {
    // "20240315" gives "15", "03" and "2024", joined as "15.03.2024".
    return day.right(2) + QLatin1Char('.') + day.mid(4, 2) + QLatin1Char('.') + day.left(4);
}

// The same form as the stored dates, so that comparing the texts in SQL compares the days.
QString Today() {
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// The days of warning for DATUM1 to DATUM4: four numbers of three characters, each read up to
// its first non-digit after leading blanks; a setting of any other length warns of nothing.
QList<int> LeadDays(const QString& setting) {
    // -1 remains for a setting of the wrong length. The caller skips values below 1, so -1 and the
    // 0 of an unreadable piece have the same effect.
    QList<int> days(4, -1);
    if (setting.size() != 12)
        return days;
    // "  7 14abc030" is cut into "  7", " 14", "abc" and "030" and gives 7, 14, 0 and 30.
    for (int n = 0; n < 4; ++n) {
        const QString piece = setting.mid(3 * n, 3);
        qsizetype at = 0;
        while (at < piece.size() && piece[at] == QLatin1Char(' '))
            ++at;
        qsizetype end = at;
        // One sign is taken along with the digits; a sign without digits fails in toInt and counts
        // as 0.
        if (end < piece.size() &&
            (piece[end] == QLatin1Char('-') || piece[end] == QLatin1Char('+')))
            ++end;
        while (end < piece.size() && piece[end].isDigit())
            ++end;
        bool ok = false;
        const int value = piece.mid(at, end - at).toInt(&ok);
        days[n] = ok ? value : 0;
    }
    return days;
}

// PRIVAT 0 is open to everyone, and 1 to administrators and to the user whose full name equals the
// stored creator. With any other value the text stays hidden, even from administrators.
bool Readable(int privat, const QString& createUser, const CLogIn& login) {
    return privat == 0 ||
           (privat == 1 && (login.Admin == 1 || login.GetVollerName() == createUser));
}

// The result starts with " AND ", so it must follow a condition that is already there; without a
// clause nothing is added. The clause is wrapped in a sub-select because it is written for the
// columns of ADRESSEN, not for those of the given table.
QString Visible(const QString& table, const CLogIn& login) {
    const QString clause = StripBlanked(login.DefaultWhere);
    return clause.isEmpty() ? QString()
                            : QStringLiteral(" AND %1.tesnr in (select tesnr from ADRESSEN where "
                                             "%2)")
                                  .arg(table, clause);
}

// A LIKE pattern that finds `text` as it stands at the start: the escape character and the
// wildcards of the text are escaped.
QString StartsWithPattern(const QString& text, const QString& wildcard) {
    QString pattern = text;
    // The backslash must come first: later it would also double the backslashes put before % and
    // _. The text 50%_a with the wildcard % becomes 50\%\_a%, where only the last character still
    // acts as a wildcard.
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern + wildcard;
}

// The level and follow-up-user condition of a table; administrators see every follow-up user.
QString UserCondition(const QString& table, const CLogIn& login, bool adminSeesAll) {
    // The level applies to administrators as well; adminSeesAll lifts only the restriction on the
    // follow-up user.
    const QString level =
        CTextTable::Format(QStringLiteral("%s.STUFE >= %d"), {table, QString::number(login.Stufe)});
    if (adminSeesAll && login.Admin == 1)
        return level;
    // The parentheses keep the OR together. Without them the second half would stand beside the
    // level condition and let through rows of any level.
    return level + CTextTable::Format(QStringLiteral(" AND (%s.WVUSERNR = %d OR %s.WVUSERNR = 0)"),
                                      {table, QString::number(login.UserNr), table});
}

// Only the beginning of the name counts, without regard to case or outer blanks, so text after
// INFORMIX does no harm. The callers use the answer to choose the ORDER BY columns.
bool IsInformix(const CLogIn& login) {
    return login.DBMS.trimmed().toUpper().startsWith(QLatin1String("INFORMIX"));
}

// The texts of the lists in the language of the logged-on user, not of the connection.
struct UserTexts {
    explicit UserTexts(const CLogIn& login) {
        table.Fill();
        // A Sprache other than 2 falls back to language 1.
        table.SetLanguage(login.Sprache == 2 ? 2 : 1);
    }
    QString operator()(int number) { return table.GetMsgText(number); }
    CTextTable table;
};

} // namespace

// The number in a row also tells its kind: positive is a note, 0 a yearly date of the address,
// negative a document with the sign turned. Code that opens a row has to test the sign before
// using the number.
void CIONotizen::ListWVInLBox(const CLogIn& login, QList<CNotizZeile>* rows) {
    rows->clear();
    UserTexts texts(login);
    const int language = login.Sprache == 2 ? 2 : 1;
    // Each user is looked up once per call. A failed lookup is remembered too, as an empty name,
    // so it is not repeated for further rows.
    QHash<int32_t, QString> userNames;
    auto followUpUser = [&](int32_t wvUserNr) {
        // Follow-up user 0 stands for no particular user and gets a fixed text without a query.
        if (wvUserNr <= 0)
            return texts(148);
        auto found = userNames.constFind(wvUserNr);
        if (found != userNames.constEnd())
            return *found;
        QString name;
        // A user who no longer exists leaves the name empty.
        if (!m_pDB->SQL_FetchString(
                QStringLiteral("SELECT VOLLERNAME FROM ADMINUSER WHERE USERNR = ") +
                    QString::number(wvUserNr),
                &name))
            name.clear();
        name = StripBlanked(name);
        userNames.insert(wvUserNr, name);
        return name;
    };

    // Due notes.
    const QString today = Today();
    // Both sides are yyyyMMdd text, so overdue notes are found along with today's, while the end
    // date 99991231 is not.
    const QString notesCondition = QStringLiteral("TESNOTIZ.VORLAGE <= '") + today +
                                   QStringLiteral("' AND ") +
                                   UserCondition(QStringLiteral("TESNOTIZ"), login, true) +
                                   Visible(QStringLiteral("TESNOTIZ"), login);
    // The due notes and the due documents from one statement: the follow-up list of every
    // logon asks for both, mostly to find none. The unary plus keeps SQLite from walking the
    // whole (WVUSERNR, VORLAGE) index of a large table for the order: it takes the due rows from
    // the VORLAGE index and sorts those few.
    CListBatch due;
    // Add only registers a query and returns the index under which Rows later finds its result.
    // Both queries must be added before Read runs them.
    const int dueNotes =
        due.Add({{QStringLiteral("TESNR"), QStringLiteral("NOTIZNR")},
                 QStringLiteral("FROM TESNOTIZ WHERE ") + notesCondition,
                 IsInformix(login) ? QStringLiteral("TESNOTIZ.TAGDATUM")
                                   : QStringLiteral("+TESNOTIZ.WVUSERNR, TESNOTIZ.VORLAGE"),
                 {0, 0}});
    const int dueDocuments = due.Add(
        {{QStringLiteral("TESNR"), QStringLiteral("DOKNR")},
         QStringLiteral("FROM TESDOKS WHERE TESDOKS.VORLAGE <= '") + today +
             QStringLiteral("' AND ") + UserCondition(QStringLiteral("TESDOKS"), login, true) +
             Visible(QStringLiteral("TESDOKS"), login),
         IsInformix(login) ? QStringLiteral("TESDOKS.DOKNR")
                           : QStringLiteral("+TESDOKS.WVUSERNR, TESDOKS.VORLAGE"),
         {0, 0}});
    // A failed read was reported and lists nothing.
    due.Read(m_pDB);
    // The batch brings only the keys; the note itself is read here. One that can no longer be read
    // is left out and the rest of the list goes on.
    for (const QStringList& pair : due.Rows(dueNotes)) {
        const int32_t tesNr = pair.at(0).toInt();
        const int32_t notizNr = pair.at(1).toInt();
        CNotiz note;
        if (!Read(tesNr, notizNr, &note))
            continue;
        // The line shows date, follow-up user and creator but no note text, which is why Readable
        // is not asked here as it is for the documents below.
        rows->append({ShowDate(note.VORLAGE) + kGap + followUpUser(note.WVUSERNR) +
                          QLatin1Char('\t') + note.CreateUser,
                      notizNr, tesNr});
    }

    // Yearly dates: per field, per day of its lead time, every year matching month and day.
    const QList<int> leads = LeadDays(login.MAPI);
    const QString visible = StripBlanked(login.DefaultWhere);
    for (int n = 1; n <= 4; ++n) {
        // A lead time of 1 covers today alone; 0 and -1 switch the field off.
        if (leads[n - 1] < 1)
            continue;
        const QString field = QStringLiteral("DATUM") + QString::number(n);
        QString caption;
        // The caption has field number 44 + n, so DATUM1 is 45 and DATUM4 is 48. A missing caption
        // leaves that part of the line empty but keeps the rows.
        if (!m_pDB->SQL_FetchString(
                CTextTable::Format(
                    QStringLiteral(
                        "SELECT FELDBEZ FROM FELDNAMEN WHERE FELDNR = %d AND LANGUAGE = %d"),
                    {QString::number(44 + n), QString::number(language)}),
                &caption))
            caption.clear();
        caption = StripBlanked(caption);
        // Taken once per field, so its days stay consecutive even if the date changes during the
        // loop.
        const QDate first = QDate::currentDate();
        // One query per day keeps the rows in calendar order across the turn of the year: a lead
        // time of 3 on 30 December asks for '____1230', '____1231' and '____0101'. The four
        // underscores stand for the year.
        for (int k = 0; k < leads[n - 1]; ++k) {
            // The pattern is put in directly: a visibility clause with underscores stays as it is.
            QString sql = QStringLiteral("SELECT TESNR, NAME, VORNAME, %1 FROM ADRESSEN WHERE %1 "
                                         "LIKE '____%2'")
                              .arg(field, first.addDays(k).toString(QStringLiteral("MMdd")));
            // For the yearly dates administrators have no level limit, unlike for the due notes
            // and documents.
            if (login.Admin != 1)
                sql += QStringLiteral(" AND STUFE >= ") + QString::number(login.Stufe);
            if (!visible.isEmpty())
                sql += QStringLiteral(" AND ") + visible;
            sql += QStringLiteral(" order by %1, NAME").arg(field);
            // A failed query loses only this day; the following days are still asked.
            if (!SetSQL(sql) || !SQL_SUCCEEDED(Execute(QStringLiteral("CIONotizen::ListWVInLBox"))))
                continue;
            int32_t tesNr = 0;
            QString name, vorname, datum;
            // FetchInto writes each row into these same variables, so a line must be put together
            // before the next fetch.
            Bind({Column(&tesNr), Column(&name, 40), Column(&vorname, 40), Column(&datum, 8)});
            while (FetchInto() == SQL_SUCCESS)
                rows->append({ShowDate(datum) + kGap + caption + QLatin1Char('\t') + name +
                                  QStringLiteral(", ") + vorname,
                              0, tesNr});
            // Closes the cursor before the next day uses the statement of this object again.
            DropStatement();
        }
    }

    // Due documents.
    CIODokumente documents(m_pDB);
    for (const QStringList& pair : due.Rows(dueDocuments)) {
        const int32_t tesNr = pair.at(0).toInt();
        const int32_t dokNr = pair.at(1).toInt();
        CDokument doc;
        if (!documents.Read(tesNr, dokNr, &doc))
            continue;
        // The path tells something about the content, so for a private document of another user a
        // fixed text takes its place.
        const QString what =
            Readable(doc.PRIVAT, doc.CreateUser, login) ? doc.PATH + doc.FILENAME : texts(772);
        // The negative number keeps document 12 apart from note 12 in the common list.
        rows->append(
            {ShowDate(doc.VORLAGE) + kGap + followUpUser(doc.WVUSERNR) + QLatin1Char('\t') + what,
             -dokNr, tesNr});
    }
}

// Notes and documents are numbered independently, so the last field of each row is needed to tell
// them apart: false for a note, true for a document. The rows come without an ORDER BY, so a
// caller that needs an order has to sort them.
void CIONotizen::ListTermine(const CLogIn& login, const CTerminAuswahl& choice,
                             QList<CTermin>* rows) {
    rows->clear();
    UserTexts texts(login);
    const QString locked = texts(2);
    // Leaves out rows without a date and those whose follow-up was ended. Administrators get no
    // exception here: level and follow-up user restrict them like anyone else.
    auto condition = [&](const QString& table, bool all, bool own) {
        QString c = CTextTable::Format(QStringLiteral("%s.VORLAGE <> '' AND %s.VORLAGE <> "
                                                      "'99991231' AND %s.STUFE >= %d"),
                                       {table, table, table, QString::number(login.Stufe)});
        const QString user = QString::number(login.UserNr);
        // For user 7, both choices give the rows of 7 and of 0, "all" alone only those of 0, and
        // "own" alone only those of 7. The last branch is right only because the callers ask with
        // at least one choice set.
        if (all && own)
            c += CTextTable::Format(QStringLiteral(" AND (%s.WVUSERNR = %d OR %s.WVUSERNR = 0)"),
                                    {table, user, table});
        else if (all)
            c += QStringLiteral(" AND ") + table + QStringLiteral(".WVUSERNR = 0");
        else
            c += QStringLiteral(" AND ") + table + QStringLiteral(".WVUSERNR = ") + user;
        return c + Visible(table, login);
    };
    auto title = [&](const QString& modifyUser, const QString& modifyDate) {
        return CTextTable::Format(QStringLiteral("%s %s: %s/%s"),
                                  {texts(693), texts(119), modifyUser, modifyDate});
    };

    // With neither choice set the query must be skipped, since the condition would otherwise fall
    // into its "own" branch.
    if (choice.notesAll || choice.notesOwn) {
        if (SetSQL(QStringLiteral("SELECT TESNR, VORLAGE, NOTIZ1, NOTIZ2, NOTIZ3, NOTIZ4, "
                                  "MODIFYUSER, MODIFYDATE, PRIVAT, CREATEUSER, NOTIZNR FROM "
                                  "TESNOTIZ WHERE ") +
                   condition(QStringLiteral("TESNOTIZ"), choice.notesAll, choice.notesOwn)) &&
            SQL_SUCCEEDED(Execute(QStringLiteral("CIONotizen::ListTermine")))) {
            CNotiz r;
            // The order follows the SELECT list, not the order of fields in the record; the two
            // must be changed together.
            Bind({Column(&r.TESNR), Column(&r.VORLAGE, CNotiz::VORLAGEWidth),
                  Column(&r.NOTIZ1, CNotiz::NOTIZ1Width), Column(&r.NOTIZ2, CNotiz::NOTIZ2Width),
                  Column(&r.NOTIZ3, CNotiz::NOTIZ3Width), Column(&r.NOTIZ4, CNotiz::NOTIZ4Width),
                  Column(&r.ModifyUser, CNotiz::ModifyUserWidth),
                  Column(&r.ModifyDate, CNotiz::ModifyDateWidth), Column(&r.PRIVAT),
                  Column(&r.CreateUser, CNotiz::CreateUserWidth), Column(&r.NOTIZNR)});
            // The entry stays in the list with its date even if the note is private; only its text
            // is replaced.
            while (FetchInto() == SQL_SUCCESS)
                rows->append({r.TESNR, r.VORLAGE, title(r.ModifyUser, r.ModifyDate),
                              Readable(r.PRIVAT, r.CreateUser, login)
                                  ? r.NOTIZ1 + r.NOTIZ2 + r.NOTIZ3 + r.NOTIZ4
                                  : locked,
                              r.NOTIZNR, false});
            DropStatement();
        }
    }
    // The documents are asked for independently of the notes: a failed note query does not keep
    // them out.
    if (choice.docsAll || choice.docsOwn) {
        if (SetSQL(QStringLiteral("SELECT TESNR, VORLAGE, NOTIZ, PATH, FILENAME, MODIFYUSER, "
                                  "MODIFYDATE, PRIVAT, CREATEUSER, DOKNR FROM TESDOKS WHERE ") +
                   condition(QStringLiteral("TESDOKS"), choice.docsAll, choice.docsOwn)) &&
            SQL_SUCCEEDED(Execute(QStringLiteral("CIONotizen::ListTermine2")))) {
            CDokument r;
            Bind({Column(&r.TESNR), Column(&r.VORLAGE, CDokument::VORLAGEWidth),
                  Column(&r.NOTIZ, CDokument::NOTIZWidth), Column(&r.PATH, CDokument::PATHWidth),
                  Column(&r.FILENAME, CDokument::FILENAMEWidth),
                  Column(&r.ModifyUser, CDokument::ModifyUserWidth),
                  Column(&r.ModifyDate, CDokument::ModifyDateWidth), Column(&r.PRIVAT),
                  Column(&r.CreateUser, CDokument::CreateUserWidth), Column(&r.DOKNR)});
            // Note and file path are hidden together, as the path alone could give the content
            // away.
            while (FetchInto() == SQL_SUCCESS)
                rows->append({r.TESNR, r.VORLAGE, title(r.ModifyUser, r.ModifyDate),
                              Readable(r.PRIVAT, r.CreateUser, login)
                                  ? r.NOTIZ + QLatin1Char('\n') + r.PATH + r.FILENAME
                                  : locked,
                              r.DOKNR, true});
            DropStatement();
        }
    }
}

// Loads all names with one query, so that the searches need no lookup per row. If the query fails
// the map is empty, and the callers fall back to their text for an unknown user.
QHash<int32_t, QString> CIONotizen::UserNames(const QString& context) {
    QHash<int32_t, QString> users;
    if (SetSQL(QStringLiteral("SELECT USERNR, VOLLERNAME FROM ADMINUSER")) &&
        SQL_SUCCEEDED(Execute(context))) {
        int32_t number = 0;
        QString name;
        Bind({Column(&number), Column(&name, 40)});
        while (FetchInto() == SQL_SUCCESS)
            users.insert(number, StripBlanked(name));
        DropStatement();
    }
    return users;
}

// The order text must begin with a blank, as it is appended directly to the condition. Rows are
// added to the list without clearing it, and followUpUser is called while the cursor is open, so
// it should not run a statement on this object.
void CIONotizen::SearchRows(const QString& word, const CLogIn& login, const QString& order,
                            const std::function<QString(int32_t)>& followUpUser,
                            const QString& context, QList<CNotizZeile>* rows) {
    // The word is not part of the SQL. The four text columns are joined after the fetch, so a word
    // that begins at the end of NOTIZ1 and continues in NOTIZ2 is found as well.
    if (!SetSQL(QStringLiteral("SELECT TESNOTIZ.TESNR, TESNOTIZ.NOTIZNR, TESNOTIZ.WVUSERNR, "
                               "TESNOTIZ.TAGDATUM, TESNOTIZ.CreateUser, TESNOTIZ.NOTIZ1, "
                               "TESNOTIZ.NOTIZ2, TESNOTIZ.NOTIZ3, TESNOTIZ.NOTIZ4, "
                               "TESNOTIZ.PRIVAT FROM TESNOTIZ WHERE ") +
                UserCondition(QStringLiteral("TESNOTIZ"), login, true) +
                Visible(QStringLiteral("TESNOTIZ"), login) + order) ||
        !SQL_SUCCEEDED(Execute(context)))
        return;
    CNotiz r;
    Bind({Column(&r.TESNR), Column(&r.NOTIZNR), Column(&r.WVUSERNR),
          Column(&r.TAGDATUM, CNotiz::TAGDATUMWidth),
          Column(&r.CreateUser, CNotiz::CreateUserWidth), Column(&r.NOTIZ1, CNotiz::NOTIZ1Width),
          Column(&r.NOTIZ2, CNotiz::NOTIZ2Width), Column(&r.NOTIZ3, CNotiz::NOTIZ3Width),
          Column(&r.NOTIZ4, CNotiz::NOTIZ4Width), Column(&r.PRIVAT)});
    // Both sides are put in upper case, which makes the search independent of case.
    const QString wanted = word.toUpper();
    while (FetchInto() == SQL_SUCCESS) {
        // Another user's private note is searched as if it were empty.
        const QString text = Readable(r.PRIVAT, r.CreateUser, login)
                                 ? r.NOTIZ1 + r.NOTIZ2 + r.NOTIZ3 + r.NOTIZ4
                                 : QString();
        // An empty word is contained in any text, so it lists each fetched note, including private
        // ones whose text was taken as empty.
        if (!text.toUpper().contains(wanted))
            continue;
        rows->append({ShowDate(r.TAGDATUM) + kGap + followUpUser(r.WVUSERNR) + QLatin1Char('\t') +
                          r.CreateUser,
                      r.NOTIZNR, r.TESNR});
    }
    DropStatement();
}

void CIONotizen::QDListSuchInLBox(const QString& word, const CLogIn& login,
                                  QList<CNotizZeile>* rows) {
    rows->clear();
    UserTexts texts(login);
    const QString context = QStringLiteral("CIONotizen::QDListSuchInLBox");
    // The names must be complete before SearchRows starts, because UserNames uses the same
    // statement of this object.
    const QHash<int32_t, QString> users = UserNames(context);
    const QString everybody = texts(747);
    // A number missing from the map gets the common text, so a deleted user looks the same here as
    // follow-up user 0. ListSuche keeps the two cases apart.
    SearchRows(
        word, login, QStringLiteral(" order by TESNOTIZ.TAGDATUM, TESNOTIZ.WVUSERNR"),
        [&](int32_t wvUserNr) { return users.value(wvUserNr, everybody); }, context, rows);
}

int CIONotizen::ListSuche(const QString& text, const CLogIn* pLogIn, QStringList* lines,
                          QList<uint32_t>* notizNrs, QList<uint32_t>* tesNrs) {
    // Cleared before the check, so that a call refused for lack of a database or login leaves no
    // old lines behind.
    lines->clear();
    notizNrs->clear();
    tesNrs->clear();
    if (!m_pDB || !pLogIn)
        return SQL_ERROR;
    const QString context = QStringLiteral("CIONotizen::ListSuche");
    const QHash<int32_t, QString> users = UserNames(context);
    const QString everybody = Message(148);
    QList<CNotizZeile> rows;
    m_nRetCode = SQL_NO_DATA;
    SearchRows(
        text, *pLogIn,
        IsInformix(*pLogIn) ? QStringLiteral(" order by TESNOTIZ.NOTIZNR")
                            : QStringLiteral(" order by TESNOTIZ.TAGDATUM, TESNOTIZ.WVUSERNR"),
        // A user who no longer exists leaves the name empty.
        [&](int32_t wvUserNr) { return wvUserNr > 0 ? users.value(wvUserNr) : everybody; }, context,
        &rows);
    // The numbers are those of the lines, so that the n-th line opens the n-th note.
    for (const CNotizZeile& row : rows) {
        lines->append(row.text);
        notizNrs->append(uint32_t(row.notizNr));
        tesNrs->append(uint32_t(row.tesNr));
    }
    return m_nRetCode;
}

// Each entry is a heading with day and last editor, followed by the text on the next line.
void CIONotizen::QDListBericht(const CLogIn& login, int32_t tesNr, QStringList* entries) {
    entries->clear();
    UserTexts texts(login);
    QString sql = QStringLiteral("SELECT TESNOTIZ.NOTIZNR, TESNOTIZ.TAGDATUM, TESNOTIZ.WVUSERNR, "
                                 "TESNOTIZ.CreateUser, TESNOTIZ.CreateDate, TESNOTIZ.ModifyUser, "
                                 "TESNOTIZ.ModifyDate, TESNOTIZ.NOTIZ1, TESNOTIZ.NOTIZ2, "
                                 "TESNOTIZ.NOTIZ3, TESNOTIZ.NOTIZ4, TESNOTIZ.PRIVAT FROM TESNOTIZ "
                                 "WHERE tesnr = ") +
                  QString::number(tesNr);
    // Administrators get each note of the address whatever its level; other users are limited by
    // level, follow-up user and visibility. The flag false makes no difference in this branch,
    // which administrators never enter.
    if (login.Admin != 1)
        sql += QStringLiteral(" AND ") + UserCondition(QStringLiteral("TESNOTIZ"), login, false) +
               Visible(QStringLiteral("TESNOTIZ"), login);
    // Newest day first, the reverse of the search lists.
    sql += QStringLiteral(" order by TESNOTIZ.TAGDATUM DESC, TESNOTIZ.WVUSERNR");
    if (!SetSQL(sql) || !SQL_SUCCEEDED(Execute(QStringLiteral("CIONotizen::QDListBericht"))))
        return;
    CNotiz r;
    Bind({Column(&r.NOTIZNR), Column(&r.TAGDATUM, CNotiz::TAGDATUMWidth), Column(&r.WVUSERNR),
          Column(&r.CreateUser, CNotiz::CreateUserWidth),
          Column(&r.CreateDate, CNotiz::CreateDateWidth),
          Column(&r.ModifyUser, CNotiz::ModifyUserWidth),
          Column(&r.ModifyDate, CNotiz::ModifyDateWidth), Column(&r.NOTIZ1, CNotiz::NOTIZ1Width),
          Column(&r.NOTIZ2, CNotiz::NOTIZ2Width), Column(&r.NOTIZ3, CNotiz::NOTIZ3Width),
          Column(&r.NOTIZ4, CNotiz::NOTIZ4Width), Column(&r.PRIVAT)});
    const QString locked = texts(2) + QLatin1Char('\n');
    // A private note of another user keeps its heading in the report, and only the text is
    // replaced.
    while (FetchInto() == SQL_SUCCESS)
        entries->append(
            ShowDate(r.TAGDATUM) + QLatin1Char(' ') + r.ModifyUser + QStringLiteral(":\n") +
            (Readable(r.PRIVAT, r.CreateUser, login) ? r.NOTIZ1 + r.NOTIZ2 + r.NOTIZ3 + r.NOTIZ4
                                                     : locked));
    DropStatement();
}

QString CIONotizen::PrefixCondition(const QString& prefix, const CLogIn& login) const {
    // A blank setting falls back to the % of standard SQL. The wildcard is handed over separately
    // so that it stays unescaped while those in the prefix are escaped.
    const QString wildcard = StripBlanked(login.LikeWildcard).isEmpty()
                                 ? QStringLiteral("%")
                                 : StripBlanked(login.LikeWildcard);
    // The subquery names ADRESSEN; the condition is written for the bare table TESNOTIZ.
    return QStringLiteral("TESNOTIZ.NOTIZ1 LIKE %1 ESCAPE %2")
               .arg(m_pDB->Literal(StartsWithPattern(prefix, wildcard)),
                    m_pDB->Literal(QStringLiteral("\\"))) +
           Visible(QStringLiteral("TESNOTIZ"), login);
}

// -1 means that the count could not be determined and must be kept apart from 0, which is a valid
// count.
int CIONotizen::CountWithPrefix(const QString& prefix, const CLogIn& login) {
    if (!m_pDB)
        return -1;
    // An empty prefix would leave the bare wildcard and count nearly everything, so it is defined
    // as no match.
    if (prefix.isEmpty())
        return 0;
    int32_t count = 0;
    if (!m_pDB->SQL_FetchLong(QStringLiteral("SELECT COUNT(TESNR) FROM TESNOTIZ WHERE ") +
                                  PrefixCondition(prefix, login),
                              &count))
        return -1;
    return count;
}

bool CIONotizen::DeleteWithPrefix(const QString& prefix, const CLogIn& login) {
    if (!m_pDB)
        return false;
    // Here the same rule protects the data: the bare wildcard would delete the notes of all
    // visible addresses. Nothing to delete counts as success.
    if (prefix.isEmpty())
        return true;
    CIODBInfo dbInfo(m_pDB, QString());
    // Uses the condition of CountWithPrefix, so a count taken beforehand with the same prefix and
    // login describes the rows removed here, as long as nobody writes in between.
    return WriteInTransaction(
        dbInfo, {QStringLiteral("DELETE FROM TESNOTIZ WHERE ") + PrefixCondition(prefix, login)});
}
