// The duplicate search as one grouped statement: the visible addresses grouped by the key
// columns of the kind, joined back to every visible address whose own key values (as
// CountDuplicates puts them into its literals) find a group. Addresses whose values are stored
// as compared join on the columns themselves; the few with a NULL or a single blank in a key
// column join on the emptied value, in a second part of the statement.

#include "address/IOAdressen.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "core/BoundStatement.h"

#include <sqlext.h>

namespace IOAdressenDuplicatesLocal {

// VORNAME and NAME, then the column of the kind.
QStringList KeyColumns(int kind) {
    QStringList columns = {QStringLiteral("VORNAME"), QStringLiteral("NAME")};
    if (kind == 1)
        columns << QStringLiteral("ORT");
    else if (kind == 2)
        columns << QStringLiteral("FIRMA");
    else if (kind == 3)
        columns << QStringLiteral("STRASSE");
    return columns;
}

// The value CountDuplicates compares with: the field as read (NULL reads as empty) with a
// single blank emptied. On MariaDB "= ' '" also holds for other all-blank texts, which
// compare equal to the empty text there anyway.
QString LiteralValue(const QString& column) {
    return QStringLiteral("case when ADRESSEN.%1 is null or ADRESSEN.%1 = ' ' then '' else "
                          "ADRESSEN.%1 end")
        .arg(column);
}

// Whether that value is empty. The length keeps "  " non-empty where the server compares
// texts without their trailing blanks (MariaDB), as the program does.
QString EmptyValue(const QString& column) {
    return QStringLiteral("(coalesce(ADRESSEN.%1, '') in ('', ' ') and "
                          "length(coalesce(ADRESSEN.%1, '')) < 2)")
        .arg(column);
}

// Executes the statement of the columns TESNR, count, ADRESSE, FIRMA, ABTEILUNG, VORNAME, NAME
// and appends its rows; keepGoing, when given, may end the list after any row. The return code
// of the execution or of the last fetch.
int16_t FetchRows(CExDatabase* pDB, const QString& sql, const QString& context,
                  QList<CDuplicateRow>* rows, const std::function<bool()>& keepGoing) {
    CBoundStatement statement(pDB);
    int16_t rc = statement.Execute(sql, context);
    if (!SQL_SUCCEEDED(rc))
        return rc;
    int32_t tesNr = 0;
    int32_t count = 0;
    QString adresse, firma, abteilung, vorname, name;
    statement.BindInt(&tesNr);
    statement.BindInt(&count);
    statement.BindText(&adresse, CIOAdressen::CodeWidth);
    statement.BindText(&firma, CAdresse::FIRMAWidth);
    statement.BindText(&abteilung, CAdresse::ABTEILUNGWidth);
    statement.BindText(&vorname, CAdresse::VORNAMEWidth);
    statement.BindText(&name, CAdresse::NAMEWidth);
    while ((rc = statement.Fetch()) == SQL_SUCCESS) {
        CDuplicateRow row;
        row.tesNr = uint32_t(tesNr);
        row.count = count;
        row.adresse = StripBlank(adresse);
        row.firma = StripBlank(firma);
        row.abteilung = StripBlank(abteilung);
        row.vorname = StripBlank(vorname);
        row.name = StripBlank(name);
        rows->append(row);
        if (keepGoing && !keepGoing())
            break;
    }
    return rc;
}

} // namespace IOAdressenDuplicatesLocal

