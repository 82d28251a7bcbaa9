// Letters through the word processor on every backend: a single letter and a serial letter
// for five addresses made from a template with placeholders in its body, an input field, a
// text box and the header, read back by the office suite; their contact-history events and
// documents; the templates dialog with its serial data file.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "DateTimeEditCtrl.h"
#include "DialogScript.h"
#include "DlgBriefe.h"
#include "DlgKontaktHistorie.h"
#include "LetterFolders.h"
#include "OdtApplication.h"
#include "TesCommands.h"
#include "TesLetters.h"
#include "TesOutput.h"
#include "TesTreeCtrl.h"
#include "TestWait.h"
#include "WordProcessor.h"
#include "address/Adresse.h"
#include "format/AdressFormatierer.h"
#include "history/IOInfoData.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <zip.h>

using namespace TesCommands;

namespace TesLettersTestLocal {

// Name and town of each address, and their field names as the caption line.
const QString kLetterFormatDefinition =
    QStringLiteral("1\t21\tName\tf\t995\tx\t1\t30\tOrt\t\nt\t0\tName\tt\t0\t;\tt\t0\tOrt\t");
const QString kSerialFormat = QStringLiteral("Serienbrief");

// The five recipients: company, surname, first name, street, postcode, town.
struct Recipient {
    int tesNr;
    const char* firma;
    const char* name;
    const char* vorname;
    const char* strasse;
    const char* plz;
    const char* ort;
};
constexpr Recipient kRecipients[] = {
    {1, "Müller & <Söhne> GmbH", "Weiß", "Jürgen", "Hauptstraße 5", "80331", "München"},
    {2, " ", "Özdemir", "Ayşe", "Gärtnerplatz 1", "04109", "Leipzig"},
    {3, "Bäckerei Groß", "Schütz", "Björn", "Am Fluss 2", "50667", "Köln"},
    // A first name that reads like its own placeholder: the replacement must end.
    {4, " ", "Łukasz", "[EmpfVorname]", "Grüner Weg 3", "20095", "Hamburg"},
    {5, "Übersee AG", "Häberle", "Gisela", "Schloßallee 9", "70173", "Stuttgart"},
};
constexpr int kOwnSender = 7;    // the user's own sender
constexpr int kSecondSender = 8; // another user's
constexpr int kGlobalSender = 9; // the global default

// The office suite's text of documents, converted in one run under a profile of its own.
QStringList AsText(const QStringList& files, const QString& folder) {
    QTemporaryDir home;
    QProcess soffice;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    soffice.setProcessEnvironment(env);
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("-env:UserInstallation=file://") + home.path() +
                         QStringLiteral("/profile"),
                     QStringLiteral("--convert-to"),
                     QStringLiteral("txt:Text (encoded):UTF8"),
                     QStringLiteral("--outdir"),
                     folder};
    soffice.start(QStringLiteral("soffice"), args + files);
    EXPECT_TRUE(soffice.waitForFinished(TestWait::Limit(180000))) << "soffice did not finish";
    QStringList texts;
    for (const QString& file : files) {
        QFile text(folder + QLatin1Char('/') + QFileInfo(file).completeBaseName() +
                   QStringLiteral(".txt"));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << text.fileName().toStdString();
        QString read = QString::fromUtf8(text.readAll());
        read.remove(QChar(0xFEFF));
        read.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texts << read;
    }
    return texts;
}

// One part of a saved document package, read with libzip itself rather than the program's
// package reader; empty when the archive or the part is missing.
QString Part(const QString& path, const QString& part) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    const auto closeZip = qScopeGuard([zip] { zip_discard(zip); });
    const QByteArray name = part.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, name.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return {};
    zip_file_t* file = zip_fopen(zip, name.constData(), 0);
    if (!file)
        return {};
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    return read == zip_int64_t(stat.size) ? QString::fromUtf8(data) : QString();
}

