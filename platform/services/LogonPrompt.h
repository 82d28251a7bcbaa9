#pragma once
// Asks the user for data source, user and password before a logon.

#include <QString>

class ILogonPrompt {
public:
    virtual ~ILogonPrompt() = default;
    // The values come in filled as far as known and go out as the user confirmed them;
    // true on OK, false when the user cancelled (the values then stay as they came in).
    virtual bool Ask(int language, QString& dataSource, QString& user, QString& password) = 0;
};
