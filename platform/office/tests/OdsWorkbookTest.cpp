// A spreadsheet template filled from cell A1 as a paste would fill it: the template's header
// style and the cells beyond the data stay, repeated rows and cells are split where the data
// meets them, the macros and event bindings go, and the office suite reads the cells back;
// other documents are refused, and without a template a new spreadsheet takes the rows.

#include "OdsWorkbook.h"
#include "LibreOffice.h"
#include "OdtPackage.h"
#include "OdtTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace OdsWorkbookTestLocal {

// Pasted into the still open start tag of office:document-content, hence the leading space and the
// missing ">".
const char* const kNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
    R"( xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0")"
    R"( xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.3")";

// A template with a bold first row, a number in A1, a note in E1 beyond the data, a row that
// stands for three and an open-ended repeated rest; a macro library and a macro on opening.
bool WriteSpreadsheetTemplate(const QString& path) {
    // The counts are chosen to meet kLines. The first row has A1, a run of three cells (B1 to D1)
    // and the note in E1; three header fields end inside that run, so D1 must be split off and
    // stay. Lines two to four fall exactly on the row that stands for three, so it has to become
    // three separate rows. The rows add up to 1 + 3 + 1048572 = 1048576.
    COdtPackage package;
    package.Set(QStringLiteral("mimetype"), OdsWorkbook::kSpreadsheetTemplateType.toUtf8());
    package.Set(
        QStringLiteral("content.xml"),
        QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)") +
            kNamespaces +
            R"(><office:scripts><office:event-listeners><script:event-listener)"
            R"( script:language="ooo:script" script:event-name="office:load")"
            R"( xlink:href="vnd.sun.star.script:Standard.Module1.Run?language=Basic"/>)"
            R"(</office:event-listeners></office:scripts><office:automatic-styles>)"
            R"(<style:style style:name="ce1" style:family="table-cell"><style:text-properties)"
            R"( fo:font-weight="bold"/></style:style></office:automatic-styles><office:body>)"
            R"(<office:spreadsheet><table:table table:name="Daten"><table:table-column)"
            R"( table:number-columns-repeated="6"/><table:table-row><table:table-cell)"
            R"( table:style-name="ce1" office:value-type="float" office:value="7"><text:p>7)"
            R"(</text:p></table:table-cell><table:table-cell table:style-name="ce1")"
            R"( table:number-columns-repeated="3"/><table:table-cell office:value-type="string">)"
            R"(<text:p>Notiz</text:p></table:table-cell></table:table-row><table:table-row)"
            R"( table:number-rows-repeated="3"><table:table-cell)"
            R"( table:number-columns-repeated="6"/></table:table-row><table:table-row)"
            R"( table:number-rows-repeated="1048572"><table:table-cell)"
            R"( table:number-columns-repeated="6"/></table:table-row></table:table>)"
            R"(<table:table table:name="Zweites"/></office:spreadsheet></office:body>)"
            R"(</office:document-content>)");
    package.Set(QStringLiteral("Basic/Standard/Module1.xml"), "<module/>");
    package.Set(
        QStringLiteral("META-INF/manifest.xml"),
        R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest)"
        R"( xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")"
        R"( manifest:version="1.3"><manifest:file-entry manifest:full-path="/")"
        R"( manifest:media-type="application/vnd.oasis.opendocument.spreadsheet-template"/>)"
        R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
        R"(<manifest:file-entry manifest:full-path="Basic/Standard/Module1.xml")"
        R"( manifest:media-type="text/xml"/></manifest:manifest>)");
    QFile file(path);
    const QByteArray archive = package.Write();
    // An empty archive or a short write counts as failure, which the test asserts before it fills
    // anything.
    return !archive.isEmpty() && file.open(QIODevice::WriteOnly) &&
           file.write(archive) == archive.size();
}

// Tabs separate the cells. The lines cover different cases: the ampersand in A2 has to be escaped
// in the XML, the third line starts with a tab and so leaves A3 empty, and the fourth has an empty
// B4 and five fields, two more than the header, so it reaches E4.
const QStringList kLines{"Firma\tName\tOrt", "Müller & Söhne\tJürgen Weiß\tKöln",
                         "\tEva \"Evi\" Schulz\tGroß-Gerau", "Böhm GmbH\t\tErfurt\tD\tzu lang"};

} // namespace OdsWorkbookTestLocal

