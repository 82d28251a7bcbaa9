#pragma once
// What a worker of the load harness did, one line per event, appended to its own file with one
// write each, so that a worker killed with SIGKILL loses at most the event it had not yet
// written. Fields are separated by tabs:
//   <ms since the epoch> <event> <address number> <counter value> <text>
// Events: start (text: user number and full name), logon, logonfail, logoff, busy (the lock
// was refused; text: its holder), stale (the counter changed between the read and the lock),
// falselock (the lock was reported taken but the row shows another holder), try, saved,
// refused (text: the messages shown), held (given up because another session held the row;
// text: the message shown), cut, doubt (a save cut off at its commit, looked up once the
// connection was back; text: "stored" or "not stored", followed by its saved or cut),
// unlockfail, lost, recovered (value: milliseconds since the loss was seen; text: how),
// unrecovered, end.

#include <QList>
#include <QString>
#include <QStringList>

struct JournalEntry {
    qint64 ms = 0;
    QString event;
    long tesNr = 0;
    long value = 0;
    QString text;
};

class LoadJournal {
public:
    explicit LoadJournal(const QString& path);
    ~LoadJournal();
    LoadJournal(const LoadJournal&) = delete;
    LoadJournal& operator=(const LoadJournal&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    static qint64 Now();
    void Write(const QString& event, long tesNr = 0, long value = 0, const QString& text = {});

    // Every complete line of a journal; a line cut short by a kill is left out.
    static QList<JournalEntry> Read(const QString& path);
    // A text as one field: tabs and line breaks become blanks.
    static QString OneField(const QString& text);

private:
    int m_fd = -1;
};
