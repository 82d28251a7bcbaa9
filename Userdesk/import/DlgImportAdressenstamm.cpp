/*
 * Lets the user pick the data groups to take from another address stock and keeps dependent
 * choices consistent. OnInitDialog loads the check boxes from m_arrDatengruppen, the rules adjust
 * them at once and on clicks, and OnOK writes them back; nothing reaches the settings before that.
 * The rules share no state but the boxes themselves, and their calls run one way, ending in
 * RuleAnschrift. The caller must set m_pImport before the dialog opens.
 */
#include "DlgImportAdressenstamm.h"

#include "TextTable.h"
#include "import/ImportSettings.h"
#include "templates/ImportAdressenstammTemplate.h"

namespace DlgImportAdressenstammLocal {

using namespace ImportAdressenstammTemplate;

// Each check box with its data group and the text of its caption.
struct Box {
    int id;
    int group;
    int text;
};
// The second number is the index in m_arrDatengruppen. Groups 19 and 26 have no box, so OnOK
// leaves their values alone, while 30 and 31 belong to the two combo boxes.
constexpr Box kBoxes[] = {
    {IDC_ANSCHRIFT, 0, 79},       {IDC_ADR_ATTRIBUTE, 1, 81},    {IDC_BANK, 2, 83},
    {IDC_KOMMUNIKATION, 3, 80},   {IDC_NOTIZEN, 4, 82},          {IDC_DOKUMENTE, 5, 84},
    {IDC_EINSTELLUNGEN, 6, 74},   {IDC_BENUTZERGRUPPEN, 7, 72},  {IDC_IMPORTFILTER, 8, 70},
    {IDC_BENUTZERDATEN, 9, 73},   {IDC_ATTRIBUTSFILTER, 10, 66}, {IDC_AUSWERTUNGEN, 11, 69},
    {IDC_BEREICHSFILTER, 12, 65}, {IDC_DARSTELLUNGEN, 13, 68},   {IDC_SORTIERFILTER, 14, 64},
    {IDC_SUCHFILTER, 15, 67},     {IDC_ANREDEN, 16, 56},         {IDC_AUSGABEFORMATE, 17, 55},
    {IDC_ATTRIBUTE, 18, 49},      {IDC_BERUFE, 20, 58},          {IDC_VERKNUEPFUNGEN, 21, 62},
    {IDC_ETIKETTEN, 22, 51},      {IDC_FELDBEZ, 23, 52},         {IDC_KOMMMEDIEN, 24, 50},
    {IDC_LAENDERCODES, 25, 53},   {IDC_POSITIONEN, 27, 59},      {IDC_TITEL, 28, 60},
    {IDC_ZUSAETZE, 29, 61},       {IDC_PELLFORM, 32, 86},        {IDC_GESCHENKE, 33, 87},
};
constexpr int kNumberRule = 30;
constexpr int kNameRule = 31;

// These six boxes are switched together, and they need attributes, communication media and user
// data all at once.
constexpr int kAddressGroup[] = {IDC_ANSCHRIFT,     IDC_ADR_ATTRIBUTE, IDC_BANK,
                                 IDC_KOMMUNIKATION, IDC_NOTIZEN,       IDC_DOKUMENTE};
// The attribute filter is missing here because it depends on the attributes and the user data,
// whereas these four need the communication media and the user data.
constexpr int kFilters[] = {IDC_BEREICHSFILTER, IDC_SORTIERFILTER, IDC_SUCHFILTER,
                            IDC_DARSTELLUNGEN};

} // namespace DlgImportAdressenstammLocal

