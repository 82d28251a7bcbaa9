// The contacts import: vCards in the styles of several producers become addresses with every
// mapped field, broken cards are reported and passed over, a test run writes nothing.

#include "import/ContactImport.h"

#include "ImportTablesFixture.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class ContactImportTest : public ImportTablesTest {
protected:
    void CreateTables() override {
        ImportTablesTest::CreateTables();
        ASSERT_NO_FATAL_FAILURE(AddDefaults([](FixtureBuilder& builder) {
            return builder.AddAddressDefaults() && builder.AddCommunicationKinds() &&
                   builder.AddAttributes(3);
        }));
        const char* const countries[] = {"'D', 'Deutschland', 'Postfach', '1', '0'",
                                         "'A', 'Österreich', 'Postfach', '1', '0'"};
        for (const char* row : countries)
            Exec(QStringLiteral("INSERT INTO LKZL (ID, LAND, POSTFACHNAME, PFPLZ, GKPLZ) VALUES "
                                "(%1)")
                     .arg(QString::fromUtf8(row)));
        login.Landkennung = QStringLiteral("D");
    }
    void SetUp() override {
        ImportTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        SetUpContacts(&protocol);
        settings.m_strKontaktOrdner = dir.path();
        ASSERT_TRUE(filing.isValid());
        SetFilingFolder(filing.path());
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList Lines() const {
        QStringList lines;
        for (const auto& line : protocol.Lines())
            lines << line.text;
        return lines;
    }
    // The columns of the address of that name and kind (ART).
    QString Column(const char* name, int art, const char* column) {
        return Value(QStringLiteral("SELECT %1 FROM ADRESSEN A, TESKOMM K WHERE A.TESNR = K.TESNR "
                                    "AND A.NAME = '%2' AND A.ART = %3")
                         .arg(QLatin1String(column), QString::fromUtf8(name))
                         .arg(art));
    }

    QTemporaryDir dir;
    QTemporaryDir filing;
    CImportProtocol protocol;
    CContactImport engine;
};

