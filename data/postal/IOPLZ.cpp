#include "postal/IOPLZ.h"

#include "DatenTxt.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "TextWidth.h"
#include "WriteTransaction.h"
#include "core/BoundStatement.h"
#include "postal/TextColumnList.h"

#include <QSet>
#include <algorithm>
#include <sqlext.h>
#include <vector>

namespace {

QString InsertStatement(const CExDatabase& db, const CPLZINT& row) {
    return QStringLiteral("insert into PLZINT (ID, PLZ, ORT) values (") + db.Literal(row.ID) +
           QStringLiteral(", ") + db.Literal(row.PLZ) + QStringLiteral(", ") + db.Literal(row.ORT) +
           QLatin1Char(')');
}

// Pairs the rebuild sends per statement: few enough for SQLite's limit of 500 terms of a
// compound SELECT, enough to keep the round trips to a server few.
constexpr int kPairsPerStatement = 450;

// One array literal of PostgreSQL ('{"a","b\\"c"}' for a and b"c) of one part of the pairs,
// for the unnest that fills the rebuild's temporary table: the server reads one such literal
// far faster than a VALUES list of as many rows.
QString ArrayLiteral(const CExDatabase& db, const std::vector<CPLZINT>& pairs, size_t first,
                     size_t end, QString CPLZINT::*part) {
    QString array = QStringLiteral("{");
    for (size_t i = first; i < end; ++i) {
        QString element = pairs[i].*part;
        element.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        if (i > first)
            array += QLatin1Char(',');
        array += QLatin1Char('"') + element + QLatin1Char('"');
    }
    return db.Literal(array + QLatin1Char('}')) + QStringLiteral("::text[]");
}

// One SELECT of the literal pair, a term of the UNION the rebuild inserts from.
QString PairTerm(const CExDatabase& db, const CPLZINT& pair) {
    return QStringLiteral("select ") + db.Literal(pair.ID) + QStringLiteral(" as ID, ") +
           db.Literal(pair.PLZ) + QStringLiteral(" as PLZ, ") + db.Literal(pair.ORT) +
           QStringLiteral(" as ORT");
}

} // namespace

bool CIOPLZ::Complete(CPLZINT* pPLZ) {
    if (StripBlanked(pPLZ->ID).trimmed().isEmpty())
        return false;
    for (QString* part : {&pPLZ->PLZ, &pPLZ->ORT}) {
        const QString trimmed = part->trimmed();
        if (trimmed.isEmpty())
            return false;
        *part = trimmed;
    }
    return true;
}

int CIOPLZ::AddIfNew(CPLZINT* pPLZ) {
    if (!Complete(pPLZ))
        return -1;
    int32_t count = 0;
    m_szSQL = QStringLiteral("select count(ID) from PLZINT where ID = ") +
              m_pDB->Literal(pPLZ->ID) + QStringLiteral(" and PLZ = ") + m_pDB->Literal(pPLZ->PLZ) +
              QStringLiteral(" and ORT = ") + m_pDB->Literal(pPLZ->ORT);
    if (!m_pDB->SQL_FetchLong(m_szSQL, &count))
        count = 0;
    if (count == 0) {
        m_szSQL = InsertStatement(*m_pDB, *pPLZ);
        m_pDB->SQL_Execute(m_szSQL);
    }
    return count;
}

int CIOPLZ::ListOrte(const QString& country, const QString& plz, QStringList* towns) {
    towns->clear();
    m_szSQL = QStringLiteral("SELECT ORT FROM PLZINT where ID = ") + m_pDB->Literal(country) +
              QStringLiteral(" AND PLZ = ") + m_pDB->Literal(plz) + QStringLiteral(" order by ORT");
    return ListColumn(CPLZINT::ORTWidth, towns);
}

