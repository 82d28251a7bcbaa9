#pragma once
// The running document as the automation server and the placeholders see it: the logon, the
// check for an administrator's logoff that runs before every piece of work, and the objects
// that answer the entries (the address buffers, the senders, the placeholders, the number list
// and the client's dialogs, outputs and filters). The main program's document implements it.

#include <QString>

class CAutomationAddresses;
class CAutomationClient;
class CAutomationNumberList;
class CAutomationPlaceholders;
class CAutomationSenders;

class CAutomationDocument {
public:
    virtual ~CAutomationDocument() = default;

    virtual bool IsLoggedOn() const = 0;
    // True when an administrator logged the user off meanwhile (the logon is then ended).
    virtual bool WasLoggedOff() = 0;

    virtual CAutomationAddresses& AutomationAddresses() = 0;
    virtual CAutomationSenders& AutomationSenders() = 0;
    virtual CAutomationPlaceholders& AutomationPlaceholders() = 0;
    virtual CAutomationNumberList& AutomationNumbers() = 0;
    virtual CAutomationClient& AutomationClient() = 0;

    // The entries that hold their place without data: an empty text and 0, needing no logon.
    QString HoleLeer(short) { return QString(); }
    long HoleNull(short) { return 0; }
};
