#pragma once
// Creates the dialog progress windows.

#include "ProgressFactory.h"

class QtProgressFactory : public IProgressFactory {
public:
    std::unique_ptr<CProgressWindow> Create(const QString& title, bool modal) override;
};
