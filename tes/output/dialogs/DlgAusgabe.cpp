/*
 * Offers the targets that one output format allows and keeps the user's pick. Initialisation reads
 * the format named by m_strFormat through m_pIOLogIn and m_pLogIn, so the caller sets all three
 * first; each button then stores its target and ends the dialog.
 */
#include "DlgAusgabe.h"

#include "LogIn.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"
#include "templates/AusgabeTemplate.h"

CDlgAusgabe::CDlgAusgabe(QWidget* parent) : CTesDialog(AusgabeTemplate::kTemplate, parent) {
    MapNotify(IDC_ETIKETT, Notify::Clicked, [this] { Choose(Etikett); });
    MapNotify(IDC_DATEI, Notify::Clicked, [this] { Choose(Datei); });
    MapNotify(IDC_ZWISCHENABLAGE, Notify::Clicked, [this] { Choose(Zwischenablage); });
}

bool CDlgAusgabe::OnInitDialog() {
    CTesDialog::OnInitDialog();
    bool label = false, file = false, clipboard = false;
    if (m_pIOLogIn) {
        CIOAFormate io(m_pIOLogIn->GetDB1(), m_pLogIn);
        CAFormat format;
        // A format that cannot be read (deleted meanwhile) offers no target at all.
        if (io.Read2(m_strFormat, &format) == 0) {
            file = format.FORMATDATEI.startsWith(QLatin1Char('j'));
            clipboard = format.FORMATCLIPBOARD.startsWith(QLatin1Char('j'));
            // Label number 0 still counts as a label; only a negative number turns the button off.
            label = format.FORMATLABELNR >= 0;
        }
    }
    EnableDlgItem(IDC_ETIKETT, label);
    EnableDlgItem(IDC_DATEI, file);
    EnableDlgItem(IDC_ZWISCHENABLAGE, clipboard);
    m_nResult = NoTarget;
    // Sprache counts from 1, the help files from 0: language 2 gives file 1.
    const int helpFile = m_pLogIn && m_pLogIn->UserNr != 0 ? m_pLogIn->Sprache - 1 : 0;
    SetHelpTopic(helpFile, QStringLiteral("::/avaus.htm"));
    return true;
}

void CDlgAusgabe::Choose(int32_t target) {
    m_nResult = target;
    EndDialog(0);
}
