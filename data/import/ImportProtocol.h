#pragma once
// The protocol of an import run, the one sink the run and its engines write to: numbered lines
// with an image, the progress line that every record overwrites, the cancel flag, and a UTF-8
// file of the same lines in the user's data folder (the clipboard empties when Userdesk ends).
//
// An engine's loop, per record:
//   if (protocol.CheckCancel()) break;   // lets events through, without user input
//   ... AddLogLine(...) / SetProgressLine(...) ...
// The protocol dialog shows the lines through IImportProtocolView and sets the cancel flag
// from its Ctrl key filter; a progress window's "Abbrechen" sets it too.

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class CProgressWindow;

class IImportProtocolView {
public:
    virtual ~IImportProtocolView() = default;
    virtual void LineAdded(int index) = 0;
    virtual void LineChanged(int index) = 0;
    // Handles the events that arrived, user input excepted, so that the list repaints and the
    // Ctrl key reaches the key filter.
    virtual void Pump() = 0;
};

class CImportProtocol {
public:
    enum Image { Plain = 0, Passed = 1, Failed = 2, Present = 3, Warning = 4 };
    struct Line {
        QString text;
        int image = Plain;
    };

    CImportProtocol();
    ~CImportProtocol();
    CImportProtocol(const CImportProtocol&) = delete;
    CImportProtocol& operator=(const CImportProtocol&) = delete;

    void SetView(IImportProtocolView* view) { m_view = view; }

    // Appends the text (line feeds as blanks) with its image; its index.
    int AddLogLine(const QString& text, int image = Plain);
    // Sets the image of a line to passed or failed.
    void MarkLogLine(int index, bool ok);
    // The line that every record overwrites, appended now; later texts replace it.
    int AddProgressLine(const QString& text, int image = Plain);
    void SetProgressLine(const QString& text);
    // A progress line made only when the user can see it change: the engine names once how
    // its text is made and reports each record with ProgressMoved. The text is made at most
    // every so many milliseconds, and always before another line follows, after a committed
    // batch and when the lines are read, so that every reader sees the last record's text.
    // The engine clears the maker (an empty function) before the state it reads goes away.
    void SetProgressMaker(std::function<QString()> make);
    void ProgressMoved();
    const QList<Line>& Lines() const;

    // The cancel flag of the running engine.
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }
    // Before every run.
    void ResetCancel() { m_cancelled = false; }
    // Lets the events through (the view's and the progress window's) and answers whether the
    // run is to stop.
    bool CheckCancel();

    // A progress window "k of total" with "Abbrechen" for a long engine; its cancel is the
    // run's. Step sets record k.
    void BeginProgress(const QString& title, int total);
    void StepProgress(int record, const QString& text);
    void EndProgress();

    // Starts the protocol file in the folder (made when missing): every line so far and every
    // later one goes into it, flushed per write batch. False when it cannot be written.
    bool OpenFile(const QString& folder);
    // Writes what is pending into the file.
    void Flush();
    // After every batch of addresses an engine has committed: the file is flushed.
    void BatchWritten();
    // Called at the named points of a run, for the tests of killed runs: "batch" after the
    // n-th committed batch.
    std::function<void(const char* point, int n)> m_onPoint;
    // Appends the file's path as the last line and closes the file. Empty without a file.
    QString CloseFile();
    QString FilePath() const { return m_file ? m_file->fileName() : QString(); }

private:
    void Write(const QString& text);
    void WriteProgressLine();
    void MakeProgressLine();
    void SetProgressText(const QString& text);
    // Every line into the file, from its first on.
    void WriteWhole();

    QList<Line> m_lines;
    IImportProtocolView* m_view = nullptr;
    bool m_cancelled = false;
    int m_progressLine = -1;
    bool m_progressPending = false;
    std::function<QString()> m_makeProgress;
    bool m_progressDue = false;
    QElapsedTimer m_progressMade;
    std::unique_ptr<CProgressWindow> m_progress;
    std::unique_ptr<QFile> m_file;
    QByteArray m_pending;
    // A line in the file has changed since it was written.
    bool m_fileStale = false;
    int m_batches = 0;
};
