/*
 * Asks with three switches what the reconciliation may do and hands the answer over in
 * m_arrDatengruppen of the settings. The switches start from fixed defaults and are written only
 * in OnOK, so a cancelled dialog changes nothing in the settings.
 */
#include "DlgPellformAbgleich.h"

#include "import/ImportSettings.h"
#include "templates/PellformAbgleichTemplate.h"

namespace DlgPellformAbgleichLocal {
using namespace PellformAbgleichTemplate;
// The position is the index in m_arrDatengruppen; reordering the list changes what the stored
// values mean.
constexpr int kSwitches[] = {IDC_AKTUALISIEREN, IDC_ENTFERNEN, IDC_ANLEGEN};
} // namespace DlgPellformAbgleichLocal

CDlgPellformAbgleich::CDlgPellformAbgleich(QWidget* parent)
    : CImportDialog(PellformAbgleichTemplate::kTemplate, parent) {}

bool CDlgPellformAbgleich::OnInitDialog() {
    using namespace DlgPellformAbgleichLocal;
    CImportDialog::OnInitDialog();
    if (!m_pImport || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Only what is missing is created unless the user asks for more.
    CheckDlgButton(IDC_AKTUALISIEREN, 0);
    CheckDlgButton(IDC_ENTFERNEN, 0);
    CheckDlgButton(IDC_ANLEGEN, 1);
    SetCaptions(208, {{IDC_AKTUALISIEREN, 209},
                      {IDC_ENTFERNEN, 210},
                      {IDC_ANLEGEN, 211},
                      {IDOK, 212},
                      {IDCANCEL, 213}});
    return true;
}

void CDlgPellformAbgleich::OnOK() {
    using namespace DlgPellformAbgleichLocal;
    // With the defaults untouched this writes 0, 0, 1.
    for (int i = 0; i < 3; ++i)
        m_pImport->m_arrDatengruppen[i] = IsDlgButtonChecked(kSwitches[i]) == 1 ? 1 : 0;
    EndDialog(IDOK);
}
