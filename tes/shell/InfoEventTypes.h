#pragma once
// The 28 types of contact-history events as the info window shows them: the icon of each type,
// and the toolbar's switches, each hiding or listing a run of types. Types 22 to 25 (notes and
// documents) have no switch: they are always listed.

namespace InfoEventTypes {

inline constexpr int kTypeCount = 28;

// Freedesktop icon names by type.
inline constexpr const char* kTypeIcons[kTypeCount] = {
    "edit-find-replace",       // 0
    "call-start",              // 1
    "call-stop",               // 2
    "x-office-document",       // 3
    "x-office-document",       // 4
    "mail-send",               // 5
    "mail-send",               // 6
    "mail-send",               // 7
    "mail-send",               // 8
    "mail-send",               // 9
    "document-save",           // 10
    "edit-paste",              // 11
    "document-print-preview",  // 12
    "document-print",          // 13
    "document-print",          // 14
    "x-office-address-book",   // 15
    "drive-removable-media",   // 16
    "drive-removable-media",   // 17
    "edit-delete",             // 18
    "edit-delete",             // 19
    "edit-delete",             // 20
    "edit-delete",             // 21
    "accessories-text-editor", // 22
    "accessories-text-editor", // 23
    "accessories-text-editor", // 24
    "accessories-text-editor", // 25
    "bookmark-new",            // 26
    "bookmark-new",            // 27
};

struct Switch {
    int command;
    int firstType;
    int lastType;
    const char* tip; // the button's tip as the toolbar has it
};

// In toolbar order.
inline constexpr Switch kSwitches[] = {
    {33103, 0, 0, "Adresse durch 'Suchen & Ersetzen' geändert"},
    {33104, 1, 2, "Ein- und ausgehende Anrufe"},
    {33105, 3, 4, "Mit Word erzeugte Dokumente"},
    {33106, 5, 9, "Gesendte Emails, Faxe, SMS oder WAPs"},
    {33108, 10, 10, "Ausgabe per Ausgabeformat an Datei"},
    {33099, 11, 11, "Ausgabe per Ausgabeformat an die Zwischenablage"},
    {33102, 12, 12, "Ausgabe per Ausgabeformat an Etikett"},
    {33107, 13, 14, "Ausgabe an Liste oder Bericht"},
    {33109, 15, 15, "Adresse an Outlook-Kontakteordner"},
    {33101, 16, 17, "Adresse mobil abgeglichen"},
    {33110, 18, 21, "Attribut gelöscht und dafür Notiz geschrieben"},
    {33111, 26, 27, "Attribut zugewiesen oder entfernt"},
};

} // namespace InfoEventTypes
