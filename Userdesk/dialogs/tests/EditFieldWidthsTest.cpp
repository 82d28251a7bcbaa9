// Every field of the user dialogs that takes typed text, walked with its limit against the
// width of the column it writes, and the keys of every administration dialog.

#include "DlgAdministrator.h"
#include "DlgBenutzer.h"
#include "DlgBenutzergruppen.h"
#include "DlgDatenschutz.h"
#include "DlgGruppenzuweisung.h"
#include "DlgLogdateien.h"
#include "DlgNeuerAdressenstamm.h"
#include "DlgSqlSkript.h"
#include "templates/BenutzerTemplate.h"
#include "templates/BenutzergruppenTemplate.h"
#include "templates/DatenschutzTemplate.h"
#include "templates/NeuerAdressenstammTemplate.h"

#include "DialogKeysCases.h"
#include "DialogScript.h"
#include "EditLimitsCases.h"
#include "UserDialogsFixture.h"
#include "admin/AdminGruppe.h"
#include "admin/AdminUser.h"

#include <memory>

namespace UserEditFieldWidthsTestLocal {

class UserEditFieldWidthsTest : public UserDialogsTest {
protected:
    template <class Dialog> std::unique_ptr<CTesDialog> Make() {
        auto dialog = std::make_unique<Dialog>();
        dialog->m_pLogIn = &login;
        dialog->m_pIOLogIn = logon.get();
        return dialog;
    }
};

TEST_P(UserEditFieldWidthsTest, EveryTypedFieldTakesNoMoreThanItsColumn) {
    ExpectEditLimits({
        {"users",
         [this] { return Make<CDlgBenutzer>(); },
         {{BenutzerTemplate::IDC_NAME, CAdminUser::NameWidth},
          {BenutzerTemplate::IDC_VOLLERNAME, CAdminUser::VollerNameWidth},
          // the password is not stored as typed
          {BenutzerTemplate::IDC_PASSWORT, 0}}},
        {"groups",
         [this] { return Make<CDlgBenutzergruppen>(); },
         {{BenutzergruppenTemplate::IDC_GRUPPENNAME, CAdminGruppe::GruppeBezWidth}}},
    });
}

// Enter presses the button marked as the default one, "Beenden" in a field, the field's own
// button where it has one; a dialog opens on its default button rather than on a command.
// Escape cancels, Alt with a letter types nothing.
TEST_P(UserEditFieldWidthsTest, EnterEscapeAndAltDoWhatTheirButtonsSay) {
    const QString ownEnter = QStringLiteral("%1: pressed %2")
                                 .arg(DatenschutzTemplate::IDC_ADRESSNUMMER)
                                 .arg(DatenschutzTemplate::IDC_AUFLISTEN);
    ExpectDialogKeys({
        {"users", [this] { return Make<CDlgBenutzer>(); }, IDOK, IDCANCEL},
        {"groups", [this] { return Make<CDlgBenutzergruppen>(); }, IDOK, IDCANCEL},
        // No control but buttons takes the focus: the dialog opens on "Beenden".
        {"log files", [this] { return Make<CDlgLogdateien>(); }, 0, IDCANCEL, {}, IDOK},
        {"privacy", [this] { return Make<CDlgDatenschutz>(); }, IDOK, IDCANCEL, {ownEnter}},
        {"administrator", [this] { return Make<CDlgAdministrator>(); }, IDOK, IDCANCEL},
        {"assignment", [this] { return Make<CDlgGruppenzuweisung>(); }, IDOK, IDCANCEL},
        // "Skript ausführen" and "Neu anlegen" wait for a file: Enter does nothing yet. A
        // stock of its own file opens on the search for one.
        {"sql script", [this] { return Make<CDlgSqlSkript>(); }, 0, IDCANCEL},
        {"new stock",
         [this] { return Make<CDlgNeuerAdressenstamm>(); },
         0,
         IDCANCEL,
         {},
         logon->MakesStockOnServer() ? 0 : NeuerAdressenstammTemplate::IDC_DURCHSUCHEN},
    });
}

TES_DB_TEST_SUITE(UserEditFieldWidthsTest);

} // namespace UserEditFieldWidthsTestLocal
