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
    // What HasProgramFor answers; the host's desktop is never asked.
    void SetHasProgram(bool has) { m_hasProgram = has; }
    bool HasProgramFor(const QUrl&) const override { return m_hasProgram; }

protected:
    bool Launch(const QUrl& url) override;

private:
    QList<QUrl> m_opened;
    bool m_result = true;
    bool m_hasProgram = true;
};
