#pragma once
// The import options of a text or ODBC source: what to do with address numbers already in use,
// missing country codes, letter salutations, over-long fields and the collection pool, and the
// start value and prefix of new numbers.

#include "ImportDialog.h"

class CDlgImportOptionen : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgImportOptionen(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetTexts();
    void OnStartwert();
};
