#pragma once
// Asks for the name under which the wizard archives its import filter.

#include "ImportDialog.h"

#include <QString>

class CDlgImportfilterArchiv : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgImportfilterArchiv(QWidget* parent = nullptr);

    // The name shown when the dialog opens, and after "Archivieren" the one entered, without
    // leading blanks.
    QString m_strName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnNameChanged();
};
