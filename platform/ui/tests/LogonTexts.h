#pragma once
// Category 4, entries 0 to 5, as the programs' text table holds them.

#include <QString>

inline QString LogonText(int language, int entry) {
    static const char* const german[] = {
        "Datenbank öffnen", "Adressenstamm:", "Benutzername:", "Paßwort:", "OK", "Abbrechen"};
    static const char* const english[] = {
        "Open Datasource", "Address Database:", "User Name:", "Password:", "OK", "Cancel"};
    if (entry < 0 || entry > 5)
        return QString();
    return QString::fromUtf8(language == 2 ? english[entry] : german[entry]);
}
