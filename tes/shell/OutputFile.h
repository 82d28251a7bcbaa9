#pragma once
// The text file of an output command, written whole or not at all. A file that another program
// holds is refused before anything is written: an office program's lock file beside it
// (".~lock.<name>#"), or an advisory lock of another process on it. While this object lives it
// holds such a lock itself; the text goes into a temporary file in the same folder that takes
// the file's place only when Commit is called, so that a failed output leaves the old file.

#include <QSaveFile>
#include <QString>

class COutputFile {
public:
    COutputFile() = default;
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // False when the file is held by another program or cannot be created.
    bool Open(const QString& path);
    QIODevice* Device() { return &m_file; }
    // Puts the written text in place of the file; false when that failed (the old file stays).
    bool Commit();

    // The lock file an office program keeps beside a document it has open.
    static QString OfficeLockFile(const QString& path);

private:
    void Unlock();

    QSaveFile m_file;
    int m_lockFd = -1;
};
