#pragma once
// What another process sees of this one's locks on an SQLite file.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace SqliteLocks {

// Whether another process finds the database file read-locked by this one on the shared bytes
// above the pending byte, where every open connection in WAL mode holds it. A closing
// connection of another program asks for the same bytes before it checkpoints and deletes the
// write-ahead log and the shared-memory index. A process never sees its own locks: a child asks.
inline bool HeldByThisProcess(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    const pid_t me = getpid();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000002;
        lock.l_len = 510;
        const bool held =
            fd >= 0 && fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_RDLCK && lock.l_pid == me;
        _exit(held ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace SqliteLocks
