// tes-setup-finish: the end of the set-up, once per user. Debian's package scripts run as root
// and without the user's desktop, so the custom actions of the set-up run here instead, on the
// user's first start of the main program from the applications menu (FinishSetup.h).

#include "FinishSetup.h"
#include "HelpOption.h"

#include <QApplication>
#include <QFile>

#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// A box needs a display; a start from a terminal without one still goes on to the programs.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    // Its own options go first; the main program's own answer comes from "tes --help".
    if (HelpOption::Answered(
            argc, argv, "tes-setup-finish",
            "usage: tes-setup-finish [argument...]\n"
            "Ends the set-up at the user's first start, then starts tes with the arguments.\n",
            1))
        return 0;
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    const QStringList command = FinishSetup::Run(FinishSetup::Installed(), arguments);
    if (command.isEmpty())
        return 0;
    // The main program in place of this one, with the arguments as they came.
    std::vector<QByteArray> encoded;
    for (const QString& part : command)
        encoded.push_back(QFile::encodeName(part));
    std::vector<char*> vector;
    for (QByteArray& part : encoded)
        vector.push_back(part.data());
    vector.push_back(nullptr);
    execv(vector.front(), vector.data());
    return 127;
}
