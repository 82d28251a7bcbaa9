#include "WaitCursor.h"

#include "Desktop.h"
#include "Services.h"

CWaitCursor::CWaitCursor() : m_desktop(CServices::Desktop()) {
    m_desktop.BeginWaitCursor();
}

CWaitCursor::~CWaitCursor() {
    m_desktop.EndWaitCursor();
}
