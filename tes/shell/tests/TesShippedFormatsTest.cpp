// The output formats of the shipped defaults file on every backend: a stock that has imported
// them as the first administrator's logon does prints labels of the red addresses on the
// shipped sheet, puts their address blocks on the clipboard and writes them as a semicolon list
// with a head line; and a format that the defaults program adds or changes while the main
// program runs is offered and used by its next output command, with the red marks kept.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "ClipboardFormat.h"
#include "FEtiPreview.h"
#include "PrintTestSupport.h"
#include "Screenshot.h"
#include "TesCommands.h"
#include "TesLabelView.h"
#include "TesOutput.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "defaults/VorgabenImport.h"
#include "format/AdressFormatierer.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace TesCommands;

namespace TesShippedFormatsTestLocal {

const QString kLabel = QStringLiteral("DIN 5008 Etikett");
const QString kBlock = QStringLiteral("DIN 5008 Adressblock");
const QString kList = QStringLiteral("Adressliste CSV");

} // namespace TesShippedFormatsTestLocal

using namespace TesShippedFormatsTestLocal;

class TesShippedFormatsTest : public TesProgramTest {
protected:
    void SetUp() override {
        TesProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The label sheets and the output formats exactly as a new stock gets them.
        CVorgabenImport import(db.get(), DatenTxt::Program::Userdesk);
        import.SetShowProgress(false);
        for (int section = 0; section < CVorgabenImport::SectionCount; ++section)
            import.SetChecked(CVorgabenImport::Section(section),
                              section == CVorgabenImport::Etiketten ||
                                  section == CVorgabenImport::Ausformate);
        ASSERT_TRUE(import.Open());
        ASSERT_TRUE(import.Import()) << Shown().join('|').toStdString();
        ASSERT_TRUE(folder.isValid());
    }

    // The item of a format in an output submenu as it stands when the menu opens.
    int OpenedMenuId(int baseId, const QString& name) {
        QMenu* menu = Frame().SavedItemsMenu(baseId);
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return 0;
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == CTextTable::ToWidgetCaption(name))
                return action->data().toInt();
        }
        return 0;
    }
    void Mark(const QList<int>& rows) {
        Doc().List().ListModel()->ClearMarks();
        for (int row : rows)
            Doc().List().ListModel()->MarkRows(row, row, true);
    }
    CAdresse AddressOfRow(int row) {
        CAdresse address;
        EXPECT_TRUE(CIOAdressen(db.get()).Read(long(Doc().List().AddressSelection().at(row - 1)),
                                               &address));
        return address;
    }
    // The address block of the row as the formatter makes it, in the formats' postcode order.
    QString Block(int row) {
        const CAdresse address = AddressOfRow(row);
        return Doc().Logon().Formatter()->GetDIN5008Block(
            Doc().LogIn(), address, CAdressFormatierer::DinModeFor(*Doc().LogIn(), address),
            QStringLiteral("SPG"));
    }
    static QString FileText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static void Shot(QWidget* widget, const char* name) {
        // Pictures for people to look at, where the run asks for them.
        const QString dir = qEnvironmentVariable("TES_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(CScreenshot::Save(widget, dir, QString::fromLatin1(name)));
        }
    }

    QTemporaryDir folder;
};

TEST_P(TesShippedFormatsTest, TheRedAddressesGoOnTheShippedSheetAsDin5008Blocks) {
    LogOnUser(1);
    Mark({2, 5});
    services.printers.SetPdfFile(true);
    const int id = OpenedMenuId(ID_ETIKETT_BASE, kLabel);
    ASSERT_NE(id, 0);
    Doc().OnCommand(id);
    CFEtiPreview* preview = Doc().Output().LabelPreview();
    ASSERT_NE(preview, nullptr) << Shown().join('|').toStdString();
    Shot(preview, "label-preview");
    // The 3 x 8 sheet of 70 x 37 mm: each label holds the whole block of its address.
    const QStringList texts = preview->View()->LabelTexts();
    ASSERT_EQ(texts.size(), 24);
    for (int label : {0, 1}) {
        const QString block = Block(label == 0 ? 2 : 5);
        const QStringList lines = block.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3) << block.toStdString();
        EXPECT_EQ(texts.at(label), block);
        // DIN 5008: the recipient above the street above postcode and town (in capitals).
        const CAdresse address = AddressOfRow(label == 0 ? 2 : 5);
        const auto lineOf = [&lines](const QString& part) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines.at(i).contains(part, Qt::CaseInsensitive))
                    return i;
            return qsizetype(-1);
        };
        const qsizetype name = lineOf(StripBlanked(address.NAME));
        const qsizetype street = lineOf(StripBlanked(address.STRASSE));
        const qsizetype town = lineOf(StripBlanked(address.ORT));
        EXPECT_GE(name, 0);
        EXPECT_GT(street, name);
        EXPECT_GT(town, street) << block.toStdString();
    }
    EXPECT_TRUE(texts.at(2).isEmpty());

    const QString file = folder.filePath(QStringLiteral("etiketten.pdf"));
    ASSERT_TRUE(AnswerPrintDialog([this] { Doc().OnEtikettenDrucken(); }, file).opened);
    ExpectEveryLineInPdf(file, {texts.at(0), texts.at(1)});
    preview->close();
    RunPostedEvents();
    EXPECT_EQ(services.messages.Pending(), 0);
}

// With the field names, which bring the privacy of the communication kinds.
class TesShippedLabelPrivacyTest : public TesShippedFormatsTest {
protected:
    bool WithFieldNames() const override { return true; }
};

