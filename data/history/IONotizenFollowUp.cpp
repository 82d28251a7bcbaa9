#include "history/IONotizen.h"

#include "LogIn.h"
#include "TextTable.h"

namespace {

// The lead times in days of the four yearly dates: four numbers of three characters; any other
// length means no reminders.
QList<int> LeadTimes(const QString& setting) {
    if (setting.size() != 12)
        return {-1, -1, -1, -1};
    QList<int> days;
    for (int n = 0; n < 4; ++n) {
        bool ok = false;
        const int value = setting.mid(3 * n, 3).trimmed().toInt(&ok);
        days << (ok ? value : -1);
    }
    return days;
}

// The due rows of a table with a follow-up (TESNOTIZ, TESDOKS) as a sub-select in its own
// parentheses.
QString DueRows(const QString& table, const CLogIn& login, const QString& today,
                const QString& visible) {
    const bool admin = login.Admin == 1;
    QString condition =
        admin ? CTextTable::Format(QStringLiteral("%s.VORLAGE <= '%s' AND %s.STUFE >= %d"),
                                   {table, today, table, QString::number(login.Stufe)})
              : CTextTable::Format(QStringLiteral("%s.VORLAGE <= '%s' AND %s.STUFE >= %d AND "
                                                  "(%s.WVUSERNR = %d OR %s.WVUSERNR = 0)"),
                                   {table, today, table, QString::number(login.Stufe), table,
                                    QString::number(login.UserNr), table});
    if (!visible.isEmpty())
        condition += QStringLiteral(" AND %1.tesnr in (select tesnr from ADRESSEN where %2)")
                         .arg(table, visible);
    return QStringLiteral("(SELECT TESNR FROM %1 WHERE %2)").arg(table, condition);
}

} // namespace

QString CIONotizen::BuildFollowUpSelect(const CLogIn& login) {
    m_szSQL = FollowUpSelect(login, QDate::currentDate());
    return m_szSQL;
}

QString CIONotizen::FollowUpSelect(const CLogIn& login, const QDate& today) {
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QString visible = StripBlanked(login.DefaultWhere);
    const bool admin = login.Admin == 1;

    // The template of one yearly date; "DATUMx" and its pattern of eight underscores are
    // replaced per copy (the underscores of the visibility clause stay).
    const QString pattern = QStringLiteral("'________'");
    QString templ = QStringLiteral("DATUMx LIKE ") + pattern;
    if (!admin)
        templ += QStringLiteral(" AND STUFE >= ") + QString::number(login.Stufe);
    if (!visible.isEmpty())
        templ += QStringLiteral(" AND ") + visible;
    templ = QLatin1Char('(') + templ + QLatin1Char(')');

    QString anniversaries;
    const QList<int> leads = LeadTimes(login.MAPI);
    for (int n = 0; n < 4; ++n) {
        QStringList copies;
        for (int i = 0; i < leads[n]; ++i) {
            QString copy = templ;
            copy.replace(copy.indexOf(QLatin1String("DATUMx")), 6,
                         QStringLiteral("DATUM") + QString::number(n + 1));
            const qsizetype at = copy.indexOf(pattern);
            copy.replace(at, pattern.size(),
                         QStringLiteral("'____") +
                             today.addDays(i).toString(QStringLiteral("MMdd")) + QLatin1Char('\''));
            copies << copy;
        }
        anniversaries += copies.join(QStringLiteral(" OR "));
    }
    if (!anniversaries.isEmpty()) {
        anniversaries = QStringLiteral(" (") + anniversaries + QStringLiteral(") OR");
        anniversaries.replace(QLatin1String(")("), QLatin1String(") OR ("));
    }
    // Each sub-select brings its own parentheses: "IN ((SELECT ...))" is refused by PostgreSQL
    // and compares a single value on SQLite.
    return QStringLiteral("SELECT TESNR FROM ADRESSEN WHERE") + anniversaries +
           QStringLiteral(" TESNR IN ") + DueRows(QStringLiteral("TESNOTIZ"), login, day, visible) +
           QStringLiteral(" OR TESNR IN ") +
           DueRows(QStringLiteral("TESDOKS"), login, day, visible);
}
