#pragma once
// The user tables with the parts of the shipped defaults an import test asks for, and the
// settings and context of an import on the logged-on connection.

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "testing/UserTablesFixture.h"

#include <functional>

class ImportTablesTest : public UserTablesTest {
protected:
    // Adds to the new tables what `add` builds; fails the test when the database refuses it.
    // Call it under ASSERT_NO_FATAL_FAILURE.
    void AddDefaults(const std::function<bool(FixtureBuilder&)>& add) {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString()));
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(add(builder)) << builder.LastError().toStdString();
    }
    // A contacts import with the shipped options, reporting to `protocol`.
    void SetUpContacts(CImportProtocol* protocol) {
        settings.m_pFilter->TYP = CImportSettings::Contacts;
        settings.m_arrOutlookOptionen = {1, 1, 1, 0, 1, 1, 1};
        settings.m_arrOptionen = {0, 0, 0, 0, 0};
        context = {&settings, protocol, &login, db.get(), nullptr, &texts};
    }

    // The stock's filing folder, where documents of the addresses are stored (the global
    // settings' row).
    void SetFilingFolder(const QString& folder) {
        Exec(QStringLiteral("DELETE FROM UEINST WHERE USERNR = -1"));
        Exec(QStringLiteral("INSERT INTO UEINST (USERNR, BROWSER) VALUES (-1, '0###%1')")
                 .arg(folder));
    }

    CImportSettings settings;
    CImportContext context;
};
