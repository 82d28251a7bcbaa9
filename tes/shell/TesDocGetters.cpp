// STUB
#include "TesDoc.h"

bool CTesDoc::LeseAdresse(long /*number*/) {
    return false;
}

QString CTesDoc::HoleAdressNr(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleFirma1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleFirma2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleFirma3(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleAbteilung(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleGebaeude(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleBriefanrede(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleAnrede(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolePosition(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleBeruf(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTitel(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTitel2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleZusatz(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleVorname(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleName(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexAnrede(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexBriefanrede(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleLkzl(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleLand(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleStaat(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolePLZ(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleOrt(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleStrasse(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleStrassenzusatz(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolePostfach(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolePFPLZ(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolePFOrt(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleGKPLZ(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleGKOrt(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleBriefanrede2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleAnrede2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexAnrede2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexBriefanrede2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolePosition2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleBeruf2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleZusatz2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTitel21(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTitel22(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleVorname2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleName2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexStrasse(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexOrt(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexPLZ(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleKommBez(short /*medium*/) {
    return QString();
}

long CTesDoc::HoleNotizAnzahl(short /*stufe*/) {
    return -1;
}

QString CTesDoc::HoleNotizText(long /*index*/, short /*stufe*/) {
    return QString();
}

long CTesDoc::HoleAttributAnzahl() {
    return -1;
}

QString CTesDoc::HoleAttributBez(long /*index*/) {
    return QString();
}

QString CTesDoc::HoleBank1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleBank2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleBLZ1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleBLZ2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleKonto1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleKonto2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleDatum1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleDatum2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleDatum3(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleDatum4(short /*stufe*/) {
    return QString();
}

long CTesDoc::HoleSkontoG(short /*stufe*/) {
    return -1;
}

long CTesDoc::HoleSkontoE(short /*stufe*/) {
    return -1;
}

long CTesDoc::HoleZielG(short /*stufe*/) {
    return -1;
}

long CTesDoc::HoleZielE(short /*stufe*/) {
    return -1;
}

long CTesDoc::HoleRabattG(short /*stufe*/) {
    return -1;
}

long CTesDoc::HoleRabattE(short /*stufe*/) {
    return -1;
}

QString CTesDoc::HoleUstID1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleUstID2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleSonstiges(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleNr(short /*stufe*/) {
    return QString();
}

short CTesDoc::HoleStufe(short /*stufe*/) {
    return 0;
}

bool CTesDoc::HoleLokal(short /*stufe*/) {
    return false;
}

bool CTesDoc::HolePrivat(short /*stufe*/) {
    return false;
}

QString CTesDoc::HoleArt(short /*stufe*/) {
    return QString();
}

long CTesDoc::HoleAttributNr(long /*index*/) {
    return -1;
}

bool CTesDoc::HoleAttribut(long /*number*/, short /*stufe*/) {
    return false;
}

QString CTesDoc::HoleDIN5008(const QString& /*order*/, short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexPosition(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolexPosition2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTelefon(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTelefax(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleEmail(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleKomm(short /*entry*/, short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleInternet(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleSMS(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleWAP(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleDIN5008f(const QString& /*order*/, const QString& /*form*/, short /*stufe*/) {
    return QString();
}

bool CTesDoc::HolePersoenlich(short /*stufe*/) {
    return false;
}

QString CTesDoc::HoleTag1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleMonat1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleJahr1(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTag2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleMonat2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleJahr2(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTag3(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleMonat3(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleJahr3(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleTag4(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleMonat4(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleJahr4(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleAttribute(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HoleVorgang(short /*stufe*/) {
    return QString();
}

QString CTesDoc::HolePersVorgang(short /*stufe*/) {
    return QString();
}

