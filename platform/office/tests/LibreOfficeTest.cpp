// The office suite reads what was written: the example letter filled in everywhere, styled and
// split placeholders, a value that looks like markup, and a serial letter of five recipients.
// All documents go through one conversion run per format, since each run takes seconds.

#include "LibreOffice.h"
#include "OdtTestFiles.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using LibreOfficeTest = OdtTest;

const char* const kFaxNames[] = {"Ärger", "Böhm", "Çelik", "Dürr", "Eßer"};

// A PDF's text, page by page (poppler's pdftotext); empty when it cannot be read.
QStringList PdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST_F(LibreOfficeTest, ReadsBackWhatWasWritten) {
    if (LibreOffice::Program().isEmpty())
        GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";

    // The example letter with every placeholder it has.
    const std::shared_ptr<IWordDocument> letter =
        m_app->Documents()->Add(QStringLiteral(TES_EXAMPLE_TEMPLATES "/Brief.ott"));
    ASSERT_TRUE(letter);
    const CWordReplacements recipient = {
        {"[EmpfAdresse]", "Müller & Söhne GmbH\nHerrn Jürgen Weiß\nGrüner Weg 5\n50667 Köln"},
        {"[EmpfAdressNr]", "K-0815"},
        {"[EmpfFirma]", "Müller & Söhne GmbH"},
        {"[EmpfxBriefanrede]", "Sehr geehrter Herr Weiß"},
    };
    const CWordReplacements sender = {
        {"[AbsFirma]", "Pell GmbH"},
        {"[AbsStrasse]", "Hauptstraße 1"},
        {"[AbsPLZ]", "80331"},
        {"[AbsOrt]", "München"},
        {"[AbsTelefon]", "+49 89 12345"},
        {"[AbsEmail]", "info@pell.example"},
        {"[AbsQFAbsender]", "Dr. Änne Groß"},
    };
    ASSERT_TRUE(ReplaceAll(*letter, recipient));
    ASSERT_TRUE(ReplaceAll(*letter, sender));
    ASSERT_TRUE(ReplaceInDocument(*letter, QStringLiteral("[TextAnfang]"), QString()));
    ASSERT_TRUE(letter->SaveAs(Path("brief.odt")));

    // A bold and a split placeholder, and a value that looks like markup.
    OdtTestTemplate parts;
    parts.automaticStyles = BoldStyle(QStringLiteral("T1")) + BoldStyle(QStringLiteral("T2"));
    parts.body = QStringLiteral(
        "<text:p>Fett: <text:span text:style-name=\"T1\">[EmpfName]</text:span>.</text:p>"
        "<text:p>Geteilt: <text:span text:style-name=\"T2\">[Empf</text:span>Vor<text:span "
        "text:style-name=\"T1\">name]</text:span>!</text:p><text:p>Markup: [EmpfFirma]</text:p>");
    const std::shared_ptr<IWordDocument> styled = Open(parts);
    ASSERT_TRUE(styled);
    ASSERT_TRUE(ReplaceAll(*styled, {{"[EmpfName]", "Größe"},
                                     {"[EmpfVorname]", "Jürgen"},
                                     {"[EmpfFirma]", "<b>&amp; \"Ü\"</b>"}}));
    ASSERT_TRUE(styled->SaveAs(Path("formate.odt")));
    const QString content = ReadPart(Path("formate.odt"), QStringLiteral("content.xml"));
    EXPECT_TRUE(
        content.contains(QStringLiteral("<text:span text:style-name=\"T1\">Größe</text:span>")));
    EXPECT_TRUE(
        content.contains(QStringLiteral("<text:span text:style-name=\"T2\">Jürgen</text:span>")));

    // A serial letter for five.
    const std::shared_ptr<IWordDocument> serial =
        m_app->Documents()->Add(QStringLiteral(TES_EXAMPLE_TEMPLATES "/Fax.ott"));
    ASSERT_TRUE(serial);
    QList<CWordReplacements> recipients;
    for (const char* name : kFaxNames)
        recipients.append(
            {{"[EmpfName]", QString::fromUtf8(name)},
             {"[EmpfxBriefanrede]", QStringLiteral("Hallo ") + QString::fromUtf8(name)}});
    ASSERT_TRUE(serial->SerialLetter(recipients));
    ASSERT_TRUE(ReplaceAll(*serial, {{"[AbsQFAbsender]", "Änne"}, {"[AbsQFName]", "Ä. Groß"}}));
    ASSERT_TRUE(serial->SaveAs(Path("serie.odt")));

    const QString out = Path(QStringLiteral("gelesen"));
    ASSERT_TRUE(QDir().mkpath(out));
    QString log;
    ASSERT_TRUE(LibreOffice::Convert({Path("brief.odt"), Path("formate.odt"), Path("serie.odt")},
                                     QStringLiteral("txt"), out, &log))
        << log.toStdString();

    EXPECT_EQ(LibreOffice::ReadText(out + "/brief.txt"),
              QStringLiteral("\nIhr Zeichen: K-0815\nBetreff: Müller & Söhne GmbH\n"
                             "Sehr geehrter Herr Weiß,\n\nMit freundlichen Grüßen\n"
                             "Dr. Änne Groß\n"));
    EXPECT_EQ(LibreOffice::ReadText(out + "/formate.txt"),
              QStringLiteral("Fett: Größe.\nGeteilt: Jürgen!\nMarkup: <b>&amp; \"Ü\"</b>\n"));
    QString expected;
    for (const char* name : kFaxNames)
        expected += QStringLiteral("\nVon: Änne\nUnsere Faxnummer: [AbsTelefax]\nHallo %1,\n"
                                   "[TextAnfang]\nMit freundlichen Grüßen\nÄ. Groß\n")
                        .arg(QString::fromUtf8(name));
    EXPECT_EQ(LibreOffice::ReadText(out + "/serie.txt"), expected);

    // Text boxes, headers and footers and the pages show in the printed form only.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_TRUE(LibreOffice::Convert({Path("brief.odt"), Path("serie.odt")}, QStringLiteral("pdf"),
                                     out, &log))
        << log.toStdString();
    const QStringList letterPages = PdfPages(out + "/brief.pdf");
    ASSERT_EQ(letterPages.size(), 1);
    QStringList lines = letterPages[0].split(QChar('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines,
              QStringList({"Pell GmbH · Hauptstraße 1 · 80331 München", "Müller & Söhne GmbH",
                           "Herrn Jürgen Weiß", "Grüner Weg 5", "50667 Köln", "Ihr Zeichen: K-0815",
                           "Betreff: Müller & Söhne GmbH", "Sehr geehrter Herr Weiß,",
                           "Mit freundlichen Grüßen", "Dr. Änne Groß",
                           "Telefon +49 89 12345 · E-Mail info@pell.example"}));
    const QStringList serialPages = PdfPages(out + "/serie.pdf");
    ASSERT_EQ(serialPages.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const QString name = QString::fromUtf8(kFaxNames[i]);
        EXPECT_TRUE(serialPages[i].contains(QStringLiteral("z. Hd. [EmpfVorname] ") + name));
        EXPECT_TRUE(serialPages[i].contains(QStringLiteral("Hallo ") + name));
        EXPECT_TRUE(serialPages[i].contains(QStringLiteral("Telefax von [AbsFirma]")));
    }
}

} // namespace