// The template path with "\" as an older installation stored it.
QString Stored(const QString& folder) {
    return QString(folder).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace TesLettersTestLocal

using namespace TesLettersTestLocal;

class TesLettersTest : public TesProgramTest {
protected:
    void SetUp() override {
        TesProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The sender's template columns hold 20 characters: a short folder.
        ASSERT_TRUE(folder.isValid());
        single = folder.path() + QStringLiteral("/ed/");
        serial = folder.path() + QStringLiteral("/sd/");
        ASSERT_LE(single.size(), 20);
        ASSERT_TRUE(QDir().mkpath(single) && QDir().mkpath(serial));
        for (const Recipient& r : kRecipients)
            Exec(QStringLiteral("update ADRESSEN set FIRMA = '%1', NAME = '%2', VORNAME = '%3', "
                                "STRASSE = '%4', PLZ = '%5', ORT = '%6' where TESNR = %7")
                     .arg(QString::fromUtf8(r.firma), QString::fromUtf8(r.name),
                          QString::fromUtf8(r.vorname), QString::fromUtf8(r.strasse),
                          QString::fromUtf8(r.plz), QString::fromUtf8(r.ort),
                          QString::number(r.tesNr)));
        Exec(QStringLiteral("update ADRESSEN set FIRMA = 'Pell & Partner', NAME = 'Schäfer', "
                            "VORNAME = 'Jürgen', ORT = 'Düsseldorf' where TESNR = %1")
                 .arg(kOwnSender));
        AddSender(kOwnSender, 1, "Jürgen Schäfer", "Mit freundlichen Grüßen");
        AddSender(kSecondSender, 2, "Björn Öztürk", "Herzliche Grüße");
        AddSender(kGlobalSender, -1, "Zentrale Köln", "Viele Grüße");
        AddFormat(kSerialFormat, folder.filePath(QStringLiteral("serie.txt")));
        AddFormat(QStringLiteral("Steuerdatei frei"), QString());
        // Without a caption line.
        AddFormat(QStringLiteral("Ohne Kopf"), folder.filePath(QStringLiteral("leer.txt")),
                  kLetterFormatDefinition.section(QLatin1Char('\n'), 0, 0));
    }
    void AddSender(int tesNr, int userNr, const char* name, const char* gruss) {
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, GRUSS, BRIEF, "
                            "SBRIEF) values (%1, %2, 0, '%3', '%4', '%5', '%6')")
                 .arg(QString::number(tesNr), QString::number(userNr), QString::fromUtf8(name),
                      QString::fromUtf8(gruss), db->Quote(Stored(single)),
                      db->Quote(Stored(serial))));
    }
    void AddFormat(const QString& name, const QString& fileName,
                   const QString& definition = kLetterFormatDefinition) {
        CIOAFormate io(db.get(), &login);
        CAFormat format;
        io.MakeNew(&format, name, &login);
        format.SetFormatDatei(QStringLiteral("j"));
        format.SetFormatClipboard(QStringLiteral("n"));
        format.SetFormatLabelNr(-1);
        format.SetFormatDateiname(fileName);
        format.SetLeerFelder(QStringLiteral("j"));
        format.SetLeerZeilen(QStringLiteral("e"));
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        format.SetDefinition(definition);
        ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written) << name.toStdString();
    }

    // Logs on with the word processor on files in the test's folder and the file choices
    // answered inside it.
    void LogOnWithWord(int userNr = 1) {
        LogOnUser(userNr);
        Doc().Letters().m_createWord = [this] {
            return std::shared_ptr<IWordApplication>(
                COdtApplication::Create(folder.filePath(QStringLiteral("ungespeichert"))));
        };
        Doc().Letters().m_chooseLetterFile = [this](const QString&, const QString& proposed,
                                                    const QString&) {
            proposedNames << proposed;
            return folder.filePath(LetterFolders::FileNameOf(proposed));
        };
    }

    // The shipped example letter with more placeholders: the address block, the recipient's
    // name and both senders in the body; the recipient's name in the footer (single letters
    // only, the serial letter's footer is shared by all its sections).
    void MakeTemplate(const QString& path, bool recipientInFooter) {
        MakeTemplateOf(path,
                       "[TextAnfang]Anschrift:\r[EmpfAdresse]\rEnde der Anschrift\r"
                       "Name: [EmpfName] / [empfname]\rAbsender: [AbsQFName], [AbsQFGruss]\r"
                       "Zweiter: [2AbsQFName], [2AbsQFGruss]\rUnbekannt: [EmpfFax]",
                       recipientInFooter ? "[AbsFirma] an [EmpfName]" : nullptr);
    }
    // The shipped example letter with the body's start replaced, and its footer's internet
    // placeholder when a footer is given.
    void MakeTemplateOf(const QString& path, const char* body, const char* footer) {
        std::shared_ptr<IWordApplication> word(COdtApplication::Create(folder.path()));
        ASSERT_TRUE(word);
        const QString example =
            QCoreApplication::applicationDirPath() + "/beispiele_word2000/qfed/Brief.ott";
        std::shared_ptr<IWordDocument> document = word->Documents()->Add(example);
        ASSERT_TRUE(document) << example.toStdString();
        Replace(*document, "[TextAnfang]", body);
        if (footer)
            Replace(*document, "[AbsInternet]", footer);
        ASSERT_TRUE(document->SaveAs(path));
    }
    static void Replace(IWordDocument& document, const char* placeholder, const char* value) {
        CWordFindArgs args;
        args.findText = QString::fromUtf8(placeholder);
        args.matchCase = true;
        args.replaceWith = QString::fromUtf8(value);
        args.replace = kWordReplaceOne;
        bool found = false;
        ASSERT_TRUE(document.Content()->Find()->Execute(args, &found));
        ASSERT_TRUE(found) << placeholder;
    }

    int RowOf(int tesNr) {
        return int(Doc().List().AddressSelection().indexOf(uint32_t(tesNr))) + 1;
    }
    void Mark(const QList<int>& tesNrs) {
        Doc().List().ListModel()->ClearMarks();
        for (int tesNr : tesNrs)
            Doc().List().ListModel()->MarkRows(RowOf(tesNr), RowOf(tesNr), true);
    }
    // Clicks the template row of that name, as the user does.
    static void ClickTemplate(CTesDialog& dialog, const QString& name) {
        auto* list = dialog.Item<CTesListCtrl>(CDlgBriefe::IDC_VORLAGEN);
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == name)
                item = list->topLevelItem(i);
        ASSERT_TRUE(item) << name.toStdString();
        ClickAt(list->viewport(), list->visualItemRect(item).center());
    }
    static void ClickAt(QWidget* widget, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
    static int IndexOf(CTesDialog& dialog, int listId, const QString& name) {
        auto* list = dialog.Item<CTesListBox>(listId);
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetText(i) == name)
                return i;
        ADD_FAILURE() << name.toStdString();
        return 0;
    }

    // What the document's getters give for the address: the letter must show just that.
    struct Expected {
        QString block;
        QString salutation;
        QString name;
    };
    Expected ExpectedFor(int tesNr) {
        EXPECT_TRUE(Doc().Automation().Addresses().LeseAdresse(tesNr));
        return {Doc().Automation().Addresses().HoleDIN5008(QStringLiteral("pgs"), 0),
                Doc().Automation().Addresses().HolexBriefanrede(0),
                Doc().Automation().Addresses().HoleName(0)};
    }
    // The body a letter shows for one recipient, from the salutation to the second sender.
    static QString BodyFor(const Expected& e) {
        return e.salutation + QStringLiteral(",\nAnschrift:\n") + e.block +
               QStringLiteral("\nEnde der Anschrift\nName: ") + e.name +
               QStringLiteral(" / [empfname]\nAbsender: Jürgen Schäfer, Mit freundlichen Grüßen\n"
                              "Zweiter: Björn Öztürk, Herzliche Grüße\nUnbekannt: [EmpfFax]");
    }

    QString Rows(int tesNr) {
        return Value(QStringLiteral("select count(*) from TESDOKS where TESNR = %1")
                         .arg(QString::number(tesNr)));
    }
    QString Notiz(int tesNr) {
        return Value(
            QStringLiteral("select NOTIZ from TESDOKS where TESNR = %1 order by DOKNR desc")
                .arg(QString::number(tesNr)));
    }
    QString EventDetails(int tesNr, int type) {
        // The latest: the fixture has events of its own.
        return Value(QStringLiteral("select DETAILS from INFODATA where TESNR = %1 and TYPE = %2 "
                                    "order by NR desc")
                         .arg(QString::number(tesNr), QString::number(type)));
    }

    // The latest event's text as the info window lists it.
    QString EventText(int tesNr, int type) {
        QList<int> onlyThisType(CInfoData::TypeCount, 1);
        onlyThisType[type] = 0;
        QList<CInfoDataLine> lines;
        Doc().Logon().InfoData()->List(&lines, tesNr, -1, -1, onlyThisType);
        const auto latest = std::max_element(
            lines.begin(), lines.end(),
            [](const CInfoDataLine& a, const CInfoDataLine& b) { return a.nr < b.nr; });
        return latest == lines.end() ? QString() : latest->text;
    }

    QTemporaryDir folder{QStringLiteral("/tmp/tlXXXXXX")};
    QString single;
    QString serial;
    QStringList proposedNames;
};

