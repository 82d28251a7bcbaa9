#pragma once
// What the dialogs that change the addresses of the collection pool at once (search and
// replace, attribute distribution) ask of the document that opens them. The main program's
// document answers through a small adapter; the dialogs' tests use a double.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CAdresse;
class CTextTable;

class CPoolDocument {
public:
    virtual ~CPoolDocument() = default;

    virtual CTextTable* Texts() const = 0;
    // The names of the address kinds 0 to 5 in the user's language.
    virtual QStringList AddressKindNames() const = 0;
    // The address numbers of the list, in its order.
    virtual QList<uint32_t> ListNumbers() const = 0;
    // The process chosen in the info window, -1 for none.
    virtual int CurrentProcess() const = 0;
    // Whether privacy hides the field of the address from the user.
    virtual bool IsProtected(int field, const CAdresse& address) = 0;
    // One contact-history event for every address; false when it was not written.
    virtual bool AddEvent(const QList<int32_t>& tesNrs, int process, int type,
                          const QString& details) = 0;
    // The list forgets what it read and the current evaluation runs again.
    virtual void RefreshList() = 0;
};
