// The reconciliation of the senders with another stock: updated by name, removed when missing
// outside, created when no variant of the company address has the name.

#include "import/SenderReconciliation.h"

#include "address/IOAdressen.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "testing/CopyTablesFixture.h"

#include "RefusingTrigger.h"

#include <functional>

namespace {

// The media of both stocks under the same numbers; counts the moves.
class SameMedia : public ISenderMedia {
public:
    void SchrittKommMedien(CImportContext&, bool, QList<int32_t>* source,
                           QList<int32_t>* current) override {
        // The engine is expected to call this once a run, in a test run as well, which makes 2
        // after the first two runs.
        ++steps;
        // Both lists get 1 to 25 in the same order, so each medium of the source stands beside the
        // same number in the current stock.
        for (int n = 1; n <= 25; ++n) {
            source->append(n);
            current->append(n);
        }
    }
    void ReworkKomms(const QList<int32_t>&, const QList<int32_t>&, CAdresse*) override { ++moves; }
    int steps = 0;
    int moves = 0;
};

class SenderReconciliationTest : public CopyTablesTest {
protected:
    // An address of the company's code; its number.
    static int AddAddress(CExDatabase* db, CLogIn& login, const char* vorname, const char* name,
                          const char* ort) {
        CAdresse a;
        CIOAdressen table(db);
        // Read comes before the assignments, so nothing it puts into the record can overwrite the
        // fields set below.
        table.Read(0, &a);
        a.ADRESSE = QStringLiteral("FIRMA");
        a.VORNAME = QString::fromUtf8(vorname);
        a.NAME = QString::fromUtf8(name);
        a.ORT = QString::fromUtf8(ort);
        // An empty name makes the company's own address with VARIANTE 0, a name makes a person's
        // variant with 1; both share the code FIRMA.
        a.VARIANTE = QString::fromUtf8(name).isEmpty() ? 0 : 1;
        return table.AddNew(&a, &login);
    }
    // Returns only the statement, so the caller can run it in either stock. The extension starts
    // as 0, which the refusal test relies on to see that a row is unchanged. The name is put
    // between quotes as it is, so it must not hold an apostrophe.
    static QString Sender(int tesNr, int userNr, const char* name) {
        return QStringLiteral("INSERT INTO PELLFORM (tesnr, usernr, durchwahl, name) VALUES "
                              "(%1, %2, 0, '%3')")
            .arg(tesNr)
            .arg(userNr)
            .arg(QString::fromUtf8(name));
    }

    // Internal: the company (Firma), Meier, Schulz; external: the company, Meier, Weber.
    void SetUp() override {
        CopyTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        // The same full name belongs to user 7 in the source, while the internal senders use 1.
        // The external senders below carry 7, so a sender taken over has to change its number from
        // 7 to 1.
        OpenSource({QStringLiteral("INSERT INTO ADMINUSER (USERNR, VOLLERNAME, NAME, AKTIVIN) "
                                   "VALUES (7, '%1', 'x', '__________')")
                        .arg(Me())});
        if (HasFatalFailure())
            return;
        // Internal addresses are in Bonn and external ones in Köln, so ORT alone tells which
        // stock's data an address carries.
        company = AddAddress(db.get(), login, "", "", "Bonn");
        meier = AddAddress(db.get(), login, "Max", "Meier", "Bonn");
        schulz = AddAddress(db.get(), login, "Uwe", "Schulz", "Bonn");
        for (const QString& sql :
             {Sender(company, -1, "Firma"), Sender(meier, 1, "Meier"), Sender(schulz, 1, "Schulz")})
            Exec(sql);
        const int externalCompany = AddAddress(source.get(), login, "", "", "Köln");
        const int externalMeier = AddAddress(source.get(), login, "Max", "Meier", "Köln");
        const int weber = AddAddress(source.get(), login, "Eva", "Weber", "Köln");
        for (const QString& sql : {Sender(externalCompany, -1, "Firma"),
                                   Sender(externalMeier, 7, "Meier"), Sender(weber, 7, "Weber")})
            ASSERT_TRUE(source->SQL_Execute(sql));
        settings.m_pFilter->TYP = CImportSettings::SenderReconciliation;
        // The switches stand for update, remove and create, in the same order as the engine's
        // m_counts.
        settings.m_arrDatengruppen = {1, 1, 1};
        // The context points to the settings member, so a test can change the switches later
        // without building the context again.
        context = {&settings, &protocol, &login, db.get(), source.get(), &texts};
    }
    // The protocol is one member for the whole test, so this can include lines of earlier runs; a
    // test that wants a single run's lines has to remember where it began.
    QStringList Lines() const {
        QStringList lines;
        for (const auto& line : protocol.Lines())
            lines << line.text;
        return lines;
    }

