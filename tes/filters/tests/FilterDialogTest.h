#pragma once
// The filter, evaluation, archive and column dialogs on every backend without the main
// program: a fresh database with the fixture's users, communication kinds, attributes, field
// names and addresses; a logon's three connections on it; the login record of a fixture user;
// and a document double that records what the dialogs ask of the document.

#include "FilterDocument.h"

#include "BackendDialect.h"
#include "DbTest.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestMessageBox.h"
#include "TextTable.h"
#include "filters/Auswertung.h"
#include "logon/IOLogIn.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// Records the calls the dialogs make; answers rights from a string like the login record's.
class FakeFilterDocument : public CFilterDocument {
public:
    CTextTable* Texts() const override { return texts; }
    bool IsFunctionAllowed(int function) const override {
        return function >= 1 && function <= rights.size() &&
               rights[function - 1] == QLatin1Char('1');
    }
    QStringList AddressKindNames() const override { return kindNames; }
    CAuswertung* Evaluation() const override { return evaluation; }
    void UncheckFilterMenus(int kind) override { unchecked << kind; }
    void ReloadFilterMenus() override { ++reloads; }
    void ApplyStoredLayout(int32_t owner, const QString& name) override {
        appliedLayouts << qMakePair(owner, name);
    }
    std::array<QString, kColumnSlots>& ColumnSlots() override { return columnSlots; }
    std::array<int, kColumnSlots>& ColumnWidths() override { return widths; }
    int ColumnCount() const override {
        int n = 0;
        while (n < kColumnSlots && !columnSlots[size_t(n)].isEmpty() &&
               columnSlots[size_t(n)] != QLatin1String("000000"))
            ++n;
        return n;
    }
    int ClickedColumn() const override { return clickedColumn; }
    int SortedColumn() const override { return sortedColumn; }
    void ClearSortedColumn() override {
        if (sortedColumn > 1 && sortedColumn <= ColumnCount())
            ++sortStylesCleared;
        sortedColumn = 0;
    }
    void OnSpalteEntfernen() override {
        ++removals;
        const int n = ColumnCount();
        const int c = clickedColumn;
        if (n <= 2 || c < 1 || c > n)
            return;
        for (int i = c - 1; i < n - 1; ++i) {
            columnSlots[size_t(i)] = columnSlots[size_t(i + 1)];
            widths[size_t(i)] = widths[size_t(i + 1)];
        }
        columnSlots[size_t(n - 1)] = QStringLiteral("000000");
        widths[size_t(n - 1)] = 0;
        sortedColumn = 0;
    }
    const QStringList& FieldCaptions() const override { return fieldCaptions; }
    const QStringList& FieldUsages() const override { return fieldUsages; }

    CTextTable* texts = nullptr;
    QString rights = QString(250, QLatin1Char('1'));
    QStringList kindNames;
    CAuswertung* evaluation = nullptr;
    QList<int> unchecked;
    int reloads = 0;
    QList<QPair<int32_t, QString>> appliedLayouts;
    std::array<QString, kColumnSlots> columnSlots;
    std::array<int, kColumnSlots> widths{};
    int clickedColumn = 1;
    int sortedColumn = 0;
    int sortStylesCleared = 0;
    int removals = 0;
    QStringList fieldCaptions;
    QStringList fieldUsages;
};

class FilterDialogTest : public DbTest {
protected:
    virtual int AddressCount() const { return 30; }
    virtual int AttributeCount() const { return 12; }

    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        texts.Fill();
        texts.SetLanguage(1);
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, DialectOf(Kind()));
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups() &&
                    builder.AddCommunicationKinds() && builder.AddAttributes(AttributeCount()) &&
                    builder.AddFieldNames() &&
                    builder.AddAddresses(AddressCount(), 7, AttributeCount()))
            << builder.LastError().toStdString();
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        ASSERT_EQ(logon->DBOpen(ConnectString()), 0);
        logon->ReadDBMS(logon->GetDB1());
        LogInAs(1);

        doc.texts = &texts;
        doc.kindNames = {Msg(391), Msg(579), Msg(342), Msg(376), Msg(714), Msg(375)};
        doc.evaluation = &evaluation;
        evaluation.FILTERART = 1;
        evaluation.OUTART = 1;
    }

    void TearDown() override {
        logon.reset();
        raw.Disconnect();
        DbTest::TearDown();
    }

    // The login record of fixture user n (1 and 2 administrators, 3 and 4 clerks); `global`
    // is the right to make settings global (ADMINUSER.GLOBAL).
    void LogInAs(int userNr, bool global = false) {
        const FixtureUser& user = FixtureBuilder::Users()[userNr - 1];
        login.SetUserNr(user.userNr);
        login.SetGruppeNr(user.groupNr);
        login.SetVollerName(user.fullName);
        login.SetStufe(user.stufe);
        login.SetAdmin(user.groupNr == 1 ? 1 : 0);
        login.SetGlobal(global ? 1 : 0);
        login.SetSprache(texts.GetLanguage());
    }
    void SetLanguage(int language) {
        texts.SetLanguage(language);
        login.SetSprache(language);
        doc.kindNames = {Msg(391), Msg(579), Msg(342), Msg(376), Msg(714), Msg(375)};
    }

    // A message of the text table in the current language.
    QString Msg(int number) { return texts.GetMsgText(number); }
    // Runs a statement of the fixture's own; fails the test when it fails.
    void Exec(const QString& sql) {
        EXPECT_TRUE(SQL_SUCCEEDED(raw.Exec(sql)))
            << sql.toStdString() << ": " << raw.LastError().toStdString();
    }
    QString Value(const QString& sql) {
        bool ok = false;
        const QString value = raw.FetchString(sql, &ok);
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << raw.LastError().toStdString();
        return value;
    }
    QStringList Shown() const { return services.messages.Texts(); }

    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CIOLogIn> logon;
    RawOdbc raw;
    FakeFilterDocument doc;
    CAuswertung evaluation;
};
