#pragma once
// The duplicate search on every backend without the main program: the filter dialogs' fixture
// with the names of its addresses emptied (no address with neither name is a candidate) and a
// few groups of the test's own, and a document double.

#include "EmptiedColumns.h"
#include "FakeDuplicatesDocument.h"
#include "FilterDialogTest.h"

class DuplicatesDialogTest : public FilterDialogTest {
protected:
    int AddressCount() const override { return 12; }

    // Hans Müller four times in München and once in Berlin, Eva Schmidt of one firm twice in
    // Köln, Anna Weber once.
    void SetUp() override {
        FilterDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetFunktionen(QString(250, QLatin1Char('1')));
        Exec(QStringLiteral("update ADRESSEN set VORNAME = '', NAME = '', FIRMA = '', "
                            "ABTEILUNG = '', SEMAPHORE = '', EXTLOCKS = ''"));
        Exec(QStringLiteral("delete from TESNOTIZ"));
        const struct {
            int tesNr;
            const char *code, *vorname, *name, *firma, *ort;
        } addresses[] = {
            {1, "MUELLER1", "Hans", "Müller", "", "München"},
            {2, "MUELLER2", "Hans", "Müller", "", "München"},
            {3, "MUELLER3", "Hans", "Müller", "", "Berlin"},
            {4, "SCHMIDT1", "Eva", "Schmidt", "Schmidt GmbH", "Köln"},
            {5, "SCHMIDT2", "Eva", "Schmidt", "Schmidt GmbH", "Köln"},
            {6, "WEBER", "Anna", "Weber", "", "Hamburg"},
            {7, "MUELLER4", "Hans", "Müller", "", "München"},
            {8, "MUELLER5", "Hans", "Müller", "", "München"},
        };
        for (const auto& a : addresses)
            Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1', VORNAME = '%2', NAME = '%3', "
                                "FIRMA = '%4', ORT = '%5' where TESNR = %6")
                     .arg(QString::fromUtf8(a.code), QString::fromUtf8(a.vorname),
                          QString::fromUtf8(a.name), QString::fromUtf8(a.firma),
                          QString::fromUtf8(a.ort), QString::number(a.tesNr)));
        // The other addresses' codes sort after the groups.
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = 'ZZ' where TESNR > 8"));
        // Nothing else of a group differs, so that a merge keeps no value in a note unless a
        // test gives one: the data columns but the names, firm and town are emptied.
        const QStringList left = {"TESNR",      "ADRESSE",    "VORNAME",    "NAME",
                                  "FIRMA",      "ORT",        "CREATEUSER", "MODIFYUSER",
                                  "CREATEDATE", "MODIFYDATE", "SEMAPHORE",  "INUSE"};
        for (const QString& update : EmptyingUpdates(left))
            Exec(update);
        dupDoc.login = &login;
        dupDoc.db = logon->GetDB3();
        dupDoc.texts = &texts;
    }

    void AddNote(int tesNr, int notizNr, const QString& text) {
        Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, NOTIZ2, "
                            "NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVUSERNR, WVENDE, CREATEUSER, "
                            "MODIFYUSER) values (%1, %2, 5, 0, '%3', '', '', '', '20260105', "
                            "'99991231', 0, '99991231', 'Anna Admin', 'Anna Admin')")
                 .arg(QString::number(tesNr), QString::number(notizNr), text));
    }

    FakeDuplicatesDocument dupDoc;
};