CDlgImportAdressenstamm::CDlgImportAdressenstamm(QWidget* parent)
    : CImportDialog(ImportAdressenstammTemplate::kTemplate, parent) {
    using namespace ImportAdressenstammTemplate;
    MapNotify(IDC_ATTRIBUTE, Notify::Clicked, &CDlgImportAdressenstamm::RuleAttribute);
    MapNotify(IDC_KOMMMEDIEN, Notify::Clicked, &CDlgImportAdressenstamm::RuleKommMedien);
    MapNotify(IDC_BENUTZERDATEN, Notify::Clicked, &CDlgImportAdressenstamm::RuleBenutzerdaten);
    MapNotify(IDC_BENUTZERGRUPPEN, Notify::Clicked, &CDlgImportAdressenstamm::RuleBenutzergruppen);
    MapNotify(IDC_ANSCHRIFT, Notify::Clicked, &CDlgImportAdressenstamm::RuleAnschrift);
    // The five filter boxes share one rule, so the lambda keeps the id of the box that was
    // clicked.
    for (int id : {IDC_ATTRIBUTSFILTER, IDC_BEREICHSFILTER, IDC_DARSTELLUNGEN, IDC_SORTIERFILTER,
                   IDC_SUCHFILTER})
        MapNotify(id, Notify::Clicked, [this, id] { RuleFilter(id); });
}

