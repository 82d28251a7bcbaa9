// The output commands of the main program on every backend: the red addresses in a stored
// output format to the clipboard and into a file, exactly as the format renders each of them
// and in the list's order, with the contact-history event of the output; the file dialog of a
// format without a file, a file that another program holds, no red address, the empty
// submenu, the choice of the target, and the label preview of the red addresses, printed into a
// PDF file where the desktop has no printer queue.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "ClipboardFormat.h"
#include "DialogScript.h"
#include "DlgAusgabe.h"
#include "ExDatabase.h"
#include "FEtiPreview.h"
#include "OutputFile.h"
#include "PrintTestSupport.h"
#include "Screenshot.h"
#include "SqliteLocks.h"
#include "TesCommands.h"
#include "TesLabelView.h"
#include "TesOutput.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "output/AFormat.h"
#include "output/FormatDefinition.h"
#include "output/IOAFormate.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWindow>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TesCommands;

namespace TesOutputTestLocal {

// Name and town of each address, a caption line above them.
const QString kDefinition = QStringLiteral("1\t21\tName\tf\t995\tx\t1\t30\tOrt\t");

} // namespace TesOutputTestLocal

using namespace TesOutputTestLocal;

// Every test starts with the five formats of SetUp stored, logs on, marks rows red and runs an
// output command. The expected text comes from Rendered, which has the formatter render each
// address on its own, and the events are read back from INFODATA. Rows are counted from 1, as the
// list shows them, and TesNrOfRow turns them into address numbers.
class TesOutputTest : public TesProgramTest {
protected:
    void SetUp() override {
        TesProgramTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this test the
        // formats would be written through a database that may not be there.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        outFile = folder.filePath(QStringLiteral("adressen.txt"));
        // All five share one definition and differ in where they may go: the two letters admit
        // them to the file and clipboard submenus, a label number of 0 instead of -1 to the label
        // submenu. "Überall" is in all three, and "Datei frei" has no file name and must ask for
        // one.
        AddFormat(QStringLiteral("Ablage"), "n", "j", -1, QString());
        AddFormat(QStringLiteral("Datei fest"), "j", "n", -1, outFile);
        AddFormat(QStringLiteral("Datei frei"), "j", "n", -1, QString());
        AddFormat(QStringLiteral("Etiketten"), "n", "n", 0, QString());
        AddFormat(QStringLiteral("Überall"), "j", "j", 0, outFile);
    }
    // Returns void because ASSERT_EQ needs it. A format that can't be stored ends only this call,
    // and SetUp goes on with the next one.
    void AddFormat(const QString& name, const char* file, const char* clipboard, int labelNr,
                   const QString& fileName) {
        CIOAFormate io(db.get(), &login);
        CAFormat format;
        // MakeNew comes first so that the setters below change a format that already has its name
        // and its user.
        io.MakeNew(&format, name, &login);
        format.SetFormatDatei(QString::fromLatin1(file));
        format.SetFormatClipboard(QString::fromLatin1(clipboard));
        format.SetFormatLabelNr(labelNr);
        format.SetFormatDateiname(fileName);
        format.SetLeerFelder(QStringLiteral("j"));
        format.SetLeerZeilen(QStringLiteral("e"));
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        format.SetDefinition(kDefinition);
        ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written) << name.toStdString();
    }

    // The item of a format in an output submenu.
    int IdOf(int baseId, const QString& name) {
        // The command id of an item is the base id of its submenu plus the position of the name,
        // so the third name gives baseId + 2. An unknown name is reported here, but the call still
        // returns baseId - 1, since ASSERT can't be used in a function with a return value.
        const qsizetype index = Doc().Layouts().SavedItemNames(baseId).indexOf(name);
        EXPECT_GE(index, 0) << name.toStdString();
        return baseId + int(index);
    }
    // Rows start at 1 and the selection at 0: row 1 is at(0). A row of 0 or past the end is out of
    // range for at().
    long TesNrOfRow(int row) { return long(Doc().List().AddressSelection().at(row - 1)); }
    // The caption and the body of each address of the rows, as the format renders them alone.
    QStringList Rendered(const QString& name, const QList<int>& rows) {
        // The formatter belongs to the logon, so this works only after LogOnUser.
        CAdressFormatierer* formatter = Doc().Logon().Formatter();
        QStringList definitions, codes;
        QList<int> numbers, indexes;
        CAFormat format;
        formatter->LoadOutputFormat(definitions, numbers, codes, indexes, format, name);
        // The caption is always the first entry, even when it is empty, so n rows give n + 1
        // texts. ClipboardOf relies on that place when it drops an empty caption.
        QStringList texts{formatter->RenderOutputFormat(
            Doc().LogIn(), *Doc().Logon().CurrentRecord(), definitions, numbers, format)};
        CIOAdressen table(db.get());
        for (int row : rows) {
            // A fresh object for each row, so that nothing of the address before it can show up in
            // the next text.
            CAdresse address;
            EXPECT_TRUE(table.Read(TesNrOfRow(row), &address));
            texts << formatter->RenderOutputBody(Doc().LogIn(), address, definitions, numbers,
                                                 codes, indexes, format);
        }
        return texts;
    }
    // The addresses with an event of the kind, ascending.
    QString EventAddresses(int type) {
        RawOdbc raw;
        EXPECT_TRUE(raw.Connect(ConnectString()));
        QStringList numbers;
        // Counting the numbers upwards gives the ascending order without a sort. It takes in
        // address numbers from 1 to AddressCount() only, and an address with several events of the
        // kind is listed once.
        for (int tesNr = 1; tesNr <= AddressCount(); ++tesNr)
            if (Value(QStringLiteral("select count(*) from INFODATA where TYPE = %1 and TESNR = %2")
                          .arg(QString::number(type), QString::number(tesNr))) != "0")
                numbers << QString::number(tesNr);
        return numbers.join(',');
    }
    QString Sorted(const QList<int>& rows) {
        QList<long> numbers;
        for (int row : rows)
            numbers << TesNrOfRow(row);
        // Sorted as numbers and not as texts, to match the order of EventAddresses: 9 comes before
        // 10, while as texts "10" would come before "9".
        std::sort(numbers.begin(), numbers.end());
        QStringList texts;
        for (long n : numbers)
            texts << QString::number(n);
        return texts.join(',');
    }
    // The clipboard text of rendered texts: an empty caption is no line.
    static QString ClipboardOf(QStringList texts) {
        // The list is taken by value, so dropping the caption leaves the caller's texts as they
        // were.
        if (!texts.isEmpty() && texts.first().isEmpty())
            texts.removeFirst();
        return CExDatabase::JoinClipboardLines(texts);
    }
    static QString FileText(const QString& path) {
        QFile file(path);
        // Read without the text flag, so line ends stay as they were written. A file that can't be
        // opened gives the same empty text as an empty file; whether it exists has to be asked
        // separately.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void Mark(const QList<int>& rows) {
        // The old marks go first, so the given rows are the whole red set afterwards and a test
        // can call Mark again for its next step.
        Doc().List().ListModel()->ClearMarks();
        for (int row : rows)
            Doc().List().ListModel()->MarkRows(row, row, true);
    }

    // Each test has its own fixture object and so its own folder, which is removed with it; no
    // output file is left over for the next backend.
    QTemporaryDir folder;
    // Only the path. SetUp creates no file there, so one that exists was written by the test.
    QString outFile;
};

