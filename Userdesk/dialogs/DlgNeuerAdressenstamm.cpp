/*
 * Gathers what a new address stock needs and has m_pIOLogIn create it. OnInitDialog settles once,
 * in m_bServer, whether the stock is a file or a server database, and the later steps branch on
 * that. For a file, OnDurchsuchen supplies the path and proposes the source name from it; on a
 * server the typed name is enough. Both ways pass through OnChangeDatenquelle, which enables IDOK
 * once there is a name, and OnOK then creates the stock and decides whether the dialog closes.
 */
#include "DlgNeuerAdressenstamm.h"

#include "FileDialog.h"
#include "LogIn.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "templates/NeuerAdressenstammTemplate.h"

#include <QFileInfo>

namespace DlgNeuerAdressenstammLocal {

using namespace NeuerAdressenstammTemplate;

// Numbers for GetDlgText4; the message number below goes to GetMsgText instead, so the two sets
// are not interchangeable.
enum DlgText {
    kTxtCaption = 176,
    kTxtNoteFrame = 177,
    kTxtPathLabel = 180,
    kTxtBrowse = 181,
    kTxtPath = 182,
    kTxtSourceLabel = 183,
    kTxtCreate = 184,
    kTxtCancel = 185,
    kTxtFileNote = 243,
    kTxtServerNote = 244,
    kTxtServerDatabase = 245,
};

enum DlgMsg {
    kMsgFileFilter = 1134,
};

} // namespace DlgNeuerAdressenstammLocal

