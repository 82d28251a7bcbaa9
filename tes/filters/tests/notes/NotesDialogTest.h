#pragma once
// The note search and the follow-up list on every backend without the main program: the
// filter dialogs' fixture with its notes replaced by the test's own, and a document double that
// records what the dialogs ask of the document.

#include "FakeNotesDocument.h"
#include "FilterDialogTest.h"

class NotesDialogTest : public FilterDialogTest {
protected:
    void SetUp() override {
        FilterDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("delete from TESNOTIZ"));
        notesDoc.login = &login;
        notesDoc.db = logon->GetDB1();
        notesDoc.texts = &texts;
    }

    // A note of level 5 with its text in up to two parts; `vorlage` "99991231" is none.
    void AddNote(int tesNr, int notizNr, int creatorNr, const QString& text,
                 const QString& second = QString(), int privat = 0,
                 const QString& vorlage = QStringLiteral("99991231"), int wvUserNr = 0) {
        Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, NOTIZ2, "
                            "NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVUSERNR, WVENDE, CREATEUSER, "
                            "MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, %2, 5, %3, '%4', "
                            "'%5', '', '', '2026010%2', '%6', %7, '99991231', '%8', '%8', "
                            "'20260101120000', '20260101120000')")
                 .arg(QString::number(tesNr), QString::number(notizNr), QString::number(privat),
                      text, second, vorlage, QString::number(wvUserNr),
                      FixtureBuilder::Users()[creatorNr - 1].fullName));
    }

    FakeNotesDocument notesDoc;
};
