#pragma once
// Test double of the logon prompt: records what each prompt was shown and answers from a
// script. A prompt without a scripted answer fails the running test and is cancelled.

#include "LogonPrompt.h"

#include <QList>

class TestLogonPrompt : public ILogonPrompt {
public:
    struct Values {
        QString dataSource;
        QString user;
        QString password;
    };
    struct Shown {
        int language;
        Values values;
    };

    bool Ask(int language, QString& dataSource, QString& user, QString& password) override;

    // The next prompt is confirmed with these values.
    void Confirm(const Values& values) { m_script << Step{true, values}; }
    // The next prompt is cancelled.
    void Cancel() { m_script << Step{false, {}}; }

    const QList<Shown>& ShownPrompts() const { return m_shown; }

private:
    struct Step {
        bool ok;
        Values values;
    };
    QList<Step> m_script;
    QList<Shown> m_shown;
};
