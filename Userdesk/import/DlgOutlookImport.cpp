/*
 * Lets the user pick a vCard file or a folder and tick which parts of a contact to import, and
 * writes both into the settings behind m_pImport. The two get there at different times: the path
 * as soon as it is picked, the switches only in done(). UpdateRun alone decides whether OK can be
 * pressed, so a change to the path or to one of the three address kinds has to be followed by a
 * call of it.
 */
#include "DlgOutlookImport.h"

#include "TextTable.h"
#include "import/ImportSettings.h"
#include "templates/OutlookImportTemplate.h"

#include <QFileInfo>

namespace DlgOutlookImportLocal {
using namespace OutlookImportTemplate;
// The switches in the order of the settings.
constexpr int kSwitches[] = {IDC_GESCHAEFTLICH, IDC_PRIVAT,     IDC_WEITERE,         IDC_VARIANTEN,
                             IDC_NOTIZEN,       IDC_KATEGORIEN, IDC_PRIVATE_KONTAKTE};
} // namespace DlgOutlookImportLocal

CDlgOutlookImport::CDlgOutlookImport(QWidget* parent)
    : CImportDialog(OutlookImportTemplate::kTemplate, parent) {
    using namespace OutlookImportTemplate;
    MapNotify(IDC_AUSWAEHLEN, Notify::Clicked, &CDlgOutlookImport::OnAuswaehlen);
    // Only these three switches count for OK, so the other four need no handler; done() reads
    // their state at the end.
    for (int id : {IDC_GESCHAEFTLICH, IDC_PRIVAT, IDC_WEITERE})
        MapNotify(id, Notify::Clicked, &CDlgOutlookImport::UpdateRun);
    // The default chooser, which SetChooser can replace. A cancelled dialog gives an empty string,
    // which OnAuswaehlen takes as "nothing chosen".
    m_choose = [](QWidget* owner) {
        CContactSourceDialog dialog(owner);
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : QString();
    };
}

// Qt's own dialog, as every file dialog: the platform's would not ask this one whether to take a
// folder.
CContactSourceDialog::CContactSourceDialog(QWidget* parent) : CFileDialog(parent) {
    // AnyFile also lets through a name that does not exist yet, which is why accept() checks for
    // existence itself.
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite);
    setNameFilters({QStringLiteral("vCard (*.vcf *.vcard)"), QStringLiteral("* (*)")});
}

void CContactSourceDialog::accept() {
    const QStringList files = selectedFiles();
    const QFileInfo info(files.value(0));
    // Returning without closing keeps the dialog open for another try.
    if (files.size() != 1 || !info.exists())
        return;
    m_chosen = info.absoluteFilePath();
    // Goes past QFileDialog::accept, which would enter a folder instead of closing with it.
    QDialog::accept();
}

bool CDlgOutlookImport::OnInitDialog() {
    using namespace DlgOutlookImportLocal;
    CImportDialog::OnInitDialog();
    if (!m_pImport || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    SetCaptions(193, {{IDC_ORDNER_GRUPPE, 194},
                      {IDC_AUSWAEHLEN, 197},
                      {IDC_OPTIONEN, 198},
                      {IDC_GESCHAEFTLICH, 199},
                      {IDC_PRIVAT, 200},
                      {IDC_WEITERE, 201},
                      {IDC_VARIANTEN, 202},
                      {IDC_NOTIZEN, 203},
                      {IDC_KATEGORIEN, 204},
                      {IDC_PRIVATE_KONTAKTE, 205},
                      {IDOK, 206},
                      {IDCANCEL, 207}});
    // There is no default folder of contacts here: the chosen file or folder, once there is one.
    SetDlgItemText(IDC_ORDNER, m_pImport->m_strKontaktOrdner);
    // Each switch starts on; the values already in m_arrOutlookOptionen are not read here.
    for (int id : kSwitches)
        CheckDlgButton(id, 1);
    UpdateRun();
    return true;
}

void CDlgOutlookImport::OnAuswaehlen() {
    using namespace DlgOutlookImportLocal;
    const QString path = m_choose ? m_choose(this) : QString();
    // A cancelled choice leaves the earlier path in place.
    if (path.isEmpty())
        return;
    m_pImport->m_strKontaktOrdner = path;
    SetDlgItemText(IDC_ORDNER, path);
    UpdateRun();
}

void CDlgOutlookImport::UpdateRun() {
    using namespace DlgOutlookImportLocal;
    const bool kind = IsDlgButtonChecked(IDC_GESCHAEFTLICH) == 1 ||
                      IsDlgButtonChecked(IDC_PRIVAT) == 1 || IsDlgButtonChecked(IDC_WEITERE) == 1;
    // With a path set and only IDC_PRIVAT ticked OK is enabled; with only IDC_NOTIZEN ticked it is
    // not.
    EnableDlgItem(IDOK, kind && !m_pImport->m_strKontaktOrdner.isEmpty());
}

void CDlgOutlookImport::done(int result) {
    using namespace DlgOutlookImportLocal;
    // Seven is the length of kSwitches, and entry i belongs to kSwitches[i]: a new switch needs
    // both numbers here raised and a settings array of the new size, otherwise nothing is written.
    if (m_pImport && m_pImport->m_arrOutlookOptionen.size() == 7)
        for (int i = 0; i < 7; ++i)
            m_pImport->m_arrOutlookOptionen[i] = IsDlgButtonChecked(kSwitches[i]) == 1 ? 1 : 0;
    CImportDialog::done(result);
}