// Three producers' styles; each contact's addresses with what they must hold.
TEST_P(ContactImportTest, CardsOfSeveralProducersBecomeTheirAddresses) {
    // An address book of the desktop: itemN groups labelled, 3.0 types, folded lines.
    Write("1-gruppen.vcf",
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Müller;Hans;Peter;Herr Dr.;\r\nFN:Hans Peter Müller\r\n"
          "ORG:Muster GmbH;Vertrieb\r\nTITLE:Leiter Vertrieb\r\n"
          "item1.ADR;type=pref:;;Hauptstraße 12;Köln;;50667;Deutschland\r\n"
          "item1.X-ABLabel:_$!<Work>!$_\r\n"
          "item2.ADR:;;Gartenweg 3;Bonn;;53111;Deutschland\r\nitem2.X-ABLabel:Home\r\n"
          "item3.ADR:Postfach 1234;;;Bonn;;53001;Deutschland\r\nitem3.X-ABLabel:_$!<Other>!$_\r\n"
          "TEL;type=CELL;type=VOICE:0171 1234567\r\nTEL;type=WORK;type=VOICE;type=pref:0221 1\r\n"
          "TEL;type=WORK;type=VOICE:0221 2\r\nTEL;type=HOME;type=VOICE:0228 3\r\n"
          "TEL;type=WORK;type=FAX:0221 4\r\nTEL;type=HOME;type=FAX:0228 5\r\n"
          "EMAIL;type=INTERNET;type=WORK:hans@muster.de\r\n"
          "EMAIL;type=INTERNET;type=pref:hp@example.org\r\nURL:https://www.muster.de\r\n"
          "BDAY:1970-05-17\r\nX-ANNIVERSARY:1995-06-01\r\nCATEGORIES:Kunde,Presse\\, Funk\r\n"
          "NOTE:Erster Kontakt auf der Mes\r\n se\\nin Köln\r\nCLASS:PUBLIC\r\nEND:VCARD\r\n");
    // A telephone's export of 2.1: quoted-printable in UTF-8 and in Latin-1, a base64 photo
    // over 200 lines ended by an empty line, a private contact.
    QByteArray photo = "PHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n";
    for (int i = 0; i < 200; ++i)
        photo += "  " + QByteArray(72, 'Q') + "\r\n";
    Write(
        "2-telefon.vcf",
        "BEGIN:VCARD\r\nVERSION:2.1\r\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Wei=C3=9F;J=C3=BCrgen\r\n"
        "ADR;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Stra=DFe 1=0D=0AHinterhaus;M=\r\n"
        "=FCnchen;;80331;Deutschland\r\nTEL;WORK;VOICE:089 1\r\nTEL;HOME;FAX:089 2\r\n" +
            photo + "\r\nCLASS:PRIVATE\r\nEND:VCARD\r\n");
    // A Latin-1 file without a character set, 4.0 forms: gender, a URI number, PREF=1, a
    // birthday without a year.
    Write("3-latin1.vcf",
          "BEGIN:VCARD\nVERSION:4.0\nFN:Eva Gr\xfcn\nN:Gr\xfcn;Eva;;;\nGENDER:F\n"
          "ADR;TYPE=home;PREF=1:;Suite A;12 Main Street;Springfield;IL;62701;Vereinigte Staaten "
          "von Amerika\nTEL;VALUE=uri;TYPE=\"voice,home\":tel:+1-555-1234\n"
          "EMAIL;PREF=1:eva@example.com\nBDAY:--0412\nANNIVERSARY:20000101\nROLE:\xc4rztin\n"
          "END:VCARD\n");
    // A company's card: no person, a name longer than one company field.
    Write("4-firma.vcf", "BEGIN:VCARD\nVERSION:3.0\nFN:Sehr lange Firmenbezeichnung f\xc3\xbcr "
                         "einen Test mit \xc3\x9c"
                         "berl\xc3\xa4nge GmbH\nORG:Sehr lange "
                         "Firmenbezeichnung f\xc3\xbcr einen Test mit \xc3\x9c"
                         "berl\xc3\xa4nge "
                         "GmbH\nADR;TYPE=WORK:;;Industriestr. 5;Hamburg;;20095;\nEND:VCARD\n");

    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "6") << Lines().join('\n').toStdString();

    // Each entry in the stock's kind of its role (1 Telefon, 2 Telefax, 3 Mobiltelefon,
    // 4 E-Mail, 5 Internet, 6 Telefon privat): every role has one, none is created.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KOMMUNIKATION"), "6");

    const struct {
        const char* name;
        int art;
        const char* column;
        const char* value;
    } expected[] = {
        // Müller: home, other and business address, each with its own code.
        {"Müller", 1, "VORNAME", "Hans"},
        {"Müller", 1, "ANREDE", "Herr"},
        {"Müller", 1, "BANREDE", "Sehr geehrter"},
        {"Müller", 1, "TITEL", "Dr."},
        {"Müller", 1, "STRASSE", "Gartenweg 3"},
        {"Müller", 1, "PLZ", "53111"},
        {"Müller", 1, "LANDKENNUNG", "D"},
        {"Müller", 1, "DATUM1", "19700517"},
        {"Müller", 1, "DATUM2", "19950601"},
        {"Müller", 1, "PRIVAT", "0"},
        {"Müller", 1, "KOMM1", "0221 1"},
        {"Müller", 1, "KOMM2", "0221 4"},
        {"Müller", 1, "KOMM3", "0171 1234567"},
        {"Müller", 1, "KOMM4", "hp@example.org"},
        {"Müller", 1, "KOMM5", "https://www.muster.de"},
        {"Müller", 1, "KOMM6", "0228 3"},
        {"Müller", 0, "FIRMA", "Muster GmbH"},
        {"Müller", 0, "ABTEILUNG", "Vertrieb"},
        {"Müller", 0, "POSITION", "Leiter Vertrieb"},
        {"Müller", 0, "STRASSE", "Hauptstraße 12"},
        {"Müller", 0, "ORT", "Köln"},
        // Each address its own: the business one takes nothing of the other's.
        {"Müller", 0, "POSTFACH", ""},
        {"Weiß", 1, "VORNAME", "Jürgen"},
        {"Weiß", 1, "STRASSE", "Straße 1"},
        {"Weiß", 1, "STRZUSATZ", "Hinterhaus"},
        {"Weiß", 1, "ORT", "München"},
        {"Weiß", 1, "PRIVAT", "1"},
        {"Weiß", 1, "KOMM1", "089 1"},
        {"Weiß", 1, "KOMM2", "089 2"},
        {"Grün", 1, "ANREDE", "Frau"},
        {"Grün", 1, "BANREDE", "Sehr geehrte"},
        {"Grün", 1, "STRASSE", "12 Main Street"},
        {"Grün", 1, "STRZUSATZ", "Suite A"},
        {"Grün", 1, "STAAT", "IL"},
        {"Grün", 1, "LANDKENNUNG", "USA"},
        {"Grün", 1, "DATUM1", "99991231"},
        {"Grün", 1, "DATUM2", "20000101"},
        {"Grün", 1, "KOMM6", "+1-555-1234"},
        {"Grün", 1, "KOMM4", "eva@example.com"},
        {"", 0, "FIRMA", "Sehr lange Firmenbezeichnung für einen T"},
        {"", 0, "FIRMA2", "est mit Überlänge GmbH"},
        {"", 0, "ORT", "Hamburg"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Column(e.name, e.art, e.column), QString::fromUtf8(e.value))
            << e.name << " " << e.art << " " << e.column;
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT ADRESSE) FROM ADRESSEN"), "6");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE POSTFACH = '1234'"), "1");

    // Categories: "Kunde" exists, "Presse, Funk" is created with the next number.
    EXPECT_EQ(Value("SELECT ATTRBEZ FROM ATTRIBUTE WHERE ATTRNR = 4"), "Presse, Funk");
    EXPECT_EQ(Value("SELECT SUBSTR(T.ATTRNR1, 1, 4) FROM TESATTR T, ADRESSEN A WHERE "
                    "A.TESNR = T.TESNR AND A.NAME = 'Müller' AND A.ART = 0"),
              "1001");
    // The note on each of Müller's three addresses.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ N, ADRESSEN A WHERE A.TESNR = N.TESNR AND "
                    "A.NAME = 'Müller'"),
              "3");
    // The note, and what found no kind: a second business phone, a home fax beside the only
    // fax kind, a second e-mail address.
    EXPECT_EQ(Value("SELECT N.NOTIZ1 FROM TESNOTIZ N, ADRESSEN A WHERE A.TESNR = N.TESNR AND "
                    "A.NAME = 'Müller' AND A.ART = 0"),
              "Erster Kontakt auf der Messe\nin Köln\nN (weitere Namen): Peter\n"
              "TEL (WORK, VOICE): 0221 2\n"
              "TEL (HOME, FAX): 0228 5\nEMAIL (WORK): hans@muster.de");
    EXPECT_TRUE(Lines().contains(
        Msg(1239, {"Müller Hans", "TEL (WORK, VOICE): 0221 2; TEL (HOME, FAX): 0228 5; "
                                  "EMAIL (WORK): hans@muster.de"})))
        << Lines().join('\n').toStdString();
    EXPECT_TRUE(Lines().contains(Msg(1223, {dir.filePath("3-latin1.vcf"), "9", "--0412"})))
        << Lines().join('\n').toStdString();
}

