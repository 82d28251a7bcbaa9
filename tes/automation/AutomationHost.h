#pragma once
// What the automation's address buffers, senders and number list take of the document: the
// logon with its record and connections, the tables and the formatter of the logon, the user's
// rights and the privacy rule. Everything answers for nothing (null, false, empty) while nobody
// is logged on. The main program's document implements it.

#include <QList>
#include <QStringList>

#include <cstdint>

class CAdresse;
class CAdressFormatierer;
class CIOAdressen;
class CIOAkten;
class CIOLogIn;
class CIOVorgang;
class CLogIn;

class CAutomationHost {
public:
    virtual ~CAutomationHost() = default;

    virtual bool IsLoggedOn() const = 0;
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    // The address table, the files and the processes of the logon.
    virtual CIOAdressen* AddressTable() const = 0;
    virtual CIOAkten* FileTable() const = 0;
    virtual CIOVorgang* ProcessTable() const = 0;
    virtual CAdressFormatierer* Formatter() const = 0;
    virtual bool IsFunctionAllowed(int function) const = 0;
    // The formatter's privacy rule: 0 when the user may see the field of the address.
    virtual int GetSchutz(int field, const CAdresse& address) = 0;
    // The info window's process; 0 when none is chosen.
    virtual int CurrentProcess() const = 0;
    virtual QStringList AddressKindNames() const = 0;
    // The seven preferred communication fields of the field-name table: e-mail, internet,
    // telephone, telefax, SMS, WAP, mobile.
    virtual const QList<int>& PreferredKommFields() const = 0;
    // The address numbers of the list as it shows them (the cache may hold more).
    virtual QList<uint32_t> ListNumbers() const = 0;
    // The sender's telephone numbers give only the extension.
    virtual bool ExtensionOnly() = 0;
};
