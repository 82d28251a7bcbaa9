#include "filters/IOSuchenErsetzen.h"

#include "Clipboard.h"
#include "ExDatabase.h"
#include "Locale.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"

QString CIOSuchenErsetzen::CountSql(const CConditionContext& context, uint32_t tesNr,
                                    const QList<uint32_t>& fields, const QStringList& criteria,
                                    const QStringList& codes, CFilterCondition* refusal) {
    QString conditions;
    const qsizetype count = std::min({fields.size(), criteria.size(), codes.size()});
    for (qsizetype i = 0; i < count; ++i) {
        // The criteria keep the case they were typed in: no case function.
        const CFilterCondition condition = FilterConditions::SearchCondition(
            context, int(fields.at(i)), criteria.at(i), codes.at(i), false);
        if (condition.Refused()) {
            if (refusal)
                *refusal = condition;
            return QString();
        }
        conditions += condition.sql + QStringLiteral(" AND ");
    }
    if (conditions.isEmpty())
        return QString();
    QString sql =
        QStringLiteral("select count(ADRESSEN.tesnr) from ADRESSEN where %1"
                       "ADRESSEN.tesnr = %2 and ADRESSEN.tesnr in (select tesnr from "
                       "sammelpool where usernr = %3)")
            .arg(conditions, QString::number(tesNr), QString::number(context.login->UserNr));
    // The side tables join on the address number only when a criterion names them.
    for (const QString& table : {QStringLiteral("TESBANK"), QStringLiteral("TESKOMM")}) {
        if (!conditions.contains(table + QLatin1Char('.')))
            continue;
        sql.replace(QStringLiteral("from ADRESSEN"), QStringLiteral("from ADRESSEN, ") + table);
        sql.replace(QStringLiteral("ADRESSEN.tesnr in"),
                    QStringLiteral("ADRESSEN.tesnr = %1.tesnr and ADRESSEN.tesnr in").arg(table));
    }
    return sql;
}

void CIOSuchenErsetzen::CountMatching(const CLogIn& login, const QList<uint32_t>& tesNrs,
                                      const QList<uint32_t>& fields, const QStringList& criteria,
                                      const QStringList& codes, const QStringList& kinds,
                                      QList<uint32_t>& matching) {
    matching.clear();
    CConditionContext context;
    context.login = &login;
    context.kinds = kinds;
    context.datePicture = CServices::Locale().DateFormat();
    for (uint32_t tesNr : tesNrs) {
        CFilterCondition refusal;
        const QString sql = CountSql(context, tesNr, fields, criteria, codes, &refusal);
        if (refusal.Refused()) {
            // The same criteria refuse every address: say it once.
            if (m_pDB && m_pDB->m_pTexts)
                CServices::Messages().Show(refusal.RefusalText(*m_pDB->m_pTexts),
                                           MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
        if (sql.isEmpty() || !m_pDB)
            continue;
        int32_t found = 0;
        // A failing statement is reported by the connection and counts as no match.
        const bool read = m_pDB->SQL_FetchLong(sql, &found);
        if (login.Debug == QLatin1String("1"))
            CServices::Clipboard().SetText(sql, true);
        if (read && found == 1)
            matching.append(tesNr);
    }
}
