/*
 * Fills the database with addresses, notes and documents, runs the export dialog on them and reads
 * back the two files it writes. OutlookTest::SetUp() connects the formatter and both document
 * doubles to the logon; a test then adds its rows, calls Mark() if it needs a selection, and calls
 * RunExport(). Dialog and readers share one temporary folder, so ReadCards() and ReadEvents() find
 * what the last run wrote. The cards and events are matched to their database rows by UIDs, which
 * the helpers build with the same stock key that FakeOutlookDocument reports.
 */
#pragma once
// The appointments and contacts export on every backend: the output dialogs' database with
// communication kinds, a formatter over a document double that marks list rows and hides the
// guarded fields of chosen addresses, and the readers of the written files: python3-vobject
// for the cards, libical for the calendar.

#include "DlgOutlook.h"
#include "OutlookDocument.h"
#include "OutputDialogTest.h"

#include "TestWait.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "format/FormatterDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libical/ical.h>

// Lets googletest show a QString as quoted text in a failed comparison. It stands in the global
// namespace, where QString is declared, because the lookup by argument type searches there.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace OutlookTestSupportLocal {

// Every card of a vCard file as python3-vobject reads it: property name (with its TYPE
// parameters) to value; N, ADR and ORG as lists of their parts.
constexpr const char* kReadCards = R"(
import json, sys, vobject
cards = []
with open(sys.argv[1], encoding='utf-8') as f:
    for card in vobject.readComponents(f.read()):
        d = {}
        for p in card.getChildren():
            if p.name in ('VERSION',):
                continue
            v = p.value
            if p.name == 'N':
                v = [v.family, v.given]
            elif p.name == 'ADR':
                v = [v.box, v.street, v.city, v.region, v.code, v.country]
            elif p.name == 'ORG':
                v = list(v) if isinstance(v, list) else [v]
            types = p.params.get('TYPE')
            key = p.name + (';' + ','.join(t.lower() for t in types) if types else '')
            d.setdefault(key, []).append(v)
        cards.append(d)
print(json.dumps(cards, ensure_ascii=False))
)";

} // namespace OutlookTestSupportLocal

// Marks rows of a list of addresses and hides the guarded fields of some.
class FakeMarkingDocument : public CFormatterDocument {
public:
    bool IsFunctionAllowed(int) const override { return true; }
    // The first argument is ignored: an address in the hidden set gets 1 whatever is asked about
    // it, any other gets 0.
    int GetSchutz(int, const CAdresse& address) override {
        return hidden.contains(address.TESNR) ? 1 : 0;
    }
    int CurrentProcess() const override { return -1; }
    QString CurrentProcessName() const override { return {}; }
    QList<int> SelectedListRows() const override { return rows; }
    const QList<uint32_t>& AddressSelection() const override { return selection; }
    // Positions in the selection, counted from 1. Mark() sets both lists together and they must
    // stay in step.
    QList<int> rows;
    QList<uint32_t> selection;
    // Holds TESNR values, not row positions.
    QSet<int32_t> hidden;
};

// Answers the dialog's questions with fixed values and keeps the events and status texts it is
// sent, so a test can check them after the dialog is gone.
class FakeOutlookDocument : public COutlookDocument {
public:
    CTextTable* Texts() const override { return texts; }
    CAdressFormatierer* Formatter() const override { return formatter; }
    // Code 45 gives "Datum 1" and code 46 gives "Datum 2".
    QString FieldName(int code) const override { return QStringLiteral("Datum %1").arg(code - 44); }
    QString PreferredFieldName(Preferred which) const override {
        // The enum value is the index, so the order of the names must follow Preferred.
        static const char* const names[] = {"Telefon", "Telefax", "E-Mail", "Mobiltelefon"};
        return QString::fromUtf8(names[which]);
    }
    int InternetField() const override { return 205; }
    QList<uint32_t> AllAddresses() override { return all; }
    // The UID helpers of OutlookTest pass the same text; if one changes, the other must too, or no
    // UID will match.
    QString StockKey() const override { return QStringLiteral("Test"); }
    int CurrentProcess() const override { return 3; }
    struct Event {
        QList<int32_t> tesNrs;
        int process, type;
        QString details;
    };
    bool AddEvent(const QList<int32_t>& tesNrs, int process, int type,
                  const QString& details) override {
        // Keeps the call as it came and reports success.
        events.append({tesNrs, process, type, details});
        return true;
    }
    void SetStatusText(const QString& text) override { status << text; }

