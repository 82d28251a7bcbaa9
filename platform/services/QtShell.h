#pragma once
// Hands checked URLs and files to the desktop's handlers.

#include "Shell.h"

class QtShell : public IShell {
protected:
    bool Launch(const QUrl& url) override;
};