TEST_P(ContactImportTest, BrokenCardsAreReportedAndTheOthersImported) {
    Write("kaputt.vcf", "BEGIN:VCARD\nVERSION:3.0\nN:Anfang;A\nEND:VCARD\n"
                        "BEGIN:VCARD\nVERSION:3.0\nN:OhneEnde;B\n"
                        "BEGIN:VCARD\nVERSION:3.0\nN:Falsch;C\nkeine Eigenschaft\nEND:VCARD\n"
                        "BEGIN:VCARD\nVERSION:3.0\nN:Ende;D\nEND:VCARD\n");
    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "3");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE NAME IN ('Anfang', 'Falsch', 'Ende')"),
              "3");
    const QString file = dir.filePath("kaputt.vcf");
    EXPECT_TRUE(Lines().contains(Msg(1220, {file, "5"}))) << Lines().join('\n').toStdString();
    EXPECT_TRUE(Lines().contains(Msg(1245, {file, "11"})));
    // The last line counts what was stored, and names no card.
    EXPECT_EQ(Lines().last(), Msg(31, {"3", "3"}));
}

// Person or company as the card says: a name without ORG is a person whatever its address,
// KIND:org or ORG alone a company; what the address has no field for (middle names, a second
// organisation, a kind of group) goes into the note.
TEST_P(ContactImportTest, PersonsAndCompaniesAndWhatGoesIntoTheNote) {
    const struct {
        const char* card;
        const char* stored; // ART|FIRMA|VORNAME|NAME|note
    } cases[] = {
        {"N:Lang;Jana;;;\nFN:Jana Lang\nADR;TYPE=WORK:;;Weg 1;Bonn;;53111;\n", "1||Jana|Lang|"},
        {"KIND:individual\nFN:Olaf Berg\n", "1||Olaf|Berg|"},
        {"N:Richter;John;James;;\nFN:John Richter\n", "1||John|Richter|N (weitere Namen): James"},
        {"KIND:org\nFN:Muster AG\n", "0|Muster AG|||"},
        {"ORG:Beispiel GmbH\nFN:Beispiel GmbH\n", "0|Beispiel GmbH|||"},
        {"N:Kunz;Jens;;;\nORG:Erste AG;Einkauf\nORG:Zweite AG;Lager\n",
         "0|Erste AG|Jens|Kunz|ORG: Zweite AG;Lager"},
        {"KIND:group\nFN:Stammtisch\n", "1|||Stammtisch|KIND: group"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        Exec("DELETE FROM TESNOTIZ");
        Exec("DELETE FROM ADRESSEN");
        Write("a.vcf", "BEGIN:VCARD\nVERSION:4.0\n" + QByteArray(c.card) + "END:VCARD\n");
        ASSERT_EQ(engine.Run(context, false), 1);
        QStringList stored;
        for (const char* column : {"ART", "FIRMA", "VORNAME", "NAME"})
            stored << Value(QStringLiteral("SELECT %1 FROM ADRESSEN").arg(column)).trimmed();
        const QString note = Value("SELECT NOTIZ1 FROM TESNOTIZ");
        stored << (note == QLatin1String("<none>") ? QString() : note);
        EXPECT_EQ(stored.join('|'), QString::fromUtf8(c.stored));
    }
}

// Pictures, logos and keys as phones, address books and web services write them become files
// of the address on its documents page, named after the address and the property, their type
// from the media type or the bytes (a 2.1 TYPE=WORK is no picture type); every address of the
// contact has them, the note holds no base64. Without the right to add documents nothing is
// stored and the protocol names what was not taken.
TEST_P(ContactImportTest, PicturesAndKeysBecomeDocumentsOfTheAddress) {
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(300, '\x01');
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(40, '\x02');
    const QByteArray key = "-----BEGIN PGP PUBLIC KEY BLOCK-----\nmQENBF\n";
    QByteArray folded; // 2.1 base64 over several lines, ended by an empty line
    const QByteArray base64 = jpeg.toBase64();
    for (qsizetype at = 0; at < base64.size(); at += 72)
        folded += "  " + base64.mid(at, 72) + "\r\n";
    Write("1-telefon.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-"
                           "PRINTABLE:M=C3=BCller;Eva\r\n"
                           "ADR;HOME:;;Weg 1;Bonn;;53111;\r\nADR;WORK:;;Platz 2;Köln;;50667;\r\n"
                           "PHOTO;TYPE=WORK;ENCODING=BASE64:\r\n" +
                               folded + "\r\nEND:VCARD\r\n");
    Write("2-adressbuch.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Olaf;;;\r\n"
                              "item1.ADR;type=HOME:;;Ring 3;Ulm;;89073;\r\nitem1.X-ABLabel:Home\r\n"
                              "PHOTO;ENCODING=b;TYPE=JPEG:" +
                                  jpeg.toBase64() + "\r\nKEY;ENCODING=b:" + key.toBase64() +
                                  "\r\nEND:VCARD\r\n");
    Write("3-web.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Muster AG\r\nKIND:org\r\n"
                       "LOGO:data:image/png;base64," +
                           png.toBase64() +
                           "\r\nPHOTO:https://muster.example/bild.jpg\r\nEND:VCARD\r\n");
    login.Admin = 1;
    ASSERT_EQ(engine.Run(context, false), 1);

    const auto documents = [this](const char* where) {
        QStringList rows;
        const int count = Value(QStringLiteral("SELECT COUNT(*) FROM TESDOKS D, ADRESSEN A WHERE "
                                               "A.TESNR = D.TESNR AND %1")
                                    .arg(QString::fromUtf8(where)))
                              .toInt();
        for (int n = 1; n <= count; ++n) {
            const QString sql =
                QStringLiteral("SELECT D.%2 FROM TESDOKS D, ADRESSEN A WHERE A.TESNR "
                               "= D.TESNR AND %1 AND D.DOKNR = %3")
                    .arg(QString::fromUtf8(where));
            rows << Value(sql.arg("FILENAME").arg(n)) + " " + Value(sql.arg("NOTIZ").arg(n)) + " " +
                        (Value(sql.arg("PATH").arg(n)) == filing.path() + '/' ? "" : "?");
        }
        return rows.join('|');
    };
    const auto bytes = [this](const QString& name) {
        QFile file(QDir(filing.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    // Both of Müller's addresses have the one file; it is a JPEG whatever the type said.
    EXPECT_EQ(documents("A.NAME = 'Müller' AND A.ORT = 'Bonn'"), "Müller_Eva_3_PHOTO.jpg PHOTO ");
    EXPECT_EQ(documents("A.NAME = 'Müller' AND A.ORT = 'Köln'"), "Müller_Eva_3_PHOTO.jpg PHOTO ");
    EXPECT_EQ(bytes("Müller_Eva_3_PHOTO.jpg"), jpeg);
    EXPECT_EQ(documents("A.NAME = 'Berg'"),
              "Berg_Olaf_2_PHOTO.jpg PHOTO |Berg_Olaf_2_KEY.asc KEY ");
    EXPECT_EQ(bytes("Berg_Olaf_2_KEY.asc"), key);
    EXPECT_EQ(documents("A.FIRMA = 'Muster AG'"), "Muster_AG_1_LOGO.png LOGO ");
    EXPECT_EQ(bytes("Muster_AG_1_LOGO.png"), png);
    EXPECT_EQ(QDir(filing.path()).entryList(QDir::Files).size(), 4);
    // A picture on the web stays a reference in the note; no note holds base64.
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ"), "PHOTO: https://muster.example/bild.jpg");
    EXPECT_TRUE(Lines().contains(Msg(1363, {"Müller Eva", "PHOTO", "Müller_Eva_3_PHOTO.jpg"})))
        << Lines().join('\n').toStdString();

    // A user without the right to add documents: the addresses, no file, a line per value.
    Exec("DELETE FROM TESDOKS");
    Exec("DELETE FROM TESNOTIZ");
    Exec("DELETE FROM ADRESSEN");
    QDir(filing.path()).removeRecursively();
    login.Admin = 0;
    login.Funktionen = QString(249, '0');
    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "4");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESDOKS"), "0");
    EXPECT_FALSE(QDir(filing.path()).exists());
    for (const auto& [name, property] : {std::pair{"Müller Eva", "PHOTO"},
                                         {"Berg Olaf", "PHOTO"},
                                         {"Berg Olaf", "KEY"},
                                         {"Muster AG", "LOGO"}})
        EXPECT_TRUE(Lines().contains(Msg(1362, {name, property}))) << name << " " << property;

    // Raw bytes in a 2.1 card, which its reading as text cannot keep: named, never a note.
    for (const char* file : {"1-telefon.vcf", "2-adressbuch.vcf", "3-web.vcf"})
        QFile::remove(dir.filePath(file));
    Exec("DELETE FROM TESNOTIZ");
    login.Admin = 1;
    Write("4-roh.vcf",
          "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Roh;Rita\r\nPHOTO;TYPE=JPEG;ENCODING=8BIT:" +
              QByteArray("\xFF\xD8\xFF\x01\x02xyz", 8) + "\r\nEND:VCARD\r\n");
    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_TRUE(Lines().contains(Msg(1362, {"Roh Rita", "PHOTO"})));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESDOKS"), "0");

    // A picture property without a value holds nothing: no line names it, nothing is stored.
    QFile::remove(dir.filePath("4-roh.vcf"));
    Write("5-leer.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Leer;Lea\r\nPHOTO:\r\n"
                        "LOGO;ENCODING=b;TYPE=PNG:\r\nSOUND:data:audio/ogg;base64,\r\n"
                        "END:VCARD\r\n");
    ASSERT_EQ(engine.Run(context, false), 1);
    for (const QString& line : Lines()) {
        for (const char* property : {"PHOTO", "LOGO", "SOUND"})
            EXPECT_FALSE(line.contains("Leer Lea") && line.contains(property))
                << line.toStdString();
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE NAME = 'Leer'"), "1");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESDOKS"), "0");
}

// A long note is split after a line break or a blank: no property line and no word is cut, and
// the notes together give the whole text.
TEST_P(ContactImportTest, LongNotesAreSplitBetweenWords) {
    QByteArray card = "BEGIN:VCARD\nVERSION:3.0\nN:Lang;Notiz\nNOTE:";
    for (int i = 0; i < 140; ++i)
        card += "Wort" + QByteArray::number(i) + " ";
    card += "\nX-EVOLUTION-ANNIVERSARY:1980-03-22\n";
    for (int i = 0; i < 40; ++i)
        card += "X-FELD-" + QByteArray::number(i) + ":" + QByteArray(30, 'w') + "\n";
    Write("a.vcf", card + "END:VCARD\n");
    ASSERT_EQ(engine.Run(context, false), 1);
    const int notes = Value("SELECT COUNT(*) FROM TESNOTIZ").toInt();
    ASSERT_GE(notes, 2);
    QString whole;
    for (int n = 1; n <= notes; ++n) {
        QString note;
        for (const char* column : {"NOTIZ1", "NOTIZ2", "NOTIZ3", "NOTIZ4"}) {
            const QString part = Value(QStringLiteral("SELECT %1 FROM TESNOTIZ WHERE NOTIZNR = %2")
                                           .arg(QLatin1String(column))
                                           .arg(n));
            if (part != QLatin1String("<null>"))
                note += part;
        }
        EXPECT_LE(note.size(), 1000);
        if (n < notes) {
            EXPECT_TRUE(note.endsWith(' ') || note.endsWith('\n')) << note.right(30).toStdString();
        }
        whole += note;
    }
    EXPECT_TRUE(whole.contains("\nX-EVOLUTION-ANNIVERSARY: 1980-03-22\n"));
    EXPECT_TRUE(whole.startsWith("Wort0 Wort1 ")) << whole.left(40).toStdString();
    EXPECT_TRUE(whole.endsWith("X-FELD-39: " + QString(30, 'w'))) << whole.right(40).toStdString();
}

// A file without a card, an empty folder and a file of other bytes each say that no contact
// was found, and nothing is written.
TEST_P(ContactImportTest, NoContactFoundIsSaid) {
    QByteArray noise;
    for (int i = 0; i < 512; ++i)
        noise += char((i * 97 + 13) % 256);
    const struct {
        const char* name;
        QByteArray bytes;
    } sources[] = {{"leer.vcf", ""}, {nullptr, ""}, {"zufall.vcf", noise}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name ? source.name : "empty folder");
        QTemporaryDir folder;
        QString path = folder.path();
        if (source.name) {
            path = folder.filePath(QLatin1String(source.name));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(source.bytes);
        }
        settings.m_strKontaktOrdner = path;
        ASSERT_EQ(engine.Run(context, false), 1);
        EXPECT_TRUE(Lines().contains(Msg(1360, {path}))) << Lines().join('\n').toStdString();
        EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "0");
    }
}

