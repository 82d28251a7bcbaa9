// The row menu's web commands on every backend: "Internet-Seite öffnen" opens the address's web
// page with "http://" put in front only where it has no scheme and refuses any other scheme; a
// web format opens its address with the address data encoded; a workbook format names its
// faults (1050 to 1052), refuses a template that is no spreadsheet and otherwise fills a new
// spreadsheet with the red addresses (the context row's alone without red ones) in its data
// format, which the office suite reads back as those lines, with the clipboard's event.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "LibreOffice.h"
#include "LinkFormats.h"
#include "TesCommands.h"
#include "TesOutput.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

using namespace TesCommands;

namespace TesLinkFormatsTestLocal {

// Name and town of an address, tab-separated: one row of two cells.
const QString kData = QStringLiteral("1\t21\tName\tf\t994\tx\t1\t30\tOrt\t");
// The tab element of a definition. In kData it splits the cells of a row; in a workbook format it
// splits the marker, the template path and the name of the data format.
const QString kTab = QStringLiteral("f\t994\tx\t");
// A literal text element. Every element ends with its own tab, so definitions are built by plain
// concatenation: Text("Excel:") gives "t", "0", "Excel:", each followed by a tab.
QString Text(const QString& text) {
    return QStringLiteral("t\t0\t") + text + QLatin1Char('\t');
}

} // namespace TesLinkFormatsTestLocal

using namespace TesLinkFormatsTestLocal;

// The tests that need formats store them before LogOnUser, because RunFormat looks the names up in
// the logon's lookups.
class TesLinkFormatsTest : public TesProgramTest {
protected:
    bool WithFieldNames() const override { return true; }

    void AddFormat(const QString& name, const QString& definition) {
        CIOAFormate io(db.get(), &login);
        CAFormat format;
        io.MakeNew(&format, name, &login);
        format.SetFormatDatei(QStringLiteral("n"));
        format.SetFormatClipboard(QStringLiteral("j"));
        format.SetFormatLabelNr(-1);
        format.SetLeerFelder(QStringLiteral("n"));
        format.SetLeerZeilen(QStringLiteral("n"));
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        format.SetDefinition(definition);
        // In a helper a failed ASSERT leaves only the helper; the calling test goes on and fails
        // again where the format is used.
        ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written) << name.toStdString();
    }
    // The row menu's item of a format.
    void RunFormat(const QString& name, int contextRow) {
        const qsizetype index = Doc().Logon().Lookups().linkFormatNames.indexOf(name);
        // indexOf gives -1 for an unknown name, which would send the command id just below the
        // base of the formats.
        ASSERT_GE(index, 0) << name.toStdString();
        Doc().List().SetContextRow(contextRow);
        // A format's command is its position in the name list added to the base, so the third name
        // is base + 2.
        Doc().OnCommand(ID_LINK_FORMAT_BASE + int(index));
    }
    // List rows count from 1, the id list from 0: row 2 is at(1).
    long TesNrOfRow(int row) { return long(Rows().at(row - 1)); }
    CAdresse AddressOfRow(int row) {
        CAdresse address;
        CIOAdressen(db.get()).Read(TesNrOfRow(row), &address);
        return address;
    }
    // The expected line in the shape kData produces. The field codes here are one lower than the
    // numbers in a definition: 21 there is 20 here, 30 there is 29.
    QString NameAndTown(int row) {
        const CAdresse a = AddressOfRow(row);
        CAdressFormatierer* f = Doc().Logon().Formatter();
        return f->GetFieldText(a, 20) + QLatin1Char('\t') + f->GetFieldText(a, 29);
    }
    QList<QUrl> Opened() { return services.shell.Opened(); }
};

