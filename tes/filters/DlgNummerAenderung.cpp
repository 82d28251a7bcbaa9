/*
 * Shows two yes-or-no questions as pairs of check boxes and packs the answers into one number.
 * m_nFall decides at opening which pairs apply, KeepOpposite keeps each pair exclusive, and done()
 * writes m_nAntwort on every way out.
 */
#include "DlgNummerAenderung.h"

#include "templates/NummerAenderungTemplate.h"

CDlgNummerAenderung::CDlgNummerAenderung(QWidget* parent)
    : CTesDialog(NummerAenderungTemplate::kTemplate, parent) {
    MapNotify(IDC_VARIANTE, Notify::Clicked,
              [this] { KeepOpposite(IDC_VARIANTE, IDC_FREIE_NUMMER); });
    MapNotify(IDC_FREIE_NUMMER, Notify::Clicked,
              [this] { KeepOpposite(IDC_FREIE_NUMMER, IDC_VARIANTE); });
    MapNotify(IDC_LOESEN, Notify::Clicked,
              [this] { KeepOpposite(IDC_LOESEN, IDC_ALLE_VARIANTEN); });
    MapNotify(IDC_ALLE_VARIANTEN, Notify::Clicked,
              [this] { KeepOpposite(IDC_ALLE_VARIANTEN, IDC_LOESEN); });
}

bool CDlgNummerAenderung::OnInitDialog() {
    CTesDialog::OnInitDialog();
    // Case 1 enables only the first pair, case 2 only the second and case 3 both.
    const bool belegt = m_nFall != HatVarianten;
    const bool varianten = m_nFall != NummerBelegt;
    for (int id : {IDC_BELEGT_BOX, IDC_BELEGT_FRAGE, IDC_VARIANTE, IDC_FREIE_NUMMER})
        EnableDlgItem(id, belegt);
    for (int id : {IDC_VARIANTE_BOX, IDC_VARIANTE_FRAGE, IDC_LOESEN, IDC_ALLE_VARIANTEN})
        EnableDlgItem(id, varianten);
    // A box that does not apply shows no choice at all.
    CheckDlgButton(IDC_VARIANTE, belegt);
    CheckDlgButton(IDC_FREIE_NUMMER, 0);
    CheckDlgButton(IDC_ALLE_VARIANTEN, varianten);
    CheckDlgButton(IDC_LOESEN, 0);
    return true;
}

void CDlgNummerAenderung::KeepOpposite(int clicked, int partner) {
    // Unchecking a box checks its partner, so an enabled pair never ends up without an answer.
    CheckDlgButton(partner, IsDlgButtonChecked(clicked) ? 0 : 1);
}

void CDlgNummerAenderung::done(int result) {
    // There is no cancelling the question: OK, the close box and Escape all hand back the
    // options as they stand.
    m_nAntwort = (IsDlgButtonChecked(IDC_VARIANTE) ? 10 : 0) +
                 (IsDlgButtonChecked(IDC_ALLE_VARIANTEN) ? 1 : 0);
    CTesDialog::done(result);
}
