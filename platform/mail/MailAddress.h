#pragma once
// One mailbox: a display name and an address. Both come from address data and typed text, so
// nothing of them reaches a header or an SMTP command unchecked: Clean drops the line breaks
// and other control characters, Normalized accepts only a plain local@domain.

#include <QByteArray>
#include <QString>

class CMailAddress {
public:
    CMailAddress() = default;
    CMailAddress(const QString& address, const QString& name = QString())
        : m_address(address), m_name(name) {}

    const QString& Address() const { return m_address; }
    const QString& Name() const { return m_name; }

    // The text without CR, LF and the other control characters (a tab becomes a blank), trimmed.
    static QString Clean(const QString& text);
    // The cleaned address as it goes into headers and the envelope: a dot-atom local part, an
    // '@' and a domain in its ASCII form (umlaut domains punycoded) or an address literal.
    // Empty when the address is no such thing, so that no blank, bracket, comma or colon of it
    // can add a recipient or a route.
    static QByteArray Normalized(const QString& address);
    // A host name in its ASCII form (letters, digits, hyphens and dots), empty when it is none.
    static QByteArray HostName(const QString& name);

private:
    QString m_address;
    QString m_name;
};
