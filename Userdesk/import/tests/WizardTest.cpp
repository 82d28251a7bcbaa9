// The import wizard driven as a user drives it: a semicolon file with a header line becomes a
// text filter (the source, its structure, the proposed assignment, the options), runs its
// protocol and is archived; another user sees who made it, loads it and deletes it.

#include "DlgImport.h"
#include "DlgImportDatenquelle.h"
#include "DlgImportOptionen.h"
#include "DlgImportProtokoll.h"
#include "DlgOdbcQuelle.h"
#include "DlgOutlookImport.h"
#include "templates/FeldzuweisungTemplate.h"
#include "templates/ImportDatenquelleTemplate.h"
#include "templates/ImportOptionenTemplate.h"
#include "templates/ImportProtokollTemplate.h"
#include "templates/ImportTemplate.h"
#include "templates/ImportfilterArchivTemplate.h"
#include "templates/OdbcQuelleTemplate.h"
#include "templates/OutlookImportTemplate.h"

#include "ImportDialogsFixture.h"
#include "TestDataSource.h"
#include "address/Adresse.h"
#include "admin/IOFeldnamen.h"
#include "defaults/VorgabenImport.h"
#include "filters/IOImportFilter.h"
#include "lookup/IOKommMedien.h"

namespace W = ImportTemplate;

// Plays whole user sessions in the import wizard and checks the pages on the way, the protocol and
// then the database. A script presses the steps in order: source, structure, assignment, options,
// protocol; each step dialog becomes the current dialog of the script until it is closed, then the
// wizard is current again. Run connects a wizard to a login and a connection, so one test can play
// two users against the same tables. Row numbers of the filter list matter throughout: rows 0 to 4
// are built in, archived filters follow from row 5.
class WizardTest : public ImportDialogsTest {
protected:
    // The login and the connection are parameters, and logon hides the fixture's member of that
    // name, so a second user can be passed in. The protocol files go to the test's own folder.
    CDialogScript::Run Run(CDlgImport& dialog, const CDialogScript& script, CLogIn& who,
                           CIOLogIn& logon) {
        dialog.m_pLogIn = &who;
        dialog.m_pIOLogIn = &logon;
        dialog.m_strProtokollOrdner = folder.filePath(QStringLiteral("protokolle"));
        return script.RunModal(dialog);
    }
    // The cast is unchecked: it is valid only in steps where the wizard itself is the current
    // dialog, not while one of its step dialogs is open.
    static CDlgImport& Wizard(CTesDialog& d) { return static_cast<CDlgImport&>(d); }
    // Clears the old selection first so that one row alone is selected. The notification is sent
    // by hand because it is the click, not the selection made by the program, that the steps want
    // the dialog to answer.
    static void Click(CTesDialog& d, int row) {
        auto* list = d.Item<CTesListCtrl>(W::IDC_FILTERLISTE);
        list->clearSelection();
        list->SetSelected(row, true);
        d.SendNotify(W::IDC_FILTERLISTE, Notify::Clicked);
    }
    // The contacts entry on the cards of `contacts`, up to its protocol.
    static CDialogScript& ToContactsProtocol(CDlgImport& wizard, CDialogScript& script,
                                             const QString& contacts) {
        // The options dialog is created inside the wizard, so the test can reach it only through
        // this hook. It sees other dialogs as well, hence the dynamic_cast. The path is captured
        // by value because the hook outlives this function.
        wizard.m_beforeRun = [contacts](CTesDialog& d) {
            if (auto* options = dynamic_cast<CDlgOutlookImport*>(&d))
                options->SetChooser([contacts](QWidget*) { return contacts; });
        };
        // The steps are added to the caller's own script, and the reference returned lets the
        // caller go on with the same chain. After the last press the protocol is the current
        // dialog.
        return script.Do([](CTesDialog& d) { Click(d, 3); })
            .Press(W::IDC_SCHRITT4)
            .Press(OutlookImportTemplate::IDC_AUSWAEHLEN)
            .Press(IDOK);
    }
    // Who holds the table lock of the addresses; empty when it is free.
    QString AddressLockHolder() {
        // Trimmed so that a free lock compares equal to an empty string even if the column comes
        // back padded with blanks.
        return Value("select SEMAPHORE from DBINFO where TABLENAME = 'ADRESSEN'").trimmed();
    }
};

