#pragma once
// The question before an attribute that addresses still carry is deleted. It shows the number
// of those addresses and takes the note to be left on each of them; it knows nothing of
// attributes itself.

#include "TesDialog.h"

#include <cstdint>

class CExDatabase;

class CDlgAttributLoeschen : public CTesDialog {
    Q_OBJECT
public:
    enum { IDC_ANZAHL = 1209, IDC_FRAGE = 1227, IDC_NOTIZ_LABEL = 1228, IDC_NOTIZ = 1099 };
    enum { MaxNoteLength = 1000 };

    explicit CDlgAttributLoeschen(QWidget* parent = nullptr);

    // Set by the caller before DoModal: the number of addresses, and the connection whose text
    // table gives every text and the language.
    int32_t m_lAnzahl = 0;
    CExDatabase* m_pDB = nullptr;
    // The note as typed, once the user confirmed with "Löschen" (IDOK).
    QString m_strNotiz;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnHelpInfo() override;
};

// Makes the data classes ask through this dialog before they delete an attribute; the main
// program and the defaults program both delete attributes.
void InstallAttributeDeleteDialog();
