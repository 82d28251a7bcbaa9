// The appointments and contacts export: cards and appointments as a calendar program reads
// them back, replaced and never doubled by a second run, other programs' items kept; the
// choices of the dialog.

#include "DlgOutlook.h"
#include "OutlookTestSupport.h"
#include "postal/IOLandDaten.h"

namespace DlgOutlookTestLocal {

class DlgOutlookTest : public OutlookTest {
protected:
    // Three marked addresses: one with every field (values a vCard must escape), one whose
    // guarded fields privacy hides and which has only a post-office-box postcode, one with
    // only a large-customer postcode; a fourth, unmarked.
    void AddFourAddresses() {
        AddAddress({1,
                    "  K-1",
                    "Jürgen",
                    "Müller",
                    "Bäckerei Süß; Söhne, GmbH",
                    "Am Großen Wannseeufer der Gärtnerinnen und Förster 1",
                    "80331",
                    "München",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "19650412",
                    "19900701",
                    {"089 123", "089 124", "0171 555", "jm@example.org", "www.example.org",
                     "089 777", "www.mueller.example"}});
        AddAddress({2,
                    "K-2",
                    "Eva",
                    "Öztürk",
                    "",
                    "",
                    "",
                    "",
                    "12 34",
                    "80001",
                    "München Postfach",
                    "",
                    "",
                    "19700101",
                    "",
                    {"089 999"}});
        AddAddress({3,
                    "K-3",
                    "",
                    "Groß",
                    "Großkunde AG",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "",
                    "80992",
                    "München Großkunde",
                    "",
                    "",
                    {}});
        AddAddress({4, "K-4", "Nicht", "Markiert", "", "", "", "", "", "", "", "", "", "", "", {}});
        // The first has a title, a position and a department, and a private web page of a
        // kind that the stock names as such.
        Exec("INSERT INTO KOMMUNIKATION (KOMMNR, KOMMBEZ, KOMMPRIOR, KOMMSTATUS, KOMMFEST, "
             "KOMMCHECK, AKTUSER) VALUES (7, 'Internet privat', 7, 0, '1', 1, -1)");
        Exec("UPDATE ADRESSEN SET TITEL = 'Dr.', POSITION = 'Einkaufsleiter', "
             "ABTEILUNG = 'Einkauf' WHERE TESNR = 1");
        Exec("UPDATE ADRESSEN SET ABTEILUNG = 'Vertrieb' WHERE TESNR = 3");
        // The second is a private person whose domestic address stores only the country's
        // code.
        Exec("UPDATE ADRESSEN SET ART = 1, LAND = '', LANDKENNUNG = 'D' WHERE TESNR = 2");
        CLandDaten germany;
        germany.SetID(QStringLiteral("D"));
        germany.SetLand(QStringLiteral("Deutschland"));
        formatter->CountryTable().Remember(germany);
        marks.hidden = {2};
        Mark({1, 2, 3});
    }
};

TEST_P(DlgOutlookTest, TwoRunsReplaceTheCardsAndAppointmentsAndKeepForeignItems) {
    AddFourAddresses();
    const int user = login.UserNr;
    AddNote(1, 1, 3, user, "Angebot nachfassen, Preis; Rabatt\nzweite Zeile");
    AddNote(1, 2, -1, user, "gestern");
    AddNote(2, 1, 5, 0, "für alle");
    AddDocument(3, 1, 7, user, "Vertrag");
    // A card made by hand for the same person, an event of another program, and what an
    // earlier run made for yesterday's follow-up.
    WriteFile(ContactsFile(), "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:hand-made\r\n"
                              "FN:Jürgen Müller\r\nN:Müller;Jürgen;;;\r\n"
                              "ADR;TYPE=work:;;Tessaro;;;;\r\nEND:VCARD\r\n");
    const QString yesterday = Day(-1);
    WriteFile(CalendarFile(),
              QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\n"
                             "BEGIN:VEVENT\r\nUID:foreign-1\r\nDTSTAMP:20260101T000000Z\r\n"
                             "DTSTART:%1T100000\r\nSUMMARY:Zahnarzt\r\nEND:VEVENT\r\n"
                             "BEGIN:VEVENT\r\nUID:%2\r\nDTSTAMP:20260101T000000Z\r\n"
                             "DTSTART:%3T000000\r\nSUMMARY:alt\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                  .arg(Day(2), NoteUid(1, 2), yesterday)
                  .toUtf8());

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const auto result =
            RunExport([](CDialogScript& s) { s.Press(CDlgOutlook::IDC_ROT_MARKIERTE); });
        EXPECT_EQ(result.result, IDOK);
        EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(", ").toStdString();
        // The own note and the own document: the events the calendar file holds. Birthday
        // and anniversary of the first address are dates of its card.
        ASSERT_EQ(services.messages.Shown().size(), run);
        EXPECT_EQ(services.messages.Shown().last().text,
                  "Es wurden 2 Termine und 3 Kontakte abgeglichen.");
        ASSERT_EQ(outlook.events.size(), run);
        const auto& event = outlook.events.last();
        EXPECT_EQ(event.tesNrs, (QList<int32_t>{1, 2, 3}));
        EXPECT_EQ(std::tuple(event.process, event.type), std::tuple(3, 15));
        EXPECT_EQ(event.details, ContactsFile());
    }
    EXPECT_EQ(outlook.status.last(), Msg(879));

