#pragma once
// Reads the one line a starting program hands over through a pipe on standard input.

#include <QString>

class CStdinReader {
public:
    explicit CStdinReader(int fd = 0);

    // True when the descriptor is a pipe (not a terminal, not a file).
    bool IsPipe() const;
    // The first line without its line end, or the text up to the end of the pipe. Empty when
    // the descriptor is no pipe or nothing complete arrived within the timeout, so that a pipe
    // that is never closed cannot hold up the logon.
    QString ReadLine(int timeoutMs = 1000) const;

private:
    int m_fd;
};
