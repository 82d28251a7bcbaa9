#pragma once
// The ODBC source: the data sources of the user and the system (the stock of the logon not
// among them), the table to import and the account to log on with. In database mode (another
// stock, the reconciliation) no table is asked for. The password stays in the connection; it
// is never shown or kept.

#include "ImportDialog.h"

#include <QString>
#include <QStringList>

class CDlgOdbcQuelle : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgOdbcQuelle(QWidget* parent = nullptr);

    // Given by the wizard: 1 for another stock or the reconciliation, 0 for a table.
    bool m_bDatenbank = false;

    // The choice, read by the wizard after OK.
    QString m_strDatenquelle;
    QString m_strTabelle;
    bool m_bAngemeldet = false;

    // The data sources offered: every one of the user and the system but the logon's own,
    // sorted.
    static QStringList DataSources(const QString& own);

protected:
    bool OnInitDialog() override;
    // "Anmelden".
    void OnOK() override;

private:
    void SetTexts();
    void OnSelChange();
    void OnTabelle();
};
