// The office suite reads what was written: the example letter filled in everywhere and laid out
// for a window envelope, styled and split placeholders, a value that looks like markup, and a
// serial letter of five recipients.
// All documents go through one conversion run per format, since each run takes seconds.

#include "LibreOffice.h"
#include "OdtTestFiles.h"
#include "SourceTree.h"
#include "TestWait.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using LibreOfficeTest = OdtTest;

const char* const kFaxNames[] = {"Ärger", "Böhm", "Çelik", "Dürr", "Eßer"};

// A PDF's text, page by page (poppler's pdftotext); empty when it cannot be read.
QStringList PdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(TestWait::Limit(60000)) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The lines of a PDF's first page and their boxes, in millimetres from the page's top left
// corner (poppler's pdftotext). A letter has two columns: the address field and the text left
// of 115 mm, the letterhead and the information block right of it; the words of one height in
// one column make one line.
struct PdfLine {
    QString text;
    double left, top, right, bottom;
};

QList<PdfLine> PdfLines(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(TestWait::Limit(60000)) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    constexpr double kPointsPerMillimetre = 72 / 25.4;
    QList<PdfLine> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, m.captured(1).toDouble() / kPointsPerMillimetre,
                      m.captured(2).toDouble() / kPointsPerMillimetre,
                      m.captured(3).toDouble() / kPointsPerMillimetre,
                      m.captured(4).toDouble() / kPointsPerMillimetre});
    }
    const auto column = [](const PdfLine& w) { return w.left < 115 ? 0 : 1; };
    std::sort(words.begin(), words.end(), [&](const PdfLine& a, const PdfLine& b) {
        if (column(a) != column(b))
            return column(a) < column(b);
        return std::abs(a.top - b.top) < 1 ? a.left < b.left : a.top < b.top;
    });
    QList<PdfLine> lines;
    for (const PdfLine& w : words) {
        if (!lines.isEmpty() && std::abs(lines.last().top - w.top) < 1 &&
            column(lines.last()) == column(w)) {
            PdfLine& line = lines.last();
            line.text += QLatin1Char(' ') + w.text;
            line.right = w.right;
            line.bottom = std::max(line.bottom, w.bottom);
        } else {
            lines.append(w);
        }
    }
    return lines;
}

TEST_F(LibreOfficeTest, ReadsBackWhatWasWritten) {
    if (LibreOffice::Program().isEmpty())
        GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";

    // The example letter with every placeholder it has.
    const std::shared_ptr<IWordDocument> letter =
        m_app->Documents()->Add(SourceTreePath(QStringLiteral(TES_EXAMPLE_TEMPLATES "/Brief.ott")));
    ASSERT_TRUE(letter);
    const CWordReplacements recipient = {
        {"[EmpfAdresse]", "Müller & Söhne GmbH\nHerrn Jürgen Weiß\nGrüner Weg 5\n50667 Köln"},
        {"[EmpfxBriefanrede]", "Sehr geehrter Herr Weiß"},
    };
    const CWordReplacements sender = {
        {"[AbsFirma]", "Pell GmbH"},
        {"[AbsStrasse]", "Hauptstraße 1"},
        {"[AbsPLZ]", "80331"},
        {"[AbsOrt]", "München"},
        {"[AbsTelefon]", "+49 89 12345"},
        {"[AbsEmail]", "info@pell.example"},
        {"[AbsInternet]", "www.pell.example"},
        {"[AbsQFUZ]", "ÄG"},
        {"[AbsQFAbsender]", "Dr. Änne Groß"},
        {"[AbsQFPos]", "Vertrieb"},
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
        m_app->Documents()->Add(SourceTreePath(QStringLiteral(TES_EXAMPLE_TEMPLATES "/Fax.ott")));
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

    // The text export leaves the text frames out; the subject waits for the user.
    EXPECT_EQ(LibreOffice::ReadText(out + "/brief.txt"),
              QStringLiteral("<Betreff>\nSehr geehrter Herr Weiß,\n\nMit freundlichen Grüßen\n"
                             "Dr. Änne Groß\nVertrieb\n"));
    EXPECT_EQ(LibreOffice::ReadText(out + "/formate.txt"),
              QStringLiteral("Fett: Größe.\nGeteilt: Jürgen!\nMarkup: <b>&amp; \"Ü\"</b>\n"));
    QString expected;
    for (const char* name : kFaxNames)
        expected += QStringLiteral("Telefax\nHallo %1,\n[TextAnfang]\nMit freundlichen Grüßen\n"
                                   "Ä. Groß\n")
                        .arg(QString::fromUtf8(name));
    EXPECT_EQ(LibreOffice::ReadText(out + "/serie.txt"), expected);

    // Text boxes, headers and footers and the pages show in the printed form only.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_TRUE(LibreOffice::Convert({Path("brief.odt"), Path("serie.odt")}, QStringLiteral("pdf"),
                                     out, &log))
        << log.toStdString();
    ASSERT_EQ(PdfPages(out + "/brief.pdf").size(), 1);
    // Where a window envelope shows it: the address field 20 mm from the left and 45 mm from
    // the top edge, 85 mm by 45 mm; the return line in its upper 17.7 mm, the address below,
    // both written from 25 mm.
    const QList<PdfLine> lines = PdfLines(out + "/brief.pdf");
    // The line is there and lies in the box (a glyph's box is a little taller than the line).
    const auto inBox = [&](const char* text, double left, double top, double right, double bottom) {
        for (const PdfLine& line : lines)
            if (line.text == QString::fromUtf8(text))
                return line.left >= left - 0.2 && line.top >= top - 0.5 &&
                       line.right <= right + 0.2 && line.bottom <= bottom + 0.5;
        ADD_FAILURE() << "no line " << text;
        return false;
    };
    EXPECT_TRUE(inBox("Pell GmbH", 105, 10, 190, 45)); // the letterhead
    EXPECT_TRUE(inBox("Pell GmbH · Hauptstraße 1 · 80331 München", 25, 45, 105, 45 + 17.7));
    for (const char* line :
         {"Müller & Söhne GmbH", "Herrn Jürgen Weiß", "Grüner Weg 5", "50667 Köln"})
        EXPECT_TRUE(inBox(line, 25, 45 + 17.7, 105, 90)) << line;
    // The information block beside it: the references without padding, the sender, the date.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const char* line : {"Ihr Zeichen:", "Unser Zeichen: ÄG", "Name: Dr. Änne Groß"})
        EXPECT_TRUE(inBox(line, 125, 50, 200, 90)) << line;
    EXPECT_TRUE(inBox(("Datum: " + today).toUtf8().constData(), 125, 50, 200, 90));
    EXPECT_TRUE(inBox("Sehr geehrter Herr Weiß,", 25, 100, 190, 297));
    const QStringList serialPages = PdfPages(out + "/serie.pdf");
    ASSERT_EQ(serialPages.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const QString name = QString::fromUtf8(kFaxNames[i]);
        EXPECT_TRUE(serialPages[i].contains(QStringLiteral("z. Hd. [EmpfVorname] ") + name));
        EXPECT_TRUE(serialPages[i].contains(QStringLiteral("Hallo ") + name));
        EXPECT_TRUE(serialPages[i].contains(
            QStringLiteral("Bei Übertragungsfehlern rufen Sie bitte [AbsTelefon] an.")));
    }
}

} // namespace
