/*
 * Runs a page whose fields are described by two id lists, one masked and one plain. The lists
 * decide which widget an edit becomes, which changes are reported, what the fields start with and
 * when they can be edited. The page only views the lists through spans, so the arrays behind them
 * must outlive it. Controls have to be created after construction, because a virtual call from the
 * base constructor would not reach CreateControl here.
 */
#include "SpecialDataPage.h"

#include "DlgAdresse.h"
#include "FocusEdit.h"
#include "MaskEdit.h"
#include "SheetDocument.h"
#include "TextTable.h"

#include <QApplication>
#include <QStyle>

CSpecialDataPage::CSpecialDataPage(const DialogTemplate& dialogTemplate,
                                   std::span<const MaskedField> masked, std::span<const int> plain,
                                   QWidget* parent)
    : CAddressSheetPage(dialogTemplate, parent), m_masked(masked), m_plain(plain) {
    for (const MaskedField& field : m_masked)
        MapNotify(field.id, Notify::Changed, [this] { Changed(); });
    for (int id : m_plain)
        MapNotify(id, Notify::Changed, [this] { Changed(); });
}

bool CSpecialDataPage::IsMasked(int id) const {
    for (const MaskedField& field : m_masked) {
        if (field.id == id)
            return true;
    }
    return false;
}

QWidget* CSpecialDataPage::CreateControl(const ControlTemplate& control) {
    if (control.kind == ControlKind::Edit) {
        // The masked ids must get a CMaskEdit, since OnInitDialog looks them up as that type and
        // uses the result unchecked. The cast gives both branches of the conditional one common
        // type.
        QLineEdit* edit = IsMasked(control.id) ? static_cast<QLineEdit*>(new CMaskEdit(this))
                                               : new CFocusEdit(this);
        edit->setFrame(true);
        return edit;
    }
    return CAddressSheetPage::CreateControl(control);
}

bool CSpecialDataPage::OnInitDialog() {
    CAddressSheetPage::OnInitDialog();
    if (m_pDoc && m_pDoc->Texts())
        SetDlgItemText(IDC_SPEICHERN, CTextTable::ToWidgetCaption(m_pDoc->Texts()->GetDlgText6(2)));
    // Masks go in before SetInitialTexts below, so the start texts arrive in fields that already
    // have their mask.
    for (const MaskedField& field : m_masked) {
        auto* edit = Item<CMaskEdit>(field.id);
        edit->m_strMask = QString::fromLatin1(field.mask);
        edit->m_strLiteral = QString::fromLatin1(field.prompt);
        edit->m_bUseMask = true;
    }
    SetButtonIcon(IDC_VORHERIGE, QApplication::style()->standardIcon(QStyle::SP_ArrowLeft));
    SetButtonIcon(IDC_NAECHSTE, QApplication::style()->standardIcon(QStyle::SP_ArrowRight));
    // The start texts are no user input, so tracking is off while they are set and then returns to
    // its former state, not simply to on.
    const bool tracking = m_pSheet && m_pSheet->IsTracking();
    if (m_pSheet)
        m_pSheet->SetTracking(false);
    SetInitialTexts();
    if (m_pSheet)
        m_pSheet->SetTracking(tracking);
    return true;
}

void CSpecialDataPage::SetMaskText(int id, const QString& text) {
    if (auto* edit = Item<CMaskEdit>(id)) {
        // The stored string is set first because setText emits its change signal at once, and a
        // handler should find both in step.
        edit->m_str = text;
        edit->setText(text);
    }
}

void CSpecialDataPage::SetInitialTexts() {
    for (const MaskedField& field : m_masked)
        SetMaskText(field.id, QString::fromLatin1(field.start));
    for (int id : m_plain)
        SetDlgItemText(id, QString());
}

void CSpecialDataPage::FillControls() {
    // Nothing comes from the address; a new address starts the fields afresh.
    m_bReloaded = m_pSheet && m_pSheet->m_nMode == CDlgAdresse::ModeNew && m_bRefill;
    if (!m_bReloaded)
        return;
    SetInitialTexts();
    // Comes after the start texts, so a derived page can overwrite some of them.
    OnReload();
}

void CSpecialDataPage::EnableControls() {
    if (!m_pSheet)
        return;
    const int mode = m_pSheet->m_nMode;
    // The sheet's read-only flag counts in edit mode only; a new address depends on Allowed(94)
    // alone.
    const bool readOnly = mode == CDlgAdresse::ModeSearch || !Allowed(94) ||
                          (mode == CDlgAdresse::ModeEdit && m_pSheet->m_bReadOnly);
    for (const MaskedField& field : m_masked)
        EnableDlgItem(field.id, !readOnly);
    for (int id : m_plain)
        EnableDlgItem(id, !readOnly);
    // Browsing needs edit mode but not the right, so a read-only address can still be left this
    // way.
    EnableDlgItem(IDC_VORHERIGE, mode == CDlgAdresse::ModeEdit);
    EnableDlgItem(IDC_NAECHSTE, mode == CDlgAdresse::ModeEdit);
}
