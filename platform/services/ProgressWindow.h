#pragma once
// A progress window with a cancel button. The owner sets the range, then per item sets the
// text, steps and pumps events, and stops once Cancelled() is true. This class keeps the
// state; implementations show it.

#include <QString>

class CProgressWindow {
public:
    CProgressWindow(const QString& title, bool modal);
    virtual ~CProgressWindow() = default;

    void SetRange(int lower, int upper, int step = 1);
    // Both return the previous position and show the window.
    int SetPos(int pos);
    int StepIt();
    void SetText(const QString& text);
    // Room for this many text lines.
    void SetLines(int lines);
    void Show();
    void Hide();
    // Lets the events through that arrived since the last call; Escape cancels when allowed.
    void PumpMessages(bool escapeAllowed = true);
    // What the cancel button and Escape do.
    void Cancel();

    bool Cancelled() const { return m_cancelled; }
    bool Modal() const { return m_modal; }
    bool Visible() const { return m_visible; }
    int Pos() const { return m_pos; }
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    int Step() const { return m_step; }
    int Lines() const { return m_lines; }
    int Percent() const { return m_percent; }
    QString Text() const { return m_text; }
    QString Title() const { return m_title; }
    // The title with the percentage once a position was set: "Progress [25%]".
    QString Caption() const;

protected:
    virtual void OnShow(bool visible) = 0;
    virtual void OnStateChanged() = 0;
    virtual void OnPump(bool escapeAllowed) = 0;
    virtual void OnCancelled() {}

private:
    QString m_title;
    QString m_text;
    bool m_modal;
    bool m_visible = false;
    bool m_cancelled = false;
    bool m_percentShown = false;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 1;
    int m_pos = 0;
    int m_percent = 0;
    int m_lines = 4;
};
