/*
 * Binds the dialog's edit field to m_strPasswort through the data exchange and empties that member
 * on cancel before the base class closes the dialog.
 */
#include "DlgMailPasswort.h"

#include "templates/MailPasswortTemplate.h"

CDlgMailPasswort::CDlgMailPasswort(QWidget* parent)
    : CTesDialog(MailPasswortTemplate::kTemplate, parent) {}

CDlgMailPasswort::~CDlgMailPasswort() = default;

void CDlgMailPasswort::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_PASSWORT, m_strPasswort);
}

void CDlgMailPasswort::OnCancel() {
    m_strPasswort.clear();
    CTesDialog::OnCancel();
}
