#include "ProgressWindow.h"

CProgressWindow::CProgressWindow(const QString& title, bool modal)
    : m_title(title.isEmpty() ? QStringLiteral("Progress") : title), m_modal(modal) {}

void CProgressWindow::SetRange(int lower, int upper, int step) {
    m_lower = lower;
    m_upper = upper;
    m_step = step;
    OnStateChanged();
}

int CProgressWindow::SetPos(int pos) {
    Show();
    const int previous = m_pos;
    m_pos = pos;
    // The percentage counts from zero, not from the lower end, as it always has.
    const long long span = static_cast<long long>(m_upper) - m_lower;
    m_percent = span == 0 ? 0 : static_cast<int>(static_cast<long long>(pos) * 100 / span);
    m_percentShown = true;
    OnStateChanged();
    return previous;
}

int CProgressWindow::StepIt() {
    return SetPos(m_pos + m_step);
}

void CProgressWindow::SetText(const QString& text) {
    m_text = text;
    OnStateChanged();
}

void CProgressWindow::SetLines(int lines) {
    m_lines = lines < 1 ? 1 : lines;
    OnStateChanged();
}

void CProgressWindow::Show() {
    if (m_visible || m_cancelled)
        return;
    m_visible = true;
    OnShow(true);
}

void CProgressWindow::Hide() {
    if (!m_visible)
        return;
    m_visible = false;
    OnShow(false);
}

void CProgressWindow::PumpMessages(bool escapeAllowed) {
    if (m_cancelled)
        return;
    OnPump(escapeAllowed);
}

void CProgressWindow::Cancel() {
    if (m_cancelled)
        return;
    m_cancelled = true;
    Hide();
    OnCancelled();
}

QString CProgressWindow::Caption() const {
    return m_percentShown ? QStringLiteral("%1 [%2%]").arg(m_title, QString::number(m_percent))
                          : m_title;
}
