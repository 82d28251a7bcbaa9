#pragma once
// The fixture of the gift table tests: articles, campaigns and gifts put in directly, the gifts
// read back as text, and names that quoting would break.

#include "testing/LookupTestFixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <sqlext.h> // SQL_C_CHAR

namespace gifttest {

// Names that a statement filled in without quoting, or quoted by the wrong backslash rule,
// would break or change.
inline const QString kHonig = QStringLiteral("Bär's Honig \\ Größe");
inline const QString kKorb = QStringLiteral("C:\\Körbe\\neu 'Weiß'");

// A number list as "2,1,3": an empty list compares without handing memcmp a null pointer, and a
// failure prints readably.
inline QString Joined(const QList<uint32_t>& numbers) {
    QStringList parts;
    for (uint32_t n : numbers)
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}

} // namespace gifttest

class GiftTablesTest : public LookupTest {
protected:
    void AddArticle(int nr, const QString& name, int netto = 0, int ust = 0, int bestand = 0) {
        Exec(QStringLiteral("INSERT INTO GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) VALUES (%1, "
                            "%2, %3, %4, %5)")
                 .arg(QString::number(nr), db->Literal(name), QString::number(netto),
                      QString::number(ust), QString::number(bestand)));
    }
    void AddCampaign(int nr, const QString& name, const QString& von, const QString& bis) {
        Exec(QStringLiteral("INSERT INTO GVAKTION (AKTIONNR, BEZ, VON, BIS) VALUES (%1, %2, '%3', "
                            "'%4')")
                 .arg(QString::number(nr), db->Literal(name), von, bis));
    }
    struct Gift {
        int nr, artnr, aktionnr, menge, stesnr, etesnr;
        const char* datum;
    };
    void AddGifts(std::initializer_list<Gift> gifts) {
        for (const Gift& g : gifts)
            Exec(QStringLiteral("INSERT INTO GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, "
                                "ETESNR, DATUM) VALUES (%1, %2, %3, %4, %5, %6, '%7')")
                     .arg(QString::number(g.nr), QString::number(g.artnr),
                          QString::number(g.aktionnr), QString::number(g.menge),
                          QString::number(g.stesnr), QString::number(g.etesnr),
                          QLatin1String(g.datum)));
    }
    // Every gift as "Nr:artnr/aktionnr/menge/stesnr/etesnr/datum", by number.
    QStringList Gifts() {
        QStringList rows;
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db->Hdbc(), &hstmt)));
        QByteArray sql("SELECT NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM FROM "
                       "GVTESARTIKEL ORDER BY NR");
        EXPECT_TRUE(
            SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)));
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            QStringList values;
            for (SQLUSMALLINT column = 1; column <= 7; ++column) {
                char buffer[64] = {};
                SQLLEN indicator = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLGetData(hstmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator)));
                values << (indicator == SQL_NULL_DATA ? QStringLiteral("<null>")
                                                      : QString::fromUtf8(buffer));
            }
            rows << values.first() + QLatin1Char(':') + values.mid(1).join(QLatin1Char('/'));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return rows;
    }
    // Gifts numbered N = 1..count, their columns (NR to DATUM) given by `values` in terms of N,
    // for INSERT ... SELECT: the digits table crossed with itself.
    void FillGifts(int count,
                   const QString& values = QStringLiteral("N, 1, 1, 1, 1, N, '20260101'")) {
        Exec("CREATE TABLE DIGITS (D INTEGER NOT NULL)");
        for (int d = 0; d < 10; ++d)
            Exec(QStringLiteral("INSERT INTO DIGITS (D) VALUES (%1)").arg(d));
        Exec(QStringLiteral("INSERT INTO GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, "
                            "DATUM) SELECT %2 FROM (SELECT "
                            "a.D + 10 * b.D + 100 * c.D + 1000 * d.D + 10000 * e.D + 1 AS N FROM "
                            "DIGITS a, DIGITS b, DIGITS c, DIGITS d, DIGITS e) n WHERE N <= %1")
                 .arg(QString::number(count), values));
    }
};