int CIOPLZ::ListCountries(const QString& plz, const QString& town, QStringList* countries) {
    countries->clear();
    m_szSQL = QStringLiteral("SELECT DISTINCT ID FROM PLZINT where PLZ = ") + m_pDB->Literal(plz) +
              QStringLiteral(" AND ORT = ") + m_pDB->Literal(town) + QStringLiteral(" order by ID");
    return ListColumn(CPLZINT::IDWidth, countries);
}

int CIOPLZ::ListColumn(int width, QStringList* values) {
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.ExecuteQuiet(m_szSQL);
    if (!SQL_SUCCEEDED(m_nRetCode))
        return 0;
    QString value;
    statement.BindText(&value, width);
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS)
        values->append(value.trimmed());
    return m_nRetCode;
}

int CIOPLZ::ImportPLZ(CIOPLZ* pSource, CIOPLZ* pTarget) {
    m_szSQL = QStringLiteral("SELECT ID, PLZ, ORT FROM PLZINT order by ID, PLZ, ORT");
    // Copies that older deployments kept may hold the Windows code page: each value is read
    // as UTF-8 where it is valid UTF-8 and as Windows-1252 otherwise.
    CBoundStatement statement(pSource->m_pDB);
    statement.SetDecoder(&DatenTxt::Decode);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOPLZ::ImportPLZ"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    CPLZINT row;
    statement.BindText(&row.ID, CPLZINT::IDWidth);
    statement.BindText(&row.PLZ, CPLZINT::PLZWidth);
    statement.BindText(&row.ORT, CPLZINT::ORTWidth);
    CExDatabase* target = pTarget->m_pDB;
    target->SQL_Execute(QStringLiteral("delete from PLZINT"));
    while ((m_nRetCode = statement.Fetch()) == SQL_SUCCESS)
        target->SQL_Execute(InsertStatement(*target, row));
    return m_nRetCode;
}

