// The contacts entry of the wizard on a new stock with the shipped defaults, as its first
// administrator takes it: one file of our cards of several producers, a test run and the
// import; every e-mail address, number, position, title and foreign address is stored.
// With TES_SHOT_DIR set, the protocol is saved there as PNG files, the SQLite stock as
// contacts.db and its filing folder as Ablage.

#include "DlgImport.h"
#include "DlgImportProtokoll.h"
#include "DlgOutlookImport.h"
#include "ImportDialogsFixture.h"
#include "SourceTree.h"
#include "templates/ImportProtokollTemplate.h"
#include "templates/ImportTemplate.h"
#include "templates/OutlookImportTemplate.h"

#include <QDir>

namespace {

namespace W = ImportTemplate;

class ContactsWizardTest : public UserDialogsTest {
protected:
    bool AddToStock(FixtureBuilder& builder) override {
        return builder.AddShippedCommunicationKinds() && builder.AddFieldNames() &&
               builder.AddAddressDefaults() && builder.AddCountriesAndLabels();
    }
    void SetUp() override {
        UserDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        login.Admin = 1;
        login.SetLandkennung(QStringLiteral("DEU"));
    }
    // The contacts entry of the wizard on the folder of cards: test run, import, end. The
    // protocol's lines.
    QStringList RunWizard(const QString& contacts, const QString& shotFolder) {
        const QString backend = QString::fromStdString(GetParam().name).toLower();
        CDlgImport wizard;
        wizard.m_pLogIn = &login;
        wizard.m_pIOLogIn = logon.get();
        wizard.m_strProtokollOrdner = QDir(contacts).filePath(QStringLiteral("protokolle"));
        wizard.m_beforeRun = [contacts](CTesDialog& d) {
            if (auto* options = dynamic_cast<CDlgOutlookImport*>(&d))
                options->SetChooser([contacts](QWidget*) { return contacts; });
        };
        namespace P = ImportProtokollTemplate;
        QStringList protocol;
        CDialogScript script;
        script
            .Do([](CTesDialog& d) {
                auto* list = d.Item<CTesListCtrl>(W::IDC_FILTERLISTE);
                list->clearSelection();
                list->SetSelected(3, true);
                d.SendNotify(W::IDC_FILTERLISTE, Notify::Clicked);
            })
            .Press(W::IDC_SCHRITT4)
            .Press(OutlookImportTemplate::IDC_AUSWAEHLEN)
            .Press(IDOK)
            .Press(P::IDC_PRUEFLAUF)
            .Screenshot(shotFolder, QStringLiteral("contacts-testrun-") + backend)
            .Press(P::IDC_IMPORTIEREN)
            .Screenshot(shotFolder, QStringLiteral("contacts-imported-") + backend)
            .Do([&](CTesDialog& d) {
                for (const auto& line : static_cast<CDlgImportProtokoll&>(d).Protocol().Lines())
                    protocol << line.text;
            })
            .Press(P::IDC_BEENDEN)
            .Key(0, Qt::Key_Escape);
        const CDialogScript::Run run = script.RunModal(wizard);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('\n').toStdString();
        return protocol;
    }
};

TEST_P(ContactsWizardTest, CardsOfSeveralProducersAreStoredOnTheDefaultStock) {
    QTemporaryDir folder;
    {
        // The cards of all files in one, as an address book exports them.
        QFile all(folder.filePath(QStringLiteral("Kontakte.vcf")));
        ASSERT_TRUE(all.open(QIODevice::WriteOnly));
        const QDir cards(SourceTreePath(QStringLiteral(TES_CONTACT_CARDS)));
        for (const QString& name :
             cards.entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name)) {
            QFile card(cards.filePath(name));
            ASSERT_TRUE(card.open(QIODevice::ReadOnly));
            all.write(card.readAll());
        }
    }
    const QString shots = qEnvironmentVariable("TES_SHOT_DIR");
    // The stock's filing folder, where the documents of the addresses go; beside the copy of
    // the stock when that is kept.
    const QString filing =
        QDir(shots.isEmpty() ? folder.path() : shots).filePath(QStringLiteral("Ablage"));
    QDir(filing).removeRecursively();
    Exec(QStringLiteral("insert into UEINST (USERNR, BROWSER) values (-1, '0###%1')").arg(filing));
    const QString shotFolder = shots.isEmpty() ? folder.filePath(QStringLiteral("shots")) : shots;
    const QStringList protocol = RunWizard(folder.path(), shotFolder);

