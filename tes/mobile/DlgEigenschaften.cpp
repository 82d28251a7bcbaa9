/*
 * Fills a read-only view of the logon record once, when the dialog opens. OnInitDialog sets help
 * topic and captions first and then copies the figures, with AttributeText wording the attribute
 * restriction. Without a text table the template's captions stay; without a login record the
 * figures are left out.
 */
#include "DlgEigenschaften.h"

#include "LogIn.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "templates/EigenschaftenTemplate.h"

namespace DlgEigenschaftenLocal {

constexpr int kNone = 96;
constexpr int kExcluded = 754;
constexpr int kExclusive = 755;
constexpr int kReadOnly = 756;

} // namespace DlgEigenschaftenLocal

CDlgEigenschaften::CDlgEigenschaften(QWidget* parent)
    : CTesDialog(EigenschaftenTemplate::kTemplate, parent) {}

void CDlgEigenschaften::SetTexts() {
    if (!m_pTexts)
        return;
    const auto text = [this](int number) {
        return CTextTable::ToWidgetCaption(m_pTexts->GetDlgText6(number));
    };
    SetWindowText(m_pTexts->GetDlgText6(185));
    // Label i gets text 186 + i, so the order of the numbers counts: 1367 gets 186 and 1385, the
    // eighth, gets 193.
    const int labels[] = {1367, 1368, 1369, 1370, 1371, 1372, 1373, 1385};
    for (int i = 0; i < 8; ++i)
        SetDlgItemText(labels[i], text(186 + i));
    SetDlgItemText(IDOK, text(194));
}

// Needs m_pLogIn, which OnInitDialog checks before the call. Kind 2, for example, gives the
// attribute's name followed directly by message 756; a blank between them has to come from the
// message. Zero or less gives message 96 without a name.
QString CDlgEigenschaften::AttributeText() const {
    using namespace DlgEigenschaftenLocal;
    const auto msg = [this](int number) {
        return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
    };
    const int kind = m_pLogIn->BAttrArt;
    if (kind <= 0)
        return msg(kNone);
    const int suffix = kind == 1 ? kExclusive : kind == 2 ? kReadOnly : kExcluded;
    return StripBlanked(m_pLogIn->BenutzerAttributBez) + msg(suffix);
}

bool CDlgEigenschaften::OnInitDialog() {
    CTesDialog::OnInitDialog();
    const int language = m_pTexts ? m_pTexts->GetLanguage() : CServices::Language();
    // Languages count from 1 and help files from 0: German is file 0, English file 1.
    SetHelpTopic(language - 1, QStringLiteral("::/aves.htm"));
    SetTexts();
    if (!m_pLogIn)
        return true;
    const CLogIn& login = *m_pLogIn;
    SetDlgItemText(IDC_DSN, StripBlanked(login.DSN));
    SetDlgItemText(IDC_DBMS, StripBlanked(login.DBMS));
    SetDlgItemText(IDC_NAME, StripBlanked(login.VollerName));
    SetDlgItemText(IDC_LOGINS, QString::number(login.AnzahlLogins));
    SetDlgItemText(IDC_ATTRIBUT, AttributeText());
    SetDlgItemText(IDC_ADRESSEN, QString::number(login.AnzahlAdressen));
    // Not stored in the record but derived: with 500 addresses, 420 of them visible, it shows 80.
    SetDlgItemText(IDC_NICHT_ZUGAENGLICH,
                   QString::number(login.AnzahlAdressen - login.AnzahlSichtbar));
    SetDlgItemText(IDC_SICHTBAR, QString::number(login.AnzahlSichtbar));
    return true;
}
