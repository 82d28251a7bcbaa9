// A user's day with the address sheet on every backend, through the controls of the address
// page: a double click opens the address, typing marks it changed, "Speichern" stores it; a new
// address gets the next number; "Variante" stores a copy under the same code; the copy button
// starts a new address from the shown one.

#include "TesTestSupport.h"

#include "CutRelay.h"
#include "SqlTrace.h"

#include "Anschrift.h"
#include "DlgAdresse.h"
#include "TesView.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace SheetWorkflowTestLocal {
enum {
    IdVariante = 3,
    IdAdresse = 1082,
    IdVorname = 1097,
    IdName = 1098,
    IdStrasse = 1107,
    IdOrt = 1108,
    IdPlz = 1109,
    IdNeueAdresse = 1150,
    IdSpeichern = 1187,
};
} // namespace SheetWorkflowTestLocal

using namespace SheetWorkflowTestLocal;

class SheetWorkflowTest : public TesProgramTest {
protected:
    void LogOn() { LogOnUser(1); }
    CDlgAdresse* Sheet() { return Doc().SheetHost().AddressSheet(); }
    CAnschrift* Page() { return Sheet()->Anschrift(); }
    // Types into a control as the user does: key by key, so that the page hears it.
    void Type(int id, const QString& text) {
        QWidget* w = Page()->GetDlgItem(id);
        ASSERT_NE(w, nullptr) << id;
        QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        if (!edit)
            edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        // Key events with their text: umlauts included, which the test library's key table
        // does not know.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    // Opens the sheet on the address of a list row by a double click, as the user does.
    void OpenRow(int row, long tesNr) {
        Frame().View()->OnLButtonDown(row, 1, Qt::NoModifier);
        Frame().View()->OnLButtonDblClk(row);
        RunPostedEvents();
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_EQ(Sheet()->m_pAdresse->TESNR, tesNr);
    }
    bool SaveEnabled() { return Page()->IsDlgItemEnabled(IdSpeichern); }
    void Click(int id) { Page()->SendNotify(id, Notify::Clicked); }
    CAdresse Stored(long tesNr) {
        CAdresse record;
        CIOAdressen(app->Doc()->IOLogIn()->GetDB1()).Read(tesNr, &record);
        return record;
    }
    int MaxTesNr() { return Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt(); }
};

TEST_P(SheetWorkflowTest, ADoubleClickOpensTheAddressAndSavingStoresWhatWasTyped) {
    LogOn();
    const int row = 4;
    const long tesNr = long(Doc().List().AddressSelection().at(row - 1));
    // The first press of a double click is a click: it marks the row.
    Frame().View()->OnLButtonDown(row, 1, Qt::NoModifier);
    Frame().View()->OnLButtonDblClk(row);
    RunPostedEvents();
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_EQ(Sheet()->m_pAdresse->TESNR, tesNr);
    EXPECT_FALSE(SaveEnabled());

    Type(IdStrasse, QStringLiteral("Am Anger 7"));
    Type(IdVorname, QString::fromUtf8("Jörg"));
    EXPECT_TRUE(Sheet()->IsModified());
    EXPECT_TRUE(SaveEnabled());
    Click(IdSpeichern);
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_FALSE(SaveEnabled());

    CAdresse stored = Stored(tesNr);
    EXPECT_EQ(StripBlanked(stored.STRASSE), QStringLiteral("Am Anger 7"));
    EXPECT_EQ(StripBlanked(stored.VORNAME), QString::fromUtf8("Jörg"));
    EXPECT_EQ(StripBlanked(stored.MODIFYUSER), FixtureBuilder::Users().first().fullName);
    // Still locked by this user while the sheet shows it.
    EXPECT_EQ(StripBlanked(stored.SEMAPHORE), FixtureBuilder::Users().first().fullName);
}

TEST_P(SheetWorkflowTest, ANewAddressTypedIntoTheEmptyPageGetsTheNextNumber) {
    LogOn();
    const int before = MaxTesNr();
    const int rows = Doc().List().RowCount();
    Doc().OnAdresseNeu();
    RunPostedEvents();
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
    EXPECT_EQ(Page()->GetDlgItemText(IdName), QString());

    Type(IdName, QStringLiteral("Quirinus"));
    Type(IdVorname, QStringLiteral("Xaver"));
    Type(IdPlz, QStringLiteral("12345"));
    Type(IdOrt, QStringLiteral("Neustadt"));
    ASSERT_TRUE(SaveEnabled());
    Click(IdSpeichern);
    EXPECT_EQ(MaxTesNr(), before + 1);
    CAdresse stored = Stored(before + 1);
    EXPECT_EQ(StripBlanked(stored.NAME), QStringLiteral("Quirinus"));
    EXPECT_EQ(StripBlanked(stored.ORT), QStringLiteral("Neustadt"));
    EXPECT_EQ(StripBlanked(stored.CREATEUSER), FixtureBuilder::Users().first().fullName);
    EXPECT_EQ(Doc().List().RowCount(), rows + 1);
    // Ready for the next one: new mode, empty page; what is typed there is the next address.
    EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
    EXPECT_EQ(Page()->GetDlgItemText(IdName), QString());
    Type(IdName, QStringLiteral("Rautenberg"));
    Type(IdOrt, QStringLiteral("Altdorf"));
    ASSERT_TRUE(SaveEnabled());
    Click(IdSpeichern);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    EXPECT_EQ(MaxTesNr(), before + 2);
    stored = Stored(before + 2);
    EXPECT_EQ(StripBlanked(stored.NAME), QStringLiteral("Rautenberg"));
    EXPECT_EQ(StripBlanked(stored.ORT), QStringLiteral("Altdorf"));
    EXPECT_EQ(Doc().List().RowCount(), rows + 2);
    EXPECT_EQ(Page()->GetDlgItemText(IdName), QString());
}

TEST_P(SheetWorkflowTest, VarianteStoresACopyUnderTheSameCodeAndTheCopyButtonStartsANewOne) {
    LogOn();
    ASSERT_TRUE(Doc().List().MoveToAddress(6, 0));
    Doc().OnAnschrift();
    RunPostedEvents();
    const CAdresse original = Stored(6);
    const int before = MaxTesNr();

    // "Wollen Sie wirklich eine neue Variante anlegen?"
    services.messages.Answer(IDYES);
    Click(IdVariante);
    EXPECT_EQ(services.messages.Shown().last().text, Msg(700));
    EXPECT_EQ(MaxTesNr(), before + 1);
    CAdresse variant = Stored(before + 1);
    EXPECT_EQ(variant.ADRESSE, original.ADRESSE);
    EXPECT_EQ(variant.VARIANTE, 1);
    EXPECT_EQ(variant.NAME, original.NAME);
    EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
    EXPECT_EQ(Sheet()->m_nTesNr, before + 1);
    EXPECT_EQ(StripBlanked(Stored(before + 1).SEMAPHORE), FixtureBuilder::Users().first().fullName);
    EXPECT_EQ(StripBlanked(Stored(6).SEMAPHORE), QString());

    // The copy button: a new address from the shown one, under a code of its own.
    Click(IdNeueAdresse);
    RunPostedEvents();
    ASSERT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
    EXPECT_EQ(Page()->GetDlgItemText(IdName).trimmed(), StripBlanked(original.NAME));
    Type(IdStrasse, QStringLiteral("Neuer Weg 1"));
    // It has the name of the address it came from: the save warns of the likeness.
    services.messages.Answer(IDOK);
    Click(IdSpeichern);
    EXPECT_TRUE(services.messages.Shown().last().text.startsWith(Msg(805).left(30)));
    EXPECT_EQ(MaxTesNr(), before + 2);
    CAdresse copy = Stored(before + 2);
    EXPECT_EQ(copy.NAME, original.NAME);
    EXPECT_NE(copy.ADRESSE.trimmed(), original.ADRESSE.trimmed());
    EXPECT_EQ(StripBlanked(copy.STRASSE), QStringLiteral("Neuer Weg 1"));
    EXPECT_EQ(copy.DATUM1, QStringLiteral("99991231"));
}

// The server restarted under the open sheet (its sessions ended, as a restart ends them): the
// failed save says nothing per statement, one message tells of the reconnect, what was typed
// is still there and is saved by the next click, under the lock the sheet kept.
TEST_P(SheetWorkflowTest, ASaveThatMeetsALostConnectionIsToldOnceAndWorksAfterTheReconnect) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "a database file has no connection to lose";
    LogOn();
    const long tesNr = long(Doc().List().AddressSelection().at(3));
    ASSERT_NO_FATAL_FAILURE(OpenRow(4, tesNr));
    Type(IdStrasse, QStringLiteral("Am Anger 7"));

