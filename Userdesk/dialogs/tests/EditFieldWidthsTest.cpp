// Every field of the user dialogs that takes typed text, walked with its limit against the
// width of the column it writes.

#include "DlgBenutzer.h"
#include "DlgBenutzergruppen.h"
#include "templates/BenutzerTemplate.h"
#include "templates/BenutzergruppenTemplate.h"

#include "DialogScript.h"
#include "EditLimits.h"
#include "UserDialogsFixture.h"
#include "admin/AdminGruppe.h"
#include "admin/AdminUser.h"

#include <functional>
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
    struct Case {
        const char* dialog;
        std::function<std::unique_ptr<CTesDialog>()> make;
        QMap<int, int> expected;
    } cases[] = {
        {"users",
         [this] { return Make<CDlgBenutzer>(); },
         {{BenutzerTemplate::IDC_NAME, CAdminUser::NameWidth},
          {BenutzerTemplate::IDC_VOLLERNAME, CAdminUser::VollerNameWidth},
          // the password is not stored as typed
          {BenutzerTemplate::IDC_PASSWORT, 0}}},
        {"groups",
         [this] { return Make<CDlgBenutzergruppen>(); },
         {{BenutzergruppenTemplate::IDC_GRUPPENNAME, CAdminGruppe::GruppeBezWidth}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        QMap<int, int> limits;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            limits = EditLimits(d);
            d.EndDialog(IDCANCEL);
        });
        const std::unique_ptr<CTesDialog> dialog = c.make();
        const auto run = script.RunModal(*dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("; ").toStdString();
        EXPECT_EQ(limits, c.expected);
    }
}

TES_DB_TEST_SUITE(UserEditFieldWidthsTest);

} // namespace UserEditFieldWidthsTestLocal
