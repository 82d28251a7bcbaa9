#pragma once
// What the note search and the follow-up list ask of the document that opens them: the logon,
// the address in the built-in format for their tips, the address sheet on a note, an address
// or its documents, and the list turned to the found addresses or to those with follow-ups.
// The main program's document serves it; the dialogs' tests use a double of their own.

#include <QList>
#include <QString>

#include <cstdint>

class CAdresse;
class CExDatabase;
class CLogIn;
class CTextTable;

class CNotesDocument {
public:
    // The pages of the address sheet that the dialogs open; a mode of kOpenNoteMode + n opens
    // note n on the notes page for editing.
    enum { kAddressPage = 0, kNotesPage = 3, kDocumentsPage = 5, kOpenNoteMode = 50 };

    virtual ~CNotesDocument() = default;

    // The logon's record and its first connection; null while nobody is logged on.
    virtual CLogIn* LogIn() const = 0;
    virtual CExDatabase* FirstConnection() const = 0;
    virtual CTextTable* Texts() const = 0;

    // The address in the built-in output format "INTERNES AF".
    virtual QString FormatInternalAddress(const CAdresse& address) = 0;
    // Opens the address sheet (or retargets the open one) on a page (0 address, 3 notes,
    // 5 documents); mode 0 edits, 50 + n opens note n for editing.
    virtual void OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) = 0;
    // The list shows exactly these addresses in this order.
    virtual void ShowAddressNumbers(const QList<uint32_t>& ids) = 0;
    // The list shows the addresses with follow-ups due; the document keeps the base set the
    // evaluation had before.
    virtual void ShowFollowUpAddresses() = 0;
};
