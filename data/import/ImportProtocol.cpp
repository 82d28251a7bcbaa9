/*
 * Holds the lines of an import run in memory, tells a view of each change and copies the text to a
 * file through a buffer. The progress line changes in place, so the file takes it only when
 * another line follows or the file closes. Its text can come from a maker function, run at
 * intervals while records move and again before the text is needed. If the progress line changes
 * after the file has it, CloseFile writes the file anew from memory.
 */
#include "import/ImportProtocol.h"

#include "ProgressFactory.h"
#include "Services.h"

#include <QDateTime>
#include <QDir>

namespace {
// Lines gathered before the file is written.
constexpr qsizetype kBatch = 64 * 1024;
// A made progress line stands at least this long; a person reads no faster.
constexpr qint64 kProgressMs = 50;
} // namespace

CImportProtocol::CImportProtocol() = default;

// Only buffered lines go out here; writing the pending progress line and renewing a stale file are
// left to CloseFile.
CImportProtocol::~CImportProtocol() {
    Flush();
}

int CImportProtocol::AddLogLine(const QString& text, int image) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Has to come before the append, so that the file keeps the order of m_lines.
    WriteProgressLine();
    m_lines.append({line, image});
    Write(line);
    const int index = int(m_lines.size()) - 1;
    if (m_view)
        m_view->LineAdded(index);
    return index;
}

void CImportProtocol::MarkLogLine(int index, bool ok) {
    if (index < 0 || index >= m_lines.size())
        return;
    // Only the image changes, which the file does not hold, so the file does not become stale.
    m_lines[index].image = ok ? Passed : Failed;
    if (m_view)
        m_view->LineChanged(index);
}

int CImportProtocol::AddProgressLine(const QString& text, int image) {
    // The previous progress line gets its last text here and then stays as an ordinary line; later
    // texts go to the new one.
    WriteProgressLine();
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_lines.append({line, image});
    m_progressLine = int(m_lines.size()) - 1;
    // The file takes the line with its last text, once the next line follows.
    m_progressPending = true;
    if (m_view)
        m_view->LineAdded(m_progressLine);
    return m_progressLine;
}

void CImportProtocol::WriteProgressLine() {
    MakeProgressLine();
    if (!m_progressPending)
        return;
    // Cleared even without a file: Write then drops the text, and OpenFile later takes it from
    // m_lines.
    m_progressPending = false;
    if (m_progressLine >= 0 && m_progressLine < m_lines.size())
        Write(m_lines.at(m_progressLine).text);
}

void CImportProtocol::SetProgressLine(const QString& text) {
    // A text given replaces one not made yet.
    m_progressDue = false;
    SetProgressText(text);
}

void CImportProtocol::SetProgressMaker(std::function<QString()> make) {
    // A text still due is made by the old maker before it is replaced.
    MakeProgressLine();
    m_makeProgress = std::move(make);
    m_progressDue = false;
    m_progressMade.invalidate();
}

void CImportProtocol::ProgressMoved() {
    if (!m_makeProgress)
        return;
    m_progressDue = true;
    // With moves at 0, 20 and 60 ms the text is made at 0 and 60; the move at 20 only marks it
    // due.
    if (!m_progressMade.isValid() || m_progressMade.elapsed() >= kProgressMs)
        MakeProgressLine();
}

void CImportProtocol::MakeProgressLine() {
    if (!m_progressDue)
        return;
    // Cleared before the text is set: SetProgressText may add a line, which calls back here
    // through WriteProgressLine and must find nothing due.
    m_progressDue = false;
    m_progressMade.start();
    SetProgressText(m_makeProgress());
}

const QList<CImportProtocol::Line>& CImportProtocol::Lines() const {
    // Reading the lines makes a pending progress text; the object itself is never const.
    const_cast<CImportProtocol*>(this)->MakeProgressLine();
    return m_lines;
}

void CImportProtocol::SetProgressText(const QString& text) {
    if (m_progressLine < 0 || m_progressLine >= m_lines.size()) {
        AddProgressLine(text);
        return;
    }
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A line the file holds already, with its earlier text: the file is written anew when it
    // closes, so that it ends as the screen does.
    if (m_file && !m_progressPending && m_lines.at(m_progressLine).text != line)
        m_fileStale = true;
    m_lines[m_progressLine].text = line;
    if (m_view)
        m_view->LineChanged(m_progressLine);
}

// A cancel seen in the progress window is kept in m_cancelled, so it still holds after EndProgress
// has dropped the window.
bool CImportProtocol::CheckCancel() {
    if (m_view)
        m_view->Pump();
    if (m_progress) {
        m_progress->PumpMessages(false);
        if (m_progress->Cancelled())
            m_cancelled = true;
    }
    return m_cancelled;
}

void CImportProtocol::BeginProgress(const QString& title, int total) {
    m_progress = CServices::Progress().Create(title, true);
    m_progress->SetRange(0, total);
    m_progress->Show();
}

void CImportProtocol::StepProgress(int record, const QString& text) {
    if (!m_progress)
        return;
    m_progress->SetText(text);
    m_progress->SetPos(record);
}

void CImportProtocol::EndProgress() {
    if (m_progress)
        m_progress->Hide();
    m_progress.reset();
    Flush();
}

bool CImportProtocol::OpenFile(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    const QString name =
        QStringLiteral("import-%1.txt")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    auto file = std::make_unique<QFile>(QDir(folder).absoluteFilePath(name));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // Replaced only after the new file is open, so a failed open leaves the current one in use.
    m_file = std::move(file);
    m_fileStale = false;
    WriteWhole();
    return true;
}

void CImportProtocol::WriteWhole() {
    // Buffered lines stand in m_lines too and would otherwise be written twice. A pending progress
    // line is left out, as WriteProgressLine adds it later.
    m_pending.clear();
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (!(m_progressPending && i == m_progressLine))
            m_pending += m_lines.at(i).text.toUtf8() + '\n';
    Flush();
}

void CImportProtocol::Write(const QString& text) {
    if (!m_file)
        return;
    m_pending += text.toUtf8() + '\n';
    if (m_pending.size() >= kBatch)
        Flush();
}

void CImportProtocol::Flush() {
    if (!m_file || m_pending.isEmpty())
        return;
    m_file->write(m_pending);
    m_file->flush();
    m_pending.clear();
}

void CImportProtocol::BatchWritten() {
    // Brings the shown progress up to date with the batch; the file still gets that line only when
    // another follows.
    MakeProgressLine();
    Flush();
    ++m_batches;
    if (m_onPoint)
        m_onPoint("batch", m_batches);
}

QString CImportProtocol::CloseFile() {
    if (!m_file)
        return QString();
    WriteProgressLine();
    const QString path = m_file->fileName();
    // The path becomes the last line of the protocol, in the file as well.
    AddLogLine(path);
    Flush();
    // No progress line is pending any more, so WriteWhole puts every line into the emptied file.
    if (m_fileStale && m_file->resize(0) && m_file->seek(0))
        WriteWhole();
    m_fileStale = false;
    m_file.reset();
    return path;
}
