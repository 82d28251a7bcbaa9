#pragma once
// What the dialling dialog and the call log ask of the document that opens them: its texts and
// connection, the address of the list row in hand with its field texts and names, and the call
// log and contact history that a dialled number goes into. The main program's document implements it;
// the dialog's tests use a double.

#include "CallLog.h"

#include <QString>

class CExDatabase;
class CTextTable;

class CDialDocument {
public:
    virtual ~CDialDocument() = default;

    virtual CTextTable* Texts() const = 0;
    virtual CExDatabase* Database() const = 0;
    virtual int HelpFile() const = 0;

    // Reads the address of the list row in hand into the current record; false when none.
    virtual bool ReadCurrentAddress() = 0;
    // A field of the current record by its code, "** DATENSCHUTZ **" where it is protected
    // for the user.
    virtual QString CurrentFieldText(int code) = 0;
    // The field's name from the field-name list; empty when it has none.
    virtual QString FieldCaption(int code) const = 0;

    // The calls of the logon, oldest first.
    virtual const CCallLog& CallLog() const = 0;
    // An outgoing call of the current address into the call log.
    virtual void LogOutgoingCall(const QString& number) = 0;
    // A contact-history event of the current address; the info window follows.
    virtual void AddCurrentEvent(int type, const QString& details) = 0;
};