TEST_P(TesLettersTest, ASingleAndASerialLetterShowEachRecipientAndBothSenders) {
    MakeTemplate(single + QStringLiteral("Anschreiben.ott"), true);
    MakeTemplate(serial + QStringLiteral("Serie.ott"), false);
    LogOnWithWord();

    // The single letter, filed in the contact history.
    Mark({1});
    services.messages.Answer(IDOK); // "Falls Word nicht in wenigen Augenblicken..."
    CDialogScript letter;
    letter
        .Do([](CTesDialog& dialog) {
            EXPECT_TRUE(dialog.GetWindowText().endsWith(" (1 Adresse)"));
            EXPECT_FALSE(dialog.IsDlgItemEnabled(CDlgBriefe::IDC_FORMAT));
            EXPECT_TRUE(dialog.GetDlgItemText(CDlgBriefe::IDC_HINWEIS2).isEmpty());
            ClickTemplate(dialog, QStringLiteral("Anschreiben.ott"));
            dialog.Item<CTesListBox>(CDlgBriefe::IDC_ABSENDER)
                ->SetCurSel(IndexOf(dialog, CDlgBriefe::IDC_ABSENDER, "Jürgen Schäfer"));
            dialog.Item<CTesListBox>(CDlgBriefe::IDC_ABSENDER2)
                ->SetCurSel(IndexOf(dialog, CDlgBriefe::IDC_ABSENDER2, "Björn Öztürk"));
        })
        .Press(IDOK)
        // The contact-history dialog comes first.
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .SetText(CDlgKontaktHistorie::IDC_NOTIZ, QStringLiteral("Angebot verschickt"))
        .Press(IDOK);
    CDialogScript::Run run = letter.RunWhile([&] { Doc().OnCommand(ID_BRIEFE); });
    EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();
    ASSERT_EQ(proposedNames.size(), 1);
    const QString letterPath = folder.filePath(LetterFolders::FileNameOf(proposedNames[0]));
    // "Müller & <Söhne> GmbH" + "Weiß", reduced to a name, then the time.
    EXPECT_TRUE(proposedNames[0].startsWith("MüllerSöhneGmbHWeiß_")) << letterPath.toStdString();
    EXPECT_TRUE(letterPath.endsWith(".odt"));
    ASSERT_TRUE(QFile::exists(letterPath));
    EXPECT_EQ(EventDetails(1, CDlgBriefe::SingleLetterEvent), letterPath);
    EXPECT_EQ(Rows(1), "1");
    EXPECT_EQ(Rows(kOwnSender), "1");
    EXPECT_EQ(Rows(kSecondSender), "1");
    EXPECT_EQ(Shown().last(), Msg(971));

    // The serial letter for five addresses, one of them twice in the fixture's list order.
    // The format's own file, written by the file output, is not the letter's.
    const QString formatFile = folder.filePath(QStringLiteral("serie.txt"));
    {
        QFile file(formatFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Ausgabe von gestern\n");
    }
    proposedNames.clear();
    Mark({1, 2, 3, 4, 5});
    const QString eventsBefore = Value("select count(*) from INFODATA");
    services.messages.Answer(IDOK);
    CDialogScript serialLetter;
    serialLetter
        .Do([](CTesDialog& dialog) {
            EXPECT_TRUE(dialog.GetWindowText().endsWith(" (5 Adressen)"));
            EXPECT_TRUE(dialog.IsDlgItemEnabled(CDlgBriefe::IDC_FORMAT));
            ClickTemplate(dialog, QStringLiteral("Serie.ott"));
            dialog.Item<CTesListBox>(CDlgBriefe::IDC_ABSENDER)
                ->SetCurSel(IndexOf(dialog, CDlgBriefe::IDC_ABSENDER, "Jürgen Schäfer"));
            dialog.Item<CTesListBox>(CDlgBriefe::IDC_ABSENDER2)
                ->SetCurSel(IndexOf(dialog, CDlgBriefe::IDC_ABSENDER2, "Björn Öztürk"));
            auto* formats = dialog.Item<CTesComboBox>(CDlgBriefe::IDC_FORMAT);
            formats->SetCurSel(formats->FindStringExact(-1, kSerialFormat));
        })
        .Press(IDOK)
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Press(IDOK);
    run = serialLetter.RunWhile([&] { Doc().OnCommand(ID_BRIEFE); });
    EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();
    ASSERT_EQ(proposedNames.size(), 1);
    EXPECT_TRUE(proposedNames[0].startsWith("S_"));
    const QString serialPath = folder.filePath(proposedNames[0]);
    // The letter's data goes to a file of its own beside the format's file, which stays.
    {
        QFile file(formatFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "Ausgabe von gestern\n");
        QFile data(folder.filePath(QStringLiteral("serie_serienbrief.txt")));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(data.readAll()).contains(QString::fromUtf8("Weiß")));
    }
    // One event per address, the letter's: its data file is no file output of its own, and
    // the event names the letter's own format, not that of the data file.
    EXPECT_TRUE(serialPath.endsWith(".odt"));
    EXPECT_EQ(Value("select count(*) from INFODATA").toInt(), eventsBefore.toInt() + 5);
    for (const Recipient& r : kRecipients) {
        EXPECT_EQ(EventDetails(r.tesNr, CDlgBriefe::SerialLetterEvent),
                  QStringLiteral("OpenDocument-Text: '") + serialPath + "'");
        EXPECT_TRUE(Notiz(r.tesNr).contains("Seriendokument mit insgesamt 5 Empfängern"));
    }

    const QStringList texts = AsText({letterPath, serialPath}, folder.path());
    ASSERT_EQ(texts.size(), 2);
    const Expected first = ExpectedFor(1);
    EXPECT_TRUE(first.block.contains("Müller & <Söhne> GmbH"));
    EXPECT_TRUE(first.block.contains("80331 MÜNCHEN"));
    EXPECT_EQ(texts[0].count(BodyFor(first)), 1) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains("[TextAnfang]"));

    // The sections follow the list's order, which is the database's sort of the names.
    std::vector<Recipient> inListOrder(std::begin(kRecipients), std::end(kRecipients));
    std::sort(
        inListOrder.begin(), inListOrder.end(),
        [this](const Recipient& a, const Recipient& b) { return RowOf(a.tesNr) < RowOf(b.tesNr); });
    qsizetype at = 0;
    for (const Recipient& r : inListOrder) {
        const Expected e = ExpectedFor(r.tesNr);
        // Each recipient's section once, after the one before.
        const qsizetype next = texts[1].indexOf(BodyFor(e), at);
        EXPECT_GE(next, at) << r.name << "\n" << texts[1].toStdString();
        EXPECT_EQ(texts[1].count(BodyFor(e)), 1) << r.name;
        at = qMax(at, next);
    }
    EXPECT_EQ(texts[1].count("Anschrift:"), 5);

    // The footer (no text export): sender and recipient filled. The letter keeps the day it
    // was written, whenever it is opened again.
    const QString styles = Part(letterPath, QStringLiteral("styles.xml"));
    EXPECT_TRUE(styles.contains("Pell &amp; Partner an Weiß")) << styles.toStdString();
    const QString content = Part(letterPath, QStringLiteral("content.xml"));
    EXPECT_TRUE(content.contains(QStringLiteral("text:date-value=\"%1\" text:fixed=\"true\"")
                                     .arg(QDate::currentDate().toString(Qt::ISODate))))
        << content.toStdString();
    // Placeholders that stand only in a text box stay; this one stands in the body too.
    EXPECT_FALSE(content.contains("[EmpfAdresse]"));
}

