/*
 * Lays out the address page at compile time. The row functions turn a row number into a vertical
 * position, kControls places the visible controls with them, and kTemplate joins the table with
 * the font and the page size. The blocks build on each other from top to bottom: three rows, the
 * group box with three person rows, four more rows, then the buttons. A change to kRow or to the
 * group's height therefore moves everything below it and the page height as well. The names in
 * Layout also occur in AttributeTemplate, partly with other values, so the two namespaces should
 * not be opened together.
 */
#pragma once
// Dialog 155: the address page of the address sheet. Each label stands above the fields it
// names, in their order; the person fields lie in the group "Person 1" with the two person
// radios; the icon buttons and the two main buttons close the page at the bottom.

#include "DialogTemplate.h"

namespace AnschriftTemplate {

// The control ids; the page takes them as names of its own, so that no file needs to bring this
// namespace into scope.
struct Ids {
    // Ids are unique within this page only. 1094, 1096, 1097 and 1098 belong to other controls in
    // AttributeTemplate, so an id must be looked up on the page it belongs to.
    enum Control {
        IDC_VARIANTE = 3,
        IDC_ADRESSE = 1082,
        IDC_ART = 1083,
        IDC_STUFE = 1084,
        IDC_LOKAL = 1085,
        IDC_PRIVAT = 1086,
        IDC_FIRMA = 1087,
        IDC_FIRMA2 = 1088,
        IDC_FIRMA3 = 1089,
        IDC_ABTEILUNG = 1090,
        IDC_GEBAEUDE = 1091,
        // Both person radios carry Ctl::Group and neither has Ctl::Auto, unlike the hidden radios
        // A to C.
        IDC_PERSON1 = 1092,
        IDC_PERSON2 = 1093,
        IDC_BANREDE = 1094,
        IDC_ANREDE = 1095,
        IDC_BERUF = 1096,
        IDC_VORNAME = 1097,
        IDC_NAME = 1098,
        // The numbers do not follow the layout: this id lies among those of the person fields, but
        // its combo stands in the first row below the group box.
        IDC_LANDKENNUNG = 1099,
        IDC_POSITION = 1100,
        IDC_TITEL = 1101,
        IDC_TITEL2 = 1102,
        IDC_LAND = 1103,
        IDC_STAAT = 1104,
        IDC_ZUSATZ = 1105,
        IDC_STATUS = 1106,
        IDC_STRASSE = 1107,
        IDC_ORT = 1108,
        IDC_PLZ = 1109,
        IDC_STRZUSATZ = 1110,
        IDC_POSTFACH = 1111,
        IDC_PFORT = 1112,
        IDC_PPLZ = 1113,
        IDC_COMBO1114 = 1114,
        IDC_GKORT = 1115,
        IDC_GPLZ = 1116,
        // 1117 to 1120, combo 1114 and the radios 1453 to 1455 are the eight hidden controls. They
        // sit at 0,0 without a tab stop and take no part in the row arithmetic.
        IDC_EDIT1117 = 1117,
        IDC_EDIT1118 = 1118,
        IDC_EDIT1119 = 1119,
        IDC_COMBO1120 = 1120,
        IDC_EINZELSUCHE = 1148,
        IDC_AKTUELLE_ADRESSE = 1149,
        IDC_NEUE_ADRESSE = 1150,
        // This id, the next one and IDC_SPEICHERN have the same numbers in AttributeTemplate. Keep
        // them equal if one of them changes.
        IDC_VORHERIGE = 1151,
        IDC_NAECHSTE = 1152,
        IDC_VERKNUEPFEN = 1153,
        IDC_VERKNUEPFUNGEN = 1154,
        IDC_TREFFERLISTE = 1155,
        // One label often names several fields: IDC_LABEL_ANREDE covers the letter salutation, the
        // salutation and the profession. Not every field therefore has a label id of its own.
        IDC_LABEL_FIRMA = 1156,
        IDC_LABEL_ADRESSE = 1157,
        IDC_LABEL_STUFE = 1158,
        IDC_LABEL_FIRMA2 = 1159,
        IDC_LABEL_FIRMA3 = 1160,
        IDC_LABEL_ABTEILUNG = 1161,
        IDC_LABEL_ANREDE = 1162,
        IDC_LABEL_POSITION = 1163,
        IDC_LABEL_NAME = 1164,
        IDC_LABEL_LAND = 1165,
        IDC_LABEL_STRASSE = 1166,
        IDC_LABEL_STRZUSATZ = 1167,
        IDC_LABEL_POSTFACH = 1168,
        IDC_LABEL_GROSSKUNDE = 1169,
        // The only control with Ctl::Default, so no second button should be given that flag.
        IDC_SPEICHERN = 1187,
        IDC_PERSONGRUPPE = 1192,
        IDC_ANREDE_REFERENZ = 1240,
        IDC_RADIO_A = 1453,
        IDC_RADIO_B = 1454,
        IDC_RADIO_C = 1455,
    };
};
using enum Ids::Control;

namespace Layout {
// Two columns of 220 units; a row is a label line and a field line.
inline constexpr int kLeft = 6, kRight = 236, kHalf = 220, kFull = 450;
// A label of 9 and a field of 12 fill 21 of the 23 units of a row, which leaves a gap of 2 before
// the next label.
inline constexpr int kLabel = 9, kField = 12, kRow = 23;
// Rows count from 0 and start below a margin of 4: 4, 27 and 50. Label(3), 73, is no row of its
// own but the end of this block, from which kGroupTop gets 75.
constexpr int Label(int row) {
    return 4 + row * kRow;
}
// Gives 13, 36 and 59, directly below the label of the same row.
constexpr int Field(int row) {
    return Label(row) + kLabel;
}
// The person rows lie in the group box below the three rows of code and company.
inline constexpr int kGroupTop = Label(3) + 2;
// The 10 units keep the group's title line free. The two person radios stand in it, from 76 to 85,
// just where the first person label begins; a smaller value would make them overlap that label's
// row.
constexpr int PLabel(int row) {
    return kGroupTop + 10 + row * kRow;
}
// Gives 94, 117 and 140, so the last person field ends at 152.
constexpr int PField(int row) {
    return PLabel(row) + kLabel;
}
// The title line, three rows and 4 units at the bottom make 83, so the box reaches from 75 to 158.
// The 3 has to match the number of person rows in kControls, or the box would cut through them or
// leave a hole.
inline constexpr int kGroupHeight = 10 + 3 * kRow + 4;
// Rows below the group.
constexpr int BLabel(int row) {
    // Starts 4 units below the box: 162, 185, 208 and 231 for rows 0 to 3.
    return kGroupTop + kGroupHeight + 4 + row * kRow;
}
constexpr int BField(int row) {
    return BLabel(row) + kLabel;
}
// Row 3 is the last one, with its field at 240, so the buttons start at 240 + 12 + 8 = 260. A
// fifth row would have its field at 263, on top of the buttons, unless the index here grows with
// it.
inline constexpr int kButtons = BField(3) + kField + 8;
// The icon buttons advance by 18, this size and a gap of 2, with wider steps of 26 between their
// groups. The last one ends at 190, well before the main buttons, which begin at 326.
inline constexpr int kIcon = 16;
// Comes to 260 + 16 + 6 = 282. With the width of 462 this is exactly the size of the page in
// AttributeTemplate, so a change here makes the two pages differ.
inline constexpr int kHeight = kButtons + kIcon + 6;
// Three fields in a full row: 150 units each with a gap of 4.
inline constexpr int kThird = 147;
// Takes 0 to 2 and gives 6, 157 and 308. The last field ends at 455, one unit short of the right
// edge at 456; a fourth field would fall outside the page.
constexpr int Third(int n) {
    return kLeft + n * (kThird + 4);
}
} // namespace Layout

using namespace Layout;
using C = ControlKind;

// For the combos whose list drops down below a text field. Kind and level use DropDownList
// instead, and the department uses Simple. The heights given with these combos, mostly 120, far
// exceed a row and must not enter the row arithmetic.
inline constexpr std::uint64_t kCombo = Ctl::DropDown | Ctl::VScroll | Ctl::TabStop;
// The first control of a block adds Ctl::Group to its style in the table, so the shared styles
// leave it out; with it here, each field would begin a group.
inline constexpr std::uint64_t kEdit = Ctl::Border | Ctl::AutoHScroll | Ctl::TabStop;
// Labels take no tab stop, so the keyboard passes from field to field.
inline constexpr std::uint64_t kLabelStyle = Ctl::NoWordWrap | Ctl::NoPrefix;
// The icon buttons have empty captions in the table, so their pictures have to be set at run time.
inline constexpr std::uint64_t kIconButton = Ctl::Icon | Ctl::TabStop;

// clang-format off
inline constexpr ControlTemplate kControls[] = {
    // Code, kind, level and the three flags.
    {IDC_LABEL_ADRESSE, C::Static, "Adresse: / Art:", kLeft, Label(0), 150, kLabel, kLabelStyle},
    {IDC_ADRESSE, C::Edit, "", kLeft, Field(0), 72, kField, kEdit | Ctl::Group},
    {IDC_ART, C::ComboBox, "", kLeft + 76, Field(0), 108, 120, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDC_LABEL_STUFE, C::Static, "Stufe:", kLeft + 188, Label(0), 40, kLabel, kLabelStyle},
    {IDC_STUFE, C::ComboBox, "", kLeft + 188, Field(0), 32, 90, Ctl::DropDownList | Ctl::VScroll | Ctl::TabStop},
    {IDC_STATUS, C::CheckBox, "persönlich", kRight, Field(0), 76, kField, Ctl::Auto | Ctl::TabStop},
    {IDC_LOKAL, C::CheckBox, "lokal", kRight + 80, Field(0), 64, kField, Ctl::Auto | Ctl::TabStop},
    {IDC_PRIVAT, C::CheckBox, "privat", kRight + 148, Field(0), 72, kField, Ctl::Auto | Ctl::TabStop},
    // Company lines, department and building.
    {IDC_LABEL_FIRMA, C::Static, "Firma:", kLeft, Label(1), kHalf, kLabel, kLabelStyle},
    {IDC_FIRMA, C::Edit, "", kLeft, Field(1), kHalf, kField, kEdit},
    {IDC_LABEL_FIRMA2, C::Static, "Firma 2:", kRight, Label(1), kHalf, kLabel, kLabelStyle},
    {IDC_FIRMA2, C::Edit, "", kRight, Field(1), kHalf, kField, kEdit},
    {IDC_LABEL_FIRMA3, C::Static, "Firma 3:", kLeft, Label(2), kHalf, kLabel, kLabelStyle},
    {IDC_FIRMA3, C::Edit, "", kLeft, Field(2), kHalf, kField, kEdit},
    {IDC_LABEL_ABTEILUNG, C::Static, "Abteilung: / Gebäude:", kRight, Label(2), kHalf, kLabel, kLabelStyle},
    {IDC_ABTEILUNG, C::ComboBox, "", kRight, Field(2), 108, 60, Ctl::Simple | Ctl::TabStop},
    {IDC_GEBAEUDE, C::Edit, "", kRight + 112, Field(2), 108, kField, kEdit},
    // The persons.
    {IDC_PERSONGRUPPE, C::GroupBox, "Person 1", 2, kGroupTop, kFull + 8, kGroupHeight, 0},
    {IDC_PERSON1, C::RadioButton, "1", kLeft + kFull - 58, kGroupTop + 1, 26, 9, Ctl::Group | Ctl::TabStop},
    {IDC_PERSON2, C::RadioButton, "2", kLeft + kFull - 28, kGroupTop + 1, 26, 9, Ctl::Group | Ctl::TabStop},
    {IDC_LABEL_ANREDE, C::Static, "Briefanrede: / Anrede: / Beruf:", kLeft, PLabel(0), 420, kLabel, kLabelStyle},
    {IDC_BANREDE, C::ComboBox, "", Third(0), PField(0), kThird, 120, kCombo | Ctl::Group},
    {IDC_ANREDE, C::ComboBox, "", Third(1), PField(0), kThird, 120, kCombo},
    {IDC_BERUF, C::ComboBox, "", Third(2), PField(0), kThird, 120, kCombo},
    {IDC_LABEL_POSITION, C::Static, "Position: / Titel: / Titel 2:", kLeft, PLabel(1), 420, kLabel, kLabelStyle},
    {IDC_POSITION, C::ComboBox, "", Third(0), PField(1), kThird, 120, kCombo},
    {IDC_TITEL, C::ComboBox, "", Third(1), PField(1), kThird, 120, kCombo},
    {IDC_TITEL2, C::ComboBox, "", Third(2), PField(1), kThird, 120, kCombo},
    {IDC_LABEL_NAME, C::Static, "Vorname: / Name: / Zusatz:", kLeft, PLabel(2), 420, kLabel, kLabelStyle},
    {IDC_VORNAME, C::Edit, "", Third(0), PField(2), kThird, kField, kEdit},
    {IDC_NAME, C::ComboBox, "", Third(1), PField(2), kThird, 120, kCombo},
    {IDC_ZUSATZ, C::ComboBox, "", Third(2), PField(2), kThird, 120, kCombo},
    // Country, street, postcode and town.
    {IDC_LABEL_LAND, C::Static, "LKZ: / Land: / Staat:", kLeft, BLabel(0), 420, kLabel, kLabelStyle},
    {IDC_LANDKENNUNG, C::ComboBox, "", kLeft, BField(0), 44, 120, kCombo | Ctl::Group},
    {IDC_LAND, C::ComboBox, "", kLeft + 48, BField(0), 172, 120, kCombo},
    {IDC_STAAT, C::Edit, "", kRight, BField(0), kHalf, kField, kEdit},
    {IDC_LABEL_STRASSE, C::Static, "Straße: / PLZ: / Ort:", kLeft, BLabel(1), 420, kLabel, kLabelStyle},
    {IDC_STRASSE, C::Edit, "", kLeft, BField(1), kHalf, kField, kEdit},
    {IDC_PLZ, C::Edit, "", kRight, BField(1), 52, kField, kEdit},
    {IDC_ORT, C::ComboBox, "", kRight + 56, BField(1), kHalf - 56, 120, kCombo},
    {IDC_LABEL_STRZUSATZ, C::Static, "Straßenzusatz:", kLeft, BLabel(2), kFull, kLabel, kLabelStyle},
    {IDC_STRZUSATZ, C::Edit, "", kLeft, BField(2), kFull, kField, kEdit},
    {IDC_LABEL_POSTFACH, C::Static, "Postfach: / PF-PLZ: / PF-Ort:", kLeft, BLabel(3), kHalf, kLabel, kLabelStyle},
    {IDC_POSTFACH, C::Edit, "", kLeft, BField(3), 68, kField, kEdit},
    {IDC_PPLZ, C::Edit, "", kLeft + 72, BField(3), 40, kField, kEdit},
    {IDC_PFORT, C::ComboBox, "", kLeft + 116, BField(3), kHalf - 116, 120, kCombo},
    {IDC_LABEL_GROSSKUNDE, C::Static, "GK-PLZ: / GK-Ort:", kRight, BLabel(3), kHalf, kLabel, kLabelStyle},
    {IDC_GPLZ, C::Edit, "", kRight, BField(3), 40, kField, kEdit},
    {IDC_GKORT, C::ComboBox, "", kRight + 44, BField(3), kHalf - 44, 120, kCombo},
    // Icon buttons and the main buttons.
    {IDC_EINZELSUCHE, C::PushButton, "", kLeft, kButtons, kIcon, kIcon, kIconButton | Ctl::Group},
    {IDC_AKTUELLE_ADRESSE, C::PushButton, "", kLeft + 18, kButtons, kIcon, kIcon, kIconButton},
    {IDC_NEUE_ADRESSE, C::PushButton, "", kLeft + 36, kButtons, kIcon, kIcon, kIconButton},
    {IDC_VORHERIGE, C::PushButton, "", kLeft + 62, kButtons, kIcon, kIcon, kIconButton},
    {IDC_NAECHSTE, C::PushButton, "", kLeft + 80, kButtons, kIcon, kIcon, kIconButton},
    {IDC_VERKNUEPFEN, C::PushButton, "", kLeft + 106, kButtons, kIcon, kIcon, kIconButton},
    {IDC_VERKNUEPFUNGEN, C::PushButton, "", kLeft + 124, kButtons, kIcon, kIcon, kIconButton},
    {IDC_TREFFERLISTE, C::PushButton, "", kLeft + 142, kButtons, kIcon, kIcon, kIconButton},
    {IDC_ANREDE_REFERENZ, C::PushButton, "", kLeft + 168, kButtons, kIcon, kIcon, kIconButton},
    {IDC_VARIANTE, C::PushButton, "Variante", kLeft + kFull - 130, kButtons + 1, 62, 14, Ctl::TabStop},
    {IDC_SPEICHERN, C::PushButton, "Speichern", kLeft + kFull - 62, kButtons + 1, 62, 14, Ctl::Default | Ctl::TabStop},
    // Never shown.
    {IDC_EDIT1117, C::Edit, "", 0, 0, 10, kField, Ctl::Hidden},
    {IDC_EDIT1118, C::Edit, "", 0, 0, 10, kField, Ctl::Hidden},
    {IDC_EDIT1119, C::Edit, "", 0, 0, 10, kField, Ctl::Hidden},
    {IDC_COMBO1120, C::ComboBox, "", 0, 0, 10, 40, Ctl::DropDown | Ctl::Hidden},
    {IDC_RADIO_A, C::RadioButton, "A", 0, 0, 10, 9, Ctl::Auto | Ctl::Hidden},
    {IDC_RADIO_B, C::RadioButton, "B", 0, 0, 10, 9, Ctl::Auto | Ctl::Hidden},
    {IDC_RADIO_C, C::RadioButton, "C", 0, 0, 10, 9, Ctl::Auto | Ctl::Hidden},
    {IDC_COMBO1114, C::ComboBox, "", 0, 0, 10, 40, Ctl::DropDown | Ctl::Hidden},
};
// clang-format on

inline constexpr DialogTemplate kTemplate{155,        "Anschrift", "MS Sans Serif", 8,
                                          kFull + 12, kHeight,     Dlg::Child,      kControls};

} // namespace AnschriftTemplate