    const QJsonArray cards = ReadCards();
    EXPECT_EQ(cards.size(), 4);
    EXPECT_EQ(First(Card(cards, "urn:uuid:hand-made"), "FN"), "Jürgen Müller");
    const QJsonObject full = Card(cards, CardUid(1));
    EXPECT_EQ(First(full, "FN"), "Jürgen Müller");
    EXPECT_EQ(full["N"][0].toArray(), (QJsonArray{"Müller", "Jürgen"}));
    EXPECT_EQ(full["ORG"][0].toArray(), (QJsonArray{"Bäckerei Süß; Söhne, GmbH", "Einkauf"}));
    EXPECT_EQ(First(full, "TITLE"), "Einkaufsleiter");
    EXPECT_EQ(First(full, "TEL;home,voice"), "089 777");
    EXPECT_EQ(First(full, "URL;home"), "www.mueller.example");
    EXPECT_EQ(First(full, "X-TES-CUSTOMER-ID"), "K-1");
    EXPECT_EQ(full["ADR;work"][0].toArray(),
              (QJsonArray{"", "Am Großen Wannseeufer der Gärtnerinnen und Förster 1", "München", "",
                          "80331", "Deutschland"}));
    EXPECT_EQ(First(full, "TEL;work,voice"), "089 123");
    EXPECT_EQ(First(full, "TEL;work,fax"), "089 124");
    EXPECT_EQ(First(full, "TEL;cell"), "0171 555");
    EXPECT_EQ(First(full, "EMAIL;work"), "jm@example.org");
    EXPECT_EQ(First(full, "URL;work"), "www.example.org");
    EXPECT_EQ(First(full, "BDAY"), "19650412");
    EXPECT_EQ(First(full, "ANNIVERSARY"), "19900701");

