#pragma once
// Test double of the shell: the checks are the real ones; what passes them is recorded
// instead of opened.

#include "Shell.h"

#include <QList>

class TestShell : public IShell {
public:
    const QList<QUrl>& Opened() const { return m_opened; }
    // What Launch answers for URLs that passed the checks.
    void SetLaunchResult(bool result) { m_result = result; }

protected:
    bool Launch(const QUrl& url) override;

private:
    QList<QUrl> m_opened;
    bool m_result = true;
};
