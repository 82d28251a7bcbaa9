// The document on the session bus as other programs see it: the table of entries with their
// numbers and types, the program started by an automation client, and gdbus calls by name and
// by number on a logged-on document, answered exactly as the document's own callers are.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "AutomationServer.h"
#include "AutomationTable.h"
#include "BusClient.h"
#include "DialogScript.h"
#include "RealProgram.h"
#include "ScopedTestServices.h"
#include "SourceTree.h"
#include "templates/WiedervorlageTemplate.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

struct Call {
    const char* method;
    QStringList arguments;
    const char* expected;
};

void ExpectCalls(const QList<Call>& calls) {
    for (const Call& call : calls) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(QLatin1String(call.method), call.arguments.join(QLatin1Char(' ')))
                         .toStdString());
        EXPECT_EQ(GdbusCall(QLatin1String(call.method), call.arguments).toStdString(),
                  call.expected);
    }
}

} // namespace

TEST(TesAutomationTableTest, EntriesKeepTheirNumbersAndTypes) {
    const QList<CAutomationEntry>& entries = AutomationTable::Entries();
    ASSERT_EQ(entries.size(), AutomationTable::kCount);
    QSet<QString> names;
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, i + 1);
        EXPECT_TRUE(entries[i].call);
        names.insert(entries[i].name);
    }
    EXPECT_EQ(names.size(), AutomationTable::kCount);

    struct Expected {
        int id;
        const char* name;
        const char* arguments;
        char result;
    };
    // The numbers the client library calls, and one of each kind of signature.
    const Expected table[] = {
        {1, "QFAbsenderIni", "", 's'},
        {2, "AnzeigenListe", "", 'b'},
        {3, "AnzeigenSuchmaske", "", 'b'},
        {6, "ErfrageTesNrListe", "b", 'i'},
        {7, "LeseAdresse", "i", 'b'},
        {13, "EntnehmeTesNrListe", "i", 'i'},
        {54, "HoleNotizText", "in", 's'},
        {77, "HoleStufe", "n", 'n'},
        {98, "HoleAttribut", "in", 'b'},
        {107, "HoleEmail", "n", 's'},
        {113, "EntnehmePlatzhalterListe", "in", 's'},
        {114, "HoleOrgZ", "n", 's'},
        {119, "HoleAnzR", "n", 'i'},
        {144, "ErfrageQFTesNrListeZF", "sb", 'i'},
        {147, "HoleDIN5008f", "ssn", 's'},
        {150, "SetzeSuchfilter", "sbbb", 'i'},
        {176, "HoleZKRNAttrBeschreibung", "n", 's'},
        {177, "HoleQFAbsender", "", 's'},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        const CAutomationEntry* entry = AutomationTable::ByName(QLatin1String(e.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, AutomationTable::ById(e.id));
        EXPECT_EQ(entry->arguments, QByteArray(e.arguments));
        EXPECT_EQ(entry->result, e.result);
    }
    EXPECT_TRUE(AutomationTable::ById(2)->modal);
    EXPECT_TRUE(AutomationTable::ById(3)->modal);
    EXPECT_FALSE(AutomationTable::ById(107)->modal);
    EXPECT_EQ(AutomationTable::ById(0), nullptr);
    EXPECT_EQ(AutomationTable::ById(178), nullptr);
    EXPECT_EQ(AutomationTable::ByName(QStringLiteral("HoleFirma")), nullptr);
}

