#pragma once
// Small helpers of the logon tests: a pipe standing for standard input, a scoped standard
// input, a scoped environment variable.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

// A pipe whose read end stands for standard input; the write end is closed after the text.
class InputPipe {
public:
    explicit InputPipe(const QByteArray& text) {
        if (pipe(m_fds) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        EXPECT_EQ(write(m_fds[1], text.constData(), size_t(text.size())), text.size());
        close(m_fds[1]);
    }
    ~InputPipe() { close(m_fds[0]); }
    int ReadEnd() const { return m_fds[0]; }

private:
    int m_fds[2] = {-1, -1};
};

// The process's standard input replaced by a descriptor (by /dev/null without one) for the
// lifetime of the object.
class ScopedStdin {
public:
    explicit ScopedStdin(int fd = -1) : m_saved(dup(STDIN_FILENO)) {
        const int source = fd >= 0 ? fd : open("/dev/null", O_RDONLY);
        EXPECT_GE(dup2(source, STDIN_FILENO), 0);
        if (fd < 0)
            close(source);
    }
    ~ScopedStdin() {
        dup2(m_saved, STDIN_FILENO);
        close(m_saved);
    }
    ScopedStdin(const ScopedStdin&) = delete;
    ScopedStdin& operator=(const ScopedStdin&) = delete;

private:
    int m_saved;
};

// Points an environment variable elsewhere for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};
