// A second user's program for the tests of users saving at once and of mobile-copy runs that
// are killed: the main program, headless, driven line by line from standard input. It answers
// every message box as its default button would (questions with Yes) and tells on standard
// output what happened.
//
//   press <id>        before the start string: a button of a dialog the logon opens (a copy
//                     that is out opens the mobile dialog), pressed in order
//   first other line  the start string (data source, profile, user/password)
//                     -> "ready 1" when logged on, "ready 0" otherwise
//   load <n>          the address sheet on address n            -> "loaded <n>"
//   set <COLUMN> <t>  a text column of the sheet's working record -> "set"
//   save              the sheet's save -> "saved 1|0", "clipboard <text>", "messages <texts>"
//   out <path> <n,n,...> [<point> <k>]
//                     check-out of the addresses into a copy at path -> "run
//                     Done|NotMerged|Kept|Failed"
//   in [<point> <k>]  check-in of the copy that is out               -> "run ..."
//                     with a point (see CMobileSyncRun::m_onPoint) the program kills itself
//                     with SIGKILL there, the k-th time, as a power cut would stop it
//   merge <kept> <n,n,...> [<point> <k>]
//                     the duplicates dialog's merge of the addresses into the kept one
//                     -> "merged Merged|Refused|Failed"; with a point (see
//                     CAdressListReader::m_onPoint) killed there as above
//   quit or the end of the input ends the program.
// Texts on the output have backslashes doubled and line feeds written as "\n"; several
// messages are separated by " | ".

#include "DialogScript.h"
#include "DlgAdresse.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ScopedTestServices.h"
#include "Services.h"
#include "TesApp.h"
#include "TesDoc.h"
#include "address/AdressListReader.h"
#include "address/IOAdressenColumns.h"
#include "sync/MobileSyncRun.h"

#include <QApplication>
#include <QStandardPaths>

#include <csignal>
#include <iostream>
#include <memory>
#include <string>

namespace SheetSaveProcessLocal {

// Every box answered as its default button, a question with Yes (the double logon of one user).
class AnsweringMessages : public IMessageBox {
public:
    using IMessageBox::Show;
    int Show(const MessageRequest& request) override {
        texts << request.text;
        if (request.buttons == MessageButtons::YesNo ||
            request.buttons == MessageButtons::YesNoCancel)
            return IDYES;
        return request.DefaultAnswer();
    }
    QStringList texts;
};

QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return line;
}

void Say(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

const char* ResultName(CMobileSyncRun::Result result) {
    switch (result) {
    case CMobileSyncRun::Result::Done:
        return "Done";
    case CMobileSyncRun::Result::NotMerged:
        return "NotMerged";
    case CMobileSyncRun::Result::Kept:
        return "Kept";
    case CMobileSyncRun::Result::Failed:
        break;
    }
    return "Failed";
}

// A run that kills the program at the k-th pass of the named point.
template <class Run> void KillAt(Run* run, const QString& point, int k) {
    if (point.isEmpty())
        return;
    run->m_onPoint = [point, k](const char* name, int n) {
        if (point == QLatin1String(name) && n == k)
            std::raise(SIGKILL);
    };
}

} // namespace SheetSaveProcessLocal