TEST_P(WizardTest, ATextFilterIsComposedRunArchivedAndAnotherUserLoadsAndDeletesIt) {
    // Builds a list of target fields from the same database the wizard uses, so that the header
    // can be written with the real captions instead of fixed ones.
    CImportSettings probe;
    {
        CIOFeldnamen names(logon->GetDB1());
        CIOKommMedien media(logon->GetDB1());
        probe.BuildTargetFields(names, media, 1);
    }
    // With fewer than three fields mid(0, 3) would return a shorter list, and the three columns of
    // the records would no longer fit the header.
    ASSERT_GE(probe.m_arrZielFeldNamen.size(), 3);
    const QStringList captions = probe.m_arrZielFeldNamen.mid(0, 3);
    // Three fields that the proposal finds by their captions, one it cannot place.
    const QString header = captions.join(';') + QStringLiteral(";Bemerkung\r\n");
    // Three lines with four columns each: the header and two records. The umlauts and the ß show
    // later whether the file was read as UTF-8.
    const QString path = Write((header + Str("Müller;Jürgen;Straße 1;ä\r\n"
                                             "Groß;Eva;Weg 2;ö\r\n"))
                                   .toUtf8());

    CDlgImport wizard;
    // Answers for the file dialog of step 1 with the path just written.
    wizard.SetFileChooser([path](QWidget*, const QString&, const QStringList&) { return path; });
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            EXPECT_FALSE(d.IsDlgItemVisible(W::IDC_ODBC));
            // The ODBC button is hidden and yet the one checked, so step 1 would ask for an ODBC
            // source unless IDC_TEXTDATEI is pressed first.
            EXPECT_EQ(d.GetCheckedRadioButton(W::IDC_ODBC, W::IDC_TEXTDATEI), W::IDC_ODBC);
            EXPECT_EQ(d.Item<CTesListCtrl>(W::IDC_FILTERLISTE)->GetItemCount(), 5);
            for (int id : {W::IDC_SCHRITT2, W::IDC_SCHRITT3, W::IDC_SCHRITT4, W::IDC_ARCHIVIEREN,
                           W::IDC_LOESCHEN})
                EXPECT_FALSE(d.IsDlgItemEnabled(id)) << id;
        })
        .Press(W::IDC_TEXTDATEI)
        .Press(W::IDC_SCHRITT1)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(W::IDC_QUELLE), path);
            EXPECT_EQ(d.GetDlgItemText(W::IDC_STRUKTUR), Msg(504));
            // The steps open one after the other: a chosen file opens step 2, but its fields are
            // not known yet, so step 3 stays closed.
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT2));
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_SCHRITT3));
        })
        .Press(W::IDC_SCHRITT2)
        // The text-file dialog: the semicolon found, the names once the header is switched on.
        .Do([&](CTesDialog& d) {
            auto& source = static_cast<CDlgImportDatenquelle&>(d);
            EXPECT_EQ(source.m_cTrenner, QLatin1Char(';'));
            // As long as the header is off, the header line counts as data: one line of captions
            // and two records make 3 rows.
            EXPECT_EQ(source.PreviewRows(), 3);
        })
        .Press(ImportDatenquelleTemplate::IDC_KOPFZEILE)
        .Do([&](CTesDialog& d) {
            auto& source = static_cast<CDlgImportDatenquelle&>(d);
            EXPECT_EQ(source.m_arrFeldnamen, captions + QStringList{"Bemerkung"});
            // The first line has become the field names and left the preview, so 2 rows remain and
            // row 0 is the first record, with its street in column 2.
            EXPECT_EQ(source.PreviewRows(), 2);
            auto* preview = d.Item<CTesListCtrl>(ImportDatenquelleTemplate::IDC_VORSCHAU);
            EXPECT_EQ(preview->GetItemText(0, 2), Str("Straße 1"));
        })
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            // The structure dialog has closed with OK, so the current dialog is the wizard again
            // and its filter holds what was chosen there.
            const CImportFilter& f = *Wizard(d).Settings().m_pFilter;
            EXPECT_EQ(f.TYP, -3);
            EXPECT_EQ(f.FELDTRENNER, ';');
            EXPECT_EQ(d.GetDlgItemText(W::IDC_STRUKTUR), Msg(704));
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT3));
        })
        .Press(W::IDC_SCHRITT3)
        // The proposal by names, taken as it is.
        .Do([&](CTesDialog& d) {
            // Column 2 of a target row names the source field assigned to it. The source fields
            // were named after the captions, so row i has to show caption i.
            auto* targets = d.Item<CTesListCtrl>(FeldzuweisungTemplate::IDC_ZIELFELDER);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(targets->GetItemText(i, 2), captions.at(i));
        })
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(W::IDC_ZUWEISUNG), Msg(365, {"3"}));
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT4));
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_ARCHIVIEREN));
            // One entry for each source column, holding the index of its target field. The fourth
            // column, Bemerkung, found no target and has -1, which is why the text above counts 3
            // assigned fields and not 4.
            EXPECT_EQ(Wizard(d).Settings().m_arrZuordnung, QList<int>({0, 1, 2, -1}));
        })
        .Press(W::IDC_SCHRITT4)
        .SetText(ImportOptionenTemplate::IDC_STARTWERT, "0100")
        .Select(ImportOptionenTemplate::IDC_SAMMELPOOL, 2)
        .Press(IDOK)
        // The protocol: its head, and the test run of the text engine.
        .Do([&](CTesDialog& d) {
            auto& protocol = static_cast<CDlgImportProtokoll&>(d);
            const auto& lines = protocol.Protocol().Lines();
            // Guards the fixed positions read below. A failed ASSERT leaves only this step, not
            // the test; the script itself goes on.
            ASSERT_GE(lines.size(), 6);
            EXPECT_EQ(lines.at(0).text, Msg(348));
            EXPECT_EQ(lines.at(3).text, Msg(581, {path}));
            EXPECT_EQ(lines.last().text, Msg(242));
            // Neither import nor end is offered before a test run; the script has to press
            // IDC_PRUEFLAUF first.
            EXPECT_FALSE(d.IsDlgItemEnabled(ImportProtokollTemplate::IDC_IMPORTIEREN));
            EXPECT_FALSE(d.IsDlgItemEnabled(ImportProtokollTemplate::IDC_BEENDEN));
            EXPECT_EQ(d.Item<CTesListCtrl>(ImportProtokollTemplate::IDC_PROTOKOLL)->GetItemCount(),
                      lines.size());
        })
        .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) {
            auto& protocol = static_cast<CDlgImportProtokoll&>(d);
            const auto& lines = protocol.Protocol().Lines();
            // The checks below count from the end: the last line is the path of the protocol file,
            // the one before it the closing count.
            ASSERT_GE(lines.size(), 2);
            // Both records checked, numbered from the start value 100; no attribute found.
            EXPECT_EQ(lines.at(lines.size() - 2).text, Msg(48, {"0"}));
            bool checked = false;
            bool clipboard = false;
            for (const auto& line : lines) {
                // Both flags keep their value once set, so the position of the line does not
                // matter. The two values 2 stand for the two records of the file.
                checked = checked || line.text == Msg(33, {"2", "2"});
                clipboard = clipboard || line.text == Msg(211, {"0"});
            }
            EXPECT_TRUE(checked);
            EXPECT_FALSE(clipboard) << "no details, no word of the clipboard";
            // The file of the run holds the list's lines and is named last.
            QFile file(lines.last().text);
            // Without the file there is nothing to compare, so the step stops here and prints the
            // name it tried.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << lines.last().text.toStdString();
            const QString written = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(written.contains(Msg(348)) && written.contains(Msg(48, {"0"})));
            EXPECT_EQ(d.Item<CTesListCtrl>(ImportProtokollTemplate::IDC_PROTOKOLL)->GetItemCount(),
                      lines.size());
            EXPECT_TRUE(d.IsDlgItemEnabled(ImportProtokollTemplate::IDC_BEENDEN));
        })
        .Press(ImportProtokollTemplate::IDC_BEENDEN)
        .Do([&](CTesDialog& d) {
            const CImportSettings& s = Wizard(d).Settings();
            // The start value typed as "0100" is kept as a number without its leading zero.
            EXPECT_EQ(s.m_strStartwert, "100");
            // Only the pool was changed in the options dialog: its index 2 is the last entry. The
            // entry at index 3 is the salutation option that the tests further down look at.
            EXPECT_EQ(s.m_arrOptionen, QList<unsigned>({0, 0, 0, 0, 2}));
        })
        .Press(W::IDC_ARCHIVIEREN)
        .SetText(ImportfilterArchivTemplate::IDC_NAME, "  Kunden CSV")
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            // The five built-in entries and the new filter, which therefore stands at row 5.
            EXPECT_EQ(d.Item<CTesListCtrl>(W::IDC_FILTERLISTE)->GetItemCount(), 6);
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_ARCHIVIEREN)) << "reset after archiving";
        })
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    // The name was typed with two blanks in front and is stored without them.
    EXPECT_EQ(Value("select NAME from IMPORTFILTER"), "Kunden CSV");
    EXPECT_EQ(Value("select CREATEUSER from IMPORTFILTER"), Me());

    // Another user on his own connection.
    const FixtureUser& other = FixtureBuilder::Users().at(1);
    // The second user needs a login and a connection of his own; with the first one's objects the
    // wizard would still act as the creator of the filter.
    CLogIn login2;
    CIOLogIn logon2(QStringLiteral("B"), &login2, &texts);
    login2.SetUserNr(other.userNr);
    login2.SetVollerName(other.fullName);
    // A return of 0 is success. The connection has to be open before ReadDBMS can ask it which
    // database it talks to.
    ASSERT_EQ(logon2.DBOpen(ConnectString()), 0);
    ASSERT_EQ(logon2.ReadDBMS(logon2.GetDB1()), 0);
    CDlgImport second;
    CDialogScript load;
    load.Do([&](CTesDialog& d) {
            // Row 5 is the first one after the built-in entries. If the filter is not there, the
            // rest of this step would examine the wrong entry.
            ASSERT_EQ(d.Item<CTesListCtrl>(W::IDC_FILTERLISTE)->GetItemText(5, 0), "Kunden CSV");
            Click(d, 5);
            const QString tip = d.GetDlgItem(W::IDC_FILTERLISTE)->toolTip();
            // Only the first nine characters are compared, because further on the tip carries
            // values such as the name of the creator, checked next.
            EXPECT_TRUE(tip.startsWith(Msg(358).left(9))) << tip.toStdString();
            EXPECT_TRUE(tip.contains(Me())) << tip.toStdString();
            EXPECT_EQ(d.GetDlgItemText(W::IDC_QUELLE), path);
            EXPECT_EQ(d.GetDlgItemText(W::IDC_STRUKTUR), Msg(704));
            EXPECT_EQ(d.GetDlgItemText(W::IDC_ZUWEISUNG), Msg(365, {"3"}));
            // The click alone brings back the whole state: source, structure, assignment and the
            // radio button, which stood on ODBC when the wizard opened.
            EXPECT_EQ(d.GetCheckedRadioButton(W::IDC_ODBC, W::IDC_TEXTDATEI), W::IDC_TEXTDATEI);
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT2));
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_TEXTDATEI)) << "a filter with a header line";
            for (int id : {W::IDC_SCHRITT3, W::IDC_SCHRITT4, W::IDC_LOESCHEN, W::IDC_ARCHIVIEREN})
                EXPECT_TRUE(d.IsDlgItemEnabled(id)) << id;
            // The assignment survives its way through the table, the -1 of the unassigned column
            // included.
            EXPECT_EQ(Wizard(d).Settings().m_arrZuordnung, QList<int>({0, 1, 2, -1}));
            // A built-in entry is no filter of anybody's.
            Click(d, 3);
            EXPECT_EQ(d.GetDlgItem(W::IDC_FILTERLISTE)->toolTip(), Msg(439));
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT4)) << "the contacts run at once";
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_SCHRITT1));
            // Back to the archived filter, because the press on IDC_LOESCHEN that follows is meant
            // for the selected entry.
            Click(d, 5);
        })
        .Press(W::IDC_LOESCHEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.Item<CTesListCtrl>(W::IDC_FILTERLISTE)->GetItemCount(), 5);
        })
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run loaded = Run(second, load, login2, logon2);
    EXPECT_TRUE(loaded.problems.isEmpty()) << loaded.problems.join('\n').toStdString();
    // The filter is gone although it was deleted by a user other than the one named in CREATEUSER.
    EXPECT_EQ(Value("select count(*) from IMPORTFILTER"), "0");
}

