#include "VAB.h"

#include "DlgAdresse.h"
#include "FocusEdit.h"
#include "MaskEdit.h"
#include "TesDoc.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "templates/VABTemplate.h"

#include <QApplication>
#include <QStyle>

namespace VABLocal {

struct MaskedField {
    int id;
    const char* mask;
    const char* prompt;
    const char* start;
};

// clang-format off
const MaskedField kMasked[] = {
    {1130, "0,00", "_,__", "0,00"}, {1143, "0,00", "_,__", "0,00"}, {1144, "0,00", "_,__", "0,00"},
    {1331, "0,00", "_,__", "0,00"}, {1332, "0,00", "_,__", "0,00"}, {1132, "0,00", "_,__", "0,00"},
    {1333, "0,00", "_,__", "0,00"}, {1334, "0,00", "_,__", "0,00"}, {1141, "0,00", "_,__", "0,00"},
    {1335, "00,0", "__,_", "00,0"}, {1336, "00,0", "__,_", "00,0"}, {1138, "00,0", "__,_", "00,0"},
    {1337, "00,0", "__,_", "00,0"}, {1338, "00,0", "__,_", "00,0"}, {1142, "00,0", "__,_", "00,0"},
    {1137, "000", "___", "000"},    {1133, "000", "___", "000"},    {1139, "000", "___", "000"},
    {1140, "000", "___", "000"},    {1317, "000", "___", "000"},    {1316, "000", "___", "000"},
};
// clang-format on

const int kPlain[] = {1321, 1311, 1310, 1312, 1309, 1319, 1318, 1313, 1320};

// The labels and the field captions they show.
const std::pair<int, int> kLabels[] = {
    {1324, 178}, {1325, 179}, {1322, 180}, {1323, 181}, {1304, 182}, {1305, 183}, {1306, 184},
    {1308, 185}, {1307, 186}, {1217, 187}, {1218, 188}, {1215, 189}, {1216, 190}, {1315, 191},
    {1314, 192}, {1327, 196}, {1328, 197}, {1329, 198}, {1330, 199},
};
constexpr int kJoinedLabel = 1326; // fields 193, 194 and 195

const MaskedField* MaskOf(int id) {
    for (const MaskedField& field : kMasked) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}

void SetMaskText(CMaskEdit* edit, const QString& text) {
    edit->m_str = text;
    edit->setText(text);
}

} // namespace VABLocal

CVAB::CVAB(QWidget* parent) : CAddressSheetPage(VABTemplate::kTemplate, parent) {
    using namespace VABLocal;
    for (const MaskedField& field : kMasked)
        MapNotify(field.id, Notify::Changed, [this] { Changed(); });
    for (int id : kPlain)
        MapNotify(id, Notify::Changed, [this] { Changed(); });
}

QWidget* CVAB::CreateControl(const ControlTemplate& control) {
    using namespace VABLocal;
    if (control.kind == ControlKind::Edit) {
        QLineEdit* edit = MaskOf(control.id) ? static_cast<QLineEdit*>(new CMaskEdit(this))
                                             : new CFocusEdit(this);
        edit->setFrame(true);
        return edit;
    }
    return CAddressSheetPage::CreateControl(control);
}

bool CVAB::OnInitDialog() {
    using namespace VABLocal;
    CAddressSheetPage::OnInitDialog();
    if (m_pDoc && m_pDoc->Texts())
        SetDlgItemText(IDC_SPEICHERN, CTextTable::ToWidgetCaption(m_pDoc->Texts()->GetDlgText6(2)));
    const QStringList captions = m_pSheet ? m_pSheet->m_fieldCaptions : QStringList();
    // Labels keep their template text while the field names are not known.
    const auto caption = [&](int code) { return StripBlanked(captions.value(code)); };
    for (auto [id, code] : kLabels) {
        if (!caption(code).isEmpty())
            SetDlgItemText(id, caption(code) + QLatin1Char(':'));
    }
    if (!caption(193).isEmpty()) {
        SetDlgItemText(kJoinedLabel, QStringList{caption(193), caption(194), caption(195)}.join(
                                         QLatin1Char('/')) +
                                         QLatin1Char(':'));
    }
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

void CVAB::SetInitialTexts() {
    using namespace VABLocal;
    for (const MaskedField& field : kMasked)
        SetMaskText(Item<CMaskEdit>(field.id), QString::fromLatin1(field.start));
    for (int id : kPlain)
        SetDlgItemText(id, QString());
}

void CVAB::FillControls() {
    using namespace VABLocal;
    // Nothing comes from the address; a new address starts the fields afresh.
    m_bReloaded = m_pSheet && m_pSheet->m_nMode == CDlgAdresse::ModeNew && m_bRefill;
    if (!m_bReloaded)
        return;
    SetInitialTexts();
    for (int id : {1130, 1143, 1144})
        SetMaskText(Item<CMaskEdit>(id), QStringLiteral("00,0"));
}

void CVAB::EnableControls() {
    using namespace VABLocal;
    if (!m_pSheet)
        return;
    const int mode = m_pSheet->m_nMode;
    const bool readOnly = mode == CDlgAdresse::ModeSearch || !Allowed(94) ||
                          (mode == CDlgAdresse::ModeEdit && m_pSheet->m_bReadOnly);
    for (const MaskedField& field : kMasked)
        EnableDlgItem(field.id, !readOnly);
    for (int id : kPlain)
        EnableDlgItem(id, !readOnly);
    EnableDlgItem(IDC_VORHERIGE, mode == CDlgAdresse::ModeEdit);
    EnableDlgItem(IDC_NAECHSTE, mode == CDlgAdresse::ModeEdit);
}