int main(int argc, char** argv) {
    using namespace SheetSaveProcessLocal;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    // The program's profile in the folder its driver gave, so that runs of one user one after
    // the other share it as on a desk; it outlives the services that hand it out.
    const QString profileFolder = qEnvironmentVariable("XDG_CONFIG_HOME");
    std::unique_ptr<CProfile> profile;
    if (!profileFolder.isEmpty())
        profile = std::make_unique<CProfile>(QStringLiteral("tes"), profileFolder);
    ScopedTestServices services;
    if (profile)
        CServices::SetProfile(profile.get());
    AnsweringMessages messages;
    CServices::SetMessages(&messages);

    std::string input;
    CDialogScript logon;
    bool pressing = false;
    for (;;) {
        if (!std::getline(std::cin, input))
            return 1;
        const QString line = QString::fromStdString(input).trimmed();
        if (!line.startsWith(QLatin1String("press ")))
            break;
        logon.Press(line.mid(6).toInt());
        pressing = true;
    }
    CTesApp app(QString::fromStdString(input).trimmed());
    bool initialised = false;
    if (pressing)
        logon.RunWhile([&] { initialised = app.InitInstance(); });
    else
        initialised = app.InitInstance();
    const bool started = initialised && app.Doc() && app.Doc()->IsLoggedOn();
    QCoreApplication::processEvents();
    Say(QStringLiteral("ready %1").arg(started ? 1 : 0));
    CTesDoc* doc = app.Doc();

    while (started && std::getline(std::cin, input)) {
        const QString line = QString::fromStdString(input).trimmed();
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        if (command == QLatin1String("load")) {
            const long tesNr = line.section(QLatin1Char(' '), 1, 1).toLong();
            // Once the sheet is open it follows like a click in the list: without asking the
            // database whether this logon still stands, which a later logon of the same user
            // has taken over.
            if (doc->SheetHost().AddressSheet()) {
                doc->SheetHost().RetargetAddressSheet(tesNr);
            } else {
                doc->List().MoveToAddress(tesNr, 0);
                doc->OnAnschrift();
            }
            CDlgAdresse* sheet = doc->SheetHost().AddressSheet();
            Say(QStringLiteral("loaded %1").arg(sheet ? sheet->m_pAdresse->TESNR : 0));
        } else if (command == QLatin1String("set")) {
            const AdressenColumns::Field field =
                AdressenColumns::FieldOf(line.section(QLatin1Char(' '), 1, 1));
            CDlgAdresse* sheet = doc->SheetHost().AddressSheet();
            if (sheet && field.text)
                sheet->m_pAdresse->*field.text = line.section(QLatin1Char(' '), 2);
            Say(QStringLiteral("set"));
        } else if (command == QLatin1String("save")) {
            CDlgAdresse* sheet = doc->SheetHost().AddressSheet();
            messages.texts.clear();
            services.clipboard.SetText(QString());
            const bool saved = sheet && sheet->SaveAddress();
            Say(QStringLiteral("saved %1").arg(saved ? 1 : 0));
            Say(QStringLiteral("clipboard ") + OneLine(services.clipboard.Text()));
            Say(QStringLiteral("messages ") + OneLine(messages.texts.join(QStringLiteral(" | "))));
        } else if (command == QLatin1String("out")) {
            QList<int32_t> marked;
            for (const QString& n : line.section(QLatin1Char(' '), 2, 2).split(QLatin1Char(',')))
                marked << n.toInt();
            CMobileSyncRun run(doc->Logon().FirstConnection(), doc->LogIn(), doc->IOLogIn());
            KillAt(&run, line.section(QLatin1Char(' '), 3, 3),
                   line.section(QLatin1Char(' '), 4, 4).toInt());
            Say(QStringLiteral("run ") +
                ResultName(run.CheckOut(line.section(QLatin1Char(' '), 1, 1), marked, -1)));
        } else if (command == QLatin1String("in")) {
            CMobileSyncRun run(doc->Logon().FirstConnection(), doc->LogIn(), doc->IOLogIn());
            KillAt(&run, line.section(QLatin1Char(' '), 1, 1),
                   line.section(QLatin1Char(' '), 2, 2).toInt());
            Say(QStringLiteral("run ") + ResultName(run.CheckIn()));
        } else if (command == QLatin1String("merge")) {
            QList<uint32_t> duplicates;
            for (const QString& n : line.section(QLatin1Char(' '), 2, 2).split(QLatin1Char(',')))
                duplicates << n.toUInt();
            CAdressListReader reader(doc->Logon().FirstConnection());
            KillAt(&reader, line.section(QLatin1Char(' '), 3, 3),
                   line.section(QLatin1Char(' '), 4, 4).toInt());
            // Values of the duplicates the kept address does not take go into the note, as
            // the duplicates dialog writes them after its question was answered yes.
            CMergeNote note;
            note.heading = QStringLiteral("Aus Dubletten:");
            note.line = [](const CMergeClash& clash) {
                return clash.column + QStringLiteral(": ") + clash.duplicate;
            };
            const CMergeAnswer answer = reader.MergeDuplicates(
                doc->LogIn(), line.section(QLatin1Char(' '), 1, 1).toLong(), duplicates, note);
            const char* result = answer.result == CMergeAnswer::Result::Merged    ? "Merged"
                                 : answer.result == CMergeAnswer::Result::Refused ? "Refused"
                                                                                  : "Failed";
            Say(QStringLiteral("merged ") + QLatin1String(result));
        } else if (command == QLatin1String("quit")) {
            break;
        }
    }
    app.ExitInstance();
    CServices::SetMessages(&services.messages);
    return started ? 0 : 1;
}