// The service's manual page lists every entry with its number and types, as the table has
// them: a row "number, name, arguments, answer" between .TS and .TE.
TEST(TesAutomationTableTest, TheManualPageListsEveryEntryAsTheTableHasIt) {
    QFile page(SourceTreePath(QStringLiteral(TES_MANUAL_DIR "/tes-automation.7")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype start = text.indexOf(QLatin1String("\n.TS\n"));
    const qsizetype end = text.indexOf(QLatin1String("\n.TE\n"), start);
    ASSERT_TRUE(start >= 0 && end > start);
    QStringList listed = text.mid(start, end - start).split(QLatin1Char('\n'));
    listed = listed.mid(4); // .TS, its format and the column titles
    QStringList expected;
    for (const CAutomationEntry& entry : AutomationTable::Entries())
        expected << QStringLiteral("%1\t%2\t%3\t%4")
                        .arg(QString::number(entry.id), entry.name,
                             entry.arguments.isEmpty() ? QStringLiteral("\\-")
                                                       : QString::fromLatin1(entry.arguments),
                             QString(QLatin1Char(entry.result)));
    EXPECT_EQ(listed, expected);
}

TEST(TesAutomationTableTest, ArgumentsAreConvertedOrRefused) {
    const CAutomationEntry& note = *AutomationTable::ByName(QStringLiteral("HoleNotizText"));
    QString error;
    QVariantList arguments = {QVariant(true), QVariant(qlonglong(-3))};
    ASSERT_TRUE(AutomationTable::Convert(note, &arguments, &error)) << error.toStdString();
    EXPECT_EQ(arguments[0].metaType(), QMetaType::fromType<qint32>());
    EXPECT_EQ(arguments[0].toInt(), 1);
    EXPECT_EQ(arguments[1].metaType(), QMetaType::fromType<qint16>());
    EXPECT_EQ(arguments[1].toInt(), -3);

    const QList<QVariantList> refused = {
        {QVariant(1)},                                // too few
        {QVariant(QStringLiteral("1")), QVariant(0)}, // a text for a number
        {QVariant(1), QVariant(40000)},               // beyond 16 bits
        {QVariant(qlonglong(1) << 40), QVariant(0)},  // beyond 32 bits
        {QVariant(~qulonglong(0)), QVariant(0)},      // unsigned, not -1
        {QVariant(1), QVariant(quint16(40000))},      // unsigned beyond 16 bits
        {QVariant(1.5), QVariant(0)},                 // no whole number
    };
    for (QVariantList wrong : refused) {
        EXPECT_FALSE(AutomationTable::Convert(note, &wrong, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    const CAutomationEntry& replace =
        *AutomationTable::ByName(QStringLiteral("ErsetzeEmpfPlatzhalter"));
    QVariantList number = {QVariant(5)};
    EXPECT_FALSE(AutomationTable::Convert(replace, &number, &error));
}

// Started by a client, the program offers the document and opens no window; nobody is logged
// on, so every entry answers for nothing, by name as by number. Ending gives the name back.
TEST(TesAutomationStartTest, AClientsStartOffersTheDocumentWithoutAWindow) {
    for (const char* start : {"/Automation", "-Embedding"}) {
        SCOPED_TRACE(start);
        ScopedTestServices services;
        CTesApp tes(QString::fromLatin1(start));
        ASSERT_TRUE(tes.InitInstance());
        EXPECT_FALSE(tes.SplashShown());
        EXPECT_EQ(tes.Frame(), nullptr);
        ASSERT_NE(tes.Doc(), nullptr);
        ASSERT_TRUE(DocumentOnBus());
        EXPECT_EQ(GdbusCall(QStringLiteral("ErfrageTesNrListe"), {QStringLiteral("true")}),
                  QStringLiteral("(-1,)"));
        tes.ExitInstance();
        EXPECT_FALSE(DocumentOnBus());
        EXPECT_TRUE(services.messages.Texts().isEmpty());
    }
    EXPECT_FALSE(CTesApp::IsAutomationStart(QStringLiteral("TesSource Standard automation/x")));
}

// The real program as a client starts it: the guards before any logon, the entries without
// data, the property, and the refusals of the bus layer.
TEST(TesAutomationStartTest, TheRealProgramAnswersForNothingBeforeALogon) {
    RealProgram program(QStringLiteral("tes"), {QStringLiteral("/Automation")}, QString());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitFor([] { return DocumentOnBus(); })) << program.Errors().toStdString();
    const QString wrongIndex = QStringLiteral("('**** Fehlerhafter Index ****',)");
    ExpectCalls({
        {"ErfrageTesNrListe", {"true"}, "(-1,)"},
        {"EntnehmeTesNrListe", {"1"}, "(-1,)"},
        {"LeseAdresse", {"5"}, "(false,)"},
        {"HoleName", {"0"}, "('',)"},
        {"HoleStufe", {"0"}, "(int16 0,)"},
        {"HoleEmail", {"0"}, "('',)"},
        {"HoleAttributAnzahl", {}, "(-1,)"},
        {"HoleQFDurchwahl", {}, "(false,)"},
        {"HoleQFWhoAmI", {}, "(-1,)"},
        {"AnzeigenListe", {}, "(false,)"},
        {"AnzeigenSuchmaske", {}, "(false,)"},
        {"SetzeSuchfilter", {"'x'", "true", "false", "false"}, "(-1,)"},
        {"Filtern", {}, "(true,)"},
        {"ErfragePlatzhalterListe", {"0"}, "(0,)"},
        {"EntnehmePlatzhalterListe", {"1", "0"}, wrongIndex.toLatin1().constData()},
        {"ErsetzeEmpfPlatzhalter", {"'Hallo [EmpfName], [EmpfStufe]'"}, "('Hallo , 0',)"},
        {"HoleOrgZ", {"7"}, "('',)"},
        {"HoleAnzR", {"7"}, "(0,)"},
        // By number: the same members, the answers in a variant.
        {"Invoke", {"6", "[<true>]"}, "(<-1>,)"},
        {"Invoke", {"7", "[<5>]"}, "(<false>,)"},
        {"Invoke", {"77", "[<int16 0>]"}, "(<int16 0>,)"},
        {"Invoke", {"107", "[<int16 0>]"}, "(<''>,)"},
        {"Invoke", {"119", "[<int16 3>]"}, "(<0>,)"},
        {"Invoke", {"114", "[<int16 3>]"}, "(<''>,)"},
        {"Invoke", {"1", "[]"}, "(<''>,)"},
        {"Invoke", {"1", "[<'ignored'>]"}, "(<''>,)"},
        {"org.freedesktop.DBus.Properties.Get", {"Tes.Document", "QFAbsenderIni"}, "(<''>,)"},
    });
    // The bus layer refuses what fits no entry with the standard error, naming the method and
    // what it takes; a number of any bus type counts within the range of the entry's type.
    // dbus-send reaches a method by name with any type, gdbus through Invoke.
    const QString invalid = QStringLiteral("error: org.freedesktop.DBus.Error.InvalidArgs: ");
    const QString unknown = QStringLiteral("error: org.freedesktop.DBus.Error.UnknownMethod: ");
    const QString gdbusInvalid =
        QStringLiteral("error: Error: GDBus.Error:org.freedesktop.DBus.Error."
                       "InvalidArgs: ");
    const QString gdbusUnknown =
        QStringLiteral("error: Error: GDBus.Error:org.freedesktop.DBus.Error."
                       "UnknownMethod: ");
    const QString outOfRange = QStringLiteral("argument 1 of %1 is out of range: %2 is not ");
    const struct {
        bool byName; // dbus-send by name, else gdbus
        const char* method;
        QStringList arguments;
        QString answer; // whole, or the start of an error
    } cases[] = {
        {true,
         "LeseAdresse",
         {"uint64:18446744073709551615"},
         invalid + outOfRange.arg("LeseAdresse", "18446744073709551615")},
        {true,
         "LeseAdresse",
         {"uint32:4294967295"},
         invalid + outOfRange.arg("LeseAdresse", "4294967295")},
        {true,
         "LeseAdresse",
         {"int64:99999999999"},
         invalid + outOfRange.arg("LeseAdresse", "99999999999")},
        {true, "LeseAdresse", {"int64:-5"}, "boolean false"},
        {true, "HoleName", {"uint16:40000"}, invalid + outOfRange.arg("HoleName", "40000")},
        {true, "HoleName", {"int32:-32768"}, "string \"\""},
        {true,
         "ErfrageTesNrListe",
         {"uint64:18446744073709551615"},
         invalid + outOfRange.arg("ErfrageTesNrListe", "18446744073709551615")},
        {true, "ErfrageTesNrListe", {"byte:1"}, "int32 -1"},
        {true,
         "HoleName",
         {"double:1"},
         invalid + "argument 1 of HoleName must be a 16-bit number (n), not 'd'; HoleName takes "
                   "(n): a 16-bit number"},
        {true,
         "HoleNotizText",
         {"int32:1"},
         invalid +
             "HoleNotizText takes (in): a 32-bit number, a 16-bit number; called with 1 argument"},
        {true,
         "ErsetzeEmpfPlatzhalter",
         {"int32:5"},
         invalid + "argument 1 of ErsetzeEmpfPlatzhalter must be a text (s), not 'i'"},
        {true,
         "Gibtsnicht",
         {},
         unknown + "No such method 'Gibtsnicht' in interface 'Tes.Document'"},
        {true, "QFAbsenderIni", {}, unknown + "'QFAbsenderIni' is a property"},
        {true,
         "Tes.MainFrame.Gibtsnicht",
         {},
         unknown + "No such method 'Gibtsnicht' in interface 'Tes.MainFrame'"},
        {true,
         "Tes.MainFrame.DocumentNotify",
         {"int32:1"},
         invalid + "DocumentNotify takes no arguments"},
        {true,
         "org.freedesktop.DBus.Properties.Get",
         {"string:Tes.Document", "string:Nope"},
         "error: org.freedesktop.DBus.Error.UnknownProperty: No such property 'Nope'"},
        {true,
         "org.freedesktop.DBus.Properties.Set",
         {"string:Tes.Document", "string:QFAbsenderIni", "variant:int32:5"},
         invalid + "QFAbsenderIni is a text (s)"},
        {false,
         "Invoke",
         {"7", "[<uint64 18446744073709551615>]"},
         gdbusInvalid + outOfRange.arg("LeseAdresse", "18446744073709551615")},
        {false,
         "Invoke",
         {"7", "[<'fünf'>]"},
         gdbusInvalid + "argument 1 of LeseAdresse must be a 32-bit number (i), not 's'"},
        {false, "Invoke", {"9", "[]"}, gdbusInvalid + "HoleFirma1 takes (n)"},
        {false, "Invoke", {"178", "[]"}, gdbusUnknown + "No entry 178"},
        {false, "HoleFirma", {"0"}, gdbusUnknown + "No such method 'HoleFirma'"},
    };
    for (const auto& c : cases) {
        const QString method = QString::fromLatin1(c.method);
        SCOPED_TRACE((method + ' ' + c.arguments.join(' ')).toStdString());
        const QString answer =
            c.byName ? DbusSend(method, c.arguments) : GdbusCall(method, c.arguments);
        if (c.answer.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(answer.startsWith(c.answer)) << answer.toStdString();
        else
            EXPECT_EQ(answer, c.answer);
    }
    EXPECT_EQ(GdbusCall(QStringLiteral("HoleOrgZ"), {"1"}), QStringLiteral("('',)"));
}

// A text longer than the document takes is refused with its error, and the program goes on
// answering, on the caller's connection and on every other. A message above the bus library's
// receive limit (63 MiB) once left the program's connection deaf for good.
TEST(TesAutomationStartTest, AnOversizedTextIsRefusedAndTheNextCallsAreAnswered) {
    RealProgram program(QStringLiteral("tes"), {QStringLiteral("/Automation")}, QString());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitFor([] { return DocumentOnBus(); })) << program.Errors().toStdString();
    const QString connectionName = QStringLiteral("oversized-text-caller");
    QDBusConnection caller =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
    ASSERT_TRUE(caller.isConnected());
    const auto call = [&caller](const QString& member, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral(TES_AUTOMATION_SERVICE), QStringLiteral(TES_AUTOMATION_PATH),
            QStringLiteral(TES_AUTOMATION_INTERFACE), member);
        message.setArguments(arguments);
        return caller.call(message, QDBus::Block, TestWait::Limit(60000));
    };
    const auto wrapped = [](const QString& text) {
        return QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(text))});
    };
    const QString replace = QStringLiteral("ErsetzeEmpfPlatzhalter");
    const QString limitsExceeded = QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded");
    const QString longest(TES_AUTOMATION_MAX_TEXT, QLatin1Char('x'));
    const QString oversized(64 * 1024 * 1024, QLatin1Char('x'));
    const struct {
        const char* name;
        QString member;
        QVariantList arguments;
        QString error; // empty: answered
        qsizetype answered;
    } cases[] = {
        {"above the receive limit", replace, {oversized}, limitsExceeded, 0},
        // An array of the bus holds at most 64 MiB: the text by number is shorter.
        {"one character too long", QStringLiteral("HoleDIN5008"),
         {longest + 'x', QVariant::fromValue<qint16>(0)}, limitsExceeded, 0},
        {"the same by number", QStringLiteral("Invoke"), {110, wrapped(longest + 'x')},
         limitsExceeded, 0},
        {"the longest text", replace, {longest}, QString(), longest.size()},
        {"an ordinary text", replace, {QStringLiteral("Hallo [EmpfName]")}, QString(), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDBusMessage answer = call(c.member, c.arguments);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(answer.errorName(), c.error) << answer.errorMessage().toStdString();
            EXPECT_TRUE(answer.errorMessage().contains(QString::number(TES_AUTOMATION_MAX_TEXT)));
            continue;
        }
        ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
        EXPECT_EQ(answer.arguments().value(0).toString().size(), c.answered);
    }
    QDBusConnection::disconnectFromBus(connectionName);
    // Other callers, each on a connection of its own.
    EXPECT_EQ(GdbusCall(QStringLiteral("HoleAdressenstamm")), QStringLiteral("('',)"));
    const BusClientRun demo = RunBusClient(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tesremote_demo")),
        {QStringLiteral("copy")});
    EXPECT_EQ(demo.exitCode, 0);
    EXPECT_EQ(demo.err, QString()) << "nobody is logged on: an empty text, no fault";
}