// A value wider than its field is cut in characters, never inside one; a NUL and other control
// characters are taken out; the protocol names each such field of the contact.
TEST_P(ContactImportTest, CutAndCleanedFieldsAreNamedPerContact) {
    const QByteArray company =
        "Sehr lange Firmenbezeichnung f\xc3\xbcr einen \xf0\x9f\x8c\xbb" + QByteArray(101, 'x');
    Write("a.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Schnitt;Ni" + QByteArray(1, '\0') +
                       "na\x01\r\nORG:" + company + "\r\nTITLE:" + QByteArray(60, 'p') +
                       "\r\nEND:VCARD\r\n");
    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_EQ(Column("Schnitt", 0, "VORNAME"), "Nina");
    // The flower is the 40th character: it stays whole at the end of the first field.
    EXPECT_EQ(Column("Schnitt", 0, "FIRMA"), "Sehr lange Firmenbezeichnung für einen 🌻");
    EXPECT_EQ(Column("Schnitt", 0, "FIRMA2"), QString(40, 'x'));
    EXPECT_EQ(Column("Schnitt", 0, "FIRMA3"), QString(40, 'x'));
    EXPECT_EQ(Column("Schnitt", 0, "POSITION"), QString(55, 'p'));
    EXPECT_TRUE(Lines().contains(Msg(1244, {"Schnitt Nina", Msg(1242, {"VORNAME", "2"}) + "; " +
                                                                Msg(1241, {"FIRMA3", "21"}) + "; " +
                                                                Msg(1241, {"POSITION", "5"})})))
        << Lines().join('\n').toStdString();
}