TEST_P(TesLinkFormatsTest, TheWebPageOpensOnlyWithAWebScheme) {
    LogOnUser(1);
    const long tesNr = TesNrOfRow(2);
    // A null "opened" selects the refusal branch, and only that branch uses the message number.
    // "localhost:8080/x" has a colon but counts as having no scheme, backslashes after "http:"
    // become slashes, and a blank address has a message of its own.
    const struct {
        const char* stored;
        const char* opened; // nullptr: refused with its message
        int message;
    } cases[] = {
        {"www.tes.test/seite", "http://www.tes.test/seite", 0},
        {"HTTP://WWW.TES.TEST/Pfad", "HTTP://WWW.TES.TEST/Pfad", 0},
        {"https://tes.test/a?b=c", "https://tes.test/a?b=c", 0},
        {"http:\\\\www.tes.test", "http://www.tes.test", 0},
        {"localhost:8080/x", "http://localhost:8080/x", 0},
        {"javascript:alert(1)", nullptr, 1120},
        {"file:///etc/passwd", nullptr, 1120},
        {" ", nullptr, 292},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Changes the stored value after the logon, on the address of row 2, which is also the
        // context row below; the command has to work with this value.
        Exec(QStringLiteral("update TESKOMM set KOMM5 = %1 where TESNR = %2")
                 .arg(db->Literal(QString::fromLatin1(c.stored)), QString::number(tesNr)));
        const qsizetype opened = Opened().size();
        const qsizetype shown = Shown().size();
        if (!c.opened)
            services.messages.Answer(IDOK);
        Doc().List().SetContextRow(2);
        Doc().OnCommand(ID_INTERNET_SEITE);
        if (c.opened) {
            ASSERT_EQ(Opened().size(), opened + 1);
            // QUrl lowers the case of scheme and host when it parses, so this comparison is strict
            // only about the rest, such as the capital in "/Pfad".
            EXPECT_EQ(Opened().last(), QUrl(QString::fromLatin1(c.opened)));
            EXPECT_EQ(Shown().size(), shown);
        } else {
            EXPECT_EQ(Opened().size(), opened);
            ASSERT_EQ(Shown().size(), shown + 1);
            // The shown message has its placeholders filled in, so only the text before the first
            // "%" is compared.
            EXPECT_TRUE(Shown().last().startsWith(Msg(c.message).section('%', 0, 0)))
                << Shown().last().toStdString();
        }
    }
}

TEST_P(TesLinkFormatsTest, WebFormatsOpenTheirAddressAndWorkbookFormatsNameTheirFaults) {
    AddFormat(QStringLiteral("Suche"), Text("http://suche.tes.test/?q=") +
                                           QStringLiteral("1\t21\tName\t") + Text("&ort=") +
                                           QStringLiteral("1\t30\tOrt\t"));
    // The address does not begin the text, so this is no web format, and it has no workbook marker
    // either: 1052.
    AddFormat(QStringLiteral("Mitten"), Text("Siehe http://tes.test"));
    // Two parts where a workbook format needs three, the data format's name being absent: 1051.
    AddFormat(QStringLiteral("Zwei Felder"), Text("Excel:") + kTab + Text("liste.ods"));
    // Three parts, but the marker stands in the second instead of the first: 1052.
    AddFormat(QStringLiteral("Ohne Excel"),
              Text("Tabelle") + kTab + Text("EXCEL:liste.ods") + kTab + Text("Daten"));
    // Marker and parts are in order, but no format has the name in the third part: 1050. The
    // marker is accepted in capitals too.
    AddFormat(QStringLiteral("Unbekannt"),
              Text("EXCEL:") + kTab + Text("liste.ods") + kTab + Text("Gibt es nicht"));
    // The data format exists, so the template's ending alone causes the refusal.
    AddFormat(QStringLiteral("Skript"),
              Text("Excel:") + kTab + Text("\\vorlagen\\liste.sh") + kTab + Text("Daten"));
    AddFormat(QStringLiteral("Daten"), kData);
    LogOnUser(1);

    // The name and the town go into the address encoded: a blank or "&" in them cannot end a
    // part of it.
    RunFormat(QStringLiteral("Suche"), 3);
    ASSERT_FALSE(Opened().isEmpty());
    const QStringList nameAndTown = NameAndTown(3).split('\t');
    const auto encoded = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    // FullyEncoded keeps the percent signs; the default form would turn "%20" back into a blank
    // and no longer match.
    EXPECT_EQ(Opened().last().toString(QUrl::FullyEncoded),
              QStringLiteral("http://suche.tes.test/?q=") + encoded(nameAndTown.at(0)) +
                  QStringLiteral("&ort=") + encoded(nameAndTown.at(1)));

    // "Skript" has to stay last: the check after the loop reads the path from the last message
    // shown.
    const struct {
        const char* format;
        int message;
    } faults[] = {{"Mitten", 1052},
                  {"Zwei Felder", 1051},
                  {"Ohne Excel", 1052},
                  {"Unbekannt", 1050},
                  {"Skript", 1121}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.format);
        const qsizetype opened = Opened().size();
        services.messages.Answer(IDOK);
        RunFormat(QString::fromUtf8(f.format), 1);
        ASSERT_FALSE(Shown().isEmpty());
        EXPECT_TRUE(Shown().last().startsWith(Msg(f.message).section('%', 0, 0)))
            << Shown().last().toStdString();
        EXPECT_EQ(Opened().size(), opened);
    }
    // The script's path was read with "/" below the data folder.
    EXPECT_TRUE(Shown().last().endsWith(QStringLiteral("/vorlagen/liste.sh")))
        << Shown().last().toStdString();
    EXPECT_EQ(LinkFormats::TemplatePath(QStringLiteral("\\a\\b.ods"), QStringLiteral("/opt/tes")),
              QStringLiteral("/opt/tes/a/b.ods"));
    // A path with a drive letter is not put below the data folder; only its backslashes change.
    EXPECT_EQ(LinkFormats::TemplatePath(QStringLiteral("C:\\x.ods"), QStringLiteral("/opt/tes")),
              QStringLiteral("C:/x.ods"));
}

