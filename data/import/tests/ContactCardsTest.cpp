// Our own cards in the styles of telephones, desktop and web address books and mail programs,
// imported into a new stock with the shipped defaults: each card's whole stored record with
// its communication entries, its note and the protocol lines it gives.

#include "import/ContactImport.h"

#include "ImportTablesFixture.h"
#include "SourceTree.h"
#include "VCardLines.h"
#include "address/IOAdressen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iostream>

namespace {

// Imports vCard files into a test database and compares what is stored with what the cards say.
// Import runs one file through CContactImport, then turns the new addresses and the protocol's
// warnings into one text. The first test compares that text with a literal for six chosen files.
// The second reads every .vcf file of the folder a second way, through CardFields, and looks up
// each field in the same text. Imports within a test share one stock, so Import remembers the
// highest address number before the run and reads only what lies above it.
const QString kCards = SourceTreePath(QStringLiteral(TES_CONTACT_CARDS));

// Holds the state that both tests share: the folder that receives the documents, and the bytes of
// every document Stored has read. Expected texts depend on the form Stored and Said write, so a
// change to a label or to the order there changes every literal in the first test and the line
// parsing in the second.
class ContactCardsTest : public ImportTablesTest {
protected:
    void CreateTables() override {
        ImportTablesTest::CreateTables();
        // The tables must exist before the defaults go in, hence the base call first. The builder
        // calls are joined with &&, so the first that fails stops the rest and the macro ends this
        // method. The labels in the expected texts, such as "E-Mail 2" or "Mobil privat", are read
        // back from the stock and so depend on these defaults.
        ASSERT_NO_FATAL_FAILURE(AddDefaults([](FixtureBuilder& builder) {
            return builder.AddAddressDefaults() && builder.AddCountriesAndLabels() &&
                   builder.AddShippedCommunicationKinds();
        }));
        // The first administrator of a German locale.
        login.Landkennung = QStringLiteral("DEU");
        login.Admin = 1;
    }
    void SetUp() override {
        ImportTablesTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that method only, not from this one.
        // Without this check the setup would go on with a stock that was not built.
        if (HasFatalFailure())
            return;
        SetUpContacts(nullptr);
        ASSERT_TRUE(documentsFolder.isValid());
        // Stored compares a document's path with this folder and names the path only when it
        // differs, so the expected texts stay free of a folder name that changes from run to run.
        SetFilingFolder(documentsFolder.path());
    }

    // Imports the one card file and answers what it stored and said, in the table's form.
    QString Import(const QString& file) {
        // A folder of its own for each call, holding just this card, so the run finds no other
        // file. It is deleted when Import returns, which is why everything is read and turned into
        // text before then.
        QTemporaryDir dir;
        QFile::copy(QDir(kCards).filePath(file), dir.filePath(file));
        // Said cuts this same folder out of the protocol lines, so the setting must stay unchanged
        // until Said has run.
        settings.m_strKontaktOrdner = dir.path();
        CImportProtocol protocol;
        // A new protocol for each call keeps the warnings of earlier cards out of this result. The
        // context holds the address of a local variable, so it is good for this call only and is
        // set again by the next.
        context.protocol = &protocol;
        // The mark between old and new addresses. COALESCE turns the NULL of an empty table into
        // 0, so the first import reads from the start. With 7 as the highest number, Stored begins
        // at the first number above 7; this relies on new addresses getting higher numbers than
        // those present.
        const QString before = Value("SELECT COALESCE(MAX(TESNR), 0) FROM ADRESSEN");
        CContactImport engine;
        // The marker text equals no expected text, so a failed run shows up as a difference in the
        // comparison and needs no assertion here.
        if (engine.Run(context, false) != 1)
            return QStringLiteral("<run failed>");
        return Stored(before.toInt()) + Said(protocol);
    }

