#include "StdinReader.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A password line is short; more is no password.
constexpr qsizetype kMaxLine = 4096;

} // namespace

CStdinReader::CStdinReader(int fd) : m_fd(fd) {}

bool CStdinReader::IsPipe() const {
    if (m_fd < 0 || isatty(m_fd))
        return false;
    struct stat info {};
    return fstat(m_fd, &info) == 0 && S_ISFIFO(info.st_mode);
}

QString CStdinReader::ReadLine(int timeoutMs) const {
    if (!IsPipe())
        return QString();
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return QString();
        pollfd wait{m_fd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return QString();
        // Read byte by byte so that nothing behind the line is taken away from the program.
        char c = 0;
        const ssize_t got = read(m_fd, &c, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            return QString();
        if (got == 0 || c == '\n')
            break;
        line += c;
        if (line.size() > kMaxLine)
            return QString();
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
