// The keys of the main program's small dialogs that stand on the texts and the login record
// alone: Enter presses the button marked as the default one, Escape cancels, Alt with a letter
// types nothing.

#include "DlgAnredeTitel.h"
#include "DlgEigenschaften.h"
#include "DlgPartnerInfo.h"

#include "DialogKeysCases.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"

#include <gtest/gtest.h>

TEST(SmallDialogKeysTest, EnterEscapeAndAltDoWhatTheirButtonsSay) {
    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    ExpectDialogKeys({
        // Nothing but its button takes the focus.
        {"statistics",
         [&] {
             auto dialog = std::make_unique<CDlgEigenschaften>();
             dialog->m_pTexts = &texts;
             dialog->m_pLogIn = &login;
             return dialog;
         },
         0,
         IDCANCEL,
         {},
         IDOK},
        {"salutation reference",
         [&] {
             auto dialog = std::make_unique<CDlgAnredeTitel>();
             dialog->m_pTexts = &texts;
             return dialog;
         },
         IDOK, IDCANCEL},
        // Two buttons that open a mail and a page, none of them the default one: the box
        // opens on the first, which Enter then presses, as its frame shows.
        {"salutation handbook",
         [&] {
             auto dialog = std::make_unique<CDlgPartnerInfo>();
             dialog->m_pTexts = &texts;
             return dialog;
         },
         0,
         IDCANCEL,
         {},
         CDlgPartnerInfo::IDC_EMAIL},
    });
}
