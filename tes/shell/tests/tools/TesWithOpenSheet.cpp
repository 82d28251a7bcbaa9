// The main program as a user leaves it at his desk: started like tes itself (start string on
// the command line, password on standard input), logged on, and with the address sheet open on
// the list's first address, as a double click opens it, so that it holds that address's lock.
// It writes "sheet <number>" on standard output once the sheet is open. The tests of the
// program's end by a signal start it.

#include "DlgAdresse.h"
#include "MainFrame.h"
#include "TesApp.h"
#include "TesDoc.h"
#include "program/ProgramMain.h"

#include <QApplication>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
    return RunProgram<CTesApp>(argc, argv, CTesApp::ProfileName(), LogonProgram::Main, "", [] {
        auto* look = new QTimer(qApp);
        QObject::connect(look, &QTimer::timeout, [look] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* frame = qobject_cast<CMainFrame*>(window);
                CTesDoc* doc = frame ? frame->Doc() : nullptr;
                if (!doc || !doc->IsLoggedOn() || doc->List().AddressSelection().isEmpty())
                    continue;
                look->stop();
                const long tesNr = long(doc->List().AddressSelection().first());
                doc->List().MoveToAddress(tesNr, 0);
                doc->OnAnschrift();
                if (doc->SheetHost().AddressSheet())
                    std::cout << "sheet " << tesNr << std::endl;
                return;
            }
        });
        look->start(100);
    });
}