int CIOPLZ::Update(int, CExDatabase* pReadDB) {
    CExDatabase* reader = pReadDB ? pReadDB : m_pDB;
    int32_t rows = 0;
    // An empty table, or none at all (the query fails): the stock predates the table.
    if (!reader->SQL_FetchLong(QStringLiteral("select count(ID) from PLZINT"), &rows) || rows < 1) {
        CIODBInfo::ShowMessage(CIODBInfo::MessageText(m_pDB, 901));
        return 0;
    }

    // Every address is read before the first insert: an open reader on one SQLite connection
    // keeps the commit of the other waiting. Each part is read one character wider than its
    // PLZINT column, so that a longer one shows and is skipped: cut, it could pair a town with
    // the postcode of another.
    std::vector<CPLZINT> pairs;
    QSet<QString> seen;
    {
        m_szSQL = QStringLiteral("select LANDKENNUNG, PLZ, ORT, PPLZ, PFORT, GPLZ, GKORT from "
                                 "ADRESSEN");
        CBoundStatement addresses(reader);
        m_nRetCode = addresses.Execute(m_szSQL, QStringLiteral("CIOPLZ::Update"));
        if (!SQL_SUCCEEDED(m_nRetCode))
            return 0;
        QString country;
        QString parts[6];
        addresses.BindText(&country, CPLZINT::IDWidth + 1);
        for (int i = 0; i < 6; ++i)
            addresses.BindText(&parts[i], (i % 2 == 0 ? CPLZINT::PLZWidth : CPLZINT::ORTWidth) + 1);
        // A value cut by the driver comes with a warning; the read goes on.
        while (SQL_SUCCEEDED(m_nRetCode = addresses.Fetch())) {
            for (int i = 0; i < 6; i += 2) {
                CPLZINT pair;
                pair.ID = country;
                pair.PLZ = parts[i];
                pair.ORT = parts[i + 1];
                if (!Complete(&pair) || CodePointCount(pair.ID) > CPLZINT::IDWidth ||
                    CodePointCount(pair.PLZ) > CPLZINT::PLZWidth ||
                    CodePointCount(pair.ORT) > CPLZINT::ORTWidth)
                    continue;
                const QString key = pair.ID + QChar(0) + pair.PLZ + QChar(0) + pair.ORT;
                if (!seen.contains(key)) {
                    seen.insert(key);
                    pairs.push_back(pair);
                }
            }
        }
    }

    // The pairs go in by the few hundred, each statement adding those that PLZINT lacks. The
    // database compares them as the single count of AddIfNew would (MariaDB ignores case), and
    // UNION leaves one of any pairs it takes for equal. PostgreSQL takes the pairs into a
    // temporary table first and adds them with one statement: planning a UNION of hundreds of
    // terms costs it more than the insert, and each batch's NOT EXISTS would hash all of the
    // growing PLZINT, work that grows with the square of the new pairs.
    const bool staged = m_pDB->GetDBMSName() == QLatin1String("PostgreSQL") && !pairs.empty();
    CIODBInfo commit(m_pDB, QString());
    CWriteTransaction transaction(m_pDB);
    bool ok = transaction.Usable();
    const QString context = QStringLiteral("CIOPLZ::Update");
    const QString addMissing = QStringLiteral("insert into PLZINT (ID, PLZ, ORT) select distinct "
                                              "C.ID, C.PLZ, C.ORT from %1 where not exists "
                                              "(select P.ID from PLZINT P where P.ID = C.ID and "
                                              "P.PLZ = C.PLZ and P.ORT = C.ORT)");
    SQLLEN inserted = 0;
    int added = 0;
    // Dropped at the end of the transaction, whether it commits or not.
    if (ok && staged)
        ok = commit.ExecuteCount(QStringLiteral("create temporary table PLZNEU (like PLZINT) on "
                                                "commit drop"),
                                 &inserted, context);
    for (size_t first = 0; ok && first < pairs.size(); first += kPairsPerStatement) {
        const size_t end = std::min(pairs.size(), first + kPairsPerStatement);
        if (staged) {
            m_szSQL = QStringLiteral("insert into PLZNEU (ID, PLZ, ORT) select * from unnest(") +
                      ArrayLiteral(*m_pDB, pairs, first, end, &CPLZINT::ID) + QStringLiteral(", ") +
                      ArrayLiteral(*m_pDB, pairs, first, end, &CPLZINT::PLZ) +
                      QStringLiteral(", ") +
                      ArrayLiteral(*m_pDB, pairs, first, end, &CPLZINT::ORT) + QLatin1Char(')');
        } else {
            QStringList terms;
            for (size_t i = first; i < end; ++i)
                terms << PairTerm(*m_pDB, pairs[i]);
            m_szSQL = addMissing.arg(QLatin1Char('(') + terms.join(QStringLiteral(" union ")) +
                                     QStringLiteral(") C"));
        }
        ok = commit.ExecuteCount(m_szSQL, &inserted, context);
        if (!staged)
            added += int(inserted);
    }
    if (ok && staged) {
        ok = commit.ExecuteCount(addMissing.arg(QStringLiteral("PLZNEU C")), &inserted, context);
        added = int(inserted);
    }
    return transaction.End(commit, ok) ? added : 0;
}

int CIOPLZ::Read(const QString& plz, CPLZINT* pPLZ) {
    pPLZ->PLZ.clear();
    pPLZ->ORT.clear();
    m_szSQL = QStringLiteral("SELECT ORT FROM PLZINT WHERE PLZ = ") + m_pDB->Literal(plz);
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOPLZ::Read"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    statement.BindText(&pPLZ->ORT, CPLZINT::ORTWidth);
    m_nRetCode = statement.Fetch();
    return m_nRetCode;
}

int CIOPLZ::List(QStringList* plzs, QStringList* copy) {
    m_szSQL = QStringLiteral("SELECT PLZ FROM PLZINT order by PLZ");
    m_nRetCode = TextColumnList::Read(m_pDB, m_szSQL, CPLZINT::PLZWidth,
                                      QStringLiteral("CIOPLZ::List"), plzs, copy);
    return m_nRetCode;
}