// A test run writes nothing, creates no kind and no attribute; a code in use is skipped when
// the option says so.
TEST_P(ContactImportTest, TestRunWritesNothingAndSkipIsHonoured) {
    Write("a.vcf", "BEGIN:VCARD\nVERSION:3.0\nN:Zwei;Adressen\nCATEGORIES:Neu\n"
                   "ADR;TYPE=HOME:;;Weg 1;Bonn;;53111;\nADR;TYPE=WORK:;;Weg 2;Bonn;;53111;\n"
                   "END:VCARD\n");
    const QString kinds = Value("SELECT COUNT(*) FROM KOMMUNIKATION");
    ASSERT_EQ(engine.Run(context, true), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KOMMUNIKATION"), kinds);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ATTRIBUTE"), "3");
    EXPECT_EQ(Lines().last(), Msg(33, {"1", "1"}));

    // Both addresses into one code: the second finds it in use and is skipped.
    settings.m_arrOutlookOptionen[3] = 1;
    settings.m_arrOptionen[0] = 1;
    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "1");
    EXPECT_EQ(Value("SELECT STRASSE FROM ADRESSEN"), "Weg 1");
    EXPECT_TRUE(Lines().contains(Msg(1226, {"1", "Zwei Adressen"})))
        << Lines().join('\n').toStdString();
}

