#pragma once
// A new, empty address stock for the administrator, who stays logged on and moves onto it: on
// an SQLite logon a database file of the machine made from the empty template, on a PostgreSQL
// or MariaDB logon a database on the same server. Either way a user data source of the chosen
// name reaches it, its first administrator is the logged-on user, and a desktop shortcut starts
// the main program on it.

#include "TesDialog.h"

#include <QString>
#include <QStringList>
#include <functional>

class CIOLogIn;
class CLogIn;
class CTextTable;

class CDlgNeuerAdressenstamm : public CTesDialog {
    Q_OBJECT
public:
    explicit CDlgNeuerAdressenstamm(QWidget* parent = nullptr);
    ~CDlgNeuerAdressenstamm() override;

    // Set by the caller before DoModal.
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    // The save dialog: the file proposed and the name filters in, the chosen path out (empty
    // when cancelled). A file dialog unless replaced.
    std::function<QString(const QString& proposal, const QStringList& filters)> m_chooseFile;

    void OnDurchsuchen();
    void OnChangeDatenquelle();

    QString Path() const { return m_strPfad; }
    QString FileName() const { return m_strDateiname; }
    QString DataSource() const { return m_strDatenquelle; }
    // Whether the stock is a database on the logon's server.
    bool OnServer() const { return m_bServer; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnHelpInfo() override;

private:
    void SetTexts();
    void ShowPath();
    CTextTable* Texts() const;

    int m_nSprache = 1;
    bool m_bServer = false;
    QString m_strPfad;
    QString m_strDateiname;
    QString m_strDatenquelle;
    QString m_strPfadText;
};