    // Every address after `after`: its filled columns, its communication entries with the
    // kind's name, and its notes.
    QString Stored(int after) {
        QString text;
        // Walks the numbers upward by asking for the smallest one above the last, so gaps do no
        // harm: after 7, with 8 and 10 stored, it reads 8, then 10, then ends.
        for (int tesNr = after;;) {
            const QString next = Value(
                QStringLiteral("SELECT MIN(TESNR) FROM ADRESSEN WHERE TESNR > %1").arg(tesNr));
            // MIN over no rows still gives one row, holding NULL, so "<null>" is the normal end of
            // the walk. The check must come before toInt, which would make 0 of the marker and
            // start again from the first address.
            if (next == QLatin1String("<null>") || next == QLatin1String("<none>"))
                break;
            tesNr = next.toInt();
            CAdresse a;
            CIOAdressen(db.get()).Read(tesNr, &a);
            text += QStringLiteral("ART %1 PRIVAT %2\n").arg(a.ART).arg(a.PRIVAT);
            // Columns that would tie the expected text to the run, such as the creation date, or
            // that come out in another form: the two attribute columns are written below as
            // attribute names.
            static const QStringList skipped = {
                "ADRESSE",   "CREATEUSER", "MODIFYUSER", "CREATEDATE", "MODIFYDATE",
                "SEMAPHORE", "INUSE",      "EXTLOCKS",   "ATTRNR1",    "ATTRNR2"};
            // The loop takes the columns from the address's own field table through member
            // pointers. A text column added there is therefore written as soon as an import fills
            // it, and the literals must then name it.
            for (const auto& field : CAdresse::Fields().texts) {
                const QString value = (a.*field.field).trimmed();
                const QLatin1String name(field.name);
                // A date of a card without one holds the stored form of no date.
                const bool noDate = name.startsWith(QLatin1String("DATUM")) &&
                                    value == QLatin1String("99991231");
                // The KOMM columns are left to the next loop, which writes them under the name of
                // their kind. Empty columns are left out, so a literal also states that every
                // column it does not name stayed empty.
                if (!value.isEmpty() && !noDate && !skipped.contains(name) &&
                    !name.startsWith(QLatin1String("KOMM")))
                    text += QStringLiteral("%1: %2\n").arg(name, value);
            }
            // Communication entries count from 1, and the place of an entry is also its KOMMNR,
            // which is how the label is found. The lines come in the order of these numbers, not
            // in the order of the card.
            for (int k = 1; k <= CAdresse::KommCount; ++k) {
                const QString value = a.Komm(k)->trimmed();
                // Label and value go in through one arg call, which fills both places in a single
                // pass, so a "%1" inside a stored value stays as it is.
                if (!value.isEmpty())
                    text += QStringLiteral("%1: %2\n")
                                .arg(Value(QStringLiteral("SELECT KOMMBEZ FROM KOMMUNIKATION "
                                                          "WHERE KOMMNR = %1")
                                               .arg(k)),
                                     value);
            }
            // Both columns form one row of flags in which the character at index i stands for
            // attribute i + 1. If the first column holds 250 characters, index 250 is attribute
            // 251. Neither column is trimmed, since a shortened first one would shift every number
            // of the second.
            const QString flags = a.ATTRNR1 + a.ATTRNR2;
            for (qsizetype i = 0; i < flags.size(); ++i) {
                if (flags.at(i) == QLatin1Char('1'))
                    text += QStringLiteral("Attribut: %1\n")
                                .arg(Value(QStringLiteral("SELECT ATTRBEZ FROM ATTRIBUTE WHERE "
                                                          "ATTRNR = %1")
                                               .arg(i + 1))
                                         .trimmed());
            }
            const int notes =
                Value(QStringLiteral("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = %1").arg(tesNr))
                    .toInt();
            // Counts from 1 to the number of rows, so it relies on the notes of an address being
            // numbered without gaps. The documents below are read in the same way.
            for (int n = 1; n <= notes; ++n) {
                QString note;
                // A note's text is spread over four columns. The parts are joined with nothing
                // between them, so a word cut at a column's end is whole again; NULL parts are
                // skipped, or their marker would land in the text.
                for (const char* column : {"NOTIZ1", "NOTIZ2", "NOTIZ3", "NOTIZ4"}) {
                    const QString part =
                        Value(QStringLiteral("SELECT %1 FROM TESNOTIZ WHERE TESNR = %2 AND "
                                             "NOTIZNR = %3")
                                  .arg(QLatin1String(column))
                                  .arg(tesNr)
                                  .arg(n));
                    if (part != QLatin1String("<null>"))
                        note += part;
                }
                text += QStringLiteral("Notiz %1: %2\n").arg(n).arg(note);
            }
            // Each document with its comment, and the bytes of its file.
            const int count =
                Value(QStringLiteral("SELECT COUNT(*) FROM TESDOKS WHERE TESNR = %1").arg(tesNr))
                    .toInt();
            for (int n = 1; n <= count; ++n) {
                const QString where =
                    QStringLiteral(" FROM TESDOKS WHERE TESNR = %1 AND DOKNR = %2")
                        .arg(tesNr)
                        .arg(n);
                // The stored path ends with a slash: the file name is appended to it directly, and
                // the comparison below adds one to the folder's path.
                const QString path = Value("SELECT PATH" + where);
                const QString name = Value("SELECT FILENAME" + where);
                QFile file(path + name);
                // A file that cannot be opened counts as 0 bytes, so a document row without its
                // file differs from an expected size such as the 108 bytes of the first card.
                const QByteArray bytes =
                    file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                // Encoded the way a card carries a picture, without line breaks, so the corpus
                // test can compare it with the card's own base64 text. The list grows over all
                // imports of a test and is not cleared between files.
                documentBytes << QString::fromLatin1(bytes.toBase64());
                text += QStringLiteral("Dokument %1: %2 (%3), %4 Bytes%5\n")
                            .arg(n)
                            .arg(name, Value("SELECT NOTIZ" + where))
                            .arg(bytes.size())
                            .arg(path == documentsFolder.path() + '/' ? QString() : " in " + path);
            }
        }
        return text;
    }
    // A member, so the filed documents outlast the single import and are still there when Stored
    // opens them; the folder goes with the fixture.
    QTemporaryDir documentsFolder;
    // The files of the documents read by Stored, as base64.
    QStringList documentBytes;