TEST_P(TesOutputTest, TheRedAddressesGoToTheClipboardInTheFormatAndTheListsOrder) {
    LogOnUser(1);
    const QList<int> rows{2, 3, 7};
    Mark(rows);
    Doc().OnCommand(IdOf(ID_ZWISCHENABLAGE_BASE, QStringLiteral("Ablage")));
    const QStringList expected = Rendered(QStringLiteral("Ablage"), rows);
    // The caption and three addresses.
    ASSERT_EQ(expected.size(), 4);
    // Keeps the comparison below from passing on texts that are empty on both sides.
    ASSERT_FALSE(expected.last().isEmpty());
    EXPECT_EQ(services.clipboard.Text(), ClipboardOf(expected));
    EXPECT_EQ(Frame().PaneLabel(CMainFrame::MessagePane)->text(), Msg(305));
    // Events of type 11 stand for the clipboard output, 10 for the file and 12 for the printed
    // labels.
    EXPECT_EQ(EventAddresses(11), Sorted(rows));
    EXPECT_EQ(Doc().Layouts().CheckedSavedItem(ID_ZWISCHENABLAGE_BASE), QStringLiteral("Ablage"));

    // The copy for a personal-information program: lines with Windows line ends, no event.
    Doc().CopyMarkedForOutlook();
    EXPECT_TRUE(services.clipboard.Text().contains(QLatin1String("\r\n")));
    EXPECT_EQ(EventAddresses(11), Sorted(rows));
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesOutputTest, TheFileHoldsTheCaptionAndTheAddressesAndAHeldFileIsLeftAlone) {
    LogOnUser(1);
    // Marked in the order 4, 1 but expected as 1, 4: the place in the list decides, not the order
    // of marking.
    const QList<int> rows{4, 1};
    Mark(rows);
    const int id = IdOf(ID_DATEI_BASE, QStringLiteral("Datei fest"));
    ASSERT_TRUE(Doc().OnAusgabeDatei(id));
    // The texts are joined with nothing between them, and the caption stays even if it were empty,
    // unlike on the clipboard.
    EXPECT_EQ(FileText(outFile), Rendered(QStringLiteral("Datei fest"), {1, 4}).join(QString()));
    EXPECT_EQ(EventAddresses(10), Sorted(rows));
    EXPECT_EQ(Frame().PaneLabel(CMainFrame::MessagePane)->text(),
              CTextTable::Format(Msg(191), {outFile}));

    // An office program has the file open: nothing is written, no event.
    Mark({5});
    // An empty lock file beside the output file is enough. It is closed at once, so its presence
    // counts and not a lock held on it.
    QFile lock(COutputFile::OfficeLockFile(outFile));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    const QString before = FileText(outFile);
    // Two answers, because a held file brings up two messages: 300 and then 301.
    services.messages.Answer({IDOK, IDOK});
    EXPECT_FALSE(Doc().OnAusgabeDatei(id));
    EXPECT_EQ(Shown().mid(Shown().size() - 2), (QStringList{Msg(300), Msg(301)}));
    EXPECT_EQ(FileText(outFile), before);
    EXPECT_FALSE(EventAddresses(10).split(',').contains(QString::number(TesNrOfRow(5))));
    // Has to go before the next step, or the refusal there could still come from this lock file.
    ASSERT_TRUE(lock.remove());

    // Another process's lock on the file itself.
    const int fd = ::open(QFile::encodeName(outFile).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A flock belongs to the opened file and not to the process, so this second descriptor keeps
    // out another open of the same file just as a foreign process would. LOCK_NB makes the call
    // fail rather than hang if the lock is taken.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    services.messages.Answer({IDOK, IDOK});
    EXPECT_FALSE(Doc().OnAusgabeDatei(id));
    EXPECT_EQ(FileText(outFile), before);
    ::close(fd);

    // Closing the descriptor released the lock, so the same command now succeeds. The file then
    // holds only the caption and row 5: the earlier addresses are replaced, not added to.
    ASSERT_TRUE(Doc().OnAusgabeDatei(id));
    EXPECT_EQ(FileText(outFile), Rendered(QStringLiteral("Datei fest"), {5}).join(QString()));
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesOutputTest, AFormatWithoutFileAsksForOneEachTime) {
    LogOnUser(1);
    Mark({6});
    const int id = IdOf(ID_DATEI_BASE, QStringLiteral("Datei frei"));
    QStringList proposed;
    QString answer;
    // Takes the place of the file dialog. It captures answer by reference, so the test changes
    // what the "user" chooses by assigning to it: first no name, which ends the output with
    // message 301 and no event, then a real path.
    Doc().Output().m_chooseOutputFile = [&](const QString& name, const QString&) {
        proposed << name;
        return answer;
    };
    services.messages.Answer(IDOK);
    EXPECT_FALSE(Doc().OnAusgabeDatei(id));
    EXPECT_EQ(Shown().last(), Msg(301));
    EXPECT_TRUE(EventAddresses(10).isEmpty());

    answer = folder.filePath(QStringLiteral("gewählt.txt"));
    EXPECT_TRUE(Doc().OnAusgabeDatei(id));
    EXPECT_EQ(FileText(answer), Rendered(QStringLiteral("Datei frei"), {6}).join(QString()));
    // The same proposal both times: the name chosen in the second run, or none in the first,
    // doesn't change what is offered.
    EXPECT_EQ(proposed, (QStringList{"ausgabe.txt", "ausgabe.txt"}));
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesOutputTest, TheStockItselfIsNeitherOpenedNorReplacedAsTheOutputFile) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "only the embedded stock is a file of this process";
    LogOnUser(1);
    Mark({6});
    const QString stock = Database().Name();
    // Kept in a variable because stat gets a pointer into these bytes, and it is used twice.
    const QByteArray name = QFile::encodeName(stock);
    struct stat before = {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    Doc().Output().m_chooseOutputFile = [&](const QString&, const QString&) { return stock; };
    services.messages.Answer({IDOK, IDOK});
    EXPECT_FALSE(Doc().OnAusgabeDatei(IdOf(ID_DATEI_BASE, QStringLiteral("Datei frei"))));
    EXPECT_EQ(Shown().mid(Shown().size() - 2), (QStringList{Msg(300), Msg(301)}));
    struct stat after = {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    // Writing a new file and renaming it over the old one would change the inode; emptying or
    // rewriting it in place would normally change the size.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    // POSIX drops all locks a process has on a file as soon as it closes any descriptor of that
    // file. Merely opening and closing the stock would therefore take SQLite's locks away, even
    // with the content untouched.
    EXPECT_TRUE(SqliteLocks::HeldByThisProcess(stock));
}

TEST_P(TesOutputTest, WithoutRedAddressesOrFormatsNothingIsPut) {
    LogOnUser(1);
    // A known text, so that an output that put even an empty text on the clipboard would be
    // noticed.
    services.clipboard.SetText(QStringLiteral("vorher"));
    const struct {
        int base;
        const char* name;
        int message;
    } cases[] = {{ID_ZWISCHENABLAGE_BASE, "Ablage", 619}, {ID_DATEI_BASE, "Datei fest", 614}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        services.messages.Answer(IDOK);
        Doc().OnCommand(IdOf(c.base, QString::fromUtf8(c.name)));
        EXPECT_EQ(Shown().last(), Msg(c.message));
        // The check mark moves all the same.
        EXPECT_EQ(Doc().Layouts().CheckedSavedItem(c.base), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(services.clipboard.Text(), QStringLiteral("vorher"));
    EXPECT_FALSE(QFile::exists(outFile));

    // An item past the formats of its kind names none.
    Mark({1});
    // An address is red by now, so the messages below are about the item and not about missing
    // marks.
    const struct {
        int base;
        int message;
    } empty[] = {{ID_ZWISCHENABLAGE_BASE, 823}, {ID_DATEI_BASE, 822}, {ID_ETIKETT_BASE, 821}};
    for (const auto& e : empty) {
        services.messages.Answer(IDOK);
        // The handlers are called directly with an offset of 50, far past the five formats SetUp
        // adds.
        if (e.base == ID_ZWISCHENABLAGE_BASE)
            Doc().OnAusgabeZwischenablage(e.base + 50);
        else if (e.base == ID_DATEI_BASE)
            EXPECT_FALSE(Doc().OnAusgabeDatei(e.base + 50));
        else
            Doc().OnAusgabeEtikettendruck(e.base + 50);
        EXPECT_EQ(Shown().last(), Msg(e.message));
    }
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesOutputTest, TheChosenTargetRunsTheFormatOfItsOwnSubmenu) {
    LogOnUser(1);
    Mark({3});
    CDialogScript toClipboard;
    toClipboard.Press(CDlgAusgabe::IDC_ZWISCHENABLAGE);
    const CDialogScript::Run run = toClipboard.RunWhile(
        [this] { Doc().OnCommand(IdOf(ID_AUSGABEFORMAT_BASE, QStringLiteral("Überall"))); });
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    EXPECT_EQ(services.clipboard.Text(), ClipboardOf(Rendered(QStringLiteral("Überall"), {3})));
    EXPECT_EQ(Doc().Layouts().CheckedSavedItem(ID_AUSGABEFORMAT_BASE), QStringLiteral("Überall"));
    // Choosing the clipboard in the dialog also moves the check mark in the clipboard submenu. The
    // names are compared because the format may stand at a different position in each submenu.
    EXPECT_EQ(Doc().Layouts().CheckedSavedItem(ID_ZWISCHENABLAGE_BASE), QStringLiteral("Überall"));

    // Without a red address the dialog does not open.
    Doc().List().ListModel()->ClearMarks();
    services.messages.Answer(IDOK);
    Doc().OnCommand(IdOf(ID_AUSGABEFORMAT_BASE, QStringLiteral("Ablage")));
    // The general submenu gives message 614, the one of the file output, even for "Ablage", which
    // goes to the clipboard only.
    EXPECT_EQ(Shown().last(), Msg(614));
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesOutputTest, TheLabelPreviewIsAFramedWindowThatEscapeAndTheWindowManagerClose) {
    LogOnUser(1);
    Mark({2});
    // The preview needs something to print on; without a queue and without the PDF file target it
    // would not open.
    services.printers.SetPdfFile(true);
    const int id = IdOf(ID_ETIKETT_BASE, QStringLiteral("Etiketten"));
    struct Case {
        const char* what;
        bool maximized;
        bool byEscape; // else by the window manager
    } cases[] = {{"maximised main window, Escape", true, true},
                 {"normal main window, window manager", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to normal first, since the case before may have left the window maximised, and the
        // geometry is meant for the normal state.
        Frame().showNormal();
        Frame().setGeometry(QRect(40, 60, 700, 500));
        if (c.maximized)
            Frame().showMaximized();
        RunPostedEvents();
        Doc().OnCommand(id);
        CFEtiPreview* preview = Doc().Output().LabelPreview();
        ASSERT_NE(preview, nullptr);
        RunPostedEvents();
        EXPECT_TRUE(preview->isWindow());
        EXPECT_TRUE(preview->isVisible());
        EXPECT_FALSE(preview->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(preview->windowFlags() & Qt::WindowTitleHint);
        EXPECT_FALSE(preview->isFullScreen());
        // The preview takes over the state of the main window. Its exact place is compared only in
        // the normal case, where the rectangle set above applies; a maximised size depends on the
        // desktop.
        EXPECT_EQ(preview->isMaximized(), c.maximized);
        if (!c.maximized) {
            EXPECT_EQ(preview->geometry(), QRect(40, 60, 700, 500));
        }
        // TES_SHOTS names a folder for a person to look at the preview.
        const QString shots = qEnvironmentVariable("TES_SHOTS");
        if (!shots.isEmpty() && !c.maximized) {
            CScreenshot::Settle();
            CScreenshot::Save(preview, shots, QStringLiteral("label_preview_window"));
        }
        if (c.byEscape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(preview, &escape);
        } else {
            // A widget has a window handle only once its native window exists.
            ASSERT_NE(preview->windowHandle(), nullptr);
            // Closing the QWindow instead of the widget takes the path of a close request from
            // outside.
            preview->windowHandle()->close();
        }
        // The preview is gone only after the posted events have run; the pointer from above must
        // not be used from here on.
        RunPostedEvents();
        EXPECT_EQ(Doc().Output().LabelPreview(), nullptr);
        EXPECT_TRUE(Frame().isVisible());
        EXPECT_EQ(Frame().isMaximized(), c.maximized);
    }
}

TEST_P(TesOutputTest, TheLabelPreviewShowsTheRedAddressesAndPrintsWithoutAPrinterQueue) {
    LogOnUser(1);
    Mark({2, 5});
    const int id = IdOf(ID_ETIKETT_BASE, QStringLiteral("Etiketten"));
    // Nothing to print on, not even a PDF file.
    services.printers.SetPdfFile(false);
    services.messages.Answer(IDOK);
    Doc().OnCommand(id);
    EXPECT_EQ(Shown().last(), Msg(613));
    EXPECT_EQ(Doc().Output().LabelPreview(), nullptr);

    // No queue, but the PDF file target.
    services.printers.SetPdfFile(true);
    Doc().OnCommand(id);
    CFEtiPreview* preview = Doc().Output().LabelPreview();
    ASSERT_NE(preview, nullptr);
    // The main window is hidden while the preview is open and comes back when it closes, as the
    // end of this test checks.
    EXPECT_TRUE(Frame().isHidden());
    // The preview gets the address numbers in the list's order, not the row numbers.
    EXPECT_EQ(preview->MarkedNumbers(),
              (QList<uint32_t>{uint32_t(TesNrOfRow(2)), uint32_t(TesNrOfRow(5))}));
    // The first two labels carry the two addresses; the built-in sheet has twelve.
    const QStringList texts = preview->View()->LabelTexts();
    ASSERT_EQ(texts.size(), 12);
    EXPECT_FALSE(texts.at(0).isEmpty());
    EXPECT_FALSE(texts.at(1).isEmpty());
    EXPECT_TRUE(texts.at(2).isEmpty());
    EXPECT_EQ(Doc().Layouts().CheckedSavedItem(ID_ETIKETT_BASE), QStringLiteral("Etiketten"));

    // Another font for the labels; a font without a family changes nothing.
    preview->m_chooseFont = [](QFont* font) {
        font->setFamily(QStringLiteral("DejaVu Serif"));
        font->setBold(true);
        return true;
    };
    // The font dialog is replaced by a function that fills in the font and returns true for
    // accepted.
    preview->OnChangeFont();
    EXPECT_TRUE(preview->View()->LabelFont().bold());
    preview->m_chooseFont = [](QFont* font) {
        *font = QFont(QString());
        return true;
    };
    preview->OnChangeFont();
    // A default font is not bold, so a label font that is still bold shows that the earlier choice
    // was kept.
    EXPECT_TRUE(preview->View()->LabelFont().bold());
    // F1: the labels' topic in the user's language.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &f1);
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(services.help.Topics().isEmpty());
    EXPECT_EQ(services.help.Topics().last().topic, QStringLiteral("avause.htm"));
    EXPECT_EQ(services.help.Topics().last().fileNumber, 0);

    // Printed through the print dialog into the file the user names.
    const QString file = folder.filePath(QStringLiteral("etiketten.pdf"));
    const PrintDialogSeen seen = AnswerPrintDialog([this] { Doc().OnEtikettenDrucken(); }, file);
    ASSERT_TRUE(seen.opened);
    EXPECT_TRUE(seen.target.contains(QStringLiteral("PDF"))) << seen.target.toStdString();
    EXPECT_EQ(QFileInfo(seen.file).fileName(), Msg(370) + QStringLiteral(".pdf"));
    // The texts were taken from the view before the font changed, so this also checks that the new
    // font loses no line.
    ExpectEveryLineInPdf(file, {texts.at(0), texts.at(1)});
    EXPECT_EQ(EventAddresses(12), Sorted({2, 5}));

    preview->close();
    RunPostedEvents();
    EXPECT_FALSE(Frame().isHidden());
    EXPECT_EQ(services.messages.Pending(), 0);
}

// A format as the defaults program's editor stores it (fields as "p", a byte as its code under
// 998, a caption in the head) gives on the clipboard the text its elements say.
TEST_P(TesOutputTest, AFormatOfTheDefaultsProgramGivesItsTextOnTheClipboard) {
    CIOAFormate io(db.get(), &login);
    CAFormat format = ClipboardFormat(
        io, &login, QStringLiteral("Vom Editor"),
        FormatDefinition::Write({{"1", "21", "p"},
                                 {"t", "999", ";"},
                                 {"b", "998", "65"},
                                 {"t", "999", " "},
                                 {"1", "20", "p"}},
                                {{"t", "21", "Name"}, {"t", "999", ";"}, {"t", "20", "Vorname"}}));
    // Stored before the logon, as the formats of SetUp are.
    ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written);

    LogOnUser(1);
    const QList<int> rows{2, 5};
    Mark(rows);
    Doc().OnCommand(IdOf(ID_ZWISCHENABLAGE_BASE, QStringLiteral("Vom Editor")));
    QStringList expected{QStringLiteral("Name;Vorname")};
    CIOAdressen table(db.get());
    for (int row : rows) {
        CAdresse address;
        ASSERT_TRUE(table.Read(TesNrOfRow(row), &address));
        // Put together from the fields themselves and not through Rendered, so the formatter isn't
        // measured against its own output.
        expected << StripBlanked(address.NAME) + QStringLiteral(";A ") +
                        StripBlanked(address.VORNAME);
    }
    EXPECT_EQ(services.clipboard.Text(), ClipboardOf(expected));
    EXPECT_EQ(services.messages.Pending(), 0);
}

// The TEST_P bodies run only through this instantiation, once for each backend.
TES_DB_TEST_SUITE(TesOutputTest);
