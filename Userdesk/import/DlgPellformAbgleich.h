#pragma once
// The switches of the reconciliation of the office product's senders with an external stock.

#include "ImportDialog.h"

class CDlgPellformAbgleich : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgPellformAbgleich(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    // "Ausführen...".
    void OnOK() override;
};