    // The protocol's warnings and failures, the file's folder left out.
    QString Said(const CImportProtocol& protocol) const {
        // Other kinds of protocol line are left out, so wording that merely reports progress does
        // not affect the expected texts. The copy into a QString is needed because replace changes
        // its string in place.
        QString text;
        for (const auto& line : protocol.Lines()) {
            if (line.image == CImportProtocol::Warning || line.image == CImportProtocol::Failed)
                text += QStringLiteral("Protokoll: ") +
                        QString(line.text).replace(settings.m_strKontaktOrdner + QLatin1Char('/'),
                                                   QString()) +
                        QLatin1Char('\n');
        }
        return text;
    }
};

TEST_P(ContactCardsTest, EachCardIsStoredWholeOnTheDefaultStock) {
    const struct {
        const char* file;
        const char* expected;
    } cards[] = {
        {"01-telefon-21.vcf", "ART 1 PRIVAT 0\n"
                              "BANREDE: Sehr geehrter\n"
                              "ANREDE: Herr\n"
                              "TITEL: Dr.\n"
                              "VORNAME: Jürgen\n"
                              "NAME: Schröder\n"
                              "LANDKENNUNG: DEU\n"
                              "LAND: Deutschland\n"
                              "STRASSE: Hauptstraße 5\n"
                              "PLZ: 50667\n"
                              "ORT: Köln\n"
                              "STRZUSATZ: Gebäude B, 3. Stock\n"
                              "Telefon: 0221 123450\n"
                              "Telefax: 0221 123459\n"
                              "Mobil privat: 0171 2345678\n"
                              "E-Mail privat: juergen@schroeder.example\n"
                              "Notiz 1: X-SONY-ID: 4711\n"
                              "Dokument 1: Schröder_Jürgen_1_PHOTO.jpg (PHOTO), 108 Bytes\n"},
        {"02-adressbuch-30.vcf", "ART 0 PRIVAT 0\n"
                                 "FIRMA: Muster Inc.\n"
                                 "ABTEILUNG: Research, Lab 3\n"
                                 "POSITION: Chief Scientist\n"
                                 "TITEL: Dr.\n"
                                 "VORNAME: Anne\n"
                                 "NAME: Miller\n"
                                 "ZUSATZ: Jr.\n"
                                 "LANDKENNUNG: USA\n"
                                 "LAND: Vereinigte Staaten von Amerika\n"
                                 "STAAT: CA\n"
                                 "STRASSE: 1 Infinite Loop\n"
                                 "PLZ: 95014\n"
                                 "ORT: Cupertino\n"
                                 "DATUM1: 19750314\n"
                                 "Telefon: +1 408 555 0100\n"
                                 "Mobil: +1 408 555 0111\n"
                                 "E-Mail: anne.miller@muster.example\n"
                                 "Internet: https://muster.example\n"
                                 "E-Mail privat: annie@home.example\n"
                                 "Internet privat: https://annie.example\n"
                                 "E-Mail 2: research@muster.example\n"
                                 "Messenger: xmpp:annie@jabber.example\n"
                                 "Notiz 1: N (weitere Namen): Louise\n"
                                 "NICKNAME: Annie\n"
                                 "X-ABADR: us\n"
                                 "X-ABRELATEDNAMES (Spouse): Robert Miller\n"
                                 "X-SKYPE: anne.miller\n"
                                 "Protokoll: Miller Anne: ohne passende Kommunikationsart, "
                                 "in der Notiz: X-SKYPE: anne.miller\n"},
        {"03-web-40.vcf",
         "ART 0 PRIVAT 0\n"
         "FIRMA: Société Générale des Eaux\n"
         "BANREDE: Sehr geehrte\n"
         "ANREDE: Frau\n"
         "POSITION: Directrice commerciale\n"
         "VORNAME: Claire\n"
         "NAME: Dubois\n"
         "LANDKENNUNG: FRA\n"
         "LAND: Frankreich\n"
         "STRASSE: 8 rue de la Paix\n"
         "PLZ: 75002\n"
         "ORT: Paris\n"
         "POSTFACH: 12\n"
         "PPLZ: 75002\n"
         "PFORT: Paris\n"
         "DATUM2: 19990612\n"
         "Telefon: +33-1-4000-0000;ext=42\n"
         "Telefax: +33-1-4000-0009\n"
         "E-Mail: claire.dubois@sge.example\n"
         "Telefon 2: +33-1-4000-0001\n"
         "Notiz 1: N: Mme\n"
         "GEO: geo:48.8686,2.3310\n"
         "TEL (WORK, VOICE): tel:+33-1-4000-0002\n"
         "TEL (PAGER, WORK): +33 6 0000 0000\n"
         "Protokoll: Dubois Claire: ohne passende Kommunikationsart, in der Notiz: TEL (WORK, "
         "VOICE): tel:+33-1-4000-0002; TEL (PAGER, WORK): +33 6 0000 0000\n"},
        {"04-nur-fn-30.vcf", "ART 1 PRIVAT 0\n"
                             "TITEL: Prof. Dr.\n"
                             "VORNAME: Ludwig\n"
                             "NAME: van Beethoven\n"
                             "LANDKENNUNG: AUT\n"
                             "LAND: Österreich\n"
                             "STRASSE: Schwarzspanierstraße 15\n"
                             "PLZ: 1090\n"
                             "ORT: Wien\n"
                             "Telefon: +43 1 5550000\n"
                             "E-Mail: ludwig@musik.example\n"},
        {"05-mailprogramm-30.vcf", "ART 1 PRIVAT 0\n"
                                   "FIRMA: Keller Treuhand AG\n"
                                   "BANREDE: Sehr geehrter\n"
                                   "ANREDE: Herr\n"
                                   "VORNAME: Beat\n"
                                   "NAME: Keller\n"
                                   "LANDKENNUNG: CHE\n"
                                   "LAND: Schweiz\n"
                                   "STRASSE: Seestrasse 8\n"
                                   "PLZ: 8002\n"
                                   "ORT: Zürich\n"
                                   "Telefon privat: 044 555 00 00\n"
                                   "Attribut: Kunde\n"
                                   "Notiz 1: Kennt uns von der Messe.\n"
                                   "LABEL (HOME): Seestrasse 8\n"
                                   "8002 Zürich\n"
                                   "Schweiz\n"
                                   "X-MOZILLA-HTML: FALSE\n"
                                   "TEL (HOME, VOICE): 044 555 00 01\n"
                                   "Protokoll: Keller Beat: ohne passende Kommunikationsart, in "
                                   "der Notiz: TEL (HOME, VOICE): 044 555 00 01\n"},
        {"06-ungewoehnlich-30.vcf",
         "ART 0 PRIVAT 0\n"
         "FIRMA: Wagner Gartenbau und Landschaftspflege 🌻\n"
         "FIRMA2: GmbH\n"
         "BANREDE: Sehr geehrte\n"
         "ANREDE: Frau\n"
         "VORNAME: Eva\n"
         "NAME: Wagner\n"
         "LANDKENNUNG: DEU\n"
         "LAND: Deutschland\n"
         "STRASSE: Am Markt 3\n"
         "PLZ: 53111\n"
         "ORT: Bonn\n"
         "Telefon: 0228 4711\n"
         "Protokoll: 06-ungewoehnlich-30.vcf, Zeile 4: keine vCard-Eigenschaft, übergangen\n"
         "Protokoll: 06-ungewoehnlich-30.vcf, Zeile 5: keine vCard-Eigenschaft, übergangen\n"},
    };
    // The cards run one after another on the same stock, so a later card meets the addresses of
    // the earlier ones. The trace names the file in a failure, and EXPECT lets the remaining cards
    // run.
    for (const auto& card : cards) {
        SCOPED_TRACE(card.file);
        const QString got = Import(QLatin1String(card.file));
        // The literals are taken as UTF-8, so umlauts and the emoji match only while this source
        // is stored and compiled as UTF-8. The full text is printed because a changed literal is
        // easiest to check against it.
        EXPECT_EQ(got, QString::fromUtf8(card.expected)) << got.toStdString();
    }
}

// The fields of a card file as the cards write them: every part of a name, an address (each
// street line) and an organisation, every category, every other value whole; dates as their
// digits. The file's bookkeeping (version, producer, revision, UID, labels) holds no field,
// nor does FN beside a structured name.
QStringList CardFields(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    QStringList fields;
    QList<QByteArray> card;
    // Turns the collected lines of one card into fields in three steps: find the version, join
    // folded lines into logical ones, then read each property. The version has to be known first,
    // because both the joining and the splitting of values depend on it.
    const auto finish = [&] {
        bool modern = false;
        for (const QByteArray& line : card)
            modern = modern || line.startsWith("VERSION:3") || line.startsWith("VERSION:4");
        QList<CVCardLine> logical;
        for (const QByteArray& line : card) {
            // A line that starts with a blank or tab continues the one before. Versions 3 and 4
            // add that blank when folding, so it is dropped; in 2.1 it belongs to the text.
            // "NOTE:ab" followed by " cd" gives "NOTE:abcd" in the first case and "NOTE:ab cd" in
            // the second.
            if (!logical.isEmpty() && (line.startsWith(' ') || line.startsWith('\t'))) {
                logical.last().text += VCardLines::DecodeText(modern ? line.mid(1) : line);
            } else if (!logical.isEmpty() && logical.last().text.endsWith(QLatin1Char('=')) &&
                       VCardLines::ReadKey(VCardLines::KeyOf(logical.last().text))
                           .quotedPrintable) {
                // A quoted-printable line ending in "=" goes on in the next one, so the sign is
                // removed and the next line joined without a blank. The key is checked first
                // because base64 text may also end in "=", where it is padding and must stay.
                logical.last().text.chop(1);
                logical.last().text += VCardLines::DecodeText(line);
            } else {
                logical.append({VCardLines::DecodeText(line), 0});
            }
        }
        // Looked up over the whole card beforehand, since FN may stand before N. Beside an N, FN
        // only repeats the name and is not checked; without one it is the sole source of the name.
        bool hasN = false;
        for (const CVCardLine& line : logical)
            hasN = hasN || VCardLines::ReadLine(line).name == QLatin1String("N");
        // A name added to this list takes the property out of the loss check entirely, so only
        // properties that the import may drop belong here.
        static const QStringList bookkeeping = {"BEGIN", "END",       "VERSION", "PRODID", "REV",
                                                "UID",   "X-ABLABEL", "KIND",    "GENDER", "CLASS"};
        for (const CVCardLine& line : logical) {
            const CVCardProperty p = VCardLines::ReadLine(line);
            if (!VCardLines::NamesProperty(VCardLines::KeyOf(line.text)) ||
                bookkeeping.contains(p.name) || (p.name == QLatin1String("FN") && hasN))
                continue;
            QStringList values;
            if (p.name == QLatin1String("N") || p.name == QLatin1String("ADR") ||
                p.name == QLatin1String("ORG")) {
                // An address has seven parts, the last being the country. It gets a name of its
                // own because the import may store it in other words; value(6) is empty for a
                // shorter address. "ADR:;;Am Markt 3;Bonn;;53111;Deutschland" gives ADR-COUNTRY
                // "Deutschland" and three ADR fields.
                const QStringList parts = p.Parts(modern);
                if (p.name == QLatin1String("ADR") && !parts.value(6).trimmed().isEmpty())
                    fields << QStringLiteral("ADR-COUNTRY\t") + parts.value(6).trimmed();
                for (const QString& part :
                     p.name == QLatin1String("ADR") ? parts.mid(0, 6) : parts) {
                    // Name parts are cut into words because the import may spread them over
                    // several columns. Address and organisation parts are cut at line breaks only,
                    // so a street with its number stays one field.
                    for (const QString& piece : part.split(QRegularExpression(
                             p.name == QLatin1String("N") ? QStringLiteral("[\\s]+")
                                                          : QStringLiteral("[\\r\\n]+"))))
                        values << piece.trimmed();
                }
            } else if (p.name == QLatin1String("FN")) {
                // Without an N the import splits the full name itself, as with "Prof. Dr.",
                // "Ludwig" and "van Beethoven" in the fourth card, so each word is looked for
                // separately.
                values = p.Parts(modern).join(QLatin1Char(';')).split(QLatin1Char(' '));
            } else if (p.name == QLatin1String("CATEGORIES")) {
                values = p.List(modern);
            } else if (p.base64) {
                // Blanks left over from folding would keep the text from matching documentBytes,
                // whose entries have none.
                values << QString(p.value).remove(QRegularExpression(QStringLiteral("\\s")));
            } else {
                QString value = p.Parts(modern).join(QLatin1Char(';')).trimmed();
                // The number may be stored without its scheme: "tel:+33-1-4000-0000;ext=42" is
                // looked for as "+33-1-4000-0000;ext=42", which is found with or without the
                // scheme in the stored text.
                if (value.startsWith(QLatin1String("tel:")))
                    value = value.mid(4);
                // An embedded file is reduced to what follows the first comma, so that it can be
                // compared with documentBytes: "data:image/jpeg;base64,AAAA" becomes "AAAA".
                // Joining the parts with a semicolon above has put back the one before "base64".
                if (value.startsWith(QLatin1String("data:")) &&
                    value.section(QLatin1Char(','), 0, 0).endsWith(QLatin1String(";base64")))
                    value = value.section(QLatin1Char(','), 1);
                values << value;
            }
            for (const QString& value : values) {
                // Empty values must not get through: every text contains the empty string, so they
                // would count as kept. The tab parts the name from the value, and the corpus test
                // splits at the first one.
                if (!value.trimmed().isEmpty())
                    fields << p.name + QLatin1Char('\t') + value.trimmed();
            }
        }
    };
    bool in = false;
    for (const QByteArray& line : lines) {
        if (line.trimmed().compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0) {
            // Starts afresh, so lines of a card that was not closed are dropped. A card yields its
            // fields only at its END line, and lines outside a card are ignored.
            card = {line};
            in = true;
        } else if (in && line.trimmed().compare("END:VCARD", Qt::CaseInsensitive) == 0) {
            finish();
            in = false;
        } else if (in) {
            card.append(line);
        }
    }
    return fields;
}

QString Plain(const QString& text) {
    QString plain;
    // Folds case and keeps letters and digits only, so "Am Markt 3" and "AM MARKT, 3" both become
    // "ammarkt3".
    for (const QChar c : text.toCaseFolded()) {
        if (c.isLetterOrNumber())
            plain += c;
    }
    return plain;
}

// Over the whole corpus, each field of each card: kept when an address field or a line of the
// note holds it as the card writes it (a date as its digits), changed when it is there with
// other case, blanks or punctuation, lost when it is nowhere.
TEST_P(ContactCardsTest, NoFieldOfTheCorpusIsLost) {
    int kept = 0;
    QStringList changed, lost;
    const QStringList files =
        QDir(kCards).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
    // With no files found, the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        const QString stored = Import(file);
        QStringList values;
        QString whole;
        QString company; // the three company fields of an address, as one name
        for (const QString& line : stored.split(QLatin1Char('\n'))) {
            // A value that appears only in a warning has not been stored, so protocol lines must
            // not count as a place where it was found.
            if (line.startsWith(QLatin1String("Protokoll")))
                continue;
            whole += line + QLatin1Char('\n');
            // Splits at the first ": " only, so colons later in the value survive. Further lines
            // of a note are read the same way: "NICKNAME: Annie" adds "Annie", while a line
            // without the mark is found through the whole text alone.
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            if (colon > 0)
                values << line.mid(colon + 2);
            // Joined without a blank, so a name cut within a word is whole again. Where the cut
            // fell on a blank, that blank is gone: "Wagner" and "GmbH" give "WagnerGmbH", and a
            // card's "Wagner GmbH" then matches through Plain and counts as changed.
            if (line.startsWith(QLatin1String("FIRMA")))
                company += line.mid(colon + 2);
            // An "ART" line opens the next address, so the company gathered so far belongs to the
            // one before and is closed here. The last address has no such line after it and is
            // closed behind the loop.
            if (line.startsWith(QLatin1String("ART ")) && !company.isEmpty()) {
                values << company;
                whole += company + QLatin1Char('\n');
                company.clear();
            }
        }
        values << company;
        whole += company;
        for (const QString& field : CardFields(QDir(kCards).filePath(file))) {
            const QString value = field.section(QLatin1Char('\t'), 1);
            QString digits = value;
            digits.remove(QLatin1Char('-'));
            // Dates are stored as digits, so "1975-03-14" is also looked for as "19750314". A
            // country written "USA" and stored as "Vereinigte Staaten von Amerika" counts as
            // changed, provided that a country code was stored.
            const bool isDate = field.startsWith(QLatin1String("BDAY")) ||
                                field.contains(QLatin1String("ANNIVERSARY"));
            // A country is stored under the stock's name for it, with its code.
            const bool isCountry = field.startsWith(QLatin1String("ADR-COUNTRY"));
            // A picture or key is kept when a document's file holds its bytes.
            if (values.contains(value) || whole.contains(value) ||
                (isDate && values.contains(digits)) || documentBytes.contains(value))
                ++kept;
            else if (Plain(whole).contains(Plain(value)) ||
                     (isCountry && whole.contains(QLatin1String("\nLANDKENNUNG: "))))
                changed << file + QLatin1Char(' ') + field;
            else
                lost << file + QLatin1Char(' ') + field;
        }
    }
    std::cout << "contact cards: " << kept << " fields kept, " << changed.size() << " changed, "
              << lost.size() << " lost\nchanged: " << changed.join("; ").toStdString() << "\n";
    // Only lost fields fail the test. Changed ones are merely printed above, so that a growing
    // count can be seen in the output.
    EXPECT_TRUE(lost.isEmpty()) << lost.join(QLatin1Char('\n')).toStdString();
}

// TEST_P only defines patterns; both tests need the suite to be instantiated in order to run.
TES_DB_TEST_SUITE(ContactCardsTest);

} // namespace