// With the field names, which name the telephone and the mail among the communication kinds
// and bring their privacy.
class TesLetterheadTest : public TesLettersTest {
protected:
    bool WithFieldNames() const override { return true; }
};

// A clerk without releases: the sender block has the office's own numbers and mail as stored,
// while the recipient's, of the same private kinds, stay hidden.
TEST_P(TesLetterheadTest, TheSenderBlockIsTheOfficesLetterheadWhileTheRecipientStaysProtected) {
    ASSERT_NO_FATAL_FAILURE(MakeTemplateOf(single + QStringLiteral("Kopf.ott"),
                                           "[TextAnfang]Absender Tel. [AbsTelefon] Mail "
                                           "[AbsEmail] / Empfänger Tel. [EmpfTelefon] Mail "
                                           "[EmpfEmail]",
                                           nullptr));
    Exec(QStringLiteral("update TESKOMM set KOMM1 = '0211 4711-0', KOMM4 = 'info@pell.example' "
                        "where TESNR = %1")
             .arg(kOwnSender));
    Exec("update TESKOMM set KOMM1 = '089 1234', KOMM4 = 'weiss@privat.example' where TESNR = 1");
    // Every function of the program, but no administrator.
    const int clerk = FixtureBuilder::Users()[2].userNr;
    ASSERT_NE(FixtureBuilder::Users()[2].groupNr, 1);
    Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = %2")
             .arg(QString(250, QLatin1Char('1')),
                  QString::number(FixtureBuilder::Users()[2].groupNr)));
    LogOnWithWord(clerk);
    Mark({1});
    services.messages.Answer(IDOK);
    CDialogScript letter;
    letter.Press(CDlgBriefe::IDC_ALLE)
        .Do([](CTesDialog& dialog) {
            ClickTemplate(dialog, QStringLiteral("Kopf.ott"));
            dialog.Item<CTesListBox>(CDlgBriefe::IDC_ABSENDER)
                ->SetCurSel(IndexOf(dialog, CDlgBriefe::IDC_ABSENDER, "Jürgen Schäfer"));
        })
        .Press(IDOK)
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Press(IDOK);
    const CDialogScript::Run run = letter.RunWhile([&] { Doc().OnCommand(ID_BRIEFE); });
    EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();
    ASSERT_EQ(proposedNames.size(), 1)
        << Shown().join('|').toStdString() << run.problems.join('|').toStdString();
    const QString content = Part(folder.filePath(LetterFolders::FileNameOf(proposedNames[0])),
                                 QStringLiteral("content.xml"));
    EXPECT_TRUE(content.contains("Absender Tel. 0211 4711-0 Mail info@pell.example / Empfänger "
                                 "Tel. ** DATENSCHUTZ ** Mail ** DATENSCHUTZ **"))
        << content.toStdString();
}