// A file of persons as a newcomer brings it, salutation, first name and surname, taken through
// the wizard on the shipped salutations with its default "Überprüfen und ggf. ändern": every
// person gets the letter salutation that the salutation's link gives.
TEST_P(WizardTest, ATextFileOfPersonsGetsTheLinkedLetterSalutations) {
    {
        // The salutations and their links have to be in the tables before the wizard runs, since
        // the expected letter salutations are read from them.
        FixtureBuilder builder(check, DialectOf(Kind()));
        ASSERT_TRUE(builder.AddAddressDefaults()) << builder.LastError().toStdString();
    }
    CImportSettings probe;
    {
        CIOFeldnamen names(logon->GetDB1());
        CIOKommMedien media(logon->GetDB1());
        probe.BuildTargetFields(names, media, 1);
    }
    QStringList captions;
    // The captions are looked up by field code, so the test does not depend on where the fields
    // stand in the list.
    for (int code : {AdressFieldCode::Anrede, AdressFieldCode::Vorname, AdressFieldCode::Name}) {
        const qsizetype at = probe.m_arrZielFeldNr.indexOf(code);
        // indexOf returns -1 for a missing code, which at() must not be given.
        ASSERT_GE(at, 0) << code;
        captions << probe.m_arrZielFeldNamen.at(at);
    }
    // The third person has salutation and title in one field: "Herr Dr." is expected to end up as
    // the salutation "Herr" and the title "Dr.".
    const QString path = Write((captions.join(';') + Str("\r\nHerr;Jürgen;Müller\r\n"
                                                         "Frau;Eva;Groß\r\n"
                                                         "Herr Dr.;Karl;Weber\r\n"))
                                   .toUtf8());
    CDlgImport wizard;
    wizard.SetFileChooser([path](QWidget*, const QString&, const QStringList&) { return path; });
    CDialogScript script;
    // Each dialog is confirmed as it opens, apart from the header switch. The test run cannot be
    // left out, since the import button is disabled until one has been made.
    script.Press(W::IDC_TEXTDATEI)
        .Press(W::IDC_SCHRITT1)
        .Press(W::IDC_SCHRITT2)
        .Press(ImportDatenquelleTemplate::IDC_KOPFZEILE)
        .Press(IDOK)
        .Press(W::IDC_SCHRITT3)
        .Press(IDOK)
        .Press(W::IDC_SCHRITT4)
        .Press(IDOK)
        .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
        .Press(ImportProtokollTemplate::IDC_IMPORTIEREN)
        .Press(ImportProtokollTemplate::IDC_BEENDEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(Wizard(d).Settings().m_arrOptionen.value(3), 0u) << "checked by default";
        })
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    // Reads the expected text straight from the two linked tables, independently of the import
    // that is being tested.
    const auto linked = [this](const char* salutation) {
        return Value(QStringLiteral("select BABEZ from VGBRIEFANREDEN B, VGANREDEN A where "
                                    "B.BANR = A.BANR and A.ANREDEBEZ = '%1'")
                         .arg(QLatin1String(salutation)))
            .trimmed();
    };
    const struct {
        const char* name;
        const char* salutation;
        const char* title;
    } rows[] = {{"Müller", "Herr", ""}, {"Groß", "Frau", ""}, {"Weber", "Herr", "Dr."}};
    for (const auto& row : rows) {
        const QString where = QStringLiteral(" from ADRESSEN where NAME = '%1'").arg(Str(row.name));
        // The four selects share one condition, and the names differ from each other, so each one
        // reads a single person.
        EXPECT_EQ(Value("select ART" + where).trimmed(), "1") << row.name;
        EXPECT_EQ(Value("select ANREDE" + where).trimmed(), row.salutation) << row.name;
        EXPECT_EQ(Value("select TITEL" + where).trimmed(), row.title) << row.name;
        const QString letter = linked(row.salutation);
        // An empty expectation would match an empty BANREDE in the next line, and a person without
        // any letter salutation would go unnoticed.
        EXPECT_FALSE(letter.isEmpty());
        EXPECT_EQ(Value("select BANREDE" + where).trimmed(), letter) << row.name;
    }
}

