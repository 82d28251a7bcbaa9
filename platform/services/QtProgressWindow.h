#pragma once
// The progress window as a small dialog: text lines, a bar and a cancel button.

#include "ProgressWindow.h"

#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

class QtProgressWindow : public CProgressWindow {
public:
    QtProgressWindow(const QString& title, bool modal);
    ~QtProgressWindow() override;

    QDialog* Dialog() const { return m_dialog.get(); }

protected:
    void OnShow(bool visible) override;
    void OnStateChanged() override;
    void OnPump(bool escapeAllowed) override;

private:
    std::unique_ptr<QDialog> m_dialog;
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_escapeAllowed = true;
};
