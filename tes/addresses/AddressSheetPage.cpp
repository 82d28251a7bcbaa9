/*
 * Runs the shared cycle of a sheet page: activation fills the controls from the working record,
 * and leaving or saving copies them back. Show suspends change tracking while it fills, so that
 * filling does not count as a change by the user. Leaving a page first takes pending input, and a
 * refusal stops it before anything is stored. Step, reached by the buttons and by Page Up and Page
 * Down, moves the document to another address, loads it and shows the page again. Until Attach has
 * supplied a sheet, activation, saving and stepping do nothing.
 */
#include "AddressSheetPage.h"

#include "AddressListModel.h"
#include "Anschrift.h"
#include "DlgAdresse.h"
#include "LogIn.h"
#include "SheetDocument.h"
#include "SheetInputLock.h"
#include "TextTable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

CAddressSheetPage::CAddressSheetPage(const DialogTemplate& dialogTemplate, QWidget* parent)
    : CTesPropertyPage(dialogTemplate, parent) {
    MapNotify(IDC_SPEICHERN, Notify::Clicked, [this] { OnSpeichern(); });
    MapNotify(IDC_VORHERIGE, Notify::Clicked, [this] { Step(-1); });
    MapNotify(IDC_NAECHSTE, Notify::Clicked, [this] { Step(1); });
}

void CAddressSheetPage::Attach(CDlgAdresse* sheet, CSheetDocument* doc, CLogIn* login,
                               CIOLogIn* ioLogin) {
    m_pSheet = sheet;
    m_pDoc = doc;
    m_pLogIn = login;
    m_pIOLogIn = ioLogin;
}

QString CAddressSheetPage::Msg(int number) const {
    return m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetMsgText(number) : QString();
}

bool CAddressSheetPage::Allowed(int right) const {
    // Without a document every right is denied.
    return m_pDoc && m_pDoc->IsFunctionAllowed(right);
}

QPushButton* CAddressSheetPage::SaveButton() const {
    return Item<QPushButton>(IDC_SPEICHERN);
}

bool CAddressSheetPage::OnInitDialog() {
    CTesPropertyPage::OnInitDialog();
    if (m_pDoc && m_pDoc->Texts())
        SetDlgItemText(IDC_SPEICHERN, CTextTable::ToWidgetCaption(Msg(735)));
    return true;
}

void CAddressSheetPage::SetCaption(const QString& text) {
    if (m_pSheet)
        m_pSheet->SetTitle(text + m_pSheet->m_strMark);
}

void CAddressSheetPage::Show() {
    // Callers check m_pSheet first; it is dereferenced here without a test.
    CDlgAdresse& sheet = *m_pSheet;
    sheet.SetTracking(false);
    // The page decides on its fields after the lock has given them back, and the lock has the
    // last word.
    sheet.InputLock()->Sync();
    FillControls();
    m_bRefill = false;
    EnableControls();
    sheet.InputLock()->Sync();
    SetCaption(sheet.m_nMode == CDlgAdresse::ModeNew ? NewCaption() : EditCaption());
    if (const int id = MarkLabelId()) {
        if (auto* label = Item<QLabel>(id)) {
            // The label's own palette is changed in one colour only. Black is set explicitly for
            // an address without a mark, or the colour of the one before would stay.
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText,
                             sheet.m_markColor.isValid() ? sheet.m_markColor : Qt::black);
            label->setPalette(palette);
        }
    }
    SetToolTip(IDC_VORHERIGE, sheet.m_strInfo);
    SetToolTip(IDC_NAECHSTE, sheet.m_strInfo);
    // Tracking resumes after the last change made by the code. The save button then follows the
    // sheet, so changes made on another page keep it enabled here.
    sheet.SetTracking(true);
    if (QPushButton* save = SaveButton())
        save->setEnabled(sheet.IsModified());
}