// The newcomer's file as a spreadsheet or another address program writes it, on a stock that
// holds the defaults as the first logon loads them: quoted fields, CRLF, Windows-1252 or UTF-8
// with its byte order mark, semicolons or commas, the assignment proposed from the header, the
// check option chosen by key. Every row gets the letter salutation its salutation links to.
TEST_P(WizardTest, ANewcomersExportGetsTheLinkedLetterSalutations) {
    {
        // Loads the defaults from their file into the stock. The progress display is switched off
        // because no script is running yet that could attend to a window.
        CVorgabenImport defaults(logon->GetDB1(), DatenTxt::Program::Userdesk);
        defaults.SetShowProgress(false);
        ASSERT_TRUE(defaults.RunAutomatic(CVorgabenImport::DefaultPath()));
    }
    const auto linked = [this](const QString& salutation) {
        return Value(QStringLiteral("select BABEZ from VGBRIEFANREDEN B, VGANREDEN A where "
                                    "B.BANR = A.BANR and A.ANREDEBEZ = '%1'")
                         .arg(salutation))
            .trimmed();
    };
    // The bytes are written as they stand, since character set and byte order mark are part of the
    // case. The second file has a comma inside a quoted street, which must not split the field;
    // the third has a postcode with a leading zero.
    const struct {
        const char* name;
        QByteArray bytes;
    } exports[] = {
        {"Windows-1252, semicolons, every field quoted",
         Latin1(
             "\"Anrede\";\"Titel\";\"Vorname\";\"Name\";\"Straße\";\"PLZ\";\"Ort\";"
             "\"Telefon\";\"E-Mail\"\r\n"
             "\"Frau\";\"\";\"Jutta\";\"Möller\";\"Hauptstraße 1\";\"10115\";\"Berlin\";"
             "\"030 123456\";\"jm@example.de\"\r\n"
             "\"Herr\";\"Dr.\";\"Jörg\";\"Bäcker\";\"Weg 2\";\"20095\";\"Hamburg\";\"\";\"\"\r\n")},
        {"UTF-8 with byte order mark, commas, quoted where needed",
         "\xEF\xBB\xBF" + QString::fromUtf8("Anrede,Titel,Vorname,Name,Straße,PLZ,Ort,Telefon,"
                                            "E-Mail\r\n"
                                            "Frau,,Eva,Schütz,\"Am Markt 3, Hof\",80331,München,"
                                            "089 1,eva@example.de\r\n"
                                            "Herr,,Paul,Dreßler,Gasse 4,50667,Köln,,\r\n")
                              .toUtf8()},
        {"UTF-8 with byte order mark, semicolons",
         "\xEF\xBB\xBF" + QString::fromUtf8("Anrede;Titel;Vorname;Name;Straße;PLZ;Ort;Telefon;"
                                            "E-Mail\r\n"
                                            "Frau;Prof.;Ida;Kühn;Ring 5;01067;Dresden;;\r\n"
                                            "Herr;;Ole;Wüst;Allee 6;04109;Leipzig;;\r\n")
                              .toUtf8()},
    };
    // Two persons from each of the three files and, at the end, two from the run with the archived
    // filter: 3 * 2 + 2 = 8.
    const struct {
        const char* name;
        const char* salutation;
    } rows[] = {{"Möller", "Frau"}, {"Bäcker", "Herr"}, {"Schütz", "Frau"}, {"Dreßler", "Herr"},
                {"Kühn", "Frau"},   {"Wüst", "Herr"},   {"Fürst", "Frau"},  {"Löffler", "Herr"}};
    // The files go into the same stock one after another, and each one also leaves a filter in the
    // archive.
    for (const auto& file : exports) {
        SCOPED_TRACE(file.name);
        const QString path = Write(file.bytes);
        // A new wizard for each file, so that neither source nor assignment is carried over from
        // the file before.
        CDlgImport wizard;
        wizard.SetFileChooser(
            [path](QWidget*, const QString&, const QStringList&) { return path; });
        CDialogScript script;
        // The keys Down and Up in the salutation box leave it on the entry it started with, so the
        // stored option is still 0, this time after a choice by hand. The filter is archived under
        // the current file number so that it can be found again below.
        script.Press(W::IDC_TEXTDATEI)
            .Press(W::IDC_SCHRITT1)
            .Press(W::IDC_SCHRITT2)
            .Press(ImportDatenquelleTemplate::IDC_KOPFZEILE)
            .Press(IDOK)
            .Press(W::IDC_SCHRITT3)
            .Press(IDOK)
            .Press(W::IDC_SCHRITT4)
            // "Überprüfen und ggf. ändern" chosen from its box by key.
            .Key(ImportOptionenTemplate::IDC_ANREDE, Qt::Key_Down)
            .Key(ImportOptionenTemplate::IDC_ANREDE, Qt::Key_Up)
            .Press(IDOK)
            .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
            .Press(ImportProtokollTemplate::IDC_IMPORTIEREN)
            .Press(ImportProtokollTemplate::IDC_BEENDEN)
            .Do([&](CTesDialog& d) { EXPECT_EQ(Wizard(d).Settings().m_arrOptionen.value(3), 0u); })
            .Press(W::IDC_ARCHIVIEREN)
            .SetText(ImportfilterArchivTemplate::IDC_NAME, QString::number(files))
            .Press(IDOK)
            .Key(0, Qt::Key_Escape);
        const CDialogScript::Run run = Run(wizard, script, login, *logon);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    }
    // The last file's filter loaded from the archive and run on its file, now with other rows.
    {
        // Replaces the content of the last file under the name it already has, because the
        // archived filter refers to its source by path. Columns and separator stay as they were;
        // only the persons are new.
        const QString last =
            Write(QString::fromUtf8("Anrede;Titel;Vorname;Name;Straße;PLZ;Ort;"
                                    "Telefon;E-Mail\r\n"
                                    "Frau;;Rita;Fürst;Ufer 7;24103;Kiel;;\r\n"
                                    "Herr;Dr.;Udo;Löffler;Hang 8;99084;Erfurt;;\r\n")
                      .toUtf8(),
                  QStringLiteral("import%1.csv").arg(files));
        CDlgImport wizard;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                // Three filters were archived and stand at rows 5, 6 and 7, so the last one is at
                // row 7.
                ASSERT_EQ(d.Item<CTesListCtrl>(W::IDC_FILTERLISTE)->GetItemText(7, 0),
                          QString::number(files));
                Click(d, 7);
                // The filter brings its source with it, which is why this wizard needs no chooser
                // and goes straight to step 4.
                EXPECT_EQ(Wizard(d).Settings().m_pFilter->DATEI, last);
            })
            .Press(W::IDC_SCHRITT4)
            .Press(IDOK)
            .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
            .Press(ImportProtokollTemplate::IDC_IMPORTIEREN)
            .Press(ImportProtokollTemplate::IDC_BEENDEN)
            .Key(0, Qt::Key_Escape);
        const CDialogScript::Run run = Run(wizard, script, login, *logon);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    }
    // Counts the whole table: a person stored twice or a row left out would show here even if the
    // checks by name succeed.
    EXPECT_EQ(Value("select count(*) from ADRESSEN").trimmed(), QString::number(std::size(rows)));
    for (const auto& row : rows) {
        const QString where = QStringLiteral(" from ADRESSEN where NAME = '%1'").arg(Str(row.name));
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Value("select ANREDE" + where).trimmed(), row.salutation);
        const QString letter = linked(QLatin1String(row.salutation));
        EXPECT_FALSE(letter.isEmpty());
        EXPECT_EQ(Value("select BANREDE" + where).trimmed(), letter);
    }
}

