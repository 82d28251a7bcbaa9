#include "AboutDlg.h"

#include "LogIn.h"
#include "TextTable.h"

CAboutDlg::CAboutDlg(CTextTable* texts, const CLogIn* login, QWidget* parent) : QDialog(parent) {
    if (texts) {
        m_version = texts->GetDlgText6(195);
        if (login && login->Datenschutz)
            m_version.replace(QStringLiteral("Release"), QStringLiteral("Release QV"));
        setWindowTitle(texts->GetDlgText6(196));
    }
}

CAboutDlg::~CAboutDlg() = default;

int CAboutDlg::DoModal() {
    return exec();
}
