/*
 * Reduces a database copy to what one logged-on user needs on a mobile device. Other users'
 * filters and evaluations are deleted, then the settings, group and user tables are each emptied
 * and refilled from one record. The caller's records are const and only local copies of them are
 * altered, so the source data keeps its values. The new group and user rows belong together
 * through kCopyGroup.
 */
#include "sync/MobileSyncRecord.h"

#include "ExDatabase.h"
#include "LogIn.h"

namespace {

// The rights a mobile copy never grants, and those it withholds from scheme 1.
constexpr int kPresetdeskRight = 45;
constexpr int kUserdeskRight = 67;
constexpr int kChangeAddressesRight = 70;
constexpr int kDeleteAddressesRight = 148;
constexpr int kCopyGroup = 4;

} // namespace

void CMobileSyncRecord::PrepareMobileCopy(CExDatabase* pCopy, CLogIn* pLogIn,
                                          const CAdminUser& user, const CAdminGruppe& group,
                                          const CUEinst& settings) {
    const QString me = QString::number(pLogIn->UserNr);
    // Rows numbered -1 stay beside the user's own: for user 7, a row of user 3 goes, while rows of
    // 7 and -1 remain.
    for (const char* table : {"attributsfilter", "bereichsfilter", "sortierfilter", "suchfilter",
                              "auswertung", "darstellung"})
        pCopy->SQL_Execute(QStringLiteral("delete from %1 where usernr <> -1 and usernr <> %2")
                               .arg(QLatin1String(table), me));
    // Other users' rows are kept here and renumbered to 0.
    pCopy->SQL_Execute(QStringLiteral("update pellform set usernr = 0 where usernr <> %1").arg(me));

    pCopy->SQL_Execute(QStringLiteral("delete from ueinst"));
    CUEinst ownSettings = settings;
    ownSettings.USERNR = pLogIn->UserNr;
    CIOUEinst(pCopy, pLogIn).Save(&ownSettings, false);

    pCopy->SQL_Execute(QStringLiteral("delete from admingruppe"));
    CAdminGruppe copyGroup = group;
    copyGroup.GRUPPENR = kCopyGroup;
    copyGroup.GruppeBez = pLogIn->GetMobilSemaphore();
    // Filling with '0' or cutting makes the text exactly FunktionenWidth long, so each withheld
    // right can be overwritten at its own index.
    QString rights =
        group.Funktionen.leftJustified(CAdminGruppe::FunktionenWidth, QLatin1Char('0'), true);
    QList<int> withheld{kPresetdeskRight, kUserdeskRight};
    if (pLogIn->MobilSchema < 2)
        withheld << kChangeAddressesRight << kDeleteAddressesRight;
    for (int right : withheld)
        rights[right] = QLatin1Char('0');
    copyGroup.Funktionen = rights;
    CAdminGruppen(pCopy, pLogIn).Add(&copyGroup, false);

    pCopy->SQL_Execute(QStringLiteral("delete from adminuser"));
    CAdminUser copyUser = user;
    // Has to equal the number given to copyGroup, since the original groups were deleted above.
    copyUser.GRUPPENR = kCopyGroup;
    copyUser.AktivIn = QStringLiteral("__________");
    copyUser.Check1.clear();
    // Never a clear password in the copy: the hash of this logon's, or the stored hash.
    if (!pLogIn->GetPWD().isEmpty())
        copyUser.SetPasswort(pLogIn->GetPWD());
    CIOAdminUser(pCopy, pLogIn).Add(&copyUser, false);
}