TEST_P(TesLinkFormatsTest, AWorkbookFormatFillsASpreadsheetWithTheRedAddresses) {
    QTemporaryDir folder;
    // This file is never created: the workbook is made without it, and its base name returns in
    // the "Liste-" of the result.
    const QString missingTemplate = folder.filePath(QStringLiteral("Liste.ods"));
    AddFormat(QStringLiteral("Tabelle"),
              Text("Excel:") + kTab + Text(missingTemplate) + kTab + Text("Daten"));
    AddFormat(QStringLiteral("Daten"), kData);
    LogOnUser(1);
    Doc().Output().m_workbookFolder = folder.path();

    // Two red addresses from the fourth row's menu; then no red one: the fourth alone.
    Doc().List().ListModel()->MarkRows(2, 3, true);
    // Row 4 is not marked, so its absence from the result shows that the marks take precedence
    // over the context row.
    RunFormat(QStringLiteral("Tabelle"), 4);
    ASSERT_FALSE(Opened().isEmpty()) << Shown().join('|').toStdString();
    const QString first = Opened().last().toLocalFile();
    EXPECT_TRUE(first.startsWith(folder.filePath(QStringLiteral("Liste-")))) << first.toStdString();
    EXPECT_EQ(services.clipboard.Text(), NameAndTown(2) + QLatin1Char('\n') + NameAndTown(3));
    EXPECT_EQ(Value("select count(*) from INFODATA where TYPE = 11"), "2");

    Doc().List().ListModel()->ClearMarks();
    RunFormat(QStringLiteral("Tabelle"), 4);
    const QString second = Opened().last().toLocalFile();
    // Each run writes a file of its own, so both are still there for the conversion below.
    EXPECT_NE(second, first);
    EXPECT_EQ(services.clipboard.Text(), NameAndTown(4));
    // One event, from the second run: the first recorded none for its context row.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from INFODATA where TYPE = 11 and TESNR = %1")
                        .arg(TesNrOfRow(4))),
              "1");

    // Skipped only here, so the clipboard and event checks above run without the office suite as
    // well.
    if (LibreOffice::Program().isEmpty())
        GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    QString log;
    // The 9 makes the tab the separator, so the lines read back compare directly with NameAndTown.
    ASSERT_TRUE(LibreOffice::Convert({first, second},
                                     QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76"),
                                     folder.path(), &log))
        << log.toStdString();
    const auto lines = [&folder](const QString& ods) {
        QStringList read = LibreOffice::ReadText(QDir(folder.path())
                                                     .filePath(QFileInfo(ods).completeBaseName() +
                                                               QStringLiteral(".csv")))
                               .split('\n');
        // The file's final line break leaves an empty last entry after the split. Only trailing
        // ones are dropped, so an empty line between two addresses still fails the comparison.
        while (!read.isEmpty() && read.last().isEmpty())
            read.removeLast();
        return read;
    };
    EXPECT_EQ(lines(first), (QStringList{NameAndTown(2), NameAndTown(3)}));
    EXPECT_EQ(lines(second), QStringList{NameAndTown(4)});
}

TES_DB_TEST_SUITE(TesLinkFormatsTest);
