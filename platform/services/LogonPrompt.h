#pragma once
// Asks the user for data source, user and password before a logon.

#include <QString>
#include <functional>

class ILogonPrompt {
public:
    // The message that refuses a password the logon cannot take, empty for one it takes.
    using PasswordCheck = std::function<QString(const QString& password)>;

    virtual ~ILogonPrompt() = default;
    // The values come in filled as far as known and go out as the user confirmed them;
    // true on OK, false when the user cancelled (the values then stay as they came in).
    virtual bool Ask(int language, QString& dataSource, QString& user, QString& password) = 0;
    // As Ask; a prompt that can let the user correct his answer shows the check's message for a
    // refused password and asks again instead of handing it back. The default asks as Ask
    // does, so the caller checks the answer itself as well.
    virtual bool AskChecked(int language, QString& dataSource, QString& user, QString& password,
                            const PasswordCheck& check) {
        (void)check;
        return Ask(language, dataSource, user, password);
    }
};
