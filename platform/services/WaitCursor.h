#pragma once
// Shows the wait cursor for the lifetime of the object.

class IDesktop;

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    // The desktop that showed the cursor ends it, even if another was installed meanwhile.
    IDesktop& m_desktop;
};
