/*
 * Supplies the field tables and labels of one special-data page and leaves modes, masks and
 * enabling to CSpecialDataPage. The tables have static lifetime, which the base needs because it
 * keeps only spans of them. Captions are set once as the dialog starts, while OnReload runs each
 * time the base starts the fields afresh for a new address.
 */
#include "VAB.h"

#include "DlgAdresse.h"
#include "TextTrim.h"
#include "templates/VABTemplate.h"

namespace VABLocal {

// clang-format off
const CSpecialDataPage::MaskedField kMasked[] = {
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
// Kept out of kLabels because it shows three captions, not one.
constexpr int kJoinedLabel = 1326; // fields 193, 194 and 195

} // namespace VABLocal

CVAB::CVAB(QWidget* parent)
    : CSpecialDataPage(VABTemplate::kTemplate, VABLocal::kMasked, VABLocal::kPlain, parent) {}

bool CVAB::OnInitDialog() {
    using namespace VABLocal;
    CSpecialDataPage::OnInitDialog();
    // The codes are indexes into this list. Without a sheet it is empty, and value() then gives an
    // empty string instead of failing, so the checks below skip each label.
    const QStringList captions = m_pSheet ? m_pSheet->m_fieldCaptions : QStringList();
    // Labels keep their template text while the field names are not known.
    const auto caption = [&](int code) { return StripBlanked(captions.value(code)); };
    // Label 1324, for example, shows entry 178 followed by a colon.
    for (auto [id, code] : kLabels) {
        if (!caption(code).isEmpty())
            SetDlgItemText(id, caption(code) + QLatin1Char(':'));
    }
    // Field 193 alone decides whether the label is replaced. Captions A, B and C give "A/B/C:".
    if (!caption(193).isEmpty()) {
        SetDlgItemText(kJoinedLabel, QStringList{caption(193), caption(194), caption(195)}.join(
                                         QLatin1Char('/')) +
                                         QLatin1Char(':'));
    }
    return true;
}

void CVAB::OnReload() {
    // The base has just put "0,00" into these three, so this text replaces it; the other fields
    // keep their start texts.
    for (int id : {1130, 1143, 1144})
        SetMaskText(id, QStringLiteral("00,0"));
}
