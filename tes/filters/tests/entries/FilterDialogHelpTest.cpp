// F1 in the sort, range and search filter dialogs opens each one's topic in the help file of
// the user's language.

#include "entries/EntryDialogTest.h"

#include "DlgBerFilter.h"
#include "DlgSortFilter.h"
#include "DlgSuchFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace FilterDialogHelpTestLocal {

class FilterDialogHelpTest : public EntryDialogTest {};

TEST_P(FilterDialogHelpTest, F1OpensTheTopicOfTheDialog) {
    CSortFilter sort;
    CBerFilter range;
    CSuchFilter search;
    // Each factory binds a fresh dialog to the fixture's document, login and database and to one
    // local filter. It returns the base type, so the loop below can run the three kinds alike. The
    // filters are declared before the factories because the dialogs keep raw pointers to them.
    const auto sortDialog = [&]() -> std::unique_ptr<CTesDialog> {
        auto d = std::make_unique<CDlgSortFilter>();
        d->m_pDoc = &doc;
        d->m_pLogIn = &login;
        d->m_pIOLogIn = logon.get();
        d->m_pSortFilter = &sort;
        d->m_pAuswertung = &evaluation;
        return d;
    };
    const auto rangeDialog = [&]() -> std::unique_ptr<CTesDialog> {
        auto d = std::make_unique<CDlgBerFilter>();
        d->m_pDoc = &doc;
        d->m_pLogIn = &login;
        d->m_pIOLogIn = logon.get();
        d->m_pBerFilter = &range;
        d->m_pAuswertung = &evaluation;
        return d;
    };
    const auto searchDialog = [&]() -> std::unique_ptr<CTesDialog> {
        auto d = std::make_unique<CDlgSuchFilter>();
        d->m_pDoc = &doc;
        d->m_pLogIn = &login;
        d->m_pIOLogIn = logon.get();
        d->m_pSuchFilter = &search;
        d->m_pAuswertung = &evaluation;
        return d;
    };
    const struct {
        std::function<std::unique_ptr<CTesDialog>()> make;
        const char* topic;
    } cases[] = {
        {sortDialog, "avsortf.htm"}, {rangeDialog, "avberf.htm"}, {searchDialog, "avsuchf.htm"}};
    for (const int language : {1, 2}) {
        SetLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.topic << " " << language);
            // A fresh recorder for each pass drops the topics of the pass before, so the count of
            // one below stands for this pass's F1 alone.
            services.help = TestHelp();
            const std::unique_ptr<CTesDialog> dialog = c.make();
            CDialogScript script;
            // F1 leaves the dialog open, so the script has to cancel it to end the modal run.
            script.Key(0, Qt::Key_F1).Press(IDCANCEL);
            EXPECT_EQ(script.RunModal(*dialog).result, IDCANCEL);
            // Stops the test here when nothing was recorded, as first() must not be called on an
            // empty list.
            ASSERT_EQ(services.help.Topics().size(), 1);
            // Languages count from 1 and help files from 0: language 2 expects file 1.
            EXPECT_EQ(services.help.Topics().first().fileNumber, language - 1);
            // Only the end is compared, so whatever precedes the page name in the topic does not
            // matter.
            EXPECT_TRUE(services.help.Topics().first().topic.endsWith(c.topic))
                << services.help.Topics().first().topic.toStdString();
        }
    }
}

TES_DB_TEST_SUITE(FilterDialogHelpTest);

} // namespace FilterDialogHelpTestLocal
