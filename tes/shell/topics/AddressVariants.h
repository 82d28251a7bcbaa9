#pragma once
// The steps through the variants of the current address's family: to its original, to the
// next and to the previous variant in the family's order, each shown in the list when it is
// there.

#include <QList>

#include <cstdint>

class CAdresse;
class CIOAdressen;
class CLogIn;

// What the steps take of the logon and the list.
class CVariantHost {
public:
    virtual ~CVariantHost() = default;
    // The address table and the record the current address is read into; null without a logon.
    virtual CIOAdressen* AddressTable() const = 0;
    virtual CAdresse* WorkRecord() const = 0;
    virtual CLogIn* LogIn() const = 0;
    virtual long CurrentTesNr() const = 0;
    // The address of the list's current row while that row lies in the list, else the current
    // address; false without a list.
    virtual bool CurrentRowAddress(long* tesNr) const = 0;
    // The list's current row moves to the address; 0 when it is not in the list.
    virtual int MoveToAddress(long tesNr) = 0;
};

class CAddressVariants {
public:
    explicit CAddressVariants(CVariantHost& host) : m_host(host) {}

    void GoToOriginal();
    void Next();
    void Previous();
    // The family of the current address, its original first, and the address that the step
    // starts from; empty when the current address has none.
    QList<uint32_t> Family(long* candidate);

private:
    CVariantHost& m_host;
};
