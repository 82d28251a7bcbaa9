/*
 * Edits the import options straight in the settings that m_pImport points to. The table kChoices
 * ties each list to its option: OnInitDialog fills the lists from it, and the handlers set up in
 * the constructor write a new choice back at once. Start value and prefix take another path, being
 * stored only when OnOK accepts them together.
 */
#include "DlgImportOptionen.h"

#include "TextTable.h"
#include "import/ImportSettings.h"
#include "templates/ImportOptionenTemplate.h"

namespace DlgImportOptionenLocal {

using namespace ImportOptionenTemplate;

enum DlgMsg { kMsgTooLong = 161 };

// Each list with the option it sets and the texts it offers.
struct Choice {
    int id;
    int option;
    QStringList CImportSettings::*texts;
};
// The option is the index into m_arrOptionen, and the row chosen in the list is the value stored
// there: the third row of IDC_LAND gives m_arrOptionen[2] = 2. The order of the texts therefore
// fixes the meaning of the stored numbers.
const Choice kChoices[] = {
    {IDC_NUMMER, 0, &CImportSettings::m_arrTexteNummer},
    {IDC_LAENGE, 1, &CImportSettings::m_arrTexteLaenge},
    {IDC_LAND, 2, &CImportSettings::m_arrTexteLand},
    {IDC_ANREDE, 3, &CImportSettings::m_arrTexteAnrede},
    {IDC_SAMMELPOOL, 4, &CImportSettings::m_arrTexteSammelpool},
};

} // namespace DlgImportOptionenLocal

CDlgImportOptionen::CDlgImportOptionen(QWidget* parent)
    : CImportDialog(ImportOptionenTemplate::kTemplate, parent) {
    using namespace DlgImportOptionenLocal;
    for (const Choice& c : kChoices)
        MapNotify(c.id, Notify::SelChange, [this, c] {
            const int index = Item<CTesComboBox>(c.id)->GetCurSel();
            // A list without a selection gives a negative index, which the conversion to unsigned
            // would turn into a huge option value.
            if (index >= 0)
                m_pImport->m_arrOptionen[c.option] = unsigned(index);
        });
    MapNotify(IDC_STARTWERT, Notify::Changed, &CDlgImportOptionen::OnStartwert);
}

bool CDlgImportOptionen::OnInitDialog() {
    using namespace DlgImportOptionenLocal;
    CImportDialog::OnInitDialog();
    if (!m_pImport || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    SetTexts();
    for (const Choice& c : kChoices) {
        CTesComboBox& list = *Item<CTesComboBox>(c.id);
        list.ResetContent();
        for (const QString& text : m_pImport->*c.texts)
            list.AddString(text);
        list.SetCurSel(int(m_pImport->m_arrOptionen.value(c.option)));
    }
    SetDlgItemText(IDC_STARTWERT, m_pImport->m_strStartwert);
    SetDlgItemText(IDC_PRAEFIX, m_pImport->m_strPraefix);
    // Brings the prefix and the number rule in line with the start value just loaded, whether or
    // not setting the text sends a change notice.
    OnStartwert();
    return true;
}

void CDlgImportOptionen::SetTexts() {
    using namespace DlgImportOptionenLocal;
    SetCaptions(15, {{IDC_RAHMEN, 15},
                     {IDC_NUMMER_GRUPPE, 16},
                     {IDC_NUMMER_LABEL, 17},
                     {IDC_ERGAENZUNG_GRUPPE, 18},
                     {IDC_LAND_LABEL, 19},
                     {IDC_ANREDE_LABEL, 20},
                     {IDC_LAENGE_GRUPPE, 21},
                     {IDC_LAENGE_LABEL, 22},
                     {IDC_NACHBEARBEITUNG_GRUPPE, 23},
                     {IDC_SAMMELPOOL_LABEL, 24},
                     {IDC_NUMERIERUNG_GRUPPE, 25},
                     {IDC_NUMERIERUNG_LABEL, 26},
                     {IDC_STARTWERT_LABEL, 27},
                     {IDOK, 28},
                     {IDCANCEL, 29}});
}

void CDlgImportOptionen::OnStartwert() {
    using namespace DlgImportOptionenLocal;
    // A start value numbers every address anew: the rule for numbers in use does not apply.
    const bool start = !GetDlgItemText(IDC_STARTWERT).isEmpty();
    EnableDlgItem(IDC_PRAEFIX, start);
    EnableDlgItem(IDC_NUMMER, !start);
}

void CDlgImportOptionen::OnOK() {
    using namespace DlgImportOptionenLocal;
    const QString start = CImportSettings::NormalStartValue(GetDlgItemText(IDC_STARTWERT));
    // The normalised form goes back into the field, so the user sees the value that is measured
    // and stored.
    SetDlgItemText(IDC_STARTWERT, start);
    const QString prefix = GetDlgItemText(IDC_PRAEFIX);
    // The limit holds for both parts together: a start value of 4 characters and a prefix of 3
    // count as 7. When they are too long the dialog stays open and the stored pair remains as it
    // was.
    if (start.size() + prefix.size() > CImportSettings::MaxNumbering) {
        Show(Msg(kMsgTooLong, {QString::number(CImportSettings::MaxNumbering)}));
        return;
    }
    m_pImport->m_strStartwert = start;
    m_pImport->m_strPraefix = prefix;
    EndDialog(IDOK);
}
