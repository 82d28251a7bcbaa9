#include "QtProgressFactory.h"

#include "QtProgressWindow.h"

std::unique_ptr<CProgressWindow> QtProgressFactory::Create(const QString& title, bool modal) {
    return std::make_unique<QtProgressWindow>(title, modal);
}