    int company = 0, meier = 0, schulz = 0;
    CImportSettings settings;
    CImportProtocol protocol;
    CImportContext context;
    SameMedia media;
};

TEST_P(SenderReconciliationTest, UpdatesTwoRemovesOneCreatesOne) {
    CSenderReconciliation engine(&media);
    // With true the run only counts what it would do; the tables are read afterwards to show that
    // they did not change.
    ASSERT_EQ(engine.PellformAbgleich(context, true), 1);
    // The company and Meier are in both stocks, which makes 2 updates; Schulz is missing outside
    // and Weber inside, which makes one removal and one creation.
    EXPECT_EQ(engine.m_counts[0], 2);
    EXPECT_EQ(engine.m_counts[1], 1);
    EXPECT_EQ(engine.m_counts[2], 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PELLFORM"), "3") << "a test run writes nothing";
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "3");
    EXPECT_EQ(Value(QStringLiteral("SELECT ORT FROM ADRESSEN WHERE TESNR = %1").arg(meier)),
              "Bonn");

    ASSERT_EQ(engine.PellformAbgleich(context, false), 1);
    // The same engine ran before, yet the counts are 2, 1 and 1 again and not 4, 2 and 2: each run
    // has to start them from zero.
    EXPECT_EQ(engine.m_counts[0], 2);
    EXPECT_EQ(engine.m_counts[1], 1);
    EXPECT_EQ(engine.m_counts[2], 1);
    EXPECT_TRUE(Lines().contains(Msg(889, {"2"})) && Lines().contains(Msg(890, {"1"})) &&
                Lines().contains(Msg(891, {"1"})))
        << Lines().join('\n').toStdString();
    EXPECT_EQ(media.steps, 2);

    // The global row keeps -1; Meier's address took the external data, under no lock.
    EXPECT_EQ(Value(QStringLiteral("SELECT usernr FROM PELLFORM WHERE tesnr = %1").arg(company)),
              "-1");
    // The external company row has -1 as well, so updating it must not leave a second global row.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PELLFORM WHERE usernr = -1"), "1");
    EXPECT_EQ(Value(QStringLiteral("SELECT ORT FROM ADRESSEN WHERE TESNR = %1").arg(meier)),
              "Köln");
    EXPECT_EQ(Value(QStringLiteral("SELECT ORT FROM ADRESSEN WHERE TESNR = %1").arg(company)),
              "Köln");
    // A free lock may be stored as a blank, hence the trimming before it is compared with the
    // empty text.
    EXPECT_EQ(Value(QStringLiteral("SELECT SEMAPHORE FROM ADRESSEN WHERE TESNR = %1").arg(meier))
                  .trimmed(),
              "");
    // Schulz's sender is gone, his address stays; Weber is a new variant with his sender.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM PELLFORM WHERE tesnr = %1").arg(schulz)),
              "0");
    // Three addresses plus Weber make four, because removing a sender does not delete the address.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "4");
    const QString weber = Value("SELECT TESNR FROM ADRESSEN WHERE NAME = 'Weber'");
    EXPECT_EQ(Value("SELECT ADRESSE FROM ADRESSEN WHERE NAME = 'Weber'").trimmed(), "FIRMA");
    // Weber's external sender belonged to user 7; here it has the number of the user with the same
    // full name.
    EXPECT_EQ(Value(QStringLiteral("SELECT usernr FROM PELLFORM WHERE tesnr = %1").arg(weber)),
              "1");

