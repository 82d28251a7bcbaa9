#pragma once
// What the address formatter asks of the document that owns it: the lists the document loads
// at logon and the few things only the document knows (rights, privacy, the info window's
// process, the list's marked rows). The main program's document implements it; a formatter
// without a document formats as for a user without rights, privacy or a chosen process.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CAdresse;

class CFormatterDocument {
public:
    virtual ~CFormatterDocument() = default;

    // The attribute numbers of ATTRIBUTE in the order the document loaded them; field code
    // 250 + i is the flag of entry i.
    QList<int> attributeNumbers;
    // The names of the address kinds 0 to 5 in the user's language.
    QStringList kindNames;
    // Per block order "PGS", "PSG", "SPG", "SGP", "GSP", "GPS" the number of the attribute
    // "PLZPrio.<order>", 0 when there is none.
    QList<int> blockOrderAttributes;
    // Display names of the fields, indexed by field code.
    QStringList fieldNames;
    // Field codes (201 to 225) of the communication entries used for e-mail, telephone and
    // telefax; 0 when the database designates none.
    int mailField = 0;
    int phoneField = 0;
    int faxField = 0;

    // Character n of the user's function string is '1'.
    virtual bool IsFunctionAllowed(int function) const = 0;
    // Non-zero when privacy hides this field of the address from the logged-on user.
    virtual int GetSchutz(int field, const CAdresse& address) = 0;
    // The process chosen in the info window, -1 for none, and its name.
    virtual int CurrentProcess() const = 0;
    virtual QString CurrentProcessName() const = 0;
    // The rows of the address list selected as a whole (row 1 is the first address), in the
    // grid's order, and the address numbers of the list's current selection.
    virtual QList<int> SelectedListRows() const = 0;
    virtual const QList<uint32_t>& AddressSelection() const = 0;
};