class TesAutomationBusTest : public TesProgramTest {
protected:
    // The fixture address whose fields the calls read.
    static constexpr int kAddress = 3;
    static constexpr int kSender = 5;

    void PrepareAddresses() {
        Exec(QStringLiteral("update ADRESSEN set NAME = 'Müller', VORNAME = 'Jörg', "
                            "FIRMA = 'Äpfel & Birnen', BANREDE = 'Lieber Jörg', STUFE = 5 "
                            "where TESNR = %1")
                 .arg(kAddress));
        Exec(QStringLiteral("update ADRESSEN set NAME = 'Sender', VORNAME = 'Sara', "
                            "TITEL = 'Dr.', TITEL2 = ' ' where TESNR = %1")
                 .arg(kSender));
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, "
                            "NAME, GRUSS, GRUSSA, POS, POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, "
                            "FAX, MEM) values (%1, 1, 0, 'sas', 'P1', 'Büro 3', 'Sender', "
                            "'Grüße', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ')")
                 .arg(kSender));
    }
};

// The real program logged on as a shortcut starts it, called with gdbus: the number list
// walked, an address's fields by name and by number, the placeholders replaced, and the
// sender file written where only the user can read it.
TEST_P(TesAutomationBusTest, ARealLoggedOnProgramAnswersAsItsOwnCallersAre) {
    PrepareAddresses();
    RealProgram program(QStringLiteral("tes"), {Dsn(), QStringLiteral("Standard"), UserName(1)},
                        Password(1));
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitFor([&] {
        return DocumentOnBus() && GdbusCall(QStringLiteral("HoleAdressenstamm")) != "('',)";
    })) << program.Errors().toStdString();

    // The whole list, walked to its end.
    const QString count = GdbusCall(QStringLiteral("ErfrageTesNrListe"), {"false"});
    ASSERT_EQ(count, QStringLiteral("(%1,)").arg(AddressCount()));
    QSet<QString> walked;
    for (int i = 1; i <= AddressCount(); ++i)
        walked.insert(GdbusCall(QStringLiteral("EntnehmeTesNrListe"), {QString::number(i)}));
    EXPECT_EQ(walked.size(), AddressCount());
    EXPECT_FALSE(walked.contains(QStringLiteral("(-1,)")));
    ExpectCalls({
        {"EntnehmeTesNrListe", {QString::number(AddressCount() + 1)}, "(-1,)"},
        {"EntnehmeTesNrListe", {"0"}, "(-1,)"},
        {"HoleAdressenstamm", {}, QStringLiteral("('%1',)").arg(Dsn()).toUtf8().constData()},
    });

    // One address read, then its fields by name and by number.
    ExpectCalls({
        {"LeseAdresse", {QString::number(kAddress)}, "(true,)"},
        {"HoleName", {"0"}, "('Müller',)"},
        {"HoleVorname", {"0"}, "('Jörg',)"},
        {"HoleFirma1", {"0"}, "('Äpfel & Birnen',)"},
        {"HoleBriefanrede", {"0"}, "('Lieber Jörg',)"},
        {"HoleStufe", {"0"}, "(int16 5,)"},
        {"HoleLokal", {"0"}, "(false,)"},
        {"Invoke", {"23", "[<int16 0>]"}, "(<'Müller'>,)"},
        {"Invoke", {"77", "[<int16 0>]"}, "(<int16 5>,)"},
        {"Invoke", {"78", "[<0>]"}, "(<false>,)"},
        {"ErsetzeEmpfPlatzhalter",
         {"'[EmpfBriefanrede], Stufe [EmpfStufe] ([EmpfFirma1])'"},
         "('Lieber Jörg, Stufe 5 ([EmpfFirma1])',)"},
        // The sender by its record, into the sender placeholders.
        {"ErfrageQFTesNrListe", {}, "(1,)"},
        {"EntnehmeQFTesNrListe", {"1"}, QStringLiteral("(%1,)").arg(kSender).toUtf8().constData()},
        {"LeseQFAdresse", {QString::number(kSender)}, "(true,)"},
        {"HoleName", {"1"}, "('Sender',)"},
        {"HoleQFUZ", {}, "('sas',)"},
        {"HoleQFAbsender", {}, "('Dr. Sara Sender',)"},
        {"ErsetzeAbsPlatzhalter",
         {"'[AbsQFAbsender] ([AbsQFUZ]), [EmpfName]'"},
         "('Dr. Sara Sender (sas), [EmpfName]',)"},
    });

    // The sender file: in the user's own folder, readable by the user alone, in the code page
    // and line ends its readers expect.
    const QString answer = GdbusCall(QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                     {"Tes.Document", "QFAbsenderIni"});
    ASSERT_TRUE(answer.startsWith(QStringLiteral("(<'"))) << answer.toStdString();
    const QString path = answer.mid(3, answer.size() - 7);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/pform.ini"))) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    const QByteArray bytes = file.readAll();
    const QString text = QStringDecoder(QStringDecoder::Latin1)(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Absender]\r\nAbsAnzahl = 1\r\n")))
        << text.toStdString();
    EXPECT_TRUE(bytes.contains("B\xfcro1 = B\xfcro 3\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TesSatzNr1 = %1\r\n").arg(kSender)));
    EXPECT_TRUE(text.contains(QStringLiteral("Name1 = Sara Sender\r\n")));
}

