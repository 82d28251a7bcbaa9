/*
 * Turns a few XML fragments into an ODT template on disk, opens it through the word processor
 * interface, runs the placeholder passes and hands back the XML of the saved result. A test fills
 * an OdtTestTemplate, Open writes it and adds a document on it, ReplaceAll changes that document,
 * and Saved stores it and cuts one element out of one part. The fixture's temporary folder and
 * application are shared by these steps, so SetUp has to run before Open.
 */
#include "OdtTestFiles.h"
#include "OdtApplication.h"
#include "OdtEmpty.h"
#include "OdtPackage.h"

#include <QFile>

// The fragments go into the XML unescaped, so the caller has to pass well-formed markup. The
// namespaces follow the element name directly and must therefore start with a blank.
bool WriteTemplate(const QString& path, const OdtTestTemplate& parts) {
    const QString ns = QString::fromUtf8(OdtEmpty::kNamespaces);
    // The three texts are put in by one arg call: chained calls would also replace a "%2" or "%3"
    // that an inserted fragment happens to hold.
    const QString content = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                           "<office:document-content%1><office:automatic-styles>"
                                           "%2</office:automatic-styles><office:body>"
                                           "<office:text>%3</office:text></office:body>"
                                           "</office:document-content>")
                                .arg(ns, parts.automaticStyles, parts.body);
    // An empty header or footer leaves its element out altogether. The header comes first because
    // ODF fixes that order inside a master page.
    QString page;
    if (!parts.header.isEmpty())
        page += QStringLiteral("<style:header>%1</style:header>").arg(parts.header);
    if (!parts.footer.isEmpty())
        page += QStringLiteral("<style:footer>%1</style:footer>").arg(parts.footer);
    const QString styles =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles%1>"
                       "<office:styles><style:style style:name=\"Standard\" "
                       "style:family=\"paragraph\"/></office:styles><office:automatic-styles>"
                       "<style:page-layout style:name=\"pm1\"><style:page-layout-properties "
                       "fo:page-width=\"21cm\" fo:page-height=\"29.7cm\"/></style:page-layout>"
                       "</office:automatic-styles><office:master-styles><style:master-page "
                       "style:name=\"Standard\" style:page-layout-name=\"pm1\">%2"
                       "</style:master-page></office:master-styles></office:document-styles>")
            .arg(ns, page);
    COdtPackage package = OdtEmpty::Package();
    package.Set(QStringLiteral("content.xml"), content.toUtf8());
    package.Set(QStringLiteral("styles.xml"), styles.toUtf8());
    for (const QString& folder : parts.folders)
        package.Set(folder, QByteArray());
    if (!package.SetMimeType(parts.mimeType))
        return false;
    // The archive is checked before the file is opened, since opening for writing would truncate a
    // file already at the path. A short write counts as failure too.
    const QByteArray archive = package.Write();
    QFile file(path);
    return !archive.isEmpty() && file.open(QIODevice::WriteOnly) &&
           file.write(archive) == archive.size();
}

QString ReadPart(const QString& path, const QString& part) {
    COdtPackage package;
    QString error;
    if (!package.Load(path, &error))
        return QString();
    const QByteArray* data = package.Find(part);
    return data == nullptr ? QString() : QString::fromUtf8(*data);
}

// Matches the bare tag, so an element written with attributes or as an empty tag gives an empty
// text. In "<a>xy</a>" the opening tag is at 0 and the closing one at 5, so 5 - 0 - 3 = 2
// characters are taken from position 3.
QString Inner(const QString& xml, const QString& element) {
    const QString open = QLatin1Char('<') + element + QLatin1Char('>');
    const QString close = QStringLiteral("</") + element + QLatin1Char('>');
    const qsizetype start = xml.indexOf(open);
    const qsizetype end = xml.indexOf(close, start);
    if (start < 0 || end < 0)
        return QString();
    return xml.mid(start + open.size(), end - start - open.size());
}

QString BoldStyle(const QString& name) {
    return QStringLiteral("<style:style style:name=\"%1\" style:family=\"text\">"
                          "<style:text-properties fo:font-weight=\"bold\"/></style:style>")
        .arg(name);
}

