#pragma once
// The desktop's clipboard.

#include "Clipboard.h"

class QtClipboard : public IClipboard {
public:
    void SetText(const QString& text, bool emptyFirst = true) override;
    void AppendText(const QString& text) override;
    QString Text() const override;
};