// The character set a text file is read in stands on the main page before the run: the one
// found in the file once it is chosen, the one taken in the structure dialog after it, found
// again when an archived filter is loaded; only a found one is named in the protocol.
TEST_P(WizardTest, TheMainPageShowsTheCharacterSetAndTheProtocolNamesAFoundOne) {
    // In this file the ö is the single byte F6 followed by an l, which is not a valid sequence in
    // UTF-8. That lets the wizard tell the character set from the content.
    const QString path = Write(Latin1("Anrede;Vorname;Name\r\nFrau;Jutta;Möller\r\n"));
    // The same message with a different character set name for each state of the main page; the
    // protocol uses a message of its own for a set that was found.
    const QString ansi = Msg(1368, {Msg(171)});
    const QString utf8 = Msg(1368, {Msg(1175)});
    const QString found = Msg(1364, {Msg(171)});
    // Compares whole lines after trimming, so an indented line is found but a mere part of a line
    // is not.
    const auto protocolHas = [](CTesDialog& d, const QString& text) {
        for (const auto& line : static_cast<CDlgImportProtokoll&>(d).Protocol().Lines())
            if (line.text.trimmed() == text)
                return true;
        return false;
    };
    CDlgImport wizard;
    wizard.SetFileChooser([path](QWidget*, const QString&, const QStringList&) { return path; });
    CDialogScript script;
    // In the structure dialog the key Down moves from the character set found to the next one, and
    // the main page must then show that choice. This session ends after the test run, so it stores
    // no address.
    script.Do([](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(W::IDC_ZEICHENSATZ), ""); })
        .Press(W::IDC_TEXTDATEI)
        .Press(W::IDC_SCHRITT1)
        .Do([&](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(W::IDC_ZEICHENSATZ), ansi); })
        .Press(W::IDC_SCHRITT2)
        .Key(ImportDatenquelleTemplate::IDC_ZEICHENSATZ, Qt::Key_Down)
        .Press(ImportDatenquelleTemplate::IDC_KOPFZEILE)
        .Press(IDOK)
        .Do([&](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(W::IDC_ZEICHENSATZ), utf8); })
        .Press(W::IDC_SCHRITT3)
        .Press(IDOK)
        .Press(W::IDC_SCHRITT4)
        .Press(IDOK)
        .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) { EXPECT_FALSE(protocolHas(d, found)) << "shown and chosen"; })
        .Press(ImportProtokollTemplate::IDC_BEENDEN)
        .Press(W::IDC_ARCHIVIEREN)
        .SetText(ImportfilterArchivTemplate::IDC_NAME, "Kunden")
        .Press(IDOK)
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();

    // No chooser is set: the file comes from the archived filter.
    CDlgImport loaded;
    CDialogScript load;
    load.Do([&](CTesDialog& d) {
            Click(d, 5);
            // The set chosen by hand in the first session was UTF-8, but after loading the page
            // shows the one found in the file.
            EXPECT_EQ(d.GetDlgItemText(W::IDC_ZEICHENSATZ), ansi);
            Click(d, 3);
            EXPECT_EQ(d.GetDlgItemText(W::IDC_ZEICHENSATZ), "") << "the contacts entry";
            // The contacts entry was only a detour to see the text cleared; the run below needs
            // the archived filter selected again.
            Click(d, 5);
        })
        .Press(W::IDC_SCHRITT4)
        .Press(IDOK)
        .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) { EXPECT_TRUE(protocolHas(d, found)); })
        .Press(ImportProtokollTemplate::IDC_IMPORTIEREN)
        .Press(ImportProtokollTemplate::IDC_BEENDEN)
        .Press(W::IDC_ZURUECKSETZEN)
        .Do([](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(W::IDC_ZEICHENSATZ), ""); })
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run second = Run(loaded, load, login, *logon);
    EXPECT_TRUE(second.problems.isEmpty()) << second.problems.join('\n').toStdString();
    // The condition finds the person only if the ö was read in the right character set. The first
    // session made no import, so the name was stored by this one.
    EXPECT_EQ(Value("select VORNAME from ADRESSEN where NAME = '" + Str("Möller") + "'").trimmed(),
              "Jutta");
}