TES_DB_TEST_SUITE(TesAutomationBusTest);

// The main window's request from outside, as gdbus sends it: the red addresses go onto the
// clipboard in the built-in format, as the document's own copy puts them there; logged off,
// the request is answered and the clipboard stays as it was.
TEST_P(TesAutomationBusTest, TheFramesRequestCopiesTheRedAddressesOnlyWhileLoggedOn) {
    LogOnUser(1);
    ASSERT_TRUE(DocumentOnBus());
    Doc().List().ListModel()->ClearMarks();
    Doc().List().ListModel()->MarkRows(2, 3, true);
    const QString notify = QStringLiteral(TES_AUTOMATION_FRAME_INTERFACE "." TES_AUTOMATION_NOTIFY);

    services.clipboard.SetText(QStringLiteral("vorher"));
    EXPECT_EQ(GdbusCall(notify), QStringLiteral("(0,)"));
    const QString copied = services.clipboard.Text();
    EXPECT_NE(copied, QStringLiteral("vorher"));
    services.clipboard.SetText(QString());
    Doc().CopyMarkedForOutlook();
    EXPECT_EQ(copied, services.clipboard.Text());
    EXPECT_TRUE(copied.contains(QLatin1String("\r\n"))) << copied.toStdString();

    Doc().Logout();
    services.clipboard.SetText(QStringLiteral("vorher"));
    EXPECT_EQ(GdbusCall(notify), QStringLiteral("(0,)"));
    EXPECT_EQ(services.clipboard.Text(), QStringLiteral("vorher"));
}