TEST_P(TesLettersTest, ALetterNotLinkedIsSavedUnderTheNameChosenInTheDocumentsFolder) {
    MakeTemplate(single + QStringLiteral("Anschreiben.ott"), false);
    LogOnWithWord();
    // The program's own save dialog, in a home of the test's own.
    Doc().Letters().m_chooseLetterFile = nullptr;
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("HOME", realHome); });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();

    Mark({1});
    services.messages.Answer(IDOK); // "Falls Word nicht in wenigen Augenblicken..."
    QString openedIn, chosen;
    CDialogScript letter;
    letter.Do([](CTesDialog& dialog) { ClickTemplate(dialog, QStringLiteral("Anschreiben.ott")); })
        .Press(IDOK)
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Do([&](CTesDialog&) {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(files);
            openedIn = files->directory().absolutePath();
            chosen = files->selectedFiles().value(0);
            QMetaObject::invokeMethod(files, "accept");
        })
        .Press(IDCANCEL); // "Dokument nicht verknüpfen"
    const CDialogScript::Run run = letter.RunWhile([&] { Doc().OnCommand(ID_BRIEFE); });
    EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();

    EXPECT_EQ(openedIn, documents);
    EXPECT_TRUE(QFileInfo(chosen).fileName().startsWith("MüllerSöhneGmbHWeiß_"))
        << chosen.toStdString();
    EXPECT_TRUE(Part(chosen, QStringLiteral("content.xml")).contains("Weiß"));
    // The letter is shown from where it was saved, and nothing was linked.
    ASSERT_FALSE(services.shell.Opened().isEmpty());
    EXPECT_EQ(services.shell.Opened().last().toLocalFile(), chosen);
    EXPECT_EQ(Rows(1), "0");
    EXPECT_EQ(Rows(kOwnSender), "0");
    // The contact history says where the letter went.
    EXPECT_EQ(EventDetails(1, CDlgBriefe::SingleLetterEvent), chosen);
    EXPECT_EQ(EventText(1, CDlgBriefe::SingleLetterEvent), Msg(980, {chosen}));
    EXPECT_EQ(Shown().last(), Msg(971));
}

TEST_P(TesLettersTest, ASerialLetterNamesItsDataFileDialogAndADesktopWithoutOfficeSaysWhere) {
    MakeTemplate(serial + QStringLiteral("Serie.ott"), false);
    LogOnWithWord();
    // The program's own dialog for the data of a format without a file name, in a fresh home
    // without a documents folder, on a desktop without a program for the letter.
    Doc().Output().m_chooseOutputFile = nullptr;
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("HOME", realHome); });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(QFileInfo::exists(documents));
    services.shell.SetHasProgram(false);

    Mark({1, 2});
    services.messages.Answer(IDOK);
    QString title, openedIn, chosen;
    CDialogScript letter;
    letter
        .Do([](CTesDialog& dialog) {
            ClickTemplate(dialog, QStringLiteral("Serie.ott"));
            auto* formats = dialog.Item<CTesComboBox>(CDlgBriefe::IDC_FORMAT);
            formats->SetCurSel(formats->FindStringExact(-1, QStringLiteral("Steuerdatei frei")));
        })
        .Press(IDOK)
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Press(IDOK)
        .Do([&](CTesDialog&) {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(files);
            title = files->windowTitle();
            openedIn = files->directory().absolutePath();
            chosen = files->selectedFiles().value(0);
            QMetaObject::invokeMethod(files, "accept");
        });
    const CDialogScript::Run run = letter.RunWhile([&] { Doc().OnCommand(ID_BRIEFE); });
    EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();

    EXPECT_EQ(title, Msg(1464));
    EXPECT_EQ(openedIn, documents);
    EXPECT_EQ(QFileInfo(chosen).fileName(), "ausgabe.txt");
    EXPECT_TRUE(QFile::exists(chosen));
    // Nothing will appear: the message says where the letter lies instead.
    ASSERT_EQ(proposedNames.size(), 1);
    const QString letterPath = folder.filePath(proposedNames[0]);
    EXPECT_EQ(Shown().last(), Msg(1462, {QDir::toNativeSeparators(letterPath)}));
    EXPECT_FALSE(Shown().contains(Msg(971)));
}

