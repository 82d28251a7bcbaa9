/*
 * Translates between the global mail setting's two UEINST rows and one record in memory. A
 * companion row, when given, is the sole source of user and password; without it both are cut out
 * of the text behind the server. The password travels through as stored and is opened only on
 * request.
 */
#include "admin/MailAccount.h"

#include "admin/MailPassword.h"

CMailAccount CMailAccount::FromRows(const QString& globalMapi, const CUEinst* companion) {
    CMailAccount account;
    account.localTransport = globalMapi.isEmpty() || globalMapi.at(0) == QLatin1Char('M');
    const QString value = globalMapi.mid(1);
    if (companion) {
        account.server = value;
        account.user = companion->MAPI;
        account.storedPassword = companion->Browser;
        return account;
    }
    // The older form: every ";" separates, none stays in a part.
    const qsizetype first = value.indexOf(QLatin1Char(';'));
    account.server = value.left(first);
    if (first < 0)
        return account;
    const qsizetype second = value.indexOf(QLatin1Char(';'), first + 1);
    // For "smtp;anna;pw" first is 4 and second is 9, so mid(5, 4) gives "anna"; without a second
    // ";" the length -1 takes the rest.
    account.user = value.mid(first + 1, second < 0 ? -1 : second - first - 1);
    if (second >= 0)
        account.storedPassword = value.mid(second + 1).remove(QLatin1Char(';'));
    return account;
}

QString CMailAccount::GlobalMapi() const {
    return (localTransport ? QStringLiteral("M") : QStringLiteral("S")) + server;
}

bool CMailAccount::ToCompanion(const CUEinst& global, CUEinst* companion) const {
    // The copy also brings along the global row's other columns, such as its fonts.
    CUEinst row = global;
    row.USERNR = CompanionRow;
    if (!row.SetMAPI(user) || !row.SetBrowser(storedPassword))
        return false;
    *companion = row;
    return true;
}

bool CMailAccount::OpenPassword(const QString& keyFile, QString* password) const {
    return CMailPassword::Open(storedPassword, keyFile, password);
}
