/*
 * Supplies CSpecialDataPage with the dialog template and the table of masked fields, and itself
 * adds just the emptying of some fields on a reload.
 */
#include "KOJ.h"

#include "templates/KOJTemplate.h"

namespace KOJLocal {

// clang-format off
const CSpecialDataPage::MaskedField kMasked[] = {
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

} // namespace KOJLocal

CKOJ::CKOJ(QWidget* parent)
    : CSpecialDataPage(KOJTemplate::kTemplate, KOJLocal::kMasked, {}, parent) {}

// Of the masked fields only 1342 and 1344, the two with the mask 000L, are emptied here, together
// with the text 1340; the others keep their contents.
void CKOJ::OnReload() {
    for (int id : {1342, 1344})
        SetMaskText(id, QString());
    SetDlgItemText(KOJLocal::kCodeText, QString());
}