// Looks at the result twice: first at the parts of the written package, then at the cells as the
// office suite exports them. The skip stands between the two, so the checks on type, macros and
// styles run even where the suite is not installed.
TEST(OdsWorkbookTest, TheRowsFillTheFirstSheetFromA1AndNothingInItRuns) {
    using namespace OdsWorkbookTestLocal;
    QTemporaryDir folder;
    const QString templatePath = folder.filePath(QStringLiteral("Vorlage.ots"));
    ASSERT_TRUE(WriteSpreadsheetTemplate(templatePath));
    const QString target = folder.filePath(QStringLiteral("Adressen.ods"));
    QString error;
    ASSERT_TRUE(OdsWorkbook::Fill(templatePath, OdsWorkbook::RowsOfLines(kLines), target, &error))
        << error.toStdString();

    COdtPackage written;
    ASSERT_TRUE(written.Load(target, &error)) << error.toStdString();
    // The template carries the template type; the filled copy must be an ordinary spreadsheet.
    EXPECT_EQ(written.MimeType(), OdsWorkbook::kSpreadsheetType);
    EXPECT_EQ(written.Find(QStringLiteral("Basic/Standard/Module1.xml")), nullptr);
    // Removing the macro's part is not enough, as its entry in the manifest would then name a part
    // that is not there.
    const QString manifest = ReadPart(target, QStringLiteral("META-INF/manifest.xml"));
    EXPECT_FALSE(manifest.contains(QLatin1String("Basic/"))) << manifest.toStdString();
    const QString content = ReadPart(target, QStringLiteral("content.xml"));
    // The search text also matches the enclosing event-listeners element, so that has to be gone
    // as well.
    EXPECT_FALSE(content.contains(QLatin1String("event-listener"))) << content.toStdString();
    // A1 keeps its bold style and loses its number; the second sheet is untouched.
    EXPECT_TRUE(content.contains(QLatin1String(R"(<table:table-cell table:style-name="ce1")"
                                               R"( office:value-type="string"><text:p>Firma)")))
        << content.toStdString();
    // A1 held the number 7; a value attribute left on the cell would contradict its new string
    // type.
    EXPECT_FALSE(content.contains(QLatin1String(R"(office:value="7")")));
    EXPECT_TRUE(content.contains(QLatin1String(R"(<table:table table:name="Zweites"/>)")));

    if (LibreOffice::Program().isEmpty())
        GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    QString log;
    ASSERT_TRUE(LibreOffice::Convert(
        {target}, QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76"), folder.path(), &log))
        << log.toStdString();
    // The note in E1 stays beside the data; a cell with a quote comes back quoted.
    const QStringList expected{"Firma\tName\tOrt\t\tNotiz", "Müller & Söhne\tJürgen Weiß\tKöln\t\t",
                               "\t\"Eva \"\"Evi\"\" Schulz\"\tGroß-Gerau\t\t",
                               "Böhm GmbH\t\tErfurt\tD\tzu lang"};
    // The target was called Adressen.ods, and the output keeps that base name.
    QStringList read =
        LibreOffice::ReadText(folder.filePath(QStringLiteral("Adressen.csv"))).split('\n');
    // The line end after the last row leaves an empty entry in the split. Only entries without any
    // character are dropped: a surplus row of empty cells would still hold its tabs and fail the
    // comparison.
    while (!read.isEmpty() && read.last().isEmpty())
        read.removeLast();
    // Every row comes back as wide as the widest one, five columns because of E1 and E4. The
    // second line has three values, so two tabs follow for the empty D2 and E2.
    EXPECT_EQ(read, expected);
}

// Covers the calls that must fail, the call without a template, and the test of file names.
TEST(OdsWorkbookTest, OnlySpreadsheetsAreFilledAndNoTemplateGivesANewOne) {
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("Brief.ott"));
    ASSERT_TRUE(
        WriteTemplate(text, OdtTestTemplate{.body = QStringLiteral("<text:p>Brief</text:p>")}));
    QString error;
    EXPECT_FALSE(
        OdsWorkbook::Fill(text, {{"a"}}, folder.filePath(QStringLiteral("x.ods")), &error));
    // The message tells this refusal from a read error: the file exists, only its kind is wrong.
    EXPECT_TRUE(error.startsWith(QLatin1String("not a spreadsheet"))) << error.toStdString();
    // A template that is named but does not exist is an error; only an empty path asks for a new
    // spreadsheet.
    EXPECT_FALSE(OdsWorkbook::Fill(folder.filePath(QStringLiteral("fehlt.ods")), {{"a"}},
                                   folder.filePath(QStringLiteral("y.ods")), &error));
    // A refused call must not leave a target that looks like a result.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.ods"))));
    // Without a template a new spreadsheet takes the rows.
    const QString fresh = folder.filePath(QStringLiteral("neu.ods"));
    // The rows differ in length on purpose, two cells and then one.
    ASSERT_TRUE(OdsWorkbook::Fill(QString(), {{"a", "b"}, {"c"}}, fresh, &error))
        << error.toStdString();
    // The searched text runs from the last cell of the first row into the second, so it also
    // proves that neither a filler cell nor an empty row stands between them.
    EXPECT_TRUE(
        ReadPart(fresh, QStringLiteral("content.xml"))
            .contains(QLatin1String("<text:p>b</text:p></table:table-cell></table:table-row>"
                                    "<table:table-row><table:table-cell")))
        << ReadPart(fresh, QStringLiteral("content.xml")).toStdString();
    // None of these files is created here, so the answer must come from the name alone: upper or
    // lower case does not matter, and only the last ending counts, which rules out "d.ods.sh".
    for (const auto& [path, spreadsheet] :
         {std::pair{"a.ods", true}, {"B.OTS", true}, {"c.xlsx", false}, {"d.ods.sh", false}})
        EXPECT_EQ(OdsWorkbook::IsSpreadsheetFile(QString::fromLatin1(path)), spreadsheet) << path;
}
