#pragma once
// The addresses linked to the one the sheet shows, a row each with its code, firm, name, street
// and town, the link's comment as the row's tip. A double click on a row chooses that address
// and ends the dialog; the sheet then shows it.

#include "DlgVerknuepfungen.h"
#include "TesDialog.h"

class CTextTable;

class CDlgLinkListe : public CTesDialog {
    Q_OBJECT
public:
    enum { IDC_LINKS = 1145 };

    explicit CDlgLinkListe(QWidget* parent = nullptr);

    // Set by the caller before DoModal. Without texts the language of the services.
    CTextTable* m_pTexts = nullptr;
    CDlgVerknuepfungen::PageLinks m_links;
    // The address chosen by a double click; -1 when the dialog closed without one.
    long m_nResult = -1;

protected:
    bool OnInitDialog() override;

private:
    void OnDoubleClicked();
};