    // Again: Weber is now a variant, nothing more to create or remove.
    ASSERT_EQ(engine.PellformAbgleich(context, false), 1);
    // The company, Meier and now Weber match by name. Schulz has no sender row left, so there is
    // nothing to remove.
    EXPECT_EQ(engine.m_counts[0], 3);
    EXPECT_EQ(engine.m_counts[1], 0);
    EXPECT_EQ(engine.m_counts[2], 0);
}

TEST_P(SenderReconciliationTest, EmptyExternalStockRemovesNothingAndNoCompanyEndsTheRun) {
    // Removal is switched on, so without a special case for an empty source all three internal
    // senders would count as missing and be deleted.
    ASSERT_TRUE(source->SQL_Execute(QStringLiteral("DELETE FROM PELLFORM")));
    // Both runs of this test have no media object, so the engine must get along with a null
    // pointer here.
    CSenderReconciliation engine(nullptr);
    ASSERT_EQ(engine.PellformAbgleich(context, false), 1);
    EXPECT_EQ(engine.m_counts[1], 0);
    EXPECT_TRUE(Lines().contains(Msg(1228)));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PELLFORM"), "3");

    // The row with -1 is the company's own sender; without it the run has no company to start from
    // and must return 0 instead of 1.
    Exec("DELETE FROM PELLFORM WHERE usernr = -1");
    services.messages.Answer({IDOK});
    ASSERT_EQ(engine.PellformAbgleich(context, false), 0);
    EXPECT_EQ(Shown().last(), Msg(601));
    // Ending early must give the table lock back too, or the senders would stay locked after the
    // run.
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'PELLFORM'").trimmed(), "");
}

