#include "KOJ.h"

#include "DlgAdresse.h"
#include "MaskEdit.h"
#include "TesDoc.h"
#include "TextTable.h"
#include "templates/KOJTemplate.h"

#include <QApplication>
#include <QStyle>

namespace KOJLocal {

struct MaskedField {
    int id;
    const char* mask;
    const char* prompt;
    const char* start;
};

// clang-format off
const MaskedField kMasked[] = {
    {1341, "00", "__", "00"},       {1357, "00", "__", "00"},       {1345, "00", "__", "00"},
    {1348, "00", "__", "00"},       {1349, "00", "__", "00"},       {1352, "00", "__", "00"},
    {1353, "00", "__", "00"},       {1356, "00", "__", "00"},       {1343, "000", "___", "000"},
    {1342, "000L", "____", "    "}, {1344, "000L", "____", "    "},
    {1346, "0", "_", "0"},          {1347, "0", "_", "0"},          {1350, "0", "_", "0"},
    {1351, "0", "_", "0"},          {1354, "0", "_", "0"},          {1355, "0", "_", "0"},
    {1358, "10", "__", "10"},       {1359, "00000000", "________", "00000000"},
};
// clang-format on

constexpr int kCodeText = 1340;

void SetMaskText(CMaskEdit* edit, const QString& text) {
    edit->m_str = text;
    edit->setText(text);
}

} // namespace KOJLocal

CKOJ::CKOJ(QWidget* parent) : CAddressSheetPage(KOJTemplate::kTemplate, parent) {
    using namespace KOJLocal;
    for (const MaskedField& field : kMasked)
        MapNotify(field.id, Notify::Changed, [this] { Changed(); });
}

QWidget* CKOJ::CreateControl(const ControlTemplate& control) {
    using namespace KOJLocal;
    if (control.kind == ControlKind::Edit) {
        auto* edit = new CMaskEdit(this);
        edit->setFrame(true);
        return edit;
    }
    return CAddressSheetPage::CreateControl(control);
}

bool CKOJ::OnInitDialog() {
    using namespace KOJLocal;
    CAddressSheetPage::OnInitDialog();
    if (m_pDoc && m_pDoc->Texts())
        SetDlgItemText(IDC_SPEICHERN, CTextTable::ToWidgetCaption(m_pDoc->Texts()->GetDlgText6(2)));
    for (const MaskedField& field : kMasked) {
        auto* edit = Item<CMaskEdit>(field.id);
        edit->m_strMask = QString::fromLatin1(field.mask);
        edit->m_strLiteral = QString::fromLatin1(field.prompt);
        edit->m_bUseMask = true;
    }
    SetButtonIcon(IDC_VORHERIGE, QApplication::style()->standardIcon(QStyle::SP_ArrowLeft));
    SetButtonIcon(IDC_NAECHSTE, QApplication::style()->standardIcon(QStyle::SP_ArrowRight));
    const bool tracking = m_pSheet && m_pSheet->IsTracking();
    if (m_pSheet)
        m_pSheet->SetTracking(false);
    SetInitialTexts();
    if (m_pSheet)
        m_pSheet->SetTracking(tracking);
    return true;
}

void CKOJ::SetInitialTexts() {
    using namespace KOJLocal;
    for (const MaskedField& field : kMasked)
        SetMaskText(Item<CMaskEdit>(field.id), QString::fromLatin1(field.start));
}

void CKOJ::FillControls() {
    using namespace KOJLocal;
    // Nothing comes from the address; a new address starts the fields afresh.
    m_bReloaded = m_pSheet && m_pSheet->m_nMode == CDlgAdresse::ModeNew && m_bRefill;
    if (!m_bReloaded)
        return;
    SetInitialTexts();
    for (int id : {1342, 1344})
        SetMaskText(Item<CMaskEdit>(id), QString());
    SetDlgItemText(kCodeText, QString());
}

void CKOJ::EnableControls() {
    using namespace KOJLocal;
    if (!m_pSheet)
        return;
    const int mode = m_pSheet->m_nMode;
    const bool readOnly = mode == CDlgAdresse::ModeSearch || !Allowed(94) ||
                          (mode == CDlgAdresse::ModeEdit && m_pSheet->m_bReadOnly);
    for (const MaskedField& field : kMasked)
        EnableDlgItem(field.id, !readOnly);
    EnableDlgItem(IDC_VORHERIGE, mode == CDlgAdresse::ModeEdit);
    EnableDlgItem(IDC_NAECHSTE, mode == CDlgAdresse::ModeEdit);
}
