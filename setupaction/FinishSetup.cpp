#include "FinishSetup.h"

#include "FirstStart.h"
#include "SetupActions.h"
#include "SystemDesktop.h"
#include "TextTable.h"
#include "setupaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace {

// Written before the actions run, so that a failed start is not repeated at every start.
bool MarkFinished(const QString& stamp) {
    if (!QDir().mkpath(QFileInfo(stamp).path()))
        return false;
    QFile file(stamp);
    return file.open(QIODevice::WriteOnly);
}

// The user-management program on the user's own stock, waited for, while that stock has no
// user: its first logon makes the first administrator, which the main program cannot. Only a
// start on the own stock needs it; a start string of the user's names its data source first.
void UserdeskFirstWhileNoUser(const FinishSetup::Places& places, const QStringList& arguments) {
    if (!arguments.isEmpty() &&
        arguments.first().compare(FirstStart::DefaultDataSource(), Qt::CaseInsensitive) != 0)
        return;
    if (FirstStart::DefaultStockHasUsers())
        return;
    QProcess::execute(QDir(places.programs).filePath(QStringLiteral("Userdesk")),
                      {FirstStart::DefaultDataSource()});
}

// The read-me that the desktop could not show: where it lies, in both languages, on the
// standard error and, with a display, in a box.
void TellUnshownReadMe() {
    const QString path = QCoreApplication::instance()->property(kUnshownFileProperty).toString();
    if (path.isEmpty())
        return;
    CTextTable texts;
    texts.Fill();
    const QString german = CTextTable::Format(texts.GetMsgText(1402), {path});
    texts.SetLanguage(2);
    const QString text =
        german + QStringLiteral("\n\n") + CTextTable::Format(texts.GetMsgText(1402), {path});
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::information(nullptr, QStringLiteral("tes"), text);
}

// The actions' library on the package's installation, loaded as an installer loads its
// plug-in.
class CSetupActions {
public:
    explicit CSetupActions(const FinishSetup::Places& places) {
        for (const QString& file : places.libraries) {
            m_library.setFileName(file);
            if (m_library.load())
                break;
        }
        if (!m_library.isLoaded())
            return;
        const auto open = reinterpret_cast<Open>(m_library.resolve("SetupOpenPackage"));
        m_readMe = reinterpret_cast<Action>(m_library.resolve("LaunchReadMe"));
        m_program = reinterpret_cast<Action>(m_library.resolve("LaunchProgram"));
        m_set = reinterpret_cast<Set>(m_library.resolve("SetupSetProperty"));
        m_close = reinterpret_cast<Close>(m_library.resolve("SetupCloseHandle"));
        if (!open || !m_readMe || !m_program || !m_set || !m_close)
            return;
        m_handle = open(
            QFile::encodeName(places.setupFile).constData(),
            places.fileLists.isEmpty() ? nullptr : QFile::encodeName(places.fileLists).constData());
    }
    ~CSetupActions() {
        if (m_handle)
            m_close(m_handle);
    }
    CSetupActions(const CSetupActions&) = delete;
    CSetupActions& operator=(const CSetupActions&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    void OpenReadMe() { m_readMe(m_handle); }
    // The set-up's program with the arguments given in place of its own command line, which
    // serves when there are none. False when the arguments cannot go into a command line
    // (an empty one, or too long a line): the caller starts the program itself.
    bool StartProgram(const QStringList& arguments) {
        if (!arguments.isEmpty()) {
            const QByteArray line = SetupActions::CommandLine(arguments);
            if (line.isEmpty() || m_set(m_handle, "CMDLINEFORPROGRAMFILE", line.constData()) != 0)
                return false;
        }
        m_program(m_handle);
        return true;
    }

private:
    using Open = SETUPHANDLE (*)(const char*, const char*);
    using Action = unsigned int (*)(SETUPHANDLE);
    using Set = unsigned int (*)(SETUPHANDLE, const char*, const char*);
    using Close = void (*)(SETUPHANDLE);

    QLibrary m_library;
    SETUPHANDLE m_handle = nullptr;
    Action m_readMe = nullptr;
    Action m_program = nullptr;
    Set m_set = nullptr;
    Close m_close = nullptr;
};

} // namespace

namespace FinishSetup {

Places Installed() {
    Places places;
    const QDir programs(QCoreApplication::applicationDirPath());
    places.programs = programs.path();
    places.libraries = {programs.filePath(QStringLiteral("../lib/tes/libsetupaction.so")),
                        programs.filePath(QStringLiteral("libsetupaction.so"))};
    places.setupFile = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                              QStringLiteral("tes/setupaction.conf"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        places.stamp = QDir(data).filePath(QStringLiteral("tes/setup-finished"));
    return places;
}

QStringList Run(const Places& places, const QStringList& arguments) {
    const bool first = !places.stamp.isEmpty() && !places.setupFile.isEmpty() &&
                       !QFile::exists(places.stamp) && MarkFinished(places.stamp);
    std::unique_ptr<CSetupActions> actions;
    if (first) {
        actions = std::make_unique<CSetupActions>(places);
        if (actions->IsOpen()) {
            actions->OpenReadMe();
            TellUnshownReadMe();
        }
    }
    UserdeskFirstWhileNoUser(places, arguments);
    if (actions && actions->IsOpen() && actions->StartProgram(arguments))
        return {};
    // Without a start string the main program starts on the own stock, as the set-up's command
    // line has it, so that its logon dialog offers the data source the first logon used.
    return QStringList{QDir(places.programs).filePath(QStringLiteral("tes"))} +
           (arguments.isEmpty() ? QStringList{FirstStart::DefaultDataSource()} : arguments);
}

} // namespace FinishSetup
