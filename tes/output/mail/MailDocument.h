#pragma once
// What the serial mail dialogs ask of the document that opens them: its texts and rights, the
// gateway patterns of the last mail command, the placeholder lists, the senders, and the
// sender and recipient buffers of its automation interface with their placeholder
// replacement. The main program's document answers through an adapter; tests use a double.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CExDatabase;
class CTextTable;

class CMailDocument {
public:
    virtual ~CMailDocument() = default;

    virtual CTextTable* Texts() const = 0;
    virtual bool IsFunctionAllowed(int n) const = 0;
    // The connection the dialogs read the communication kinds on.
    virtual CExDatabase* Database() const = 0;
    // The address prefix and suffix of a channel (0 e-mail, 1 fax, 2 SMS, 3 WAP).
    virtual QString AddressPrefix(int channel) const = 0;
    virtual QString AddressSuffix(int channel) const = 0;
    // The sender list starts with the e-mail account owner.
    virtual bool AccountOwnerOption() const = 0;
    virtual QStringList SenderPlaceholders() const = 0;
    virtual QStringList RecipientPlaceholders() const = 0;
    // The senders of the office product the user may choose, ordered by name; with
    // `ownDepartment` only those of the department of the user's own sender.
    virtual void ListSenders(bool ownDepartment, QList<uint32_t>* tesNrs, QStringList* names) = 0;
    // Loads the sender of the address into the sender buffers; -1 the global sender with no
    // sender address (the account owner).
    virtual void LoadSender(long tesNr) = 0;
    // The sender's telephone placeholders give only the extension.
    virtual bool ExtensionOnly() const = 0;
    virtual void SetExtensionOnly(bool on) = 0;
    virtual QString ReplaceSenderPlaceholders(const QString& text) = 0;
    virtual QString ReplaceRecipientPlaceholders(const QString& text) = 0;
    // The folder of the starting text "email.txt" beside the program; empty: none.
    virtual QString ProgramFolder() const = 0;
    // The help file number of the logged-on user's language (0 without a user).
    virtual int HelpFile() const = 0;
};
