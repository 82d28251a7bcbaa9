// Every field of the user dialogs that takes typed text, walked with its limit against the
// width of the column it writes, and with the keys that do not type.

#include "DlgBenutzer.h"
#include "DlgBenutzergruppen.h"
#include "templates/BenutzerTemplate.h"
#include "templates/BenutzergruppenTemplate.h"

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

// Enter ends them through "Beenden", Escape cancels, Alt with a letter types nothing.
TEST_P(UserEditFieldWidthsTest, EnterEscapeAndAltDoWhatTheirButtonsSay) {
    ExpectDialogKeys({
        {"users", [this] { return Make<CDlgBenutzer>(); }, IDOK, IDCANCEL},
        {"groups", [this] { return Make<CDlgBenutzergruppen>(); }, IDOK, IDCANCEL},
    });
}

TES_DB_TEST_SUITE(UserEditFieldWidthsTest);

} // namespace UserEditFieldWidthsTestLocal
