#include "TestShell.h"

bool TestShell::Launch(const QUrl& url) {
    m_opened << url;
    return m_result;
}