QString CIOAdressen::DuplicateCandidatesSql(const CLogIn* pLogIn, int kind) const {
    using namespace IOAdressenDuplicatesLocal;
    const QStringList columns = KeyColumns(kind);
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    QStringList keys;
    QStringList notNull;
    QStringList emptyKey;
    QStringList plain;
    QStringList emptied;
    QStringList plainJoin;
    QStringList join;
    QStringList self;
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        const QString key = QStringLiteral("DUP.K%1").arg(i + 1);
        keys << QStringLiteral("%1 as K%2").arg(column, QString::number(i + 1));
        notNull << column + QStringLiteral(" is not null");
        emptyKey << column + QStringLiteral(" = ''");
        plain << QStringLiteral("ADRESSEN.%1 is not null and ADRESSEN.%1 <> ' '").arg(column);
        emptied << QStringLiteral("ADRESSEN.%1 is null or ADRESSEN.%1 = ' '").arg(column);
        plainJoin << QStringLiteral("%1 = ADRESSEN.%2").arg(key, column);
        join << key + QStringLiteral(" = ") + LiteralValue(column);
        self << QStringLiteral("ADRESSEN.%1 = %2").arg(column, key);
    }
    const QString and_ = QStringLiteral(" and ");
    const QString visibleToo =
        visible.isEmpty() ? QString() : QStringLiteral(" and (") + visible + QLatin1Char(')');
    const QString named =
        QStringLiteral("not (%1 and %2)").arg(EmptyValue(columns.at(0)), EmptyValue(columns.at(1)));
    const QString shown = QStringLiteral(" as C, ADRESSEN.ADRESSE, ADRESSEN.FIRMA, "
                                         "ADRESSEN.ABTEILUNG, ADRESSEN.VORNAME, ADRESSEN.NAME "
                                         "from ADRESSEN join (select %1, count(*) as N from "
                                         "ADRESSEN where %2")
                              .arg(keys.join(QStringLiteral(", ")), notNull.join(and_));
    const QString count =
        QStringLiteral("DUP.N - case when %1 then 1 else 0 end").arg(self.join(and_));
    // Each text is filled in one pass, so that a place marker in a value (the user's visibility
    // condition may hold one) stays as it is.
    //
    // The first part: an address whose key values reach the statement as stored (no NULL, no
    // single blank) is in its own group, a candidate when the group has others. The second:
    // one with a value emptied on the way compares with the empty text; it meets a group with
    // an empty key, which need not hold the address itself.
    return QStringLiteral("select * from (select ADRESSEN.TESNR, DUP.N - 1%1%2 group by %3 having "
                          "count(*) > 1) DUP on %4 where %5 and %6%2 union all select "
                          "ADRESSEN.TESNR, %7%1 and (%8)%2 group by %3) DUP on %9 where (%10) and "
                          "%6 and %7 > 0%2) CANDIDATES order by ADRESSE, TESNR")
        .arg(shown, visibleToo, columns.join(QStringLiteral(", ")), plainJoin.join(and_),
             plain.join(and_), named, count, emptyKey.join(QStringLiteral(" or ")), join.join(and_),
             emptied.join(QStringLiteral(" or ")));
}

int CIOAdressen::ListDuplicateCandidates(CLogIn* pLogIn, int kind, QList<CDuplicateRow>* rows,
                                         const std::function<bool()>& keepGoing) {
    rows->clear();
    m_szSQL = DuplicateCandidatesSql(pLogIn, kind);
    return m_nRetCode = IOAdressenDuplicatesLocal::FetchRows(
               m_pDB, m_szSQL, QStringLiteral("CIOAdressen::ListDuplicateCandidates"), rows,
               keepGoing);
}

int CIOAdressen::ListDuplicatesOf(CLogIn* pLogIn, long tesNr, int kind,
                                  QList<CDuplicateRow>* rows) {
    rows->clear();
    CAdresse adresse;
    if (!Read(tesNr, &adresse))
        return m_nRetCode;
    if (StripBlanked(adresse.VORNAME).isEmpty() && StripBlanked(adresse.NAME).isEmpty())
        return m_nRetCode = SQL_NO_DATA;
    m_szSQL = QStringLiteral("select TESNR, 0, ADRESSE, FIRMA, ABTEILUNG, VORNAME, NAME from "
                             "ADRESSEN where ") +
              DuplicateCondition(adresse, kind);
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    if (!visible.isEmpty())
        m_szSQL += QStringLiteral(" and (") + visible + QLatin1Char(')');
    m_szSQL += QStringLiteral(" order by ADRESSE, TESNR");
    return m_nRetCode = IOAdressenDuplicatesLocal::FetchRows(
               m_pDB, m_szSQL, QStringLiteral("CIOAdressen::ListDuplicatesOf"), rows, {});
}
