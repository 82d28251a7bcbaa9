// The statement of the addresses a user is reminded of: due follow-ups of notes and documents
// and the yearly dates within their lead times, inside the user's visibility.

#include "history/IONotizen.h"
#include "testing/LookupTestFixture.h"

#include <QDate>

namespace {

const QDate kToday(2026, 12, 30);
const QString kVisible =
    QStringLiteral("ADRESSEN.stufe >= 3 and (ADRESSEN.privat = 0 or ADRESSEN.createuser = 'Anna')");

CLogIn User(int admin, const QString& leadTimes) {
    CLogIn login;
    login.SetUserNr(7);
    login.SetStufe(3);
    login.SetAdmin(admin);
    login.SetDefaultWhere(admin ? QString() : kVisible);
    login.SetMAPI(leadTimes);
    return login;
}

TEST(FollowUpSelect, StatementForUsersAndAdministrators) {
    const QString userNotes = QStringLiteral("(SELECT TESNR FROM TESNOTIZ WHERE TESNOTIZ.VORLAGE "
                                             "<= '20261230' AND TESNOTIZ.STUFE >= 3 "
                                             "AND (TESNOTIZ.WVUSERNR = 7 OR TESNOTIZ.WVUSERNR = 0) "
                                             "AND TESNOTIZ.tesnr in (select tesnr "
                                             "from ADRESSEN where ") +
                              kVisible + QStringLiteral("))");
    const QString userDocs =
        QString(userNotes).replace(QLatin1String("TESNOTIZ"), QLatin1String("TESDOKS"));
    const QString date =
        QStringLiteral("(DATUM%1 LIKE '____%2' AND STUFE >= 3 AND ") + kVisible + QLatin1Char(')');
    const struct {
        int admin;
        const char* leadTimes;
        QString expected;
    } cases[] = {
        // Two days on DATUM1 across the year's end, one on DATUM4; none on the others.
        {0, "  2  0 -1  1",
         QStringLiteral("SELECT TESNR FROM ADRESSEN WHERE (") + date.arg("1", "1230") +
             QStringLiteral(" OR ") + date.arg("1", "1231") + QStringLiteral(" OR ") +
             date.arg("4", "1230") + QStringLiteral(") OR TESNR IN ") + userNotes +
             QStringLiteral(" OR TESNR IN ") + userDocs},
        // A setting of another length reminds of nothing.
        {0, "  2  0 -1  ",
         QStringLiteral("SELECT TESNR FROM ADRESSEN WHERE TESNR IN ") + userNotes +
             QStringLiteral(" OR TESNR IN ") + userDocs},
        // An administrator: no follow-up user, no level on the dates, no visibility clause.
        {1, "  1  0  0  0",
         QStringLiteral("SELECT TESNR FROM ADRESSEN WHERE ((DATUM1 LIKE '____1230')) OR TESNR IN "
                        "(SELECT TESNR FROM TESNOTIZ WHERE TESNOTIZ.VORLAGE <= '20261230' AND "
                        "TESNOTIZ.STUFE >= 3) OR TESNR IN (SELECT TESNR FROM TESDOKS WHERE "
                        "TESDOKS.VORLAGE <= '20261230' AND TESDOKS.STUFE >= 3)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leadTimes);
        EXPECT_EQ(
            CIONotizen::FollowUpSelect(User(c.admin, QString::fromLatin1(c.leadTimes)), kToday)
                .toStdString(),
            c.expected.toStdString());
    }
}

class FollowUpSelectDb : public LookupTest {
protected:
    void AddAddress(int tesNr, int privat, const QString& creator, const QString& datum1 = {}) {
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, STUFE, PRIVAT, CREATEUSER, "
                            "DATUM1) VALUES (%1, '%1', 5, %2, %3, %4)")
                 .arg(QString::number(tesNr), QString::number(privat), db->Literal(creator),
                      db->Literal(datum1)));
    }
    void AddDue(const char* table, const char* number, int tesNr, const QString& vorlage,
                int wvUserNr) {
        Exec(QStringLiteral("INSERT INTO %1 (TESNR, %2, STUFE, VORLAGE, WVUSERNR) VALUES (%3, 1, "
                            "5, '%4', %5)")
                 .arg(QLatin1String(table), QLatin1String(number), QString::number(tesNr), vorlage,
                      QString::number(wvUserNr)));
    }
};

TEST_P(FollowUpSelectDb, SelectsTheDueAddressesTheUserMaySee) {
    AddAddress(1, 0, "Bernd", "19801231"); // birthday tomorrow, within two days
    AddAddress(2, 0, "Bernd");             // note due for this user
    AddAddress(3, 0, "Bernd");             // note due for another user
    AddAddress(4, 0, "Bernd");             // document due for everybody
    AddAddress(5, 0, "Bernd");             // a note without follow-up date
    AddAddress(6, 1, "Bernd");             // due, but another's private address
    AddAddress(7, 0, "Bernd", "19800105"); // a date outside the lead time
    AddDue("TESNOTIZ", "NOTIZNR", 2, "20261201", 7);
    AddDue("TESNOTIZ", "NOTIZNR", 3, "20261201", 9);
    AddDue("TESDOKS", "DOKNR", 4, "20261230", 0);
    AddDue("TESNOTIZ", "NOTIZNR", 5, "99991231", 7);
    AddDue("TESNOTIZ", "NOTIZNR", 6, "20261201", 7);

    const QString sql = CIONotizen::FollowUpSelect(User(0, QStringLiteral("  2 -1 -1 -1")), kToday);
    ASSERT_TRUE(db->SQL_InitLongSet(sql + QStringLiteral(" ORDER BY TESNR"))) << sql.toStdString();
    QList<int32_t> selected;
    int32_t nr = 0;
    while (db->SQL_FetchLongSet(&nr))
        selected << nr;
    db->SQL_CloseLongSet();
    EXPECT_EQ(selected, (QList<int32_t>{1, 2, 4}));
}

TES_DB_TEST_SUITE(FollowUpSelectDb);

} // namespace
