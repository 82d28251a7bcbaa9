#pragma once
// Creates progress windows; the registry hands out the current factory.

#include "ProgressWindow.h"

#include <memory>

class IProgressFactory {
public:
    virtual ~IProgressFactory() = default;
    // A modal window keeps the user away from the other windows while it is shown.
    virtual std::unique_ptr<CProgressWindow> Create(const QString& title, bool modal) = 0;
};