// The tests below this line belong to the suite too: GoogleTest pairs the TEST_P bodies with their
// parameters when it registers the tests, before the first one runs.
TES_DB_TEST_SUITE(WizardTest);

TEST_P(WizardTest, BuiltInEntriesNeedAnAdministratorAndTheArchiveHasItsLimits) {
    // Fills the archive to its limit with the filters F1 to F50, written directly into the table
    // because fifty sessions with the wizard would take too long to play.
    for (int n = 1; n <= 50; ++n)
        Exec(QStringLiteral("insert into IMPORTFILTER (FILTERNR, NAME, DATEI, DRIVER, TYP, "
                            "FELDTRENNER, SATZTRENNER, TEXTZEICHEN, FELDLAENGEN, FELDZUORDNUNGEN, "
                            "CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) values (%1, 'F%1', "
                            "'', '', 3, 59, 0, 0, '', '', 'x', '', 'x', '')")
                 .arg(n));
    login.Admin = 0;
    // One answer for each message expected: the missing rights, the full archive, the lock and the
    // failed archiving.
    services.messages.Answer({IDOK, IDOK, IDOK, IDOK});
    CDlgImport wizard;
    // A filter as the steps leave it, ready to be archived.
    auto composed = [](CTesDialog& d) {
        // Writes to the wizard's settings directly and enables the button by hand, so that
        // archiving can be tried without going through the steps before it.
        CImportSettings& s = Wizard(d).Settings();
        s.m_pFilter->TYP = 3;
        s.m_pFilter->DATEI = QStringLiteral("/tmp/neu.csv");
        s.m_pFilter->FELDZUORDNUNGEN = CImportSettings::EncodeAssignment({0});
        d.EnableDlgItem(W::IDC_ARCHIVIEREN, true);
    };
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            // Five built-in entries and the fifty filters just inserted.
            EXPECT_EQ(d.Item<CTesListCtrl>(W::IDC_FILTERLISTE)->GetItemCount(), 55);
            Click(d, 1);
            EXPECT_EQ(Wizard(d).Settings().m_pFilter->TYP, 0);
            EXPECT_EQ(Wizard(d).Settings().m_pFilter->NAME, Msg(120));
            EXPECT_EQ(d.GetCheckedRadioButton(W::IDC_ODBC, W::IDC_TEXTDATEI), W::IDC_ODBC);
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT1));
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_SCHRITT4));
        })
        // The ODBC source of another stock asks for no table.
        .Press(W::IDC_SCHRITT1)
        .Do([](CTesDialog& d) {
            auto& odbc = static_cast<CDlgOdbcQuelle&>(d);
            EXPECT_TRUE(odbc.m_bDatenbank);
            // Cancelling closes the source dialog and leaves the wizard unchanged; the next step
            // has the wizard as its current dialog again.
            d.EndDialog(IDCANCEL);
        })
        .Do([&](CTesDialog& d) {
            // The update format takes a file.
            Click(d, 2);
            EXPECT_EQ(d.GetCheckedRadioButton(W::IDC_ODBC, W::IDC_TEXTDATEI), W::IDC_TEXTDATEI);
            // Step 4 is pressed on the contacts entry next. For a user without administrator
            // rights it ends in a message and opens no dialog, so the step after it still finds
            // the wizard.
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_ODBC));
            // The contacts need an administrator.
            Click(d, 3);
        })
        .Press(W::IDC_SCHRITT4)
        .Do(composed)
        .Press(W::IDC_ARCHIVIEREN)
        .SetText(ImportfilterArchivTemplate::IDC_NAME, "Der 51.")
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            // The first attempt failed at the limit of 50. The button stays enabled, so the second
            // attempt can be made without composing the filter again.
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_ARCHIVIEREN)) << "still composed";
            // Another administrator holds the archive.
            Exec("delete from IMPORTFILTER where FILTERNR = 7");
            Exec("update ADMINUSER set AKTIVIN = 'A_________' where USERNR = 2");
            SetLockHolder("IMPORTFILTER", FixtureBuilder::Users().at(1).fullName);
        })
        .Press(W::IDC_ARCHIVIEREN)
        .SetText(ImportfilterArchivTemplate::IDC_NAME, "Der 51.")
        .Press(IDOK)
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    // The lock's own message comes before 337.
    ASSERT_EQ(Shown().size(), 4) << Shown().join('|').toStdString();
    EXPECT_EQ(Shown().at(0), Msg(332));
    EXPECT_EQ(Shown().at(1), Msg(334, {"50"}));
    EXPECT_EQ(Shown().last(), Msg(337));
    // Still the 49 left by the delete: neither of the two attempts stored a filter.
    EXPECT_EQ(Value("select count(*) from IMPORTFILTER"), "49");
}

