#pragma once
// A logged-on report on a fresh database of each backend: communication kinds and attributes
// of the test stock, one fully filled address (7) with notes and a document, a plain second
// one (8), a formatter with field names "F<code>" (communication kind 3 has none) and a
// document that records what the view tells it.

#include "FakeReportDocument.h"
#include "FormatterFixture.h"
#include "format/AdressFormatierer.h"
#include "testing/LookupTestFixture.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class CTesBerichtView;

class ReportTest : public LookupTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The address 7 as stored (read back).
    CAdresse Stored(long tesNr);
    // The text of a PDF file as pdftotext lays it out; one page, or all for 0.
    static QString PdfText(const QString& file, int page = 0);
    static int PdfPages(const QString& file);
    // The words of a page with their left, right and top edges in points, as pdftotext -bbox
    // finds them.
    struct PdfWord {
        QString text;
        double xMin = 0;
        double xMax = 0;
        double yMin = 0;
    };
    static QList<PdfWord> PdfWords(const QString& file, int page);
    void SetLanguage(int language);

    FakeDocument formatterDoc;
    std::unique_ptr<CAdressFormatierer> formatter;
    FakeReportDocument doc;
};
