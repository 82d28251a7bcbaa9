// The question before an attribute that addresses carry is deleted: its texts in both
// languages, the note it hands back, cancel and help, and the deletion it leads to on every
// backend.

#include "program/DlgAttributLoeschen.h"

#include "BackendDialect.h"
#include "CreateSchema.h"
#include "DbTest.h"
#include "DialogScript.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "address/IOAttribute.h"
#include "core/DataDialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The expected texts hold umlauts, so they are written as UTF-8 bytes and decoded explicitly
// before they are compared with what the dialog shows.
QString Str(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The texts of one open dialog, read in a single step so that they can be compared after it has
// closed. Both the expected cases and the capturing step fill it by position, so a reordered field
// has to be moved in all of them.
struct Shown {
    QString caption, count, question, label, ok, cancel;
};

// Runs the dialog for `count` addresses in `language`, with the script's steps before the end.
CDialogScript::Run RunDialog(CDlgAttributLoeschen& dialog, CExDatabase& db, CTextTable& texts,
                             int language, int32_t count, CDialogScript& script) {
    // The text table is filled, switched to the language and hung on the connection before the
    // dialog runs, because the dialog gets its texts through m_pDB. The tests that use this helper
    // do not open the connection; it only carries the text table.
    texts.Fill();
    texts.SetLanguage(language);
    db.m_pTexts = &texts;
    dialog.m_pDB = &db;
    dialog.m_lAnzahl = count;
    return script.RunModal(dialog);
}

TEST(DlgAttributLoeschenTest, TextsComeFromTheConnectionsTextTableInItsLanguage) {
    const struct {
        int language;
        Shown expected;
    } cases[] = {
        {1,
         {Str("Attribut löschen"), "Es gibt 1234 Adressen mit diesem Attribut!",
          Str("Wollen Sie dieses Attribut wirklich löschen?"),
          Str("Notiztext für die betroffenen Adressen:"), Str("Löschen"), "Abbrechen"}},
        {2,
         {"Delete Attribute", "1234 addresses exist with this attribute!",
          "Do you really wish to delete this attribute?",
          "Note text for the addresses affected:", "Delete", "Cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ScopedTestServices services;
        CExDatabase db;
        CTextTable texts;
        CDlgAttributLoeschen dialog;
        Shown shown;
        int focused = 0;
        CDialogScript script;
        // The texts and the focus are read while the dialog is still open; the press on cancel
        // that follows ends RunModal, and the expectations run after that.
        script
            .Do([&](CTesDialog& d) {
                shown = {d.GetWindowText(),      d.GetDlgItemText(1209),
                         d.GetDlgItemText(1227), d.GetDlgItemText(1228),
                         d.GetDlgItemText(IDOK), d.GetDlgItemText(IDCANCEL)};
                focused = d.FocusedId();
            })
            .Press(IDCANCEL);
        const auto run = RunDialog(dialog, db, texts, c.language, 1234, script);
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(shown.caption, c.expected.caption);
        EXPECT_EQ(shown.count, c.expected.count);
        EXPECT_EQ(shown.question, c.expected.question);
        EXPECT_EQ(shown.label, c.expected.label);
        EXPECT_EQ(shown.ok, c.expected.ok);
        EXPECT_EQ(shown.cancel, c.expected.cancel);
        EXPECT_EQ(focused, 1099); // the note is typed at once
        // The expected size is 250 by 133 dialog units, converted with the dialog's own units, so
        // the check holds whatever pixel size the font gives.
        EXPECT_EQ(dialog.size(), QSize(dialog.Units().MapX(250), dialog.Units().MapY(133)));
    }
}

TEST(DlgAttributLoeschenTest, DeleteHandsBackTheNoteAsTypedAndOtherEndsCancel) {
    // Ten characters over the limit: the case below expects the first 1000 back and the last 10
    // dropped, with the dialog still ending in OK.
    const QString longNote = QString(1010, QLatin1Char('x'));
    const struct {
        const char* name;
        // Each case appends its own steps to a fresh script, so a case can end the dialog by a
        // button or by a key.
        std::function<void(CDialogScript&)> steps;
        int result;
        QString note;
    } cases[] = {
        {"note with a line break",
         [](CDialogScript& s) {
             // Return in the note field has to break the line and not press the default button.
             // The break comes back as carriage return plus line feed, which the expected note
             // spells out.
             s.Type(1099, Str("Messe fällt weg")).Key(1099, Qt::Key_Return).Type(1099, "2027");
             s.Press(IDOK);
         },
         IDOK, Str("Messe fällt weg\r\n2027")},
        {"empty note", [](CDialogScript& s) { s.Press(IDOK); }, IDOK, QString()},
        {"more than 1000 characters",
         [&](CDialogScript& s) { s.SetText(1099, longNote).Press(IDOK); }, IDOK,
         longNote.left(1000)},
        {"cancel after typing", [](CDialogScript& s) { s.Type(1099, "weg").Press(IDCANCEL); },
         IDCANCEL, QString()},
        {"escape", [](CDialogScript& s) { s.Type(1099, "weg").Key(0, Qt::Key_Escape); }, IDCANCEL,
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices services;
        CExDatabase db;
        CTextTable texts;
        CDlgAttributLoeschen dialog;
        CDialogScript script;
        c.steps(script);
        const auto run = RunDialog(dialog, db, texts, 1, 3, script);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        EXPECT_EQ(run.result, c.result);
        // After cancel and escape the note is empty although "weg" was typed: the text reaches
        // m_strNotiz only when the dialog ends with OK.
        EXPECT_EQ(dialog.m_strNotiz, c.note);
    }
}

TEST(DlgAttributLoeschenTest, HelpOpensThePageOfTheConnectionsLanguage) {
    for (int language : {1, 2}) {
        ScopedTestServices services;
        CExDatabase db;
        CTextTable texts;
        CDlgAttributLoeschen dialog;
        CDialogScript script;
        // F1 leaves the dialog open, so the script still needs the cancel to end it.
        script.Key(0, Qt::Key_F1).Press(IDCANCEL);
        RunDialog(dialog, db, texts, language, 1, script);
        // This has to be an assertion that stops the test, since the next lines index the first
        // topic.
        ASSERT_EQ(services.help.Topics().size(), 1);
        // Help files count from 0 and languages from 1: language 1 opens file 0, language 2 file
        // 1.
        EXPECT_EQ(services.help.Topics()[0].fileNumber, language - 1);
        EXPECT_EQ(services.help.Topics()[0].topic, "/pdattr.htm");
    }
}

// The installed dialog is what the deletion of an attribute asks; its note reaches the
// addresses.
class AttributeDeletionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in the base class only returns from its own SetUp, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        texts.Fill();
        login.SetVollerName(QStringLiteral("Anna Admin"));
        login.SetLikeWildcard(QStringLiteral("%"));
        // Expand takes a second connection besides the table's own, so both get the same texts,
        // login and escaping before they are opened on the same database.
        for (CExDatabase* connection : {&db, &second}) {
            // MariaDB by default reads a backslash inside a string literal as an escape character,
            // so only there does the connection have to double it.
            connection->SetEscapeBackslash(Kind() == TestBackend::MariaDB);
            connection->m_pTexts = &texts;
            connection->m_pLogIn = &login;
            ASSERT_TRUE(connection->OpenEx(ConnectString(), CDatabase::noOdbcDialog));
        }
        const SqlDialect dialect = DialectOf(Kind());
        QString failed;
        ASSERT_TRUE(CreateSchema(
            dialect, [this](const QString& sql) { return db.ExecuteSQL(sql); }, &failed))
            << failed.toStdString();
        // One character per attribute number, counted from 1: four zeros, a one and 245 zeros make
        // 250 characters with attribute 5 set. The pattern '____1%' in the tests finds the same
        // fifth place.
        const QString flags = QString(4, '0') + '1' + QString(245, '0');
        for (int tesNr : {1, 2})
            ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO TESATTR VALUES (%1, '%2', '%3')")
                                          .arg(tesNr)
                                          .arg(flags, QString(250, '0'))));
        InstallAttributeDeleteDialog();
    }
    // The prompt is installed outside the fixture and would outlast it, so it is taken out again.
    // GoogleTest also calls this after a SetUp that stopped early, when a connection may not have
    // been opened.
    void TearDown() override {
        DataDialogs::SetAttributeDeletePrompt({});
        db.Close();
        second.Close();
        DbTest::TearDown();
    }
    int32_t Count(const QString& sql) {
        // Starts at -1 so that a query which leaves the value alone cannot pass for a count of 0.
        int32_t value = -1;
        db.SQL_FetchLong(sql, &value);
        return value;
    }

    // Members are destroyed in reverse order: the connections go first, while the texts and the
    // login they point to still exist, and the services go last.
    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    CExDatabase db;
    CExDatabase second;

private:
};