    // Texts and formatter are only borrowed; OutlookTest::SetUp() sets them and the fixture keeps
    // the formatter alive.
    CTextTable* texts = nullptr;
    CAdressFormatierer* formatter = nullptr;
    QList<uint32_t> all;
    QList<Event> events;
    QStringList status;
};

class OutlookTest : public OutputDialogTest {
protected:
    void SetUp() override {
        OutputDialogTest::SetUp();
        // An ASSERT in the base SetUp() does not end this function, and the formatter below needs
        // the logon made there.
        if (HasFatalFailure())
            return;
        FixtureBuilder builder(raw, DialectOf(Kind()));
        ASSERT_TRUE(builder.AddCommunicationKinds()) << builder.LastError().toStdString();
        ASSERT_TRUE(folder.isValid());
        formatter = std::make_unique<CAdressFormatierer>(logon.get());
        formatter->m_pDoc = &marks;
        formatter->m_pLogIn = &login;
        outlook.texts = &texts;
        outlook.formatter = formatter.get();
    }
    void TearDown() override {
        // The formatter holds a pointer to the logon, so it goes before the base class tears down
        // the connection. After a failed SetUp() it is null and the reset does nothing.
        formatter.reset();
        OutputDialogTest::TearDown();
    }

    // Texts that a test leaves out are written as empty strings, not as NULL.
    struct Address {
        int tesNr;
        QString adresse, vorname, name, firma;
        QString strasse, plz, ort, postfach, pplz, pfort, gplz, gkort;
        QString datum1, datum2;
        QStringList komm; // KOMM1, KOMM2, ...
    };
    void AddAddress(const Address& a) {
        // The first arg() call fills %1 to %9, the second the lowest markers still left, %10 to
        // %15. One of the first nine values must therefore not contain a marker such as %1 itself,
        // as the second call would replace it.
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, STUFE, PRIVAT, VORNAME, NAME, "
                            "FIRMA, STRASSE, PLZ, ORT, POSTFACH, PPLZ, PFORT, GPLZ, GKORT, LAND, "
                            "DATUM1, DATUM2) VALUES (%1, '%2', 5, 0, '%3', '%4', '%5', '%6', '%7', "
                            "'%8', '%9', '%10', '%11', '%12', '%13', 'Deutschland', '%14', '%15')")
                 .arg(QString::number(a.tesNr), Quote(a.adresse), Quote(a.vorname), Quote(a.name),
                      Quote(a.firma), Quote(a.strasse), Quote(a.plz), Quote(a.ort),
                      Quote(a.postfach))
                 .arg(Quote(a.pplz), Quote(a.pfort), Quote(a.gplz), Quote(a.gkort), Quote(a.datum1),
                      Quote(a.datum2)));
        // Columns and values are paired by position and must grow together. Two numbers give
        // TESNR, KOMM1, KOMM2; with none, the row is still written with its TESNR alone.
        QStringList columns{QStringLiteral("TESNR")}, values{QString::number(a.tesNr)};
        for (int i = 0; i < a.komm.size(); ++i) {
            columns << QStringLiteral("KOMM%1").arg(i + 1);
            values << QLatin1Char('\'') + Quote(a.komm[i]) + QLatin1Char('\'');
        }
        Exec(QStringLiteral("INSERT INTO TESKOMM (%1) VALUES (%2)")
                 .arg(columns.join(QLatin1String(", ")), values.join(QLatin1String(", "))));
        // An address is read with its bank and attribute rows.
        Exec(QStringLiteral("INSERT INTO TESBANK (TESNR) VALUES (%1)").arg(a.tesNr));
        Exec(QStringLiteral("INSERT INTO TESATTR (TESNR, ATTRNR1, ATTRNR2) VALUES (%1, '0', '0')")
                 .arg(a.tesNr));
    }
    // The day offset counts from today and ends up in VORLAGE; the other dates are fixed. The text
    // goes into NOTIZ1 and the three further note columns stay empty.
    void AddNote(int tesNr, int nr, int dayOffset, int wvUser, const QString& text) {
        Exec(QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, WVUSERNR, "
                            "NOTIZ1, NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, CREATEUSER, "
                            "MODIFYUSER, MODIFYDATE) VALUES (%1, %2, 5, 0, %3, '%4', '', '', '', "
                            "'20260105', '%5', 'Eva', 'Eva', '05.01.2026')")
                 .arg(QString::number(tesNr), QString::number(nr), QString::number(wvUser),
                      Quote(text), Day(dayOffset)));
    }
    // Documents have their own table, so one may carry the same number as a note of the same
    // address; the last argument of AppointmentUid() keeps their UIDs apart.
    void AddDocument(int tesNr, int nr, int dayOffset, int wvUser, const QString& text) {
        Exec(QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, WVUSERNR, NOTIZ, "
                            "PATH, FILENAME, VORLAGE, CREATEUSER, MODIFYUSER, MODIFYDATE) VALUES "
                            "(%1, %2, 5, 0, %3, '%4', '/srv/', 'brief.odt', '%5', 'Eva', 'Eva', "
                            "'05.01.2026')")
                 .arg(QString::number(tesNr), QString::number(nr), QString::number(wvUser),
                      Quote(text), Day(dayOffset)));
    }
    static QString Day(int offset) {
        // The compact form the date columns get here, for example 20260105 for 5 January 2026.
        return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
    }
    // Marks the addresses as rows of a list that holds them in this order.
    void Mark(const QList<uint32_t>& tesNrs) {
        // Three addresses give the rows 1, 2 and 3, replacing any earlier marking.
        marks.selection = tesNrs;
        marks.rows.clear();
        for (int i = 0; i < tesNrs.size(); ++i)
            marks.rows << i + 1;
    }

    void Prepare(CDlgOutlook& dialog) {
        dialog.m_pDoc = &outlook;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        // Must be the folder that ContactsFile() and CalendarFile() point into.
        dialog.m_strFolder = folder.path();
    }
    // Runs the dialog: the steps, then OK; the count message is answered.
    CDialogScript::Run RunExport(std::function<void(CDialogScript&)> steps) {
        CDlgOutlook dialog;
        Prepare(dialog);
        CDialogScript script;
        steps(script);
        script.Press(IDOK);
        // The answer has to be lined up beforehand, since RunModal() returns only when the dialog
        // is finished and the message comes up before that.
        services.messages.Answer(IDOK);
        return script.RunModal(dialog);
    }
    QString ContactsFile() const { return folder.filePath(CDlgOutlook::kContactsFileName); }
    QString CalendarFile() const { return folder.filePath(CDlgOutlook::kCalendarFileName); }
    // Replaces any earlier content. A failed open ends only this helper, not the calling test.
    void WriteFile(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The cards as python3-vobject reads them.
    QJsonArray ReadCards() {
        QProcess python;
        // Given a path list, findExecutable() searches only there, so the system's python3 comes
        // first and the one on PATH is used only if that is missing.
        const QString system = QStandardPaths::findExecutable("python3", {"/usr/bin"});
        // With -c the script itself takes argv[0], so the contacts file arrives as sys.argv[1].
        python.start(system.isEmpty() ? QStringLiteral("python3") : system,
                     {QStringLiteral("-c"), QString::fromUtf8(OutlookTestSupportLocal::kReadCards),
                      ContactsFile()});
        EXPECT_TRUE(python.waitForFinished(TestWait::Limit(30000)));
        // The error output names the cause, such as a missing vobject module or a card that cannot
        // be parsed.
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        // Output that is not valid JSON becomes an empty array, so callers see no cards in
        // addition to the failure above.
        return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    }
    // The card of the UID, empty when there is none; fails when there are several.
    static QJsonObject Card(const QJsonArray& cards, const QString& uid) {
        QJsonObject found;
        int count = 0;
        for (const QJsonValue& card : cards)
            if (card[QStringLiteral("UID")][0].toString() == uid) {
                found = card.toObject();
                ++count;
            }
        // With several matches the last one is returned and the test is marked as failed.
        EXPECT_LE(count, 1) << uid.toStdString();
        return found;
    }
    // The script collects the values of a property in a list, hence the index. The key includes
    // the types in lower case, for example "TEL;cell". A missing property gives an empty string,
    // and so does one whose value is a list, such as N.
    static QString First(const QJsonObject& card, const char* property) {
        return card[QLatin1String(property)][0].toString();
    }

    struct Event {
        QString uid, summary, description;
        QString start;        // "yyyyMMddTHHmmss"
        int alarmSeconds = 0; // the trigger, negative before the start
        QString alarmAction;
    };
    // The events of the calendar file as libical reads them.
    QList<Event> ReadEvents() {
        QFile file(CalendarFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Returns null when nothing can be parsed; otherwise the tree belongs to this function and
        // is freed at the end.
        icalcomponent* calendar = icalparser_parse_string(text.constData());
        EXPECT_TRUE(calendar && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT);
        QList<Event> events;
        if (!calendar)
            return events;
        // The position of this walk is kept inside the calendar. The alarm search below runs on
        // the event, which has its own, so it does not disturb the loop.
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             c; c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            Event e;
            e.uid = QString::fromUtf8(icalcomponent_get_uid(c));
            e.summary = QString::fromUtf8(icalcomponent_get_summary(c));
            if (const char* d = icalcomponent_get_description(c))
                e.description = QString::fromUtf8(d);
            // A UTC time would end in Z, so a comparison with the plain form also shows that the
            // start is not written in UTC.
            e.start = QString::fromUtf8(icaltime_as_ical_string(icalcomponent_get_dtstart(c)));
            // Only the first alarm is read; without one, alarmSeconds stays 0 and alarmAction
            // empty.
            if (icalcomponent* alarm =
                    icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT)) {
                // Only the relative part of the trigger is used: -PT15M gives -900.
                icalproperty* trigger =
                    icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
                if (trigger)
                    e.alarmSeconds =
                        icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
                // The property is turned into its whole line, so the result is "ACTION:DISPLAY"
                // rather than just the value; trimming removes the line end.
                icalproperty* action =
                    icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
                if (action)
                    e.alarmAction =
                        QString::fromUtf8(icalproperty_as_ical_string(action)).trimmed();
            }
            events << e;
        }
        // By now the texts are copied into QStrings, so nothing in the list points into the freed
        // tree.
        icalcomponent_free(calendar);
        return events;
    }
    // Sorted so that the order in the file does not matter; an expected list must be sorted as
    // well.
    static QStringList Uids(const QList<Event>& events) {
        QStringList uids;
        for (const Event& e : events)
            uids << e.uid;
        uids.sort();
        return uids;
    }
    // The final false stands for a note, true in DocumentUid() for a document.
    QString NoteUid(int tesNr, int nr) const {
        return CDlgOutlook::AppointmentUid(QStringLiteral("Test"), tesNr, nr, false);
    }
    QString DocumentUid(int tesNr, int nr) const {
        return CDlgOutlook::AppointmentUid(QStringLiteral("Test"), tesNr, nr, true);
    }
    QString CardUid(int tesNr) const {
        return CDlgOutlook::ContactUid(QStringLiteral("Test"), tesNr);
    }

    FakeMarkingDocument marks;
    FakeOutlookDocument outlook;
    std::unique_ptr<CAdressFormatierer> formatter;
    // Deleted with the fixture, which googletest creates anew for each test, so no exported file
    // carries over.
    QTemporaryDir folder;
};
