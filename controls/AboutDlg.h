#pragma once
// The about box the programs share: the product's version line and caption in the current
// language; "Release" reads "Release QV" when the logged-on database keeps privacy releases.

#include <QDialog>

class CLogIn;
class CTextTable;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // The login record of the current logon, or null when nobody is logged on.
    CAboutDlg(CTextTable* texts, const CLogIn* login, QWidget* parent = nullptr);
    ~CAboutDlg() override;

    int DoModal();
    QString VersionLine() const { return m_version; }

private:
    QString m_version;
};