TEST_P(AttributeDeletionTest, TheNoteTypedInTheDialogLandsOnEachAddress) {
    // The quotation marks in the note matter: they have to survive the SQL statement that stores
    // it. The dialog is opened by Expand and not by the test, hence RunWhile, and the count it
    // shows comes from the two addresses SetUp stored.
    CAttribut attribute;
    attribute.ATTRNR = 5;
    QString count;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { count = d.GetDlgItemText(1209); })
        .Type(1099, Str("Kunde 'Messe' entfällt"))
        .Press(IDOK);
    int result = 0;
    const auto run = script.RunWhile([&] {
        CIOAttribute table(&db);
        result = table.Expand(attribute, &login, 0, CIOAttribute::RemoveEverywhere, &second);
    });
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
    EXPECT_NE(result, 0);
    EXPECT_EQ(count, "Es gibt 2 Adressen mit diesem Attribut!");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESATTR WHERE ATTRNR1 LIKE '____1%'"), 0);
    QString note;
    ASSERT_TRUE(db.SQL_FetchString("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 2", &note));
    EXPECT_EQ(note, Str("Kunde 'Messe' entfällt"));
    // One note for each of the two addresses, and none besides.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESNOTIZ"), 2);
}

TEST_P(AttributeDeletionTest, CancelInTheDialogChangesNothing) {
    CAttribut attribute;
    attribute.ATTRNR = 5;
    CDialogScript script;
    script.Type(1099, "weg").Press(IDCANCEL);
    // Starts at 1 so that the expected 0 can only come from Expand. Both attribute marks must
    // still be there and no note written, although text was typed before the cancel.
    int result = 1;
    script.RunWhile([&] {
        CIOAttribute table(&db);
        result = table.Expand(attribute, &login, 0, CIOAttribute::RemoveEverywhere, &second);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESATTR WHERE ATTRNR1 LIKE '____1%'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TESNOTIZ"), 0);
}

TES_DB_TEST_SUITE(AttributeDeletionTest);

} // namespace
