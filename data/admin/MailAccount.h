#pragma once
// The global mail setting as both programs store it. Row -1 of UEINST keeps in MAPI the
// transport letter and the server ("M" or "S", then at most 51 characters); its companion row
// -2 keeps the SMTP user in MAPI and the password, protected by CMailPassword, in BROWSER.
// Stocks written before the companion row hold user and password behind the server, each after
// a ";" (the password plain or protected); they are still read.

#include "admin/UEinst.h"

#include <QString>

class CMailAccount {
public:
    static constexpr int CompanionRow = -2;

    // From the MAPI column of row -1 and the companion row, when it exists.
    static CMailAccount FromRows(const QString& globalMapi, const CUEinst* companion);

    // Row -1's MAPI: "M" or "S", then the server (kept under Simple MAPI too).
    QString GlobalMapi() const;
    // Fills the companion row: USERNR -2, user and stored password, the stamps of the global
    // row. False when a value does not fit its column; the row is then unchanged.
    bool ToCompanion(const CUEinst& global, CUEinst* companion) const;
    // The password opened with the key file; false when a protected value cannot be opened.
    bool OpenPassword(const QString& keyFile, QString* password) const;

    bool localTransport = true;
    QString server;
    QString user;
    // As stored: protected, or plain from an older stock; never shown or logged.
    QString storedPassword;
};
