#pragma once
// A clipboard of the process only: the headless default and the test double.

#include "Clipboard.h"

class MemoryClipboard : public IClipboard {
public:
    void SetText(const QString& text, bool emptyFirst = true) override;
    void AppendText(const QString& text) override;
    QString Text() const override { return m_text; }

    // How often the clipboard was emptied before a text was put on it.
    int EmptiedCount() const { return m_emptied; }

private:
    QString m_text;
    int m_emptied = 0;
};