// Meier's sender and address are written together or not at all: whatever refuses one of the
// writes, both stay as they were, the refusal is named and Meier is not counted.
TEST_P(SenderReconciliationTest, ARefusedSenderChangesNeitherItsRowNorItsAddress) {
    const QString other = QString::fromUtf8("Jürgen Schäfer");
    Exec("UPDATE ADMINUSER SET AKTIVIN = 'B_________' WHERE USERNR = 2");
    // The 42 marks the external row: the internal extension is 0, so it shows whether Meier's
    // sender was written, and the first trigger recognises the row by it.
    ASSERT_TRUE(source->SQL_Execute(
        QStringLiteral("UPDATE PELLFORM SET durchwahl = 42 WHERE name = 'Meier'")));
    // Only updates run, so the candidates are the company and Meier; with Meier refused, 1
    // remains.
    settings.m_arrDatengruppen = {1, 0, 0};
    // The trigger watches INSERT, so this case relies on an updated sender being written as a new
    // row. If the engine changed the row in place, the trigger would not fire.
    const RefusingTrigger senderRow(Kind(), "REFUSE_SENDER", "INSERT", "PELLFORM",
                                    "NEW.durchwahl = 42");
    // The condition asks for a changed ORT, so a write that only sets or clears the address lock
    // passes and the refusal hits the move from Bonn to Köln.
    const RefusingTrigger addressRow(
        Kind(), "REFUSE_ADDRESS", "UPDATE", "ADRESSEN",
        QStringLiteral("NEW.TESNR = %1 AND NEW.ORT <> OLD.ORT").arg(meier));
    const auto ExecAll = [this](const QStringList& statements) {
        for (const QString& sql : statements)
            Exec(sql);
    };
    const struct {
        const char* cause;
        std::function<void()> arrange, undo;
        int boxes; // the causes' own boxes, answered OK
        QString line;
        int updated;
        QString lockAfter; // the holder of Meier's address lock afterwards
    } cases[] = {
        {"another user holds the address",
         [&] {
             Exec(QStringLiteral("UPDATE ADRESSEN SET SEMAPHORE = '%1' WHERE TESNR = %2")
                      .arg(other, QString::number(meier)));
         },
         [&] {
             Exec(
                 QStringLiteral("UPDATE ADRESSEN SET SEMAPHORE = ' ' WHERE TESNR = %1").arg(meier));
         },
         0, Msg(1250, {"Meier", other}), 1, other},
        {"the sender's row is refused", [&] { ExecAll(senderRow.create); },
         [&] { ExecAll(senderRow.drop); }, 2, Msg(1251, {"Meier"}), 1, ""},
        {"the address is refused", [&] { ExecAll(addressRow.create); },
         [&] { ExecAll(addressRow.drop); }, 2, Msg(1251, {"Meier"}), 1, ""},
        {"another user holds the senders", [&] { SetLockHolder("PELLFORM", other); },
         [&] { SetLockHolder("PELLFORM", " "); }, 1, Msg(1200), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        c.arrange();
        // The boxes of all cases add up, so the check below counts from here. The answers are
        // queued before the run because the boxes come up during it.
        const qsizetype shown = Shown().size();
        for (int n = 0; n < c.boxes; ++n)
            services.messages.Answer(IDOK);
        // The protocol also grows from case to case; only lines from this index on belong to this
        // run.
        const qsizetype from = protocol.Lines().size();
        CSenderReconciliation engine(&media);
        // A refused sender does not end the run: it still returns 1, even when the whole sender
        // table is held by another user.
        ASSERT_EQ(engine.PellformAbgleich(context, false), 1);
        EXPECT_EQ(Shown().size(), shown + c.boxes) << Shown().join('|').toStdString();
        QStringList failed;
        for (qsizetype i = from; i < protocol.Lines().size(); ++i)
            if (protocol.Lines()[i].image == CImportProtocol::Failed)
                failed << protocol.Lines()[i].text;
        // Comparing the joined text demands exactly one failed line, so a second message for the
        // same refusal would fail here as well.
        EXPECT_EQ(failed.join('\n').toStdString(), c.line.toStdString());
        EXPECT_TRUE(Lines().contains(Msg(889, {QString::number(c.updated)})));
        // The 1 is the company, written although Meier was refused; with the sender table locked
        // not even that one is written, hence 0.
        EXPECT_EQ(engine.m_counts[0], c.updated);
        EXPECT_EQ(
            Value(QStringLiteral("SELECT durchwahl FROM PELLFORM WHERE tesnr = %1").arg(meier)),
            "0");
        EXPECT_EQ(Value(QStringLiteral("SELECT ORT FROM ADRESSEN WHERE TESNR = %1").arg(meier)),
                  "Bonn");
        // The run must give back a lock it took on Meier itself, but leave one that another user
        // holds.
        EXPECT_EQ(
            Value(QStringLiteral("SELECT SEMAPHORE FROM ADRESSEN WHERE TESNR = %1").arg(meier))
                .trimmed(),
            c.lockAfter);
        // Without this the cause would still be in place for the next case, which could then fail
        // for the wrong reason.
        c.undo();
    }
    // Once nothing refuses, Meier is written whole.
    CSenderReconciliation engine(&media);
    // The same data now goes through with 2 updates, which shows that the causes above, and not
    // the data, kept Meier from being written.
    ASSERT_EQ(engine.PellformAbgleich(context, false), 1);
    EXPECT_EQ(engine.m_counts[0], 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT durchwahl FROM PELLFORM WHERE tesnr = %1").arg(meier)),
              "42");
    EXPECT_EQ(Value(QStringLiteral("SELECT ORT FROM ADRESSEN WHERE TESNR = %1").arg(meier)),
              QString::fromUtf8("Köln"));

    // A created sender whose row is refused leaves no address behind.
    const RefusingTrigger weberRow(Kind(), "REFUSE_WEBER", "INSERT", "PELLFORM",
                                   "NEW.name = 'Weber'");
    ExecAll(weberRow.create);
    // Only creation is on, so Weber is the one sender this run has to write.
    settings.m_arrDatengruppen = {0, 0, 1};
    // A refused row brings up two boxes, as in the trigger cases above.
    services.messages.Answer({IDOK, IDOK});
    ASSERT_EQ(engine.PellformAbgleich(context, false), 1);
    EXPECT_EQ(engine.m_counts[2], 0);
    // One more line follows the refusal in the protocol, so it is the last but one.
    EXPECT_EQ(protocol.Lines().at(protocol.Lines().size() - 2).text, Msg(1251, {"Weber"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE NAME = 'Weber'"), "0");
}

TES_DB_TEST_SUITE(SenderReconciliationTest);

} // namespace
