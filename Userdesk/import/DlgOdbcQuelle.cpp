/*
 * Lets the user pick an ODBC data source, log on to it and, unless m_bDatenbank is set, name a
 * table. Choosing a source unlocks the logon fields, and OnOK opens it through m_pImport. The
 * dialog closes with IDOK only when the source is open and a required table has columns; otherwise
 * it stays for another try.
 */
#include "DlgOdbcQuelle.h"

#include "LogIn.h"
#include "OdbcInstaller.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "import/ImportSettings.h"
#include "logon/IOLogIn.h"
#include "templates/OdbcQuelleTemplate.h"

namespace DlgOdbcQuelleLocal {

using namespace OdbcQuelleTemplate;

enum DlgText {
    kTxtCaption = 124,
    kTxtChoose = 125,
    kTxtLogon = 126,
    kTxtTable = 127,
    kTxtName = 128,
    kTxtPassword = 129,
    kTxtLogOn = 130,
    kTxtCancel = 131,
};

enum DlgMsg { kMsgEmptyTable = 324, kMsgNoLogon = 345 };

// The table's label is in this list but its input field is not, so the field is switched
// separately.
constexpr int kLogonControls[] = {IDC_ANMELDUNG_LABEL, IDC_TABELLE_LABEL, IDC_NAME_LABEL,
                                  IDC_PASSWORT_LABEL,  IDC_NAME,          IDC_PASSWORT};

} // namespace DlgOdbcQuelleLocal

CDlgOdbcQuelle::CDlgOdbcQuelle(QWidget* parent)
    : CImportDialog(OdbcQuelleTemplate::kTemplate, parent) {
    using namespace OdbcQuelleTemplate;
    MapNotify(IDC_DATENQUELLEN, Notify::SelChange, &CDlgOdbcQuelle::OnSelChange);
    MapNotify(IDC_TABELLE, Notify::Changed, &CDlgOdbcQuelle::OnTabelle);
}

// User sources come before system sources, and a name met again in another case is dropped, so the
// first spelling wins. The own source is left out: with "Crm" for the user, "CRM" and "Stock" for
// the system and "stock" as own, only "Crm" remains.
QStringList CDlgOdbcQuelle::DataSources(const QString& own) {
    QStringList names;
    for (auto scope : {COdbcInstaller::Scope::User, COdbcInstaller::Scope::System})
        for (const COdbcInstaller::DataSource& source : COdbcInstaller::ListDataSources(scope))
            if (source.name.compare(own, Qt::CaseInsensitive) != 0 &&
                !names.contains(source.name, Qt::CaseInsensitive))
                names << source.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool CDlgOdbcQuelle::OnInitDialog() {
    using namespace DlgOdbcQuelleLocal;
    CImportDialog::OnInitDialog();
    if (!m_pImport || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    CTesListBox& list = *Item<CTesListBox>(IDC_DATENQUELLEN);
    list.ResetContent();
    for (const QString& name : DataSources(m_pLogIn->DSN))
        list.AddString(name);
    // OK can be pressed before a source is chosen; OnOK then returns without opening anything.
    EnableDlgItem(IDOK, true);
    for (int id : kLogonControls)
        EnableDlgItem(id, false);
    EnableDlgItem(IDC_TABELLE, false);
    SetTexts();
    return true;
}

void CDlgOdbcQuelle::SetTexts() {
    using namespace DlgOdbcQuelleLocal;
    SetCaptions(kTxtCaption, {{IDC_WAHL_LABEL, kTxtChoose},
                              {IDC_ANMELDUNG_LABEL, kTxtLogon},
                              {IDC_TABELLE_LABEL, kTxtTable},
                              {IDC_NAME_LABEL, kTxtName},
                              {IDC_PASSWORT_LABEL, kTxtPassword},
                              {IDOK, kTxtLogOn},
                              {IDCANCEL, kTxtCancel}});
}

void CDlgOdbcQuelle::OnSelChange() {
    using namespace DlgOdbcQuelleLocal;
    EnableDlgItem(IDOK, m_bDatenbank || !GetDlgItemText(IDC_TABELLE).isEmpty());
    for (int id : kLogonControls)
        EnableDlgItem(id, true);
    EnableDlgItem(IDC_TABELLE, !m_bDatenbank);
    // Must follow the loop, which has just enabled this label along with the logon controls.
    EnableDlgItem(IDC_TABELLE_LABEL, !m_bDatenbank);
}

// With m_bDatenbank set no table is needed, so the text has no say over OK.
void CDlgOdbcQuelle::OnTabelle() {
    using namespace DlgOdbcQuelleLocal;
    if (!m_bDatenbank)
        EnableDlgItem(IDOK, !GetDlgItemText(IDC_TABELLE).isEmpty());
}

void CDlgOdbcQuelle::OnOK() {
    using namespace DlgOdbcQuelleLocal;
    CWaitCursor wait;
    const CTesListBox& list = *Item<CTesListBox>(IDC_DATENQUELLEN);
    const int selected = list.GetCurSel();
    if (selected < 0) {
        // Without a selection no name from an earlier try may remain as the result.
        m_strDatenquelle.clear();
        return;
    }
    m_strDatenquelle = list.GetText(selected);
    // Surrounding blanks are dropped, so " Kunden " is looked up as "Kunden".
    m_strTabelle = m_bDatenbank ? QString() : GetDlgItemText(IDC_TABELLE).trimmed();
    m_bAngemeldet = m_pImport->OpenSource(m_strDatenquelle, GetDlgItemText(IDC_NAME),
                                          GetDlgItemText(IDC_PASSWORT));
    if (!m_bAngemeldet) {
        // The account the deployment suggests, as the logon names it.
        Show(CIOLogIn::NoLogonText(Msg(kMsgNoLogon), m_strDatenquelle));
        return;
    }
    // Can be asked only now, since the columns are read from the source just opened. If there are
    // none, m_bAngemeldet stays true and the next OK opens the source anew.
    if (!m_bDatenbank && m_pImport->SourceColumns(m_strTabelle).isEmpty()) {
        Show(Msg(kMsgEmptyTable));
        return;
    }
    EndDialog(IDOK);
}