CDlgNeuerAdressenstamm::CDlgNeuerAdressenstamm(QWidget* parent)
    : CTesDialog(NeuerAdressenstammTemplate::kTemplate, parent) {
    using namespace DlgNeuerAdressenstammLocal;
    MapNotify(IDC_DURCHSUCHEN, Notify::Clicked, &CDlgNeuerAdressenstamm::OnDurchsuchen);
    MapNotify(IDC_DATENQUELLE, Notify::Changed, &CDlgNeuerAdressenstamm::OnChangeDatenquelle);
    // The default chooser; it can be replaced before the dialog runs, and a replacement must also
    // return an empty string for a cancelled choice.
    m_chooseFile = [this](const QString& proposal, const QStringList& filters) {
        CFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("db"));
        dialog.setNameFilters(filters);
        if (!proposal.isEmpty())
            dialog.selectFile(proposal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

CDlgNeuerAdressenstamm::~CDlgNeuerAdressenstamm() = default;

// Null without m_pIOLogIn. OnInitDialog closes the dialog in that case, so the later methods use
// the result unchecked.
CTextTable* CDlgNeuerAdressenstamm::Texts() const {
    return m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
}

bool CDlgNeuerAdressenstamm::OnInitDialog() {
    using namespace DlgNeuerAdressenstammLocal;
    CTesDialog::OnInitDialog();
    if (!m_pLogIn || !m_pIOLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_nSprache = m_pLogIn->Sprache;
    // Must come before SetTexts and ShowPath, which both choose their text by m_bServer.
    m_bServer = m_pIOLogIn->MakesStockOnServer();
    SetTexts();
    m_strPfad.clear();
    m_strDateiname.clear();
    m_strDatenquelle.clear();
    SetDlgItemText(IDC_DATENQUELLE, QString());
    // A database on the server is named by its data source alone: there is no file to choose.
    EnableDlgItem(IDC_DURCHSUCHEN, !m_bServer);
    // For a file the name stays locked until OnDurchsuchen has a path to go with it.
    EnableDlgItem(IDC_DATENQUELLE, m_bServer);
    EnableDlgItem(IDOK, false);
    ShowPath();
    return true;
}

void CDlgNeuerAdressenstamm::SetTexts() {
    using namespace DlgNeuerAdressenstammLocal;
    CTextTable* t = Texts();
    // Control captions go through ToWidgetCaption; the window title and the note text are set as
    // they are.
    auto caption = [t](int number) { return CTextTable::ToWidgetCaption(t->GetDlgText4(number)); };
    SetWindowText(t->GetDlgText4(kTxtCaption));
    SetDlgItemText(IDC_HINWEIS_RAHMEN, caption(kTxtNoteFrame));
    SetDlgItemText(IDC_HINWEIS, t->GetDlgText4(m_bServer ? kTxtServerNote : kTxtFileNote));
    SetDlgItemText(IDC_PFAD_LABEL, caption(kTxtPathLabel));
    SetDlgItemText(IDC_DURCHSUCHEN, caption(kTxtBrowse));
    SetDlgItemText(IDC_DATENQUELLE_LABEL, caption(kTxtSourceLabel));
    SetDlgItemText(IDOK, caption(kTxtCreate));
    SetDlgItemText(IDCANCEL, caption(kTxtCancel));
}

void CDlgNeuerAdressenstamm::ShowPath() {
    using namespace DlgNeuerAdressenstammLocal;
    CTextTable* t = Texts();
    // Without a name the server line stays blank, so no database name is built from an empty
    // source.
    if (m_bServer)
        m_strPfadText = m_strDatenquelle.isEmpty()
                            ? QString()
                            : CTextTable::Format(t->GetDlgText4(kTxtServerDatabase),
                                                 {CIOLogIn::ServerStockDatabase(m_strDatenquelle)});
    else
        m_strPfadText = CTextTable::Format(t->GetDlgText4(kTxtPath), {m_strPfad});
    SetDlgItemText(IDC_PFAD, m_strPfadText);
}

void CDlgNeuerAdressenstamm::OnDurchsuchen() {
    using namespace DlgNeuerAdressenstammLocal;
    if (m_bServer)
        return;
    const QStringList filters = CTextTable::ToQtFileFilters(Texts()->GetMsgText(kMsgFileFilter));
    // Browsing again proposes the path chosen last; the first time both members are empty and
    // nothing is preselected.
    const QString chosen = m_chooseFile(m_strPfad.isEmpty() ? m_strDateiname : m_strPfad, filters);
    if (chosen.isEmpty())
        return;
    m_strPfad = chosen;
    // Only the last extension goes: "Stamm.2026.db" is the source "Stamm.2026".
    const QString name = QFileInfo(chosen).fileName();
    // A name without a dot is kept whole. For ".db" the dot is at 0, which leaves an empty source
    // name, and IDOK stays disabled.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    m_strDateiname = dot >= 0 ? name.left(dot) : name;
    m_strDatenquelle = m_strDateiname;
    EnableDlgItem(IDC_DATENQUELLE, !m_strPfad.isEmpty());
    SetDlgItemText(IDC_DATENQUELLE, m_strDatenquelle);
    // Reads the field just filled back into m_strDatenquelle and sets IDOK to match it.
    OnChangeDatenquelle();
    // Needed here because OnChangeDatenquelle refreshes the path line only in server mode.
    ShowPath();
}

void CDlgNeuerAdressenstamm::OnChangeDatenquelle() {
    using namespace DlgNeuerAdressenstammLocal;
    m_strDatenquelle = GetDlgItemText(IDC_DATENQUELLE);
    EnableDlgItem(IDOK, !m_strDatenquelle.isEmpty());
    if (m_bServer)
        ShowPath();
}

void CDlgNeuerAdressenstamm::OnOK() {
    // Kept from before the creation, which can move the login record: the comparison below tells a
    // refusal that changed nothing from a failure partway.
    const QString before = m_pLogIn->DSN;
    const QString connect = m_pLogIn->GetConnect();
    const int result =
        m_bServer ? m_pIOLogIn->CreateServerStock(m_strDatenquelle, connect)
                  : m_pIOLogIn->ConvertAccessDatabase(m_strPfad, m_strDatenquelle, connect, false);
    if (result == CIOLogIn::ErrNone) {
        // The creation has moved the login record onto the new source.
        m_pIOLogIn->CreateMobileShortcut(m_pLogIn->DSN);
    } else if (m_pIOLogIn->IsConnected() && m_pLogIn->DSN == before) {
        // Refused before anything changed: the logon is as it was, and another name or file
        // may be chosen.
        return;
    } else {
        // The connection is gone or the DSN has changed, so the old logon no longer holds. The
        // dialog ends with IDOK here as after a success; the emptied DSN is what tells the caller
        // of the failure.
        m_pLogIn->SetDSN(QString());
    }
    EndDialog(IDOK);
}

bool CDlgNeuerAdressenstamm::OnHelpInfo() {
    // Sprache counts from 1 and the help files from 0: language 2 opens file 1, and a Sprache of 0
    // still gives file 0.
    ShowHelpTopic(qMax(0, m_nSprache - 1), QStringLiteral("::/udneu.htm"));
    return true;
}
