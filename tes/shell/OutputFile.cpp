#include "OutputFile.h"

#include "HeldDatabaseFiles.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

COutputFile::~COutputFile() {
    if (m_file.isOpen())
        m_file.cancelWriting();
    Unlock();
}

QString COutputFile::OfficeLockFile(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

bool COutputFile::Open(const QString& path) {
    Unlock();
    // A stock of this program's connections is neither opened nor replaced.
    if (path.isEmpty() || QFileInfo::exists(OfficeLockFile(path)) ||
        HeldDatabaseFiles::Contains(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    if (QFileInfo::exists(path)) {
        m_lockFd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
        if (m_lockFd < 0)
            return false;
        // Programs lock with either call, and the two do not see each other on Linux: a file
        // counts as held when either lock is taken.
        struct flock region = {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;
        if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0 || ::fcntl(m_lockFd, F_SETLK, &region) != 0) {
            Unlock();
            return false;
        }
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly)) {
        Unlock();
        return false;
    }
    return true;
}

bool COutputFile::Commit() {
    const bool committed = m_file.isOpen() && m_file.commit();
    Unlock();
    return committed;
}

void COutputFile::Unlock() {
    if (m_lockFd >= 0) {
        ::close(m_lockFd); // releases both locks
        m_lockFd = -1;
    }
}