// The follow-up list that a logon opens waits for the user, and the program answers its
// clients meanwhile: the placeholder names are there already.
TEST_P(TesAutomationBusTest, ThePlaceholderNamesAnswerWhileTheLogonsFollowUpListIsOpen) {
    Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, NOTIZ2, "
                        "NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVUSERNR, WVENDE, CREATEUSER, "
                        "MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, 90, 5, 0, 'heute', '', "
                        "'', '', '20260101', '%2', 0, '99991231', 'x', 'x', '20260101120000', "
                        "'20260101120000')")
             .arg(QString::number(kAddress), FixtureBuilder::DayFromToday(-1)));
    int shown = 0;
    QStringList answers;
    CDialogScript script;
    script
        .Do([&](CTesDialog& dialog) {
            shown = dialog.Template().id;
            answers << GdbusCall(QStringLiteral("ErfragePlatzhalterListe"), {"0"})
                    << GdbusCall(QStringLiteral("ErfragePlatzhalterListe"), {"1"})
                    << GdbusCall(QStringLiteral("EntnehmePlatzhalterListe"), {"1", "0"});
        })
        .Press(IDCANCEL);
    EXPECT_FALSE(script.RunWhile([&] { LogOnUser(1); }).leftOpen);
    EXPECT_EQ(shown, WiedervorlageTemplate::kTemplate.id);
    EXPECT_EQ(answers, (QStringList{"(90,)", "(107,)", "('[EmpfAbteilung]',)"}));
}