TEST_P(WizardTest, AfterAResetStepOneTakesAnOdbcTableWhoseColumnsAreTheSourceFields) {
    if (Kind() == TestBackend::MariaDB)
        GTEST_SKIP() << "the MariaDB driver ignores the server of a data source in a private "
                        "ini and connects to localhost";
    // Sets up an ODBC data source for the test database. It has to live until the script has run,
    // since the dialog looks it up by name.
    TestDataSource source(ConnectString());
    ASSERT_TRUE(source.IsValid());
    // PostgreSQL folds names written without quotes to lower case, so the table is known there as
    // importfilter. The column name checked below is turned to upper case for the same reason.
    const QString table = Kind() == TestBackend::PostgreSQL ? "importfilter" : "IMPORTFILTER";
    CDlgImport wizard;
    CDialogScript script;
    // The radio button is not touched after the reset, so step 1 follows the hidden default.
    script.Press(W::IDC_ZURUECKSETZEN)
        .Press(W::IDC_SCHRITT1)
        // The ODBC source, as the hidden radio button is checked.
        .Do([&](CTesDialog& d) {
            auto* list = d.Item<CTesListBox>(OdbcQuelleTemplate::IDC_DATENQUELLEN);
            ASSERT_NE(list, nullptr) << "no ODBC source dialog";
            // The search starts at the top of the list because of the -1. Setting the selection
            // from the program sends no notification, so the change is announced in the next line.
            list->SetCurSel(list->FindStringExact(-1, source.Name()));
            d.SendNotify(OdbcQuelleTemplate::IDC_DATENQUELLEN, Notify::SelChange);
        })
        .SetText(OdbcQuelleTemplate::IDC_TABELLE, table)
        .SetText(OdbcQuelleTemplate::IDC_NAME, source.ServerUser())
        .SetText(OdbcQuelleTemplate::IDC_PASSWORT, source.ServerPassword())
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            const CImportSettings& s = Wizard(d).Settings();
            EXPECT_EQ(s.m_pFilter->TYP, 2);
            EXPECT_EQ(s.m_pFilter->DATEI, source.Name());
            EXPECT_EQ(d.GetDlgItemText(W::IDC_QUELLE), Msg(550, {source.Name(), table}));
            EXPECT_EQ(d.GetDlgItemText(W::IDC_STRUKTUR), Msg(703));
            // IMPORTFILTER has 14 columns, the same ones that the test before this one fills in
            // its insert.
            ASSERT_EQ(s.m_arrQuellFelder.size(), 14);
            EXPECT_EQ(s.m_arrQuellFelder.first().toUpper(), "FILTERNR");
            EXPECT_EQ(s.m_bFeldnamen, 1);
            // An ODBC table brings its field names along, so step 2 is passed over and step 3
            // opens at once. Step 4 stays closed until fields are assigned.
            EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT3));
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_SCHRITT2));
            EXPECT_FALSE(d.IsDlgItemEnabled(W::IDC_SCHRITT4));
        })
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// The contacts entry as a new user takes it: a folder of vCards, a test run that writes
// nothing, then the import.
TEST_P(WizardTest, AFolderOfContactsIsTestedThenImported) {
    // The first card has a company and a private address, the second nothing but a name; they also
    // differ in their vCard version.
    Write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kruse;K\xc3\xa4the\r\nORG:Puppen AG\r\n"
          "ADR;TYPE=HOME:;;Lindenweg 7;Darmstadt;;64283;\r\nEND:VCARD\r\n",
          "kruse.vcf");
    Write("BEGIN:VCARD\r\nVERSION:4.0\r\nN:Lang;Ole\r\nEND:VCARD\r\n", "lang.vcf");
    // The folder is handed over and not a file, so both cards have to be found by the import
    // itself.
    const QString contacts = folder.path();
    const QString count = QStringLiteral("select count(*) from ADRESSEN");
    // Taken before the run so that the test counts only what the import adds, whatever the stock
    // already holds.
    const QString before = Value(count);
    CDlgImport wizard;
    namespace P = ImportProtokollTemplate;
    CDialogScript script;
    ToContactsProtocol(wizard, script, contacts)
        .Press(P::IDC_PRUEFLAUF)
        .Do([&](CTesDialog& d) {
            // The query runs while the protocol is still open, so a row written by the test run
            // would be seen before the import hides the difference.
            EXPECT_EQ(Value(count), before);
            EXPECT_TRUE(d.IsDlgItemEnabled(P::IDC_IMPORTIEREN));
        })
        .Press(P::IDC_IMPORTIEREN)
        .Do([&](CTesDialog& d) {
            const auto& lines = static_cast<CDlgImportProtokoll&>(d).Protocol().Lines();
            QStringList texts;
            for (const auto& line : lines)
                texts << line.text;
            // Message 31 is the import's count, as message 33 is that of the test run; here it
            // names two of two cards.
            EXPECT_TRUE(texts.contains(Msg(31, {"2", "2"}))) << texts.join('\n').toStdString();
            EXPECT_TRUE(texts.contains(Msg(581, {contacts}))) << "the source is named";
        })
        .Press(P::IDC_BEENDEN)
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    // Käthe Kruse once, her company on her home address, which no business address repeats;
    // Ole Lang once.
    EXPECT_EQ(Value(count).toInt(), before.toInt() + 2);
    // The company was given beside a home address only, and it has to be found on the person's own
    // row.
    EXPECT_EQ(Value("select FIRMA from ADRESSEN where NAME = 'Kruse' and ART = 1"), "Puppen AG");
}

