#include "Launcher.h"

#include "FileDescriptor.h"
#include "InstanceName.h"
#include "MessageBox.h"
#include "Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int kStartWaitMs = 1000;

void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Moves a descriptor above the standard ones: when we run with standard input closed, a new
// pipe may get descriptor 0, and dup2 onto itself would keep its close-on-exec flag.
bool RaiseFd(int& fd) {
    if (fd > STDERR_FILENO)
        return true;
    const int raised = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    fd = raised;
    return fd >= 0;
}

// Where the password behind the user's last slash begins in a start string (a QString, or the
// bytes of the arguments: blank and slash are one byte in UTF-8); -1 when it has none.
template <class Text> qsizetype PasswordStart(const Text& startString) {
    const qsizetype first = startString.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : startString.indexOf(' ', first + 1);
    const qsizetype slash = startString.lastIndexOf('/');
    if (second < 0 || slash <= second || slash == startString.size() - 1)
        return -1;
    return slash + 1;
}

} // namespace

CLauncher::CLauncher(const QString& programFolder) : m_folder(programFolder) {}

QString CLauncher::ProgramPath(const QString& program) const {
    // Only a plain program name of the system's folder, never a path.
    if (program.isEmpty() || program.contains('/') || program == "." || program == "..")
        return QString();
    const QString folder = m_folder.isEmpty() ? QCoreApplication::applicationDirPath() : m_folder;
    return QDir(folder).filePath(program);
}

CLauncher::Result CLauncher::Launch(const QString& program, const QString& startString,
                                    const QString& password) {
    if (ProgramPath(program).isEmpty())
        return Failed;
    if (BringForward(program))
        return FoundRunning;
    QString inString;
    const QString start = WithoutPassword(startString, &inString);
    return Start(program, StartStringArguments(start), password.isEmpty() ? inString : password)
               ? Started
               : Failed;
}

bool CLauncher::BringForward(const QString& program) const {
    const QString path = ProgramPath(program);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(InstanceName::For(program, QFileInfo(path).path()));
    if (!socket.waitForConnected(500))
        return false;
    socket.write("raise\n");
    if (!socket.waitForBytesWritten(500))
        return false;
    // The answer only confirms; a busy instance that is slow to answer still runs.
    socket.waitForReadyRead(kStartWaitMs);
    return true;
}

bool CLauncher::Start(const QString& program, const QStringList& arguments,
                      const QString& password) const {
    const QString path = ProgramPath(program);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;

    // Everything the child needs is prepared before fork: after it only plain system calls.
    const QByteArray file = QFile::encodeName(path);
    std::vector<QByteArray> storage{file};
    for (const QString& argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(info.path());

    int input[2] = {-1, -1};  // the password pipe
    int status[2] = {-1, -1}; // closes on a successful exec, carries errno otherwise
    if (pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (pipe2(status, O_CLOEXEC) != 0 || !RaiseFd(input[0]) || !RaiseFd(input[1]) ||
        !RaiseFd(status[0]) || !RaiseFd(status[1])) {
        CloseFd(input[0]);
        CloseFd(input[1]);
        CloseFd(status[0]);
        CloseFd(status[1]);
        return false;
    }

    // The password goes into the pipe before anyone can read or close its other end; a
    // password is far smaller than the pipe's buffer.
    const QByteArray line = password.toUtf8() + '\n';
    if (!password.isEmpty() &&
        !FileDescriptor::WriteAll(input[1], line.constData(), size_t(line.size()))) {
        CloseFd(input[0]);
        CloseFd(input[1]);
        CloseFd(status[0]);
        CloseFd(status[1]);
        return false;
    }

    const pid_t middle = fork();
    if (middle == 0) {
        // A second fork leaves the program to init, so that it outlives us and is reaped.
        setsid();
        const pid_t child = fork();
        if (child != 0)
            _exit(child < 0 ? 1 : 0);
        if (dup2(input[0], STDIN_FILENO) < 0)
            _exit(127);
        // Descriptors of ours that lack the flag must not leak into the program.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        if (chdir(folder.constData()) != 0) {
            // Stay where we are; the program finds its files by its own path.
        }
        execv(argv[0], argv.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t n = write(status[1], &error, sizeof error);
        _exit(127);
    }
    CloseFd(input[0]);
    CloseFd(input[1]);
    CloseFd(status[1]);
    if (middle < 0) {
        CloseFd(status[0]);
        return false;
    }

    int middleStatus = 0;
    while (waitpid(middle, &middleStatus, 0) < 0 && errno == EINTR) {
    }
    bool ok = WIFEXITED(middleStatus) && WEXITSTATUS(middleStatus) == 0;
    if (ok) {
        pollfd wait{status[0], POLLIN, 0};
        int ready;
        do
            ready = poll(&wait, 1, kStartWaitMs);
        while (ready < 0 && errno == EINTR);
        // End of the pipe: the program runs; an errno: it could not be started. No answer
        // within the second: it is under way, as far as we wait for it.
        if (ready > 0) {
            int error = 0;
            ok = read(status[0], &error, sizeof error) == 0;
        }
    }
    CloseFd(status[0]);
    return ok;
}

QStringList CLauncher::StartStringArguments(const QString& startString) {
    if (startString.isEmpty())
        return {};
    const qsizetype first = startString.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : startString.indexOf(' ', first + 1);
    if (second < 0)
        return {startString};
    return {startString.left(first), startString.mid(first + 1, second - first - 1),
            startString.mid(second + 1)};
}

QString CLauncher::WithoutPassword(const QString& startString, QString* password) {
    password->clear();
    const qsizetype start = PasswordStart(startString);
    if (start < 0)
        return startString;
    const qsizetype second = startString.indexOf(' ', startString.indexOf(' ') + 1);
    const qsizetype slash = start - 1;
    *password = startString.mid(start);
    const QString user = startString.mid(second + 1, slash - second - 1);
    const bool keepSlash = user.isEmpty() || user.contains('/');
    return startString.left(keepSlash ? slash + 1 : slash);
}

QString CLauncher::StartStringFromArguments(const QStringList& arguments) {
    return arguments.join(' ');
}

CLauncher::Result CLauncher::LaunchOrTell(const QString& program, const QString& startString,
                                          const QString& password) {
    errno = 0;
    const Result result = Launch(program, startString, password);
    if (result != Failed)
        return result;
    // The number the system gave, as far as it can be told apart here.
    const QFileInfo file(ProgramPath(program));
    int error = errno ? errno : EIO;
    if (!file.exists())
        error = ENOENT;
    else if (!file.isExecutable())
        error = EACCES;
    CServices::Messages().Show(QString::number(error));
    return result;
}

void CLauncher::WipePasswordFromArguments(int argc, char** argv) {
    // The start string as StartStringFromArguments joins the arguments, in bytes.
    QByteArray joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            joined += ' ';
        joined += argv[i];
    }
    const qsizetype start = PasswordStart(joined);
    if (start < 0)
        return;
    qsizetype offset = 0; // where argv[i] begins in the joined text
    for (int i = 1; i < argc; ++i) {
        const qsizetype length = qsizetype(strlen(argv[i]));
        if (offset + length > start) {
            const qsizetype from = std::max(start, offset) - offset;
            explicit_bzero(argv[i] + from, size_t(length - from));
        }
        offset += length + 1;
    }
}
