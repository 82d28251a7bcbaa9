#pragma once
// "Überblicksliste" for outside programs: the main program's address list in a dialog of its
// own, a second view on the list's rows and red marks. The user narrows or reorders it with the
// four filter dialogs and marks addresses; OK makes the red addresses the number list that
// outside programs walk and loads the last of them as the recipient.

#include "TesDialog.h"

class CPickDocument;

class CDlgUeberblick : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_GRID = 1286,
        IDC_SORTIERFILTER = 1287,
        IDC_SUCHFILTER = 1255,
        IDC_BEREICHSFILTER = 1288,
        IDC_ATTRIBUTSFILTER = 1289,
    };

    explicit CDlgUeberblick(QWidget* parent = nullptr);
    ~CDlgUeberblick() override;

    // Set by the opener before DoModal.
    CPickDocument* m_pDoc = nullptr;

    // The view of the list; null until the controls are built or without a document.
    QWidget* Grid() const { return GetDlgItem(IDC_GRID); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs a filter dialog of the document; the view shows the list as the dialog left it.
    void RunFilter(void (CPickDocument::*handler)());
    void RedrawGrid();
};
