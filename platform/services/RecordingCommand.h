#pragma once
// A program for tests that stands in for an outside command (a dialler, a viewer): a script in
// a folder of the test that writes each argument it receives on a line of its own.

#include <QString>
#include <QStringList>

class RecordingCommand {
public:
    // Writes the script into the folder; Path() is empty when that failed.
    explicit RecordingCommand(const QString& folder);

    QString Path() const { return m_path; }
    // The arguments of the first run, waiting up to the given time for it to have written them;
    // empty when it did not run.
    QStringList Arguments(int waitMs = 5000) const;

private:
    QString m_path;
    QString m_report;
};