    EndOtherSessions();
    services.messages.Answer(IDOK);
    Click(IdSpeichern);
    RunPostedEvents();
    ASSERT_EQ(Shown().size(), 1) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown().first().startsWith(Msg(1080).section(QLatin1Char('%'), 0, 0)))
        << Shown().first().toStdString();
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Page()->GetDlgItemText(IdStrasse), QStringLiteral("Am Anger 7"));
    EXPECT_TRUE(Doc().IsLoggedOn());

    Click(IdSpeichern);
    EXPECT_EQ(Shown().size(), 1) << Shown().join('|').toStdString();
    const CAdresse stored = Stored(tesNr);
    EXPECT_EQ(StripBlanked(stored.STRASSE), QStringLiteral("Am Anger 7"));
    EXPECT_EQ(StripBlanked(stored.SEMAPHORE), FixtureBuilder::Users().first().fullName);
}

// The connection goes while the sheet saves, after the server has committed the save and
// before its answer comes: once the connection is back, the sheet says that the address is
// saved and goes on as after a save, so that the next save finds nothing changed meanwhile.
TEST_P(SheetWorkflowTest, ASaveCutAtItsCommitIsToldAsSavedOnceTheConnectionIsBack) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "a database file has no connection to lose";
    CutRelay relay(CutRelay::PortOf(ConnectString()));
    ASSERT_GT(relay.Port(), 0);
    source.reset();
    source = std::make_unique<TestDataSource>(CutRelay::WithPort(ConnectString(), relay.Port()));
    ASSERT_TRUE(source->IsValid());
    LogOn();
    const long tesNr = long(Doc().List().AddressSelection().at(3));
    ASSERT_NO_FATAL_FAILURE(OpenRow(4, tesNr));
    Type(IdStrasse, QStringLiteral("Am Anger 7"));

    SqlTrace::SetObserver([&relay](const QByteArray& sql) {
        if (sql.contains("insert into USERLOG"))
            relay.Arm(CutRelay::Cut::AnswerToCommit);
    });
    services.messages.Answer({IDOK, IDOK});
    Click(IdSpeichern);
    RunPostedEvents();
    SqlTrace::SetObserver({});
    EXPECT_TRUE(relay.HasCut());
    const QString code = StripBlanked(Stored(tesNr).ADRESSE).trimmed();
    ASSERT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown().first().startsWith(Msg(1080).section(QLatin1Char('%'), 0, 0)));
    EXPECT_EQ(Shown().last(), Msg(1544, {code}));
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_EQ(StripBlanked(Stored(tesNr).STRASSE), QStringLiteral("Am Anger 7"));

    Type(IdStrasse, QStringLiteral("Am Anger 8"));
    Click(IdSpeichern);
    EXPECT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
    EXPECT_EQ(StripBlanked(Stored(tesNr).STRASSE), QStringLiteral("Am Anger 8"));
    Doc().Logout();
}