    const auto column = [this](const char* name, const char* column) {
        return Value(QStringLiteral("select %1 from ADRESSEN A, TESKOMM K where A.TESNR = "
                                    "K.TESNR and A.NAME = '%2'")
                         .arg(QLatin1String(column), QString::fromUtf8(name)))
            .trimmed();
    };
    const struct {
        const char* name;
        const char* column;
        const char* value;
    } stored[] = {
        {"Schröder", "KOMM9", "juergen@schroeder.example"}, // E-Mail privat
        {"Schröder", "KOMM2", "0221 123459"},               // Telefax
        {"Schröder", "KOMM8", "0171 2345678"},              // Mobil privat
        {"Schröder", "TITEL", "Dr."},
        {"Miller", "KOMM4", "anne.miller@muster.example"}, // E-Mail
        {"Miller", "KOMM17", "research@muster.example"},   // E-Mail 2
        {"Miller", "KOMM9", "annie@home.example"},         // E-Mail privat
        {"Miller", "POSITION", "Chief Scientist"},
        {"Miller", "LANDKENNUNG", "USA"},
        {"Dubois", "KOMM1", "+33-1-4000-0000;ext=42"},
        {"Dubois", "KOMM2", "+33-1-4000-0009"},
        {"Dubois", "POSITION", "Directrice commerciale"},
        {"Dubois", "LANDKENNUNG", "FRA"},
        {"van Beethoven", "TITEL", "Prof. Dr."},
        {"van Beethoven", "LANDKENNUNG", "AUT"},
        // A person's card without a company, and its salutation guessed from the first name.
        {"van Beethoven", "ART", "1"},
        {"van Beethoven", "FIRMA", ""},
        {"van Beethoven", "ANREDE", "Herr"},
        {"van Beethoven", "BANREDE", "Sehr geehrter"},
        {"Keller", "LANDKENNUNG", "CHE"},
        {"Wagner", "LANDKENNUNG", "DEU"},
    };
    for (const auto& s : stored)
        EXPECT_EQ(column(s.name, s.column), QString::fromUtf8(s.value))
            << s.name << " " << s.column;
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "6") << protocol.join('\n').toStdString();
    // The run gave the table lock back: a later check-in finds the addresses free.
    EXPECT_EQ(Value("select SEMAPHORE from DBINFO where TABLENAME = 'ADRESSEN'").trimmed(), "");
    // The telephone's photo is a document of its address, a JPEG file in the filing folder.
    const QString photo = Value("select D.FILENAME from TESDOKS D, ADRESSEN A where "
                                "A.TESNR = D.TESNR and A.NAME = 'Schröder'");
    EXPECT_TRUE(photo.startsWith(QString::fromUtf8("Schröder_Jürgen_")) &&
                photo.endsWith(QLatin1String("_PHOTO.jpg")))
        << photo.toStdString();
    EXPECT_EQ(Value("select D.PATH from TESDOKS D, ADRESSEN A where A.TESNR = D.TESNR and "
                    "A.NAME = 'Schröder'"),
              filing + QLatin1Char('/'));
    QFile picture(QDir(filing).filePath(photo));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picture.readAll().startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(Value("select count(*) from TESNOTIZ where NOTIZ1 like '%base64%'"), "0");

    if (!shots.isEmpty() && Kind() == TestBackend::SQLite) {
        // With its write-ahead log, which holds what was not yet written into the file.
        const QString copy = QDir(shots).filePath(QStringLiteral("contacts.db"));
        for (const char* suffix : {"", "-wal"}) {
            QFile::remove(copy + QLatin1String(suffix));
            if (suffix[0] == 0 || QFile::exists(Database().Name() + QLatin1String(suffix))) {
                EXPECT_TRUE(QFile::copy(Database().Name() + QLatin1String(suffix),
                                        copy + QLatin1String(suffix)));
            }
        }
    }
}

// A card without GENDER greets by its first name: a diminutive of a woman's name is a woman,
// a first name the lists do not know gets no salutation, never "Herr". The protocol says who
// sees the imported numbers.
TEST_P(ContactsWizardTest, TheSalutationOfACardWithoutGenderComesFromItsFirstName) {
    QTemporaryDir folder;
    {
        QFile file(folder.filePath(QStringLiteral("Kontakte.vcf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Gr\xC3\xB6\xC3\x9Fmann;\xC3\x84nnchen;;Dr.;\r\n"
                   "FN:Dr. \xC3\x84nnchen Gr\xC3\xB6\xC3\x9Fmann\r\nTEL;TYPE=WORK:0621 1\r\n"
                   "END:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lund;Ruru;;;\r\nFN:Ruru Lund\r\n"
                   "END:VCARD\r\n");
    }
    login.SetDatenschutz(1);
    const QStringList protocol = RunWizard(folder.path(), folder.filePath(QStringLiteral("shots")));
    const auto stored = [this](const char* name) {
        QStringList values;
        for (const char* column : {"ANREDE", "BANREDE", "TITEL", "VORNAME"})
            values << Value(QStringLiteral("select %1 from ADRESSEN where NAME = '%2'")
                                .arg(QLatin1String(column), QString::fromUtf8(name)))
                          .trimmed();
        return values.join('|');
    };
    EXPECT_EQ(stored("Größmann"), QString::fromUtf8("Frau|Sehr geehrte|Dr.|Ännchen"))
        << protocol.join('\n').toStdString();
    EXPECT_EQ(stored("Lund"), "|||Ruru");
    // The protocol names the contact left without a salutation, once a run.
    EXPECT_EQ(protocol.count(CTextTable::Format(
                  Msg(1600), {QStringLiteral("Lund Ruru"), QStringLiteral("Ruru")})),
              2)
        << protocol.join('\n').toStdString();
    // Once for the test run and once for the import.
    EXPECT_EQ(protocol.count(Msg(1573)), 2) << protocol.join('\n').toStdString();
    // The protocol file of the import holds it as well.
    const QDir files(folder.filePath(QStringLiteral("protokolle")));
    const QStringList names = files.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    QFile last(files.filePath(names.last()));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(last.readAll()).contains(Msg(1573)));
}

TES_DB_TEST_SUITE(ContactsWizardTest);

} // namespace