namespace {

// Shared by the check and the replacement, so both match a placeholder by the same rules.
CWordFindArgs Search(const QString& text) {
    CWordFindArgs args;
    args.findText = text;
    args.matchCase = true;
    args.matchWholeWord = true;
    args.wrap = kWordFindContinue;
    return args;
}

// Replaces one occurrence per call as long as one is found.
bool ReplaceEach(IWordRange& range, const QString& placeholder, const QString& value) {
    // One find object serves all calls. The loop ends when a call reports no hit, so a value that
    // holds its own placeholder relies on the search not matching text it has just put in.
    const std::shared_ptr<IWordFind> find = range.Find();
    if (!find)
        return false;
    CWordFindArgs args = Search(placeholder);
    args.replaceWith = value;
    args.replace = kWordReplaceOne;
    for (bool found = true; found;)
        if (!find->Execute(args, &found))
            return false;
    return true;
}

} // namespace

bool DocumentContains(IWordDocument& document, const QString& text) {
    const std::shared_ptr<IWordRange> content = document.Content();
    const std::shared_ptr<IWordFind> find = content ? content->Find() : nullptr;
    bool found = false;
    return find && find->Execute(Search(text), &found) && found;
}

bool ReplaceInDocument(IWordDocument& document, const QString& placeholder, const QString& value) {
    const std::shared_ptr<IWordFormFields> fields = document.FormFields();
    long count = 0;
    if (!fields || !fields->Count(&count))
        return false;
    // The collection counts from 1. A field is filled here if its whole text is the placeholder;
    // "[EmpfName] bleibt" is left to the pass over the main text.
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<IWordFormField> field = fields->Item(i);
        const std::shared_ptr<IWordRange> range = field ? field->Range() : nullptr;
        QString text;
        if (!range || !range->Select() || !range->Text(&text))
            return false;
        if (text == placeholder && !range->SetText(value))
            return false;
    }
    // Works on a copy because the fields above take the value with its line feeds, while the range
    // passes get carriage returns.
    QString paragraphs = value;
    paragraphs.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const std::shared_ptr<IWordRange> content = document.Content();
    if (!content || !ReplaceEach(*content, placeholder, paragraphs))
        return false;
    const std::shared_ptr<IWordShapes> shapes = document.Shapes();
    if (!shapes || !shapes->Count(&count))
        return false;
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<IWordShape> shape = shapes->Item(i);
        long type = 0;
        long hasText = 0;
        if (!shape || !shape->Type(&type) || type != kWordShapeTextBox)
            continue;
        const std::shared_ptr<IWordTextFrame> frame = shape->TextFrame();
        if (!frame || !frame->HasText(&hasText) || hasText == 0)
            continue;
        const std::shared_ptr<IWordRange> range = frame->TextRange();
        if (range)
            ReplaceEach(*range, placeholder, paragraphs);
    }
    return true;
}

// Runs in list order and checks each placeholder just before its turn, so a value that holds a
// later placeholder is itself filled in by that later entry.
bool ReplaceAll(IWordDocument& document, const CWordReplacements& replacements) {
    for (const CWordReplacement& r : replacements)
        if (DocumentContains(document, r.placeholder) &&
            !ReplaceInDocument(document, r.placeholder, r.value))
            return false;
    return true;
}

// A fatal failure here keeps gtest from running the test body, which is why the tests use m_app
// without checking it.
void OdtTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_app = COdtApplication::Create(Path(QStringLiteral("ungespeichert")));
    ASSERT_TRUE(m_app);
}

std::shared_ptr<IWordDocument> OdtTest::Open(const OdtTestTemplate& parts, const QString& name) {
    if (!WriteTemplate(Path(name), parts))
        return nullptr;
    return m_app->Documents()->Add(Path(name));
}

// Each call writes the same file name, so a test can read further parts of the latest save from
// it. The fixed text on failure differs from the empty text Inner gives for an element it can't
// find.
QString OdtTest::Saved(IWordDocument& document, const QString& element, const QString& part) {
    const QString path = Path(QStringLiteral("gespeichert.odt"));
    if (!document.SaveAs(path))
        return QStringLiteral("(not saved)");
    return Inner(ReadPart(path, part), element);
}