// A console holds the address's row while the user opens it: the lock cannot be taken then,
// and the sheet says so in its own words. What he types stays; a save while the row is still
// held says so and stores nothing, and the save after the console let go takes the lock and
// stores it, with no other message.
TEST_P(SheetWorkflowTest, AnAddressOpenedWhileItsRowIsHeldIsSavedOnceTheRowIsFree) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite has no row locks: a second writer waits for the whole file";
    LogOn();
    const long tesNr = long(Doc().List().AddressSelection().at(3));
    CDatabase console;
    ASSERT_TRUE(console.OpenEx(ConnectString()));
    ASSERT_TRUE(console.BeginTrans());
    ASSERT_TRUE(console.ExecuteSQL(
        QStringLiteral("SELECT TESNR FROM ADRESSEN WHERE TESNR = %1 FOR UPDATE").arg(tesNr)));

    services.messages.Answer({IDOK, IDOK});
    ASSERT_NO_FATAL_FAILURE(OpenRow(4, tesNr));
    // The opening tells that the address may be edited and saved once free, not that nothing
    // was saved.
    const QString code = StripBlanked(Stored(tesNr).ADRESSE).trimmed();
    const QStringList opened = {Msg(1547, {code})};
    EXPECT_EQ(Shown(), opened);
    Type(IdStrasse, QStringLiteral("Am Anger 7"));
    Click(IdSpeichern);
    const QStringList held = opened + QStringList{Msg(CExDatabase::kHeldMessage)};
    EXPECT_EQ(Shown(), held);
    EXPECT_TRUE(Sheet()->IsModified());
    EXPECT_EQ(Page()->GetDlgItemText(IdStrasse), QStringLiteral("Am Anger 7"));
    EXPECT_NE(StripBlanked(Stored(tesNr).STRASSE), QStringLiteral("Am Anger 7"));

    ASSERT_TRUE(console.Rollback());
    Click(IdSpeichern);
    EXPECT_EQ(Shown(), held);
    EXPECT_FALSE(Sheet()->IsModified());
    const CAdresse stored = Stored(tesNr);
    EXPECT_EQ(StripBlanked(stored.STRASSE), QStringLiteral("Am Anger 7"));
    EXPECT_EQ(StripBlanked(stored.SEMAPHORE), FixtureBuilder::Users().first().fullName);
    Doc().Logout();
}

TES_DB_TEST_SUITE(SheetWorkflowTest);