TEST_P(TesLettersTest, ATemplateThatCannotBeOpenedALetterNotSavedAndNotShownAreReported) {
    MakeTemplate(single + QStringLiteral("Anschreiben.ott"), false);
    QFile broken(single + QStringLiteral("Alt.dot"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("\xd0\xcf\x11\xe0 Word 97") > 0);
    broken.close();
    LogOnWithWord();
    // A folder that is not there, and a desktop that opens no document.
    const QString missing = folder.filePath(QStringLiteral("fehlt/Brief.odt"));
    Doc().Letters().m_chooseLetterFile = [&](const QString&, const QString&, const QString&) {
        return missing;
    };
    services.shell.SetLaunchResult(false);
    const QString events = Value("select count(*) from INFODATA where TESNR = 1");

    Mark({1});
    services.messages.Answer({IDOK, IDOK, IDOK});
    CDialogScript letter;
    letter.Do([](CTesDialog& dialog) { ClickTemplate(dialog, QStringLiteral("Alt.dot")); })
        .Press(IDOK)
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Press(IDCANCEL)
        // Still open for another template.
        .Do([](CTesDialog& dialog) {
            EXPECT_TRUE(dialog.IsRunning());
            ClickTemplate(dialog, QStringLiteral("Anschreiben.ott"));
        })
        .Press(IDOK)
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Press(IDCANCEL);
    const CDialogScript::Run run = letter.RunWhile([&] { Doc().OnCommand(ID_BRIEFE); });
    EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();
    // The document that could not be shown is named.
    ASSERT_FALSE(services.shell.Opened().isEmpty());
    const QString shown = services.shell.Opened().last().toLocalFile();
    EXPECT_EQ(Shown().mid(Shown().size() - 3),
              (QStringList{Msg(1053), CTextTable::Format(Msg(298), {missing}),
                           Msg(1292, {QDir::toNativeSeparators(shown)})}));
    // One letter was made and its file not written: the event names no file, and the info
    // window shows no "%s" for it.
    EXPECT_EQ(Value("select count(*) from INFODATA where TESNR = 1").toInt(), events.toInt() + 1);
    EXPECT_EQ(EventDetails(1, CDlgBriefe::SingleLetterEvent), QString());
    EXPECT_EQ(EventText(1, CDlgBriefe::SingleLetterEvent), Msg(980, {QString()}));
    // What could not be saved was kept among the unsaved documents.
    ASSERT_FALSE(services.shell.Opened().isEmpty());
    EXPECT_TRUE(services.shell.Opened().last().toLocalFile().startsWith(
        folder.filePath(QStringLiteral("ungespeichert"))));
}

TEST_P(TesLettersTest, OkWaitsForATemplateRowAndAWordProcessorThatCannotStartIsReported) {
    MakeTemplate(single + QStringLiteral("Anschreiben.ott"), true);
    LogOnWithWord();
    services.messages.Answer(IDOK);
    Doc().OnCommand(ID_BRIEFE);
    EXPECT_EQ(Shown().last(), Msg(619));

    Mark({1});
    const QString events = Value("select count(*) from INFODATA");
    Doc().Letters().m_createWord = [] { return std::shared_ptr<IWordApplication>(); };
    services.messages.Answer({IDOK, IDOK});
    CDialogScript script;
    script
        .Do([](CTesDialog& dialog) {
            EXPECT_FALSE(dialog.IsDlgItemEnabled(IDOK));
            ClickTemplate(dialog, QStringLiteral("Anschreiben.ott"));
            EXPECT_TRUE(dialog.IsDlgItemEnabled(IDOK));
            // A click beside the rows: OK stays enabled but does nothing.
            auto* list = dialog.Item<CTesListCtrl>(CDlgBriefe::IDC_VORLAGEN);
            ClickAt(list->viewport(), QPoint(5, list->viewport()->height() - 5));
            dialog.CheckDlgButton(CDlgBriefe::IDC_KONTAKTHISTORIE, 0);
        })
        .Press(IDOK)
        .Do([](CTesDialog& dialog) {
            EXPECT_TRUE(dialog.IsRunning());
            ClickTemplate(dialog, QStringLiteral("Anschreiben.ott"));
        })
        .Press(IDOK);
    const CDialogScript::Run run = script.RunWhile([&] { Doc().OnCommand(ID_BRIEFE); });
    EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();
    EXPECT_EQ(Shown().mid(Shown().size() - 2), (QStringList{Msg(847), Msg(971)}));
    EXPECT_EQ(Value("select count(*) from INFODATA"), events);
}

TEST_P(TesLettersTest, TheContactHistoryLinksTheFileToRecipientsAndSenders) {
    // Documents 1 to 7 of the first address: its row is number 8.
    for (int n = 1; n <= 7; ++n)
        Exec(QStringLiteral("insert into TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, WVUSERNR, NOTIZ, "
                            "PATH, FILENAME, VORLAGE, CreateUser, ModifyUser, CreateDate, "
                            "ModifyDate) values (2, %1, 0, 0, 0, ' ', ' ', ' ', '99991231', 'x', "
                            "'x', ' ', ' ')")
                 .arg(QString::number(n)));
    // A name that reads like a path.
    Exec("update ADRESSEN set FIRMA = '../../', NAME = 'etc/passwd' where TESNR = 3");
    LogOnWithWord();
    Mark({3});
    ASSERT_TRUE(Doc().List().TakeMarkedNumbers(619));
    QString path;
    CDialogScript script;
    script.Do([](CTesDialog& dialog) { EXPECT_FALSE(dialog.IsDlgItemEnabled(IDOK)); })
        .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Do([](CTesDialog& dialog) {
            EXPECT_TRUE(dialog.IsDlgItemEnabled(IDOK));
            EXPECT_TRUE(dialog.IsDlgItemEnabled(CDlgKontaktHistorie::IDC_ABSENDER));
        })
        .Press(IDOK);
    bool named = false;
    script.RunWhile(
        [&] { named = Doc().Letters().RunContactHistoryDialog(0, kOwnSender, 0, &path); });
    ASSERT_TRUE(named);
    ASSERT_EQ(proposedNames.size(), 1);
    EXPECT_TRUE(proposedNames[0].startsWith("etcpasswd_")) << proposedNames[0].toStdString();
    EXPECT_TRUE(proposedNames[0].endsWith(".txt"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Value("select PATH from TESDOKS where TESNR = 3"), folder.path() + "/");
    EXPECT_EQ(Value("select FILENAME from TESDOKS where TESNR = 3"), QFileInfo(path).fileName());
    EXPECT_EQ(Notiz(3), "Einzeldokument\r\nvon:\r\nJürgen Schäfer\r\n\r\n\r\n");
    EXPECT_TRUE(Notiz(kOwnSender).startsWith("Einzeldokument\r\nan:\r\n"));
    EXPECT_TRUE(Notiz(kOwnSender).contains("etc/passwd"));

    // Three addresses, the sender among them, a follow-up date, a user and a long note.
    proposedNames.clear();
    Mark({2, kOwnSender, 4});
    ASSERT_TRUE(Doc().List().TakeMarkedNumbers(619));
    const QString note(400, QLatin1Char('n'));
    CDialogScript serialScript;
    serialScript.Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .SetText(CDlgKontaktHistorie::IDC_NOTIZ, note)
        .Do([](CTesDialog& dialog) {
            dialog.Item<CDateTimeEditCtrl>(CDlgKontaktHistorie::IDC_VORLAGE)
                ->SetTime(QDate(2004, 3, 5));
        })
        .Select(CDlgKontaktHistorie::IDC_STUFE, 2)
        .Select(CDlgKontaktHistorie::IDC_BENUTZER, 2)
        .Press(CDlgKontaktHistorie::IDC_PRIVAT)
        .Press(IDOK);
    serialScript.RunWhile(
        [&] { Doc().Letters().RunContactHistoryDialog(1, kOwnSender, kSecondSender, &path); });
    EXPECT_TRUE(proposedNames.value(0).startsWith("S_"));
    EXPECT_EQ(Value("select DOKNR from TESDOKS where TESNR = 2 and DOKNR > 7"), "8");
    EXPECT_EQ(Value("select VORLAGE from TESDOKS where TESNR = 2 and DOKNR = 8"), "20040305");
    EXPECT_EQ(Value("select STUFE from TESDOKS where TESNR = 2 and DOKNR = 8"), "2");
    EXPECT_NE(Value("select WVUSERNR from TESDOKS where TESNR = 2 and DOKNR = 8"), "0");
    const QString header =
        "Seriendokument mit insgesamt 3 Empfängern\r\nvon:\r\nJürgen Schäfer\r\nBjörn Öztürk\r\n";
    const QString stored = Value("select NOTIZ from TESDOKS where TESNR = 4");
    EXPECT_EQ(stored, (header + note).left(250));
    // The sender among the addresses gets its sender row only; the second sender its own.
    EXPECT_EQ(Rows(kOwnSender), "2");
    EXPECT_EQ(Value(QStringLiteral("select count(*) from TESDOKS where TESNR = %1 and NOTIZ "
                                   "like 'Seriendokument mit insgesamt 3 Empf%%\r\nvon%%'")
                        .arg(kOwnSender)),
              "0");
    EXPECT_EQ(Rows(kSecondSender), "1");
    EXPECT_EQ(Value("select PRIVAT from TESDOKS where TESNR = 2 and DOKNR = 8"), "1");
    EXPECT_EQ(Value("select PRIVAT from TESDOKS where TESNR = 3"), "0");

    // Without "Empfänger(n)" only the senders get the document.
    CDialogScript sendersOnly;
    sendersOnly.Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
        .Press(CDlgKontaktHistorie::IDC_EMPFAENGER)
        .Press(IDOK);
    sendersOnly.RunWhile([&] { Doc().Letters().RunContactHistoryDialog(1, kOwnSender, 0, &path); });
    EXPECT_EQ(Rows(2), "8");
    EXPECT_EQ(Rows(4), "1");
    EXPECT_EQ(Rows(kOwnSender), "3");
}

TEST_P(TesLettersTest, EnforcedContactHistoryCannotBeCancelled) {
    QString functions = FixtureBuilder::GroupFunctions(1);
    functions[155] = QLatin1Char('0');
    Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = 1")
             .arg(functions));
    LogOnWithWord();
    Mark({1});
    ASSERT_TRUE(Doc().List().TakeMarkedNumbers(619));
    QString path;
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Press(IDCANCEL).Do([](CTesDialog& dialog) {
        EXPECT_TRUE(dialog.IsRunning());
        dialog.EndDialog(IDCANCEL);
    });
    script.RunWhile([&] { Doc().Letters().RunContactHistoryDialog(1, 0, 0, &path); });
    EXPECT_EQ(Shown().count(Msg(929)), 1) << Shown().join('|').toStdString();
    EXPECT_EQ(Rows(1), "0");
}

TEST_P(TesLettersTest, TheTemplatesDialogTypesTheCheckedNamesAndWritesTheDataFile) {
    LogOnWithWord();
    const QString dataFile = folder.filePath(QStringLiteral("ausgabe.txt"));
    QStringList proposed;
    QStringList titles;
    Doc().Output().m_chooseOutputFile = [&](const QString& name, const QString& title) {
        proposed << name;
        titles << title;
        return dataFile;
    };
    auto check = [](CTesDialog& dialog, int tree, const QString& name) {
        auto* list = dialog.Item<CTesTreeCtrl>(tree);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == name) {
                // A click on the text turns the mark as a click on the box does.
                ClickAt(list->viewport(), list->visualItemRect(list->topLevelItem(i)).center());
                EXPECT_TRUE(list->GetCheck(list->topLevelItem(i))) << name.toStdString();
                return;
            }
        ADD_FAILURE() << name.toStdString();
    };

    // The caption line of the format with the chosen fields.
    QStringList definitions, codes;
    QList<int> numbers, indexes;
    CAFormat format;
    Doc().Logon().Formatter()->LoadOutputFormat(definitions, numbers, codes, indexes, format,
                                                "Steuerdatei frei");
    const QString header = Doc().Logon().Formatter()->RenderOutputFormat(
        Doc().LogIn(), *Doc().Logon().CurrentRecord(), definitions, numbers, format);
    EXPECT_EQ(header.toStdString(), "Name;Ort");

    const struct Case {
        const char* format; // none: a single template
        const char* typed;
        QString dataFile;
        QString data; // the file's text, twice the caption line
    } cases[] = {
        {nullptr, "[EmpfName]\n\n[2AbsQFGruss]\n[AbsName]\n", QString(), QString()},
        {"Steuerdatei frei", "[2AbsQFGruss]\n[AbsName]\n", dataFile, header + header},
        // An empty caption gives an empty file, still the data source.
        {"Ohne Kopf", "[2AbsQFGruss]\n[AbsName]\n", folder.filePath("leer.txt"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format ? c.format : "single");
        CDialogScript script;
        script.Do([&](CTesDialog& dialog) {
            auto* senders = dialog.Item<CTesTreeCtrl>(1420);
            ASSERT_EQ(senders->topLevelItemCount(),
                      2 * Doc().Automation().Placeholders().ErfragePlatzhalterListe(1));
            EXPECT_EQ(senders->topLevelItem(1)->text(0),
                      "[2" + senders->topLevelItem(0)->text(0).mid(1));
            check(dialog, 1419, "[EmpfName]");
            check(dialog, 1420, "[AbsName]");
            check(dialog, 1420, "[2AbsQFGruss]");
            if (c.format) {
                dialog.SendNotify(1422, Notify::Clicked);
                dialog.CheckDlgButton(1422, 1);
                auto* formats = dialog.Item<CTesComboBox>(1423);
                formats->SetCurSel(formats->FindStringExact(-1, QString::fromUtf8(c.format)));
            }
        });
        script.Press(IDOK);
        CDialogScript::Run run = script.RunWhile([&] { Doc().OnCommand(ID_WORD_VORLAGEN); });
        EXPECT_FALSE(run.leftOpen) << run.problems.join('|').toStdString();
        std::shared_ptr<IWordDocument> document = Doc().Letters().m_pWord->ActiveDocument();
        ASSERT_TRUE(document);
        QString text;
        ASSERT_TRUE(document->Content()->Text(&text));
        EXPECT_EQ(text.trimmed().toStdString(), QString::fromUtf8(c.typed).trimmed().toStdString());
        EXPECT_EQ(document->MailMerge()->DataSource(), c.dataFile);
        if (!c.dataFile.isEmpty()) {
            QFile file(c.dataFile);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(file.readAll()), c.data);
        }
    }
    // Only the format without a file name asked for one, saying what the file is.
    EXPECT_EQ(proposed, QStringList{"ausgabe.txt"});
    EXPECT_EQ(titles, QStringList{Msg(1464)});
}