// The privacy of the recipient holds on labels whatever the letters do with the sender: a clerk
// without the release prints the mask in place of the private number, the name as it is.
TEST_P(TesShippedLabelPrivacyTest, AClerksLabelMasksTheRecipientsPrivateNumber) {
    {
        CIOAFormate io(db.get(), &login);
        CAFormat format;
        io.MakeNew(&format, QStringLiteral("Etikett Telefon"), &login);
        format.SetAktUser(-1);
        format.SetFormatDatei(QStringLiteral("n"));
        format.SetFormatClipboard(QStringLiteral("n"));
        // The shipped sheet of the DIN 5008 label.
        format.SetFormatLabelNr(2);
        format.SetLeerFelder(QStringLiteral("j"));
        format.SetLeerZeilen(QStringLiteral("n"));
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        // The name and the first communication entry (a field's code plus one).
        format.SetDefinition(QStringLiteral("1\t21\tp\tt\t999\t; \t1\t202\tp\tt\t999\t\t\n\n"));
        ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written);
    }
    Exec(QStringLiteral("update ADRESSEN set STUFE = 5, PRIVAT = 0, NAME = 'Etikettenprobe'"));
    Exec(QStringLiteral("update TESKOMM set KOMM1 = '0211 4711-0'"));
    LogOnUser(FixtureBuilder::Users()[2].userNr);
    ASSERT_NE(FixtureBuilder::Users()[2].groupNr, 1);
    Mark({1});
    services.printers.SetPdfFile(true);
    const int id = OpenedMenuId(ID_ETIKETT_BASE, QStringLiteral("Etikett Telefon"));
    ASSERT_NE(id, 0);
    Doc().OnCommand(id);
    CFEtiPreview* preview = Doc().Output().LabelPreview();
    ASSERT_NE(preview, nullptr) << Shown().join('|').toStdString();
    const QString file = folder.filePath(QStringLiteral("telefon.pdf"));
    ASSERT_TRUE(AnswerPrintDialog([this] { Doc().OnEtikettenDrucken(); }, file).opened);
    const QString printed = PdfLayoutText(file);
    EXPECT_TRUE(printed.contains("Etikettenprobe")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("** DATENSCHUTZ **")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("4711")) << printed.toStdString();
    preview->close();
    RunPostedEvents();
}

TEST_P(TesShippedFormatsTest, TheClipboardGetsTheBlocksAndTheFileASemicolonList) {
    LogOnUser(1);
    Mark({2, 5});
    Doc().OnCommand(OpenedMenuId(ID_ZWISCHENABLAGE_BASE, kBlock));
    // A blank line between the blocks, as each block ends.
    EXPECT_EQ(services.clipboard.Text(), Block(2) + "\n\n" + Block(5) + "\n\n");

    const QString path = folder.filePath(QStringLiteral("adressen.csv"));
    // The list names itself CSV: its file is proposed as one.
    QString proposed;
    Doc().Output().m_chooseOutputFile = [&](const QString& name, const QString&) {
        proposed = name;
        return path;
    };
    ASSERT_TRUE(Doc().OnAusgabeDatei(OpenedMenuId(ID_DATEI_BASE, kList)));
    EXPECT_EQ(proposed, "ausgabe.csv");
    QStringList expected{QStringLiteral("Firma;Anrede;Titel;Vorname;Name;Straße;Postleitzahl;"
                                        "Ort;Land")};
    for (int row : {2, 5}) {
        const CAdresse a = AddressOfRow(row);
        QStringList fields;
        for (const QString& field :
             {a.FIRMA, a.ANREDE, a.TITEL, a.VORNAME, a.NAME, a.STRASSE, a.PLZ, a.ORT, a.LAND})
            fields << StripBlanked(field);
        expected << fields.join(QLatin1Char(';'));
    }
    EXPECT_EQ(FileText(path), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(services.messages.Pending(), 0);
}

// The defaults program writes while the main program runs: its next output command finds the
// new format in the submenu and the changed one with its new text, and the red addresses stay.
TEST_P(TesShippedFormatsTest, AFormatAddedOrChangedMeanwhileIsUsedByTheNextOutput) {
    LogOnUser(1);
    Mark({3, 4});
    CIOAFormate io(db.get(), &login);
    CAFormat format =
        ClipboardFormat(io, &login, QStringLiteral("Nur Namen"), QStringLiteral("1\t21\tp\t\n\n"));
    ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written);

    const int added = OpenedMenuId(ID_ZWISCHENABLAGE_BASE, QStringLiteral("Nur Namen"));
    ASSERT_NE(added, 0);
    Doc().OnCommand(added);
    const QString name3 = StripBlanked(AddressOfRow(3).NAME);
    const QString name4 = StripBlanked(AddressOfRow(4).NAME);
    EXPECT_EQ(services.clipboard.Text(), CExDatabase::JoinClipboardLines({name3, name4}));

    SetLockHolder(QStringLiteral("AUSFORMATE"), login.GetVollerName());
    format.SetDefinition(QStringLiteral("1\t21\tp\tt\t999\t!\t\n\n"));
    ASSERT_EQ(io.Modify(&format), 1);
    Doc().OnCommand(OpenedMenuId(ID_ZWISCHENABLAGE_BASE, QStringLiteral("Nur Namen")));
    EXPECT_EQ(services.clipboard.Text(),
              CExDatabase::JoinClipboardLines({name3 + "!", name4 + "!"}));
    EXPECT_EQ(Doc().List().ListModel()->MarkedRows(), (QList<int>{3, 4}));
    EXPECT_EQ(services.messages.Pending(), 0);
}

TES_DB_TEST_SUITE(TesShippedFormatsTest);
TES_DB_TEST_SUITE(TesShippedLabelPrivacyTest);
