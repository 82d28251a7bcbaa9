#pragma once
// The figures of the current logon: data source, database system, the user's name, how many
// users are logged on, his attribute restriction and the address counts. Everything comes from
// the login record as the logon filled it; nothing is read from the database.

#include "TesDialog.h"

class CLogIn;
class CTextTable;

class CDlgEigenschaften : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_DSN = 1176,
        IDC_DBMS = 1178,
        IDC_NAME = 1179,
        IDC_LOGINS = 1180,
        IDC_ATTRIBUT = 1181,
        IDC_ADRESSEN = 1182,
        IDC_NICHT_ZUGAENGLICH = 1183,
        IDC_SICHTBAR = 1184,
    };

    explicit CDlgEigenschaften(QWidget* parent = nullptr);

    // Set by the opener before DoModal.
    CTextTable* m_pTexts = nullptr;
    const CLogIn* m_pLogIn = nullptr;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    QString AttributeText() const;
};
