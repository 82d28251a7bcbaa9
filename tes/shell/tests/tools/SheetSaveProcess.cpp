// A second user's program for the tests of users saving at once: the main program, headless,
// driven line by line from standard input. It answers every message box as its default
// button would (questions with Yes) and tells on standard output what happened.
//
//   first line        the start string (data source, profile, user/password)
//                     -> "ready 1" when logged on, "ready 0" otherwise
//   load <n>          the address sheet on address n            -> "loaded <n>"
//   set <COLUMN> <t>  a text column of the sheet's working record -> "set"
//   save              the sheet's save -> "saved 1|0", "clipboard <text>", "messages <texts>"
//   quit or the end of the input ends the program.
// Texts on the output have backslashes doubled and line feeds written as "\n"; several
// messages are separated by " | ".

#include "DlgAdresse.h"
#include "MessageBox.h"
#include "ScopedTestServices.h"
#include "Services.h"
#include "TesApp.h"
#include "TesDoc.h"
#include "address/IOAdressenColumns.h"

#include <QApplication>
#include <QStandardPaths>

#include <iostream>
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

} // namespace SheetSaveProcessLocal

int main(int argc, char** argv) {
    using namespace SheetSaveProcessLocal;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    ScopedTestServices services;
    AnsweringMessages messages;
    CServices::SetMessages(&messages);

    std::string input;
    if (!std::getline(std::cin, input))
        return 1;
    CTesApp app(QString::fromStdString(input).trimmed());
    const bool started = app.InitInstance() && app.Doc() && app.Doc()->IsLoggedOn();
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
            if (doc->AddressSheet()) {
                doc->RetargetAddressSheet(tesNr);
            } else {
                doc->MoveToAddress(tesNr, 0);
                doc->OnAnschrift();
            }
            CDlgAdresse* sheet = doc->AddressSheet();
            Say(QStringLiteral("loaded %1").arg(sheet ? sheet->m_pAdresse->TESNR : 0));
        } else if (command == QLatin1String("set")) {
            const AdressenColumns::Field field =
                AdressenColumns::FieldOf(line.section(QLatin1Char(' '), 1, 1));
            CDlgAdresse* sheet = doc->AddressSheet();
            if (sheet && field.text)
                sheet->m_pAdresse->*field.text = line.section(QLatin1Char(' '), 2);
            Say(QStringLiteral("set"));
        } else if (command == QLatin1String("save")) {
            CDlgAdresse* sheet = doc->AddressSheet();
            messages.texts.clear();
            services.clipboard.SetText(QString());
            const bool saved = sheet && sheet->SaveAddress();
            Say(QStringLiteral("saved %1").arg(saved ? 1 : 0));
            Say(QStringLiteral("clipboard ") + OneLine(services.clipboard.Text()));
            Say(QStringLiteral("messages ") + OneLine(messages.texts.join(QStringLiteral(" | "))));
        } else if (command == QLatin1String("quit")) {
            break;
        }
    }
    app.ExitInstance();
    CServices::SetMessages(&services.messages);
    return started ? 0 : 1;
}