// With every attribute number taken a category cannot become an attribute: reported, and the
// limit's line stays in the protocol beside the progress line.
TEST_P(ContactImportTest, FullAttributeListIsReportedAndItsLineSurvivesTheProgress) {
    Exec("DELETE FROM ATTRIBUTE");
    {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString()));
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAttributes(500)) << builder.LastError().toStdString();
    }
    Write("voll.vcf", "BEGIN:VCARD\nVERSION:3.0\nN:Voll;Vera\nCATEGORIES:Kunde,Neu,Noch neuer\n"
                      "END:VCARD\n");
    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_EQ(Value("SELECT SUBSTR(T.ATTRNR1, 1, 2) FROM TESATTR T, ADRESSEN A WHERE "
                    "A.TESNR = T.TESNR AND A.NAME = 'Voll'"),
              "10");
    const QStringList lines = Lines();
    EXPECT_TRUE(lines.contains(Msg(1225, {"Neu"}))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(Msg(317, {"500"})));
    EXPECT_EQ(lines.last(), Msg(31, {"1", "1"}));
}

// A real producer: the folder that khard writes its contacts into.
TEST_P(ContactImportTest, FolderOfKhardIsImported) {
    const QString khard = QStandardPaths::findExecutable(QStringLiteral("khard"));
    if (khard.isEmpty())
        GTEST_SKIP() << "khard is not installed (scripts/install-deps installs it)";
    const QString book = dir.filePath(QStringLiteral("buch"));
    ASSERT_TRUE(QDir().mkpath(book));
    QTemporaryDir config;
    QFile conf(config.filePath(QStringLiteral("khard.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[addressbooks]\n[[buch]]\npath = " + book.toUtf8() +
               "\n[general]\ndefault_action = list\n[vcard]\npreferred_version = 3.0\n");
    conf.close();
    QProcess process;
    process.setProgram(khard);
    process.setArguments({"-c", conf.fileName(), "new", "-a", "buch"});
    process.start();
    process.write("First name : Käthe\nLast name : Kruse\nOrganisation : Puppen AG\n"
                  "Phone :\n    work : 06151 1\n    cell : 0170 2\n"
                  "Email :\n    home : kaethe@example.org\n"
                  "Address :\n    home :\n        Street : Lindenweg 7\n        Code : 64283\n"
                  "        City : Darmstadt\n        Country : Deutschland\n"
                  "Birthday : 1883-09-17\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(TestWait::Limit(30000)));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    settings.m_strKontaktOrdner = book;

    ASSERT_EQ(engine.Run(context, false), 1);
    EXPECT_EQ(Column("Kruse", 1, "VORNAME"), "Käthe") << Lines().join('\n').toStdString();
    EXPECT_EQ(Column("Kruse", 1, "ORT"), "Darmstadt");
    EXPECT_EQ(Column("Kruse", 1, "DATUM1"), "18830917");
    EXPECT_EQ(Column("Kruse", 1, "KOMM3"), "0170 2");
    // A company with a home address alone: one address, with the company on it.
    EXPECT_EQ(Column("Kruse", 1, "FIRMA"), "Puppen AG");
    EXPECT_EQ(Column("Kruse", 1, "KOMM1"), "06151 1");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "1");
}

TES_DB_TEST_SUITE(ContactImportTest);

} // namespace
