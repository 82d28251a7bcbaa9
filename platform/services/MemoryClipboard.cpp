#include "MemoryClipboard.h"

void MemoryClipboard::SetText(const QString& text, bool emptyFirst) {
    if (emptyFirst)
        ++m_emptied;
    m_text = text;
}

void MemoryClipboard::AppendText(const QString& text) {
    m_text += text;
}