// The lock on the addresses is the importer's while the protocol waits for a run and while a
// run works, and free after every run, as after the dialog: a later check-in of the addresses
// finds the table free. The protocol file ends as the list does, its counts those of the rows
// stored.
TEST_P(WizardTest, EveryRunGivesTheAddressLockBackAndItsFileEndsAsTheList) {
    // Four cards that differ only in the surname, so the counts in the protocol can be compared
    // with the number of rows stored.
    for (const char* name : {"Arndt", "Berger", "Conrad", "Dietz"})
        Write(QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:%1;Eva\r\nEND:VCARD\r\n")
                  .arg(QLatin1String(name))
                  .toUtf8(),
              QStringLiteral("%1.vcf").arg(QLatin1String(name)));
    // A function and not a value, because the lock has to be read anew at each point of the
    // session.
    const auto holder = [this] { return AddressLockHolder(); };
    CDlgImport wizard;
    namespace P = ImportProtokollTemplate;
    // Declared outside the script, since list and file are compared only after the dialog has
    // closed.
    QStringList listed;
    QString file;
    CDialogScript script;
    // The lock is taken when the protocol opens, not when a run starts. The test run gives it
    // back, yet the import pressed after it still has to work.
    ToContactsProtocol(wizard, script, folder.path())
        .Do([&](CTesDialog&) { EXPECT_EQ(holder(), Me()) << "while the protocol waits"; })
        .Press(P::IDC_PRUEFLAUF)
        .Do([&](CTesDialog&) { EXPECT_EQ(holder(), "") << "after the test run"; })
        .Press(P::IDC_IMPORTIEREN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(holder(), "") << "after the import";
            for (const auto& line : static_cast<CDlgImportProtokoll&>(d).Protocol().Lines())
                listed << line.text;
            // The last line of the list is the path of the file, so it is opened from there and
            // not from a name put together by the test.
            QFile written(listed.last());
            ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << listed.last().toStdString();
            file = QString::fromUtf8(written.readAll());
        })
        .Press(P::IDC_BEENDEN)
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    EXPECT_EQ(holder(), "");
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "4");
    // The file holds every line of the list, its own path included, each closed by a line feed.
    EXPECT_EQ(file, listed.join('\n') + '\n');
    // The count of the test run is still there after the import, so the second run adds its lines
    // to the list and does not start a new one.
    EXPECT_TRUE(listed.contains(Msg(33, {"4", "4"}))) << listed.join('\n').toStdString();
    EXPECT_TRUE(listed.contains(Msg(31, {"4", "4"})));
    // Nobody else was logged on: no heading without names.
    EXPECT_FALSE(listed.contains(Msg(713)));
}

// A run the update file refuses gives the lock back, and so does a protocol closed unrun.
TEST_P(WizardTest, ARefusedUpdateFileLeavesTheAddressesFree) {
    // A heading and an empty number mark but no section the import could run, so both kinds of run
    // are refused.
    const QString path = Write("Kopf\n#0\n", "update.txt");
    const auto holder = [this] { return AddressLockHolder(); };
    // The first pass makes both runs, the second closes the protocol without one. In either case
    // the lock is held while the protocol is open and must be gone afterwards.
    for (const bool run : {true, false}) {
        CDlgImport wizard;
        wizard.SetFileChooser(
            [path](QWidget*, const QString&, const QStringList&) { return path; });
        namespace P = ImportProtokollTemplate;
        CDialogScript script;
        script.Do([](CTesDialog& d) { Click(d, 2); })
            .Press(W::IDC_SCHRITT1)
            .Press(W::IDC_SCHRITT4)
            .Do([&](CTesDialog&) { EXPECT_EQ(holder(), Me()); });
        if (run)
            // Both runs find no section and say so.
            services.messages.Answer({IDOK, IDOK});
        if (run)
            script.Press(P::IDC_PRUEFLAUF)
                .Do([&](CTesDialog&) { EXPECT_EQ(holder(), ""); })
                .Press(P::IDC_IMPORTIEREN)
                .Press(P::IDC_BEENDEN);
        else
            script.Key(0, Qt::Key_Escape);
        // Closes the wizard. In the second pass the Escape before it has already closed the
        // protocol, so two are needed there.
        script.Key(0, Qt::Key_Escape);
        const CDialogScript::Run ran = Run(wizard, script, login, *logon);
        EXPECT_TRUE(ran.problems.isEmpty()) << ran.problems.join('\n').toStdString();
        EXPECT_EQ(holder(), "") << (run ? "after its runs" : "closed unrun");
        // The messages add up over both passes: the first brings two, and the second must leave it
        // at two.
        EXPECT_EQ(Shown().size(), 2);
    }
}

// The update file creates users and groups: only an administrator may run it.
TEST_P(WizardTest, TheUpdateFileNeedsAnAdministrator) {
    const QString path = Write("Kopf\n#0\n", "update.txt");
    // Set before the wizard is run, so the whole session is that of a user without administrator
    // rights.
    login.Admin = 0;
    services.messages.Answer({IDOK});
    CDlgImport wizard;
    wizard.SetFileChooser([path](QWidget*, const QString&, const QStringList&) { return path; });
    bool protocolOpened = false;
    // The hook is called for the dialogs the wizard opens. Once a protocol was among them the flag
    // stays set, no matter what opens later.
    wizard.m_beforeRun = [&protocolOpened](CTesDialog& d) {
        protocolOpened = protocolOpened || dynamic_cast<CDlgImportProtokoll*>(&d) != nullptr;
    };
    CDialogScript script;
    // Step 4 is enabled even for this user; the refusal comes only when it is pressed. The Escape
    // that follows then closes the wizard itself, as no other dialog is open.
    script.Do([](CTesDialog& d) { Click(d, 2); })
        .Press(W::IDC_SCHRITT1)
        .Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(W::IDC_SCHRITT4)); })
        .Press(W::IDC_SCHRITT4)
        .Key(0, Qt::Key_Escape);
    const CDialogScript::Run run = Run(wizard, script, login, *logon);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
    // The whole list is compared, so the refusal has to be the one message shown. It is the same
    // text the contacts entry gives a user without these rights.
    EXPECT_EQ(Shown(), QStringList({Msg(332)}));
    EXPECT_FALSE(protocolOpened);
}
