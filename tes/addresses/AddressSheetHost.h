#pragma once
// The document's side of the one address sheet: making it on first use, re-targeting it to
// another address, page or mode, and taking it away. A document derives from it and makes the
// sheet itself, attached to its logon and records.

#include "SheetDocument.h"

#include <QPointer>
#include <QString>

class CDlgAdresse;

class CAddressSheetHost : public CSheetDocument {
public:
    CDlgAdresse* AddressSheet() const;
    // Creates the sheet or re-targets it: caption, page, mode, address. A program may first
    // make sure its logon still holds.
    virtual void OpenAddressSheet(const QString& caption, int page, int mode, long tesNr);
    // The sheet follows the list: the address in edit mode on the active page.
    virtual void RetargetAddressSheet(long tesNr);
    void SetSheetMode(int oldMode, int newMode, long tesNr);
    void CloseAddressSheet() override;
    // At logoff the sheet asks about unsaved changes and closes itself when allowed; it goes
    // all the same, but never leaves its address locked.
    void DropAddressSheet();

protected:
    // A new sheet with the caption and first page, attached to the document; null for none.
    virtual CDlgAdresse* NewAddressSheet(const QString& caption, int page) = 0;

    // The one address sheet, from its first use to its close or the logoff.
    QPointer<CDlgAdresse> m_pSheet;
};
