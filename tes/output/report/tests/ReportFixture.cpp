/*
 * Connects the stock, the address formatter and the fake document for each report test, and reads
 * printed PDFs back through the external pdftotext program. SetUp builds on the base fixture,
 * whose database and login are lent as raw pointers to the formatter and the document; TearDown
 * releases in the opposite order. The PDF helpers return plain text or words, so tests can compare
 * what was printed.
 */
#include "ReportFixture.h"

#include "ReportStock.h"
#include "TestWait.h"
#include "address/IOAdressen.h"

#include <QProcess>
#include <QRegularExpression>

void ReportTest::SetUp() {
    LookupTest::SetUp();
    // A fatal assertion leaves just the function it is in, so a failed base SetUp still returns
    // here and has to be checked.
    if (HasFatalFailure())
        return;
    QString error;
    ASSERT_TRUE(AddReportStock(ConnectString(), Dialect(), db.get(), &login, &error))
        << error.toStdString();

    texts.SetLanguage(1);
    formatter = std::make_unique<CAdressFormatierer>(db.get(), db.get());
    formatter->SetTextTable(&texts);
    formatter->m_pDoc = &formatterDoc;
    formatter->m_pLogIn = &login;
    formatterDoc.allowed = {83};
    FillReportFieldNames(formatterDoc);

    doc.login = &login;
    doc.db = db.get();
    doc.formatter = formatter.get();
    doc.texts = &texts;
}

void ReportTest::TearDown() {
    // The formatter holds raw pointers to the database, so it goes before the base fixture is torn
    // down.
    formatter.reset();
    LookupTest::TearDown();
}

void ReportTest::SetLanguage(int language) {
    // The language is kept in two places, the text table and the login record; both change
    // together.
    texts.SetLanguage(language);
    login.Sprache = language;
}

CAdresse ReportTest::Stored(long tesNr) {
    CAdresse a;
    CIOAdressen(db.get()).Read(tesNr, &a);
    return a;
}

QString ReportTest::PdfText(const QString& file, int page) {
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << file << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    // False also when the program could not be started. The marker text has no form feed, so
    // PdfPages then returns 0.
    if (!process.waitForFinished(TestWait::Limit(60000)))
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

int ReportTest::PdfPages(const QString& file) {
    // pdftotext ends every page with a form feed.
    return int(PdfText(file).count(QLatin1Char('\f')));
}

QList<ReportTest::PdfWord> ReportTest::PdfWords(const QString& file, int page) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    QList<PdfWord> words;
    if (!process.waitForFinished(TestWait::Limit(60000)))
        return words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The groups are captured as xMin, yMin, xMax, text, while PdfWord wants text, xMin, xMax,
        // yMin: hence 4, 1, 3, 2.
        words.append({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(),
                      m.captured(2).toDouble()});
    }
    return words;
}
