#pragma once
// The clipboard's text.

#include <QString>

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Without emptying first, other formats on the clipboard stay; the text is replaced.
    virtual void SetText(const QString& text, bool emptyFirst = true) = 0;
    virtual void AppendText(const QString& text) = 0;
    virtual QString Text() const = 0;
};
