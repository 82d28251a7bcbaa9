#pragma once
// One row of ADMINUSER: a user with his group, level, address restriction, logon names,
// logged-on marks and mobile state.
//
// PASSWORT holds a salted hash of the user's password (for databases that check no password
// themselves), never the password: SetPasswort hashes, and the table object writes nothing but
// a hash into the column.

#include "TesCommonStruct.h"

class CAdminUser : public CTesCommonStruct {
public:
    // The longest password the logon accepts.
    static constexpr int PasswordWidth = 20;
    // The width of a mobile key, that of ADRESSEN.SEMAPHORE.
    static constexpr int MobileKeyWidth = 40;

    TES_INT_FIELD(USERNR, 0)
    TES_INT_FIELD(GRUPPENR, 0)
    TES_INT_FIELD(STUFE, 0)
    TES_INT_FIELD(BENUTZERATTRIBUT, 0)
    TES_INT_FIELD(BATTRART, 0)
    TES_TEXT_FIELD(LoginTime, 20)
    TES_TEXT_FIELD(AktivIn, 10)
    TES_TEXT_FIELD(Global, 1)
    TES_TEXT_FIELD(VollerName, 40)
    TES_TEXT_FIELD(Name, 20)
    // The hash; set through SetPasswort or SetPasswortHash.
    QString Passwort;
    static constexpr int PasswortWidth = 128;
    TES_TEXT_FIELD(Pos1, 20)
    TES_TEXT_FIELD(Pos2, 20)
    TES_TEXT_FIELD(Check1, 100)
    TES_TEXT_FIELD(Check2, 100)
    TES_TEXT_FIELD(Check3, 50)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    // Stores the hash of a new password; false (the field unchanged) for an empty password, one
    // longer than PasswordWidth, or when hashing failed. A password is never cut.
    bool SetPasswort(const QString& password);
    // Takes a hash as it is stored (copying a user between databases); anything else is refused.
    bool SetPasswortHash(const QString& hash);
    // Whether the password matches the hash the record holds.
    bool VerifyPasswort(const QString& password) const;

    QString GetVollerName() const { return StripBlanked(VollerName); }
    QString GetPos2() const { return StripBlanked(Pos2); }
    // The getters the copy of users between stocks reads through: a lone blank reads as empty.
    QString GetName() const { return StripBlanked(Name); }
    QString GetCreateDate() const { return StripBlanked(CreateDate); }
    QString GetModifyDate() const { return StripBlanked(ModifyDate); }

    // "MOB", the number, "_" (so that no two users share one) and the full name, blanks removed,
    // cut to 40 characters: the lock mark of the addresses checked out to the user's mobile
    // copy. It also names a data source and a file, so only ASCII letters, digits, '_' and '-'
    // are kept: umlauts and sharp s are spelled out (Ä as Ae, ß as ss), other accented letters
    // keep their base letter.
    static QString MobileKey(int userNr, const QString& fullName);
    // The key as copies made before the spelling-out got it: every letter outside ASCII dropped
    // ("MOB2_KtheBhm-ONeill"). Such a copy keeps its data source and lock mark under it.
    static QString FormerMobileKey(int userNr, const QString& fullName);
    // While a copy is out, the key it was checked out under, as CHECK1 holds it: its data
    // source, its file and the addresses' locks carry that one, whatever spelling or name the
    // key would have now. Otherwise the key of the number and the name.
    QString GetMobileKey() const;

    void Clear() { *this = CAdminUser(); }
};
