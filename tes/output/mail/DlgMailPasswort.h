#pragma once
// "E-Mail Passwort": asks the SMTP password for one mail command. Escape closes it with the
// password empty; there is no Cancel button.

#include "TesDialog.h"

#include <QString>

class CDlgMailPasswort : public CTesDialog {
    Q_OBJECT
public:
    enum { IDC_PASSWORT = 1111 };

    explicit CDlgMailPasswort(QWidget* parent = nullptr);
    ~CDlgMailPasswort() override;

    QString m_strPasswort;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
};