// Fills the controls from the settings and then applies the rules, which may overwrite dependent
// boxes that were just loaded.
bool CDlgImportAdressenstamm::OnInitDialog() {
    using namespace DlgImportAdressenstammLocal;
    CImportDialog::OnInitDialog();
    if (!m_pImport || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    const QList<unsigned>& groups = m_pImport->m_arrDatengruppen;
    CTesComboBox& numbers = *Item<CTesComboBox>(IDC_NUMMER_REGEL);
    // The position in the list is the value stored for the rule, so these texts must keep their
    // order: the second entry is stored as 1.
    for (int m : {131, 156, 524})
        numbers.AddString(Msg(m));
    CTesComboBox& names = *Item<CTesComboBox>(IDC_NAMEN_REGEL);
    for (int m : {655, 656})
        names.AddString(Msg(m));
    // value() returns 0 for an index beyond the list, so a missing group appears unchecked.
    for (const Box& b : kBoxes)
        CheckDlgButton(b.id, groups.value(b.group) == 1 ? 1 : 0);
    numbers.SetCurSel(int(groups.value(kNumberRule)));
    names.SetCurSel(int(groups.value(kNameRule)));
    RuleBenutzergruppen();
    // These calls and the two after them write the same evaluation box, so their order decides its
    // state.
    RuleFilter(IDC_ATTRIBUTSFILTER);
    RuleFilter(IDC_BEREICHSFILTER);
    RuleFilter(IDC_SORTIERFILTER);
    RuleFilter(IDC_DARSTELLUNGEN);
    RuleKommMedien();
    RuleAttribute();
    SetTexts();
    return true;
}

void CDlgImportAdressenstamm::SetTexts() {
    using namespace DlgImportAdressenstammLocal;
    SetCaptions(46, {{IDC_VERWALTUNG, 47},
                     {IDC_VORGABEN, 48},
                     {IDC_FILTER, 63},
                     {IDC_BENUTZER, 71},
                     {IDC_ADRESSDATEN, 77},
                     {IDC_ADRESSEN, 78},
                     {IDC_SONSTIGES, 85},
                     {IDC_NAMEN_LABEL, 75},
                     {IDC_NUMMER_LABEL, 88},
                     {IDC_HINWEIS, 76},
                     {IDOK, 89},
                     {IDCANCEL, 90}});
    for (const Box& b : kBoxes)
        SetDlgItemText(b.id, CTextTable::ToWidgetCaption(Texts()->GetDlgText4(b.text)));
}

// Sets the check mark in all cases and the enabled state only on request. With enable set, a box
// that is switched off is also cleared, so OnOK stores 0 for it.
void CDlgImportAdressenstamm::Set(int id, bool value, bool enable) {
    if (enable)
        EnableDlgItem(id, value);
    CheckDlgButton(id, value ? 1 : 0);
}

// Applied when the attributes change. It also switches the user data, on which many other boxes
// depend, and so has to run the two rules below again.
void CDlgImportAdressenstamm::RuleAttribute() {
    using namespace DlgImportAdressenstammLocal;
    const bool a = On(IDC_ATTRIBUTE), k = On(IDC_KOMMMEDIEN);
    bool b = On(IDC_BENUTZERDATEN);
    for (int id : kAddressGroup)
        Set(id, a && k && b);
    Set(IDC_ATTRIBUTSFILTER, a && b);
    Set(IDC_AUSWERTUNGEN, a && k && b);
    Set(IDC_IMPORTFILTER, a && b);
    Set(IDC_BENUTZERDATEN, a);
    // Read again because the line above may have changed it: with attributes on and user data off
    // before, b turns from false to true.
    b = On(IDC_BENUTZERDATEN);
    Set(IDC_EINSTELLUNGEN, a && b);
    Set(IDC_PELLFORM, a && k && b, false);
    Set(IDC_GESCHENKE, a && k && b, false);
    // The boxes set above still reflect the old b; these two calls recompute them from the new
    // state.
    RuleKommMedien();
    RuleBenutzerdaten();
}

void CDlgImportAdressenstamm::RuleKommMedien() {
    using namespace DlgImportAdressenstammLocal;
    const bool a = On(IDC_ATTRIBUTE), k = On(IDC_KOMMMEDIEN), b = On(IDC_BENUTZERDATEN);
    for (int id : kAddressGroup)
        Set(id, a && k && b);
    for (int id : kFilters)
        Set(id, k && b);
    Set(IDC_AUSWERTUNGEN, a && k && b);
    Set(IDC_IMPORTFILTER, k && b);
    Set(IDC_PELLFORM, k && b, false);
    Set(IDC_GESCHENKE, k && b, false);
    // Comes last because it reads the address box set above. With attributes off but media and
    // user data on, the two boxes before it are first checked and then cleared here.
    RuleAnschrift();
}

// Repeats the media rule and adds the attribute filter, which depends on the user data but not on
// the media.
void CDlgImportAdressenstamm::RuleBenutzerdaten() {
    using namespace DlgImportAdressenstammLocal;
    const bool a = On(IDC_ATTRIBUTE), k = On(IDC_KOMMMEDIEN), b = On(IDC_BENUTZERDATEN);
    for (int id : kAddressGroup)
        Set(id, a && k && b);
    Set(IDC_ATTRIBUTSFILTER, a && b);
    for (int id : kFilters)
        Set(id, k && b);
    Set(IDC_AUSWERTUNGEN, a && k && b);
    Set(IDC_IMPORTFILTER, k && b);
    Set(IDC_PELLFORM, k && b, false);
    Set(IDC_GESCHENKE, k && b, false);
    RuleAnschrift();
}

// The user data follow the user groups, so their own rule must run after the change.
void CDlgImportAdressenstamm::RuleBenutzergruppen() {
    using namespace DlgImportAdressenstammLocal;
    const bool g = On(IDC_BENUTZERGRUPPEN);
    Set(IDC_BENUTZERDATEN, g);
    Set(IDC_EINSTELLUNGEN, g);
    RuleBenutzerdaten();
}

// Only the box passed in counts; the other filters are not consulted.
void CDlgImportAdressenstamm::RuleFilter(int id) {
    Set(ImportAdressenstammTemplate::IDC_AUSWERTUNGEN, On(id));
}

// The five other address boxes and the last two follow the address box. It calls no further rule,
// which ends the chain.
void CDlgImportAdressenstamm::RuleAnschrift() {
    using namespace DlgImportAdressenstammLocal;
    const bool s = On(IDC_ANSCHRIFT);
    for (int id : {IDC_ADR_ATTRIBUTE, IDC_BANK, IDC_KOMMUNIKATION, IDC_NOTIZEN, IDC_DOKUMENTE,
                   IDC_PELLFORM, IDC_GESCHENKE})
        Set(id, s);
}

// Writes by index without enlarging the list, so m_arrDatengruppen must already reach index 33,
// the highest in kBoxes.
void CDlgImportAdressenstamm::OnOK() {
    using namespace DlgImportAdressenstammLocal;
    QList<unsigned>& groups = m_pImport->m_arrDatengruppen;
    for (const Box& b : kBoxes)
        groups[b.group] = On(b.id) ? 1 : 0;
    // Without a selection the index is -1, which would become a huge number as unsigned; qMax
    // turns it into 0, the first rule.
    groups[kNumberRule] = unsigned(qMax(0, Item<CTesComboBox>(IDC_NUMMER_REGEL)->GetCurSel()));
    groups[kNameRule] = unsigned(qMax(0, Item<CTesComboBox>(IDC_NAMEN_REGEL)->GetCurSel()));
    EndDialog(IDOK);
}