    // Privacy leaves the telephone and the birthday out; the post-office box fills in. A
    // private person's address is her home, its country named from the code.
    const QJsonObject hidden = Card(cards, CardUid(2));
    EXPECT_EQ(First(hidden, "FN"), "Eva Öztürk");
    EXPECT_EQ(hidden["ADR;home"][0].toArray(),
              (QJsonArray{"12 34", "", "München Postfach", "", "80001", "Deutschland"}));
    EXPECT_FALSE(hidden.contains("ADR;work"));
    EXPECT_FALSE(hidden.contains("TEL;work,voice"));
    EXPECT_FALSE(hidden.contains("BDAY"));
    QFile written(ContactsFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_FALSE(bytes.contains("DATENSCHUTZ"));
    // The long address line is folded within 75 octets (the CR aside), never inside a
    // character, or vobject would not have read the street back.
    EXPECT_TRUE(bytes.contains("\r\n "));
    for (const QByteArray& line : bytes.split('\n'))
        EXPECT_LE(line.size(), 76) << line.toStdString();

    // A company with a contact person is his card at the company.
    const QJsonObject large = Card(cards, CardUid(3));
    EXPECT_FALSE(large.contains("KIND"));
    EXPECT_EQ(First(large, "FN"), "Groß");
    EXPECT_EQ(large["ORG"][0].toArray(), (QJsonArray{"Großkunde AG", "Vertrieb"}));
    EXPECT_EQ(large["ADR;work"][0].toArray(),
              (QJsonArray{"", "", "München Großkunde", "", "80992", "Deutschland"}));
    EXPECT_TRUE(Card(cards, CardUid(4)).isEmpty());

    const QList<Event> events = ReadEvents();
    EXPECT_EQ(Uids(events),
              (QStringList{"foreign-1", DocumentUid(3, 1), NoteUid(1, 1), NoteUid(1, 2)}));
    for (const Event& e : events) {
        SCOPED_TRACE(e.uid.toStdString());
        if (e.uid == NoteUid(1, 1)) {
            EXPECT_EQ(e.start, Day(3) + "T000000");
            EXPECT_EQ(e.summary, "Wiedervorlage Tessaro: Eva/05.01.2026");
            EXPECT_EQ(e.description, "K-1 Bäckerei Süß; Söhne, GmbH\nJürgen Müller\n\n"
                                     "Angebot nachfassen, Preis; Rabatt\nzweite Zeile");
            EXPECT_EQ(e.alarmSeconds, -60);
            EXPECT_EQ(e.alarmAction, "ACTION:DISPLAY");
        } else if (e.uid == NoteUid(1, 2)) {
            // Yesterday's follow-up makes none; what was made for it stays.
            EXPECT_EQ(e.summary, "alt");
        } else if (e.uid == "foreign-1") {
            EXPECT_EQ(e.summary, "Zahnarzt");
        }
    }
}

// A company without a contact person goes out as the organisation's own card, as contacts
// programs read one: vobject and khard see an organisation named by the company, not a person
// with empty name parts.
TEST_P(DlgOutlookTest, ACompanyAloneIsTheOrganisationsCard) {
    AddAddress({5,
                "K-5",
                "",
                "",
                "Stadtwerke Süd GmbH",
                "Ringstraße 3",
                "81371",
                "München",
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                {"089 555"}});
    // A title without a person makes no name either.
    Exec("UPDATE ADRESSEN SET TITEL = 'Dr.' WHERE TESNR = 5");
    Mark({5});
    RunExport([](CDialogScript& s) { s.Press(CDlgOutlook::IDC_ROT_MARKIERTE); });

    const QJsonObject company = Card(ReadCards(), CardUid(5));
    EXPECT_EQ(First(company, "KIND"), "org");
    EXPECT_EQ(First(company, "FN"), "Stadtwerke Süd GmbH");
    EXPECT_EQ(company["ORG"][0].toArray(), QJsonArray{"Stadtwerke Süd GmbH"});
    EXPECT_FALSE(company.contains("N"));
    EXPECT_EQ(First(company, "TEL;work,voice"), "089 555");

    const QString khard = QStandardPaths::findExecutable(QStringLiteral("khard"));
    if (khard.isEmpty())
        GTEST_SKIP() << "khard is not installed (scripts/install-deps installs it)";
    QTemporaryDir config;
    QFile conf(config.filePath(QStringLiteral("khard.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[addressbooks]\n[[buch]]\npath = " + folder.path().toUtf8() +
               "\n[general]\ndefault_action = list\n");
    conf.close();
    QProcess process;
    process.setProgram(khard);
    process.setArguments({"-c", conf.fileName(), "list"});
    process.start();
    ASSERT_TRUE(process.waitForFinished(TestWait::Limit(30000)));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList rows = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    const QStringList listed = rows.filter("Stadtwerke Süd GmbH");
    ASSERT_EQ(listed.size(), 1) << rows.join('\n').toStdString();
    EXPECT_TRUE(listed.first().contains("organisation")) << listed.first().toStdString();
}

TEST_P(DlgOutlookTest, AllAddressesReplacesEveryCardOfTheStock) {
    AddFourAddresses();
    RunExport([](CDialogScript& s) { s.Press(CDlgOutlook::IDC_ROT_MARKIERTE); });
    // A card of another stock in the same file is not this stock's to replace.
    QFile file(ContactsFile());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:" +
               CDlgOutlook::ContactUid("Anderer", 1).toUtf8() + "\r\nFN:Fremd\r\nEND:VCARD\r\n");
    file.close();
    QFile::remove(CalendarFile());

    // The first address has a birthday and an anniversary: no calendar is written, and none
    // is counted.
    outlook.all = {1, 3, 4};
    const auto result = RunExport([](CDialogScript& s) {
        s.Press(CDlgOutlook::IDC_ALLE_ADRESSEN);
        s.Press(CDlgOutlook::IDC_NOTIZEN_EIGENE).Press(CDlgOutlook::IDC_DOKUMENTE_EIGENE);
    });
    EXPECT_EQ(result.result, IDOK);
    EXPECT_EQ(services.messages.Shown().last().text,
              "Es wurden 0 Termine und 3 Kontakte abgeglichen.");
    QStringList uids;
    for (const QJsonValue& card : ReadCards())
        uids << card["UID"][0].toString();
    uids.sort();
    EXPECT_EQ(uids, (QStringList{CDlgOutlook::ContactUid("Anderer", 1), CardUid(1), CardUid(3),
                                 CardUid(4)}));
    // Only the export of marked addresses is recorded; no calendar was asked for.
    EXPECT_EQ(outlook.events.size(), 1);
    EXPECT_FALSE(QFile::exists(CalendarFile()));
}

TEST_P(DlgOutlookTest, AppointmentsFollowTheCheckBoxes) {
    const int user = login.UserNr;
    AddAddress({1, "K-1", "Eva", "Adler", "", "", "", "", "", "", "", "", "", "", "", {}});
    AddNote(1, 1, 1, user, "eigene Notiz");
    AddNote(1, 2, 1, 0, "Notiz für alle");
    AddDocument(1, 1, 1, user, "eigenes Dokument");
    AddDocument(1, 2, 1, 0, "Dokument für alle");
    const struct {
        int box;
        QString uid;
    } cases[] = {{CDlgOutlook::IDC_NOTIZEN_EIGENE, NoteUid(1, 1)},
                 {CDlgOutlook::IDC_NOTIZEN_ALLE, NoteUid(1, 2)},
                 {CDlgOutlook::IDC_DOKUMENTE_EIGENE, DocumentUid(1, 1)},
                 {CDlgOutlook::IDC_DOKUMENTE_ALLE, DocumentUid(1, 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QFile::remove(CalendarFile());
        // The two boxes checked at the start are cleared, then only this one is checked.
        RunExport([&](CDialogScript& s) {
            s.Press(CDlgOutlook::IDC_NOTIZEN_EIGENE).Press(CDlgOutlook::IDC_DOKUMENTE_EIGENE);
            s.Press(c.box);
        });
        EXPECT_EQ(Uids(ReadEvents()), QStringList{c.uid});
        EXPECT_EQ(services.messages.Shown().last().text,
                  "Es wurden 1 Termine und 0 Kontakte abgeglichen.");
    }
    // Without contacts no card file is written and no history recorded.
    EXPECT_FALSE(QFile::exists(ContactsFile()));
    EXPECT_TRUE(outlook.events.isEmpty());
}

TEST_P(DlgOutlookTest, AFileOfAnotherKindStopsTheRunWithNothingWritten) {
    AddFourAddresses();
    const struct {
        bool contacts; // which of the two files is no file of its kind
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contacts);
        const QString foreign = c.contacts ? ContactsFile() : CalendarFile();
        const QString other = c.contacts ? CalendarFile() : ContactsFile();
        QFile::remove(other);
        WriteFile(foreign, "keine Kontakte, kein Kalender");
        const int shown = int(services.messages.Shown().size());
        RunExport([](CDialogScript& s) { s.Press(CDlgOutlook::IDC_ROT_MARKIERTE); });
        ASSERT_EQ(services.messages.Shown().size(), shown + 1);
        EXPECT_TRUE(services.messages.Shown().last().text.startsWith(
            "Die Datei " + foreign + " konnte nicht gelesen werden"));
        EXPECT_FALSE(QFile::exists(other));
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "keine Kontakte, kein Kalender");
    }
}

TEST_P(DlgOutlookTest, AMissingFolderIsMadeAndAFailedWriteRecordsNothing) {
    AddFourAddresses();
    // A fresh home without a documents folder: the default folder is made.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    CDlgOutlook dialog;
    Prepare(dialog);
    dialog.m_strFolder.clear();
    CDialogScript script;
    script.Press(CDlgOutlook::IDC_ROT_MARKIERTE).Press(IDOK);
    services.messages.Answer(IDOK);
    script.RunModal(dialog);
    const QString written = QDir(home.path()).filePath("Documents/tes-kontakte.vcf");
    EXPECT_TRUE(QFile::exists(written));
    ASSERT_EQ(outlook.events.size(), 1);
    EXPECT_EQ(outlook.events.last().details, written);
    EXPECT_EQ(outlook.status.last(), Msg(879));
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    // A folder that cannot be made (a file stands in its place): the failure is told, the
    // history records nothing and the status line keeps no step's text.
    WriteFile(folder.filePath("datei"), "kein Ordner");
    const auto result = RunExport([this](CDialogScript& s) {
        s.Do([this](CTesDialog& d) {
            static_cast<CDlgOutlook&>(d).m_strFolder = folder.filePath("datei/Kontakte");
        });
        s.Press(CDlgOutlook::IDC_ROT_MARKIERTE);
    });
    EXPECT_EQ(result.result, IDOK);
    EXPECT_TRUE(services.messages.Shown().last().text.startsWith(
        "Die Datei " + folder.filePath("datei/Kontakte/tes-kontakte.vcf") +
        " konnte nicht geschrieben werden"));
    EXPECT_EQ(outlook.events.size(), 1);
    EXPECT_EQ(outlook.status.last(), "");
}

TEST_P(DlgOutlookTest, ChoicesEnableWhatTheyNeed) {
    AddFourAddresses();
    const auto run = [this](const QList<uint32_t>& marked,
                            std::function<void(CDialogScript&)> steps) {
        Mark(marked);
        CDlgOutlook dialog;
        Prepare(dialog);
        CDialogScript script;
        steps(script);
        script.Press(IDCANCEL);
        script.RunModal(dialog);
    };
    run({}, [](CDialogScript& s) {
        s.Do([](CTesDialog& d) {
            // Nothing marked: only "all" can export contacts.
            EXPECT_FALSE(d.IsDlgItemEnabled(CDlgOutlook::IDC_ROT_MARKIERTE));
            EXPECT_TRUE(d.IsDlgButtonChecked(CDlgOutlook::IDC_KEIN_ABGLEICH));
            EXPECT_FALSE(d.IsDlgItemEnabled(CDlgOutlook::IDC_TELEFON));
            EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
            // The preferred fields are chosen; the kinds in their stored order.
            EXPECT_EQ(d.Item<CTesComboBox>(CDlgOutlook::IDC_TELEFAX)->GetWindowText(), "Telefax");
            EXPECT_EQ(d.Item<CTesComboBox>(CDlgOutlook::IDC_JAHRESTAG)->GetWindowText(), "Datum 2");
        });
        s.Press(CDlgOutlook::IDC_NOTIZEN_EIGENE).Press(CDlgOutlook::IDC_DOKUMENTE_EIGENE);
        s.Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(IDOK)); });
        s.Press(CDlgOutlook::IDC_ALLE_ADRESSEN);
        s.Do([](CTesDialog& d) {
            EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
            EXPECT_TRUE(d.IsDlgItemEnabled(CDlgOutlook::IDC_TELEFON));
            EXPECT_TRUE(d.IsDlgItemEnabled(CDlgOutlook::IDC_MOBIL_TEXT));
        });
    });
    run({1}, [](CDialogScript& s) {
        s.Do(
            [](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(CDlgOutlook::IDC_ROT_MARKIERTE)); });
    });
    // The folder button changes where the files go; a cancelled choice keeps it.
    QTemporaryDir other;
    CDlgOutlook dialog;
    Prepare(dialog);
    QStringList answers{QString(), other.path()};
    dialog.m_chooseFolder = [&](const QString&) { return answers.takeFirst(); };
    CDialogScript script;
    script.Press(CDlgOutlook::IDC_ORDNER);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CDlgOutlook::IDC_ORDNER_TEXT), folder.path());
    });
    script.Press(CDlgOutlook::IDC_ORDNER);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CDlgOutlook::IDC_ORDNER_TEXT), other.path());
    });
    script.Press(CDlgOutlook::IDC_ALLE_ADRESSEN).Press(IDOK);
    outlook.all = {4};
    services.messages.Answer(IDOK);
    script.RunModal(dialog);
    EXPECT_TRUE(QFile::exists(QDir(other.path()).filePath(CDlgOutlook::kContactsFileName)));
    EXPECT_FALSE(QFile::exists(ContactsFile()));
}

TEST_P(DlgOutlookTest, F1OpensItsTopic) {
    ExpectF1Opens<CDlgOutlook>([this](CDlgOutlook& d) { Prepare(d); }, "/avoutl.htm");
}

TES_DB_TEST_SUITE(DlgOutlookTest);

} // namespace DlgOutlookTestLocal