bool CAddressSheetPage::OnSetActive() {
    if (!m_pSheet)
        return true;
    // A new address is under way: the address page keeps what was typed there.
    if (m_pSheet->m_nMode == CDlgAdresse::ModeNew)
        m_pSheet->m_bNewPrepared = true;
    Show();
    return CTesPropertyPage::OnSetActive();
}

bool CAddressSheetPage::OnKillActive() {
    if (!m_pSheet)
        return true;
    // Runs before anything is stored; false keeps the user on the page with the refused input.
    if (!TakePendingInput())
        return false;
    UpdateData(true);
    m_pSheet->SetTracking(false);
    StoreControls();
    // In new mode tracking stays off until a page's Show turns it on again.
    if (m_pSheet->m_nMode != CDlgAdresse::ModeNew)
        m_pSheet->SetTracking(true);
    return true;
}

void CAddressSheetPage::Changed() {
    if (m_pSheet)
        m_pSheet->SetModified(SaveButton());
}

void CAddressSheetPage::OnSpeichern() {
    if (!m_pSheet)
        return;
    CDlgAdresse& sheet = *m_pSheet;
    // In search mode pending input is not asked for; the controls are stored, but nothing is
    // saved.
    if (sheet.m_nMode != CDlgAdresse::ModeSearch && !TakePendingInput())
        return;
    UpdateData(true);
    StoreControls();
    if (sheet.m_nMode == CDlgAdresse::ModeNew) {
        if (sheet.SaveAddress()) {
            // Both flags are set before the page change, so that the address page is activated
            // with them in place. If saving fails, the user stays on this page.
            sheet.Anschrift()->m_nFreshRecord = 1;
            sheet.m_bNewPrepared = false;
            sheet.SetActivePage(CDlgAdresse::PageAnschrift);
        }
        return;
    }
    if (sheet.m_nMode != CDlgAdresse::ModeEdit)
        return;
    // Show refills the controls, so it runs only after a successful save; after a failure the
    // typed input stays and just the button is updated.
    if (sheet.SaveAddress())
        Show();
    else if (QPushButton* save = SaveButton())
        save->setEnabled(sheet.IsModified());
}

void CAddressSheetPage::Step(int direction) {
    if (!m_pSheet || m_pSheet->m_nMode != CDlgAdresse::ModeEdit || !m_pDoc)
        return;
    CDlgAdresse& sheet = *m_pSheet;
    // Asked before the document moves, so that a refusal leaves list and sheet on the same
    // address.
    if (!sheet.QueryDiscardChanges())
        return;
    if (!m_pDoc->MoveToAddress(-1, direction))
        return;
    sheet.LoadAddress(m_pDoc->CurrentTesNr());
    Show();
}

bool CAddressSheetPage::OnHelpInfo() {
    // Languages count from 1 and the help call from 0; without a logon, language 1 is passed as 0.
    const int language = m_pLogIn ? m_pLogIn->Sprache : 1;
    ShowHelpTopic(language - 1, HelpTopic());
    return true;
}

bool CAddressSheetPage::eventFilter(QObject* watched, QEvent* event) {
    // The dialog layer shows this filter every event of the program: the keys of the page's
    // controls count before the controls see them.
    QWidget* widget = event->type() == QEvent::KeyPress ? qobject_cast<QWidget*>(watched) : nullptr;
    // Each page has its own filter, so only the visible page that contains the control may act;
    // otherwise one key would step several times.
    if (widget && m_pDoc && isVisible() && isAncestorOf(widget)) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_PageUp:
            Step(-1);
            // The key is consumed even when Step did nothing, so the control never scrolls or
            // pages by it.
            return true;
        case Qt::Key_PageDown:
            Step(1);
            return true;
        case Qt::Key_F3:
            // The list's current row becomes a marked row as well.
            if (m_pDoc->CurrentRow() > 0)
                m_pDoc->ListModel()->MarkRows(m_pDoc->CurrentRow(), m_pDoc->CurrentRow(), true);
            return true;
        default:
            break;
        }
    }
    return CTesPropertyPage::eventFilter(watched, event);
}