TES_DB_TEST_SUITE(TesLettersTest);
TES_DB_TEST_SUITE(TesLetterheadTest);

TEST(TesLettersNames, FileNamesFromAddressDataStayOneName) {
    const QDateTime time(QDate(2026, 3, 5), QTime(9, 8, 7));
    const struct {
        const char* base;
        const char* expected;
    } cases[] = {
        {"Müller & Söhne", "MüllerSöhne_05032026_090807.odt"},
        {"../../etc/passwd", "etcpasswd_05032026_090807.odt"},
        {"a\\b:c*d?e", "abcde_05032026_090807.odt"},
        {"", "_05032026_090807.odt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlgKontaktHistorie::DefaultFileName(QString::fromUtf8(c.base), time, true),
                  QString::fromUtf8(c.expected));
    EXPECT_EQ(CDlgKontaktHistorie::DefaultFileName("S", time, false), "S_05032026_090807.txt");

    // Stored folders of an older installation, and the examples for a column naming none.
    EXPECT_EQ(LetterFolders::TemplateFolder("D:\\Briefe\\", false), "D:/Briefe/");
    EXPECT_EQ(LetterFolders::TemplateFolder("/srv/briefe", true), "/srv/briefe/");
    EXPECT_EQ(LetterFolders::TemplateFolder("Vorlagen", false),
              LetterFolders::ExamplesFolder(false));
    EXPECT_TRUE(LetterFolders::ExamplesFolder(true).endsWith("beispiele_word2000/qfsd/"));
}
