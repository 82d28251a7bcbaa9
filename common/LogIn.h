#pragma once
// The login record: everything the programs need to know about the current logon and the
// logged-on user. Cleared and filled by the login procedure, read everywhere else.

#include "TesCommonStruct.h"

#include <QList>
#include <QSet>

class CLogIn : public CTesCommonStruct {
public:
    CLogIn() = default;

    // Back to the values every logon starts with (the program letter stays).
    void Clear();

    QList<uint32_t> Locales;
    // The addresses whose record lock under the user's full name this logon could not give
    // back, because another session held the row at that moment. They are still his: a take
    // of his finds them his own, and each later chance (a save, a release, the logoff) gives
    // them back.
    QSet<int32_t> LocksToReturn;

    TES_INT_FIELD(AnzahlUser, 0)
    TES_INT_FIELD(AnzahlLogins, 0)
    TES_INT_FIELD(UserNr, 0)
    TES_INT_FIELD(Stufe, -1)
    TES_INT_FIELD(BenutzerAttribut, 0)
    TES_INT_FIELD(BAttrArt, 0)
    TES_INT_FIELD(Global, 0)
    TES_INT_FIELD(Admin, 0)
    TES_INT_FIELD(GruppeNr, 0)
    TES_INT_FIELD(MenueAnzeige, 0)
    TES_INT_FIELD(AnzahlAdressen, 0)
    TES_INT_FIELD(AnzahlSichtbar, 0)
    TES_INT_FIELD(ListenVerhalten, 0)
    TES_INT_FIELD(DinModus, 0)
    TES_INT_FIELD(Sprache, 1)
    TES_INT_FIELD(Browser, -1)
    TES_INT_FIELD(MobilSchema, 0)
    TES_INT_FIELD(MobilAnzahl, 0)
    TES_INT_FIELD(Datenschutz, 0)
    TES_INT_FIELD(EscapeBackslash, 0)

    TES_TEXT_FIELD(LoginString, 250)
    TES_TEXT_FIELD(UID, 20)
    // The password is held only for the connections of this logon; never logged or shown.
    TES_TEXT_FIELD(PWD, 20)
    TES_TEXT_FIELD(Connect, 250)
    TES_TEXT_FIELD(DSN, 50)
    TES_TEXT_FIELD(Datenbank, 250)
    TES_TEXT_FIELD(Programm, 1)
    TES_TEXT_FIELD(DBMS, 250)
    TES_TEXT_FIELD(VollerName, 40)
    TES_TEXT_FIELD(BenutzerAttributBez, 40)
    TES_TEXT_FIELD(GruppeBez, 50)
    TES_TEXT_FIELD(Funktionen, 250)
    TES_TEXT_FIELD(Felder, 100)
    TES_TEXT_FIELD(AktivIn, 10)
    // AKTIVIN of a user logged on in no program: one '_' for each program slot.
    static inline const QString kNowhere = QStringLiteral("__________");
    // AKTIVIN that a check-out of the mobile copy leaves: the marks of the user-management
    // program, the defaults program and the main program, so that each finds him logged on.
    static inline const QString kCopyOut = QStringLiteral("BVA_______");
    TES_TEXT_FIELD(LoginTime, 20)
    TES_TEXT_FIELD(DefaultWhere, 500)
    TES_TEXT_FIELD(DefaultOrder, 500)
    TES_TEXT_FIELD(Order, 500)
    TES_TEXT_FIELD(Profil, 50)
    TES_TEXT_FIELD(Landkennung, 3)
    TES_TEXT_FIELD(LikeWildcard, 20)
    TES_TEXT_FIELD(Wildcard, 20)
    TES_TEXT_FIELD(UpperFunc, 20)
    TES_TEXT_FIELD(TrimFunc, 20)
    TES_TEXT_FIELD(SoundexFunc, 20)
    TES_TEXT_FIELD(Debug, 1)
    TES_TEXT_FIELD(MAPI, 12)
    TES_TEXT_FIELD(MobilInUse, 20)
    TES_TEXT_FIELD(MobilInUse2, 20)
    TES_TEXT_FIELD(MobilSemaphore, 40)
    TES_TEXT_FIELD(MobilText, 100)

    QString GetUID() const { return StripBlanked(UID); }
    QString GetPWD() const { return StripBlanked(PWD); }
    QString GetConnect() const { return StripBlanked(Connect); }
    QString GetVollerName() const { return StripBlanked(VollerName); }
    QString GetMobilSemaphore() const { return StripBlanked(MobilSemaphore); }
    QString GetLandkennung() const { return StripBlanked(Landkennung); }

    // A search text in the case the dialect's comparison function produces.
    QString ToDBCase(const QString& text) const;
};
