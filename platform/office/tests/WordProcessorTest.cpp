// The connection and its documents: templates found by stored names, failures reported as
// results, saving with the type of the name, typing into a new document, the mail merge's
// data file, and showing through the shell service.

#include "OdtApplication.h"
#include "OdtEmpty.h"
#include "OdtPackage.h"
#include "OdtTestFiles.h"

#include "ScopedTestServices.h"
#include "SourceTree.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kTemplateType = QStringLiteral("application/vnd.oasis.opendocument.text-template");
const QString kTextType = QStringLiteral("application/vnd.oasis.opendocument.text");

OdtTestTemplate Simple() {
    OdtTestTemplate parts;
    parts.body = QStringLiteral("<text:p>Hallo [EmpfName]</text:p>");
    return parts;
}

// True only when every byte was taken. The file is closed on return, so what is written here can
// be read by the next statement.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

using WordProcessorTest = OdtTest;

// The unusable inputs fail at different stages: no file, no archive, an archive of another
// document type, content that is not well-formed XML, and well-formed XML with an unexpected
// prefix. After them come calls that have nothing to work on.
TEST_F(WordProcessorTest, FailuresAreResultsNotCrashes) {
    ASSERT_TRUE(WriteFile(Path("text.ott"), "kein Archiv"));
    OdtTestTemplate sheet = Simple();
    sheet.mimeType = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
    ASSERT_TRUE(WriteTemplate(Path("tabelle.ott"), sheet));
    OdtTestTemplate broken = Simple();
    // Only the paragraph's end tag is missing; the archive and its media type are those of a
    // normal template, so the refusal has to come from parsing the content.
    broken.body = QStringLiteral("<text:p>offen");
    ASSERT_TRUE(WriteTemplate(Path("kaputt.ott"), broken));

    // The text namespace under another prefix: refused rather than half understood.
    COdtPackage prefixed = OdtEmpty::Package();
    // The namespace URIs are the usual ones and the XML is valid; just the prefix t stands where
    // text is expected.
    prefixed.Set(QStringLiteral("content.xml"),
                 "<office:document-content "
                 "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                 "<office:text><t:p>[EmpfName]</t:p></office:text></office:body>"
                 "</office:document-content>");
    ASSERT_TRUE(WriteFile(Path("praefix.odt"), prefixed.Write()));

    const std::shared_ptr<IWordDocuments> documents = m_app->Documents();
    for (const char* name : {"fehlt.ott", "text.ott", "tabelle.ott", "kaputt.ott", "praefix.odt"})
        EXPECT_FALSE(documents->Add(Path(name))) << name;
    // None of the failed Add calls may leave a document active. Selection() still has to return an
    // object without one, as it is called here without a check; its TypeText answers false.
    EXPECT_FALSE(m_app->ActiveDocument());
    EXPECT_FALSE(m_app->Selection()->TypeText(QStringLiteral("x")));
    EXPECT_FALSE(m_app->ChangeFileOpenDirectory(Path("fehlt")));

    const std::shared_ptr<IWordDocument> document = Open(Simple());
    ASSERT_TRUE(document);
    // Three targets that cannot be written: a file in a missing folder, an empty name, and a path
    // that is itself a folder. The empty FullName below shows that a document takes on a name only
    // when saving succeeds.
    EXPECT_FALSE(document->SaveAs(Path("fehlt/brief.odt")));
    EXPECT_FALSE(document->SaveAs(QString()));
    EXPECT_FALSE(document->SaveAs(m_dir.path()));
    EXPECT_TRUE(document->FullName().isEmpty());
    EXPECT_FALSE(document->MailMerge()->OpenDataSource(Path("fehlt.txt")));
    EXPECT_FALSE(document->Content()->SetText(QStringLiteral("alles weg")));
    // The template has no form field, so even the first index, 1, finds nothing.
    EXPECT_FALSE(document->FormFields()->Item(1));
    // No recipients would mean no sections, so an empty list is refused instead of emptying the
    // document.
    EXPECT_FALSE(document->SerialLetter({}));

    // A connection whose folder for unsaved documents cannot be made is no connection.
    ASSERT_TRUE(WriteFile(Path("datei"), "x"));
    // "datei" is a plain file, so no folder can be created beneath it.
    EXPECT_FALSE(COdtApplication::Create(Path("datei/ungespeichert")));
}

// Instead of packing gigabytes, the test takes a small valid archive and overwrites the sizes it
// states for content.xml. The real data stays tiny, so only a check of the stated size can refuse
// it.
TEST_F(WordProcessorTest, AnArchiveThatWouldUnpackTooLargeIsRefused) {
    ASSERT_TRUE(WriteTemplate(Path("gross.ott"), Simple()));
    QFile file(Path("gross.ott"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray archive = file.readAll();
    file.close();
    // The content claims 2 GB unpacked, in its local and its central header.
    const auto claim = [&](const QByteArray& signature, int sizeOffset) {
        // Looks at each header with this signature and patches just the one of content.xml.
        // Searching on from at + 4 steps over the signature just found; without that the loop
        // would not end.
        for (qsizetype at = archive.indexOf(signature); at >= 0;
             at = archive.indexOf(signature, at + 4)) {
            // The entry name starts 30 bytes into a local header and 46 bytes into a central one;
            // "content.xml" is 11 bytes long.
            const int nameOffset = signature == QByteArray("PK\x03\x04", 4) ? 30 : 46;
            if (archive.mid(at + nameOffset, 11) == "content.xml")
                archive.replace(at + sizeOffset, 4, QByteArray("\xff\xff\xff\x7f", 4));
        }
    };
    // The unpacked size is a little-endian field of four bytes, at offset 22 in the local header
    // and 24 in the central one. The bytes ff ff ff 7f read as 0x7fffffff, or 2147483647, the
    // largest positive signed 32-bit number.
    claim(QByteArray("PK\x03\x04", 4), 22);
    claim(QByteArray("PK\x01\x02", 4), 24);
    ASSERT_TRUE(WriteFile(Path("gross.ott"), archive));
    EXPECT_FALSE(m_app->Documents()->Add(Path("gross.ott")));
    // Refused for its size, before anything was unpacked.
    COdtPackage package;
    QString error;
    // Add answers only with null, whatever went wrong. Loading the package directly gives the
    // error text, which tells a refusal for size from a failure while unpacking.
    EXPECT_FALSE(package.Load(Path("gross.ott"), &error));
    EXPECT_EQ(error, QStringLiteral("entry content.xml is too large"));
}

// The range is taken before the connection goes and read after the replacement. It has to keep
// working without the application object and show the current text, not the text at the time it
// was taken.
TEST_F(WordProcessorTest, ADocumentOutlivesItsConnection) {
    const std::shared_ptr<IWordDocument> document = Open(Simple());
    ASSERT_TRUE(document);
    const std::shared_ptr<IWordRange> content = document->Content();
    m_app.reset();
    ASSERT_TRUE(ReplaceAll(*document, {{QStringLiteral("[EmpfName]"), QStringLiteral("Ute")}}));
    QString text;
    ASSERT_TRUE(content->Text(&text));
    EXPECT_EQ(text, QStringLiteral("Hallo Ute"));
}

TEST_F(WordProcessorTest, StoredWindowsPathsAreRead) {
    ASSERT_TRUE(QDir().mkpath(Path("Vorlagen")));
    ASSERT_TRUE(QDir().mkpath(Path("Ausgang")));
    ASSERT_TRUE(WriteTemplate(Path("Vorlagen/Brief.ott"), Simple()));
    ASSERT_TRUE(WriteFile(Path("Ausgang/daten.txt"), "Name\tOrt\n"));

    // Relative to the open folder, and absolute, with the separators of a stored path.
    ASSERT_TRUE(m_app->ChangeFileOpenDirectory(m_dir.path()));
    // The open folder is the test folder at this point, so the name resolves to Vorlagen/Brief.ott
    // in it.
    const std::shared_ptr<IWordDocument> relative =
        m_app->Documents()->Add(QStringLiteral("Vorlagen\\Brief.ott"));
    ASSERT_TRUE(relative);
    ASSERT_TRUE(m_app->Documents()->Add(m_dir.path() + QStringLiteral("\\Vorlagen\\Brief.ott")));
    // The same folder change with backslashes and one at the end, after which the bare file name
    // has to be enough.
    ASSERT_TRUE(m_app->ChangeFileOpenDirectory(m_dir.path() + QStringLiteral("\\Vorlagen\\")));
    ASSERT_TRUE(m_app->Documents()->Add(QStringLiteral("Brief.ott")));

    // The open folder is Vorlagen by now, yet both relative names are expected below the test
    // folder, which was the open one when this document was added. A later folder change must not
    // redirect a document already open.
    ASSERT_TRUE(relative->SaveAs(QStringLiteral("Ausgang\\Brief 1.odt")));
    EXPECT_EQ(relative->FullName(), Path("Ausgang/Brief 1.odt"));
    ASSERT_TRUE(relative->MailMerge()->OpenDataSource(QStringLiteral("Ausgang\\daten.txt")));
    EXPECT_EQ(relative->MailMerge()->DataSource(), Path("Ausgang/daten.txt"));
}

// One document is saved under three names in turn, and each file is checked at three levels: raw
// bytes at the start, the manifest, and the list of entries after loading it again.
TEST_F(WordProcessorTest, SavedFilesHaveTheTypeOfTheirName) {
    OdtTestTemplate parts = Simple();
    parts.folders = QStringList{QStringLiteral("Configurations2/toolbar/")};
    const std::shared_ptr<IWordDocument> document = Open(parts);
    ASSERT_TRUE(document);
    ASSERT_TRUE(WriteFile(Path("alt.odt"), "wird ersetzt"));
    struct Case {
        const char* name;
        // A reference suffices, since the constants it is bound to live as long as the program.
        const QString& type;
    };
    // The order makes the type change from text to template and back, so a type left over from the
    // previous save would show. The last name already exists with other content and has to be
    // replaced.
    for (const Case& c : {Case{"brief.odt", kTextType}, Case{"vorlage.ott", kTemplateType},
                          Case{"alt.odt", kTextType}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(document->SaveAs(Path(c.name)));
        EXPECT_EQ(document->FullName(), Path(c.name));
        // The media type is the archive's first entry, uncompressed, where readers look.
        QFile file(Path(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A local header takes 30 bytes and the name "mimetype" 8, so the content starts at 38 as
        // long as no extra field lies between. For the text type, 39 characters long, this reads
        // 77 bytes.
        const QByteArray head = file.read(38 + c.type.size());
        EXPECT_EQ(head.mid(30, 8), QByteArray("mimetype"));
        // Bytes 8 and 9 hold the compression method; zero means the data is stored as it is.
        EXPECT_EQ(head.mid(8, 2), QByteArray(2, '\0')) << "stored";
        EXPECT_EQ(head.mid(38), c.type.toUtf8());
        const QString manifest = ReadPart(Path(c.name), QStringLiteral("META-INF/manifest.xml"));
        // The manifest's entry for the root has to state the same type as the mimetype entry.
        EXPECT_TRUE(
            manifest.contains(QStringLiteral("manifest:full-path=\"/\" manifest:version=\"1.3\" "
                                             "manifest:media-type=\"%1\"")
                                  .arg(c.type)))
            << manifest.toStdString();
        EXPECT_TRUE(m_app->Documents()->Add(Path(c.name)));
        // The rest of the package goes along, folders the manifest may name too.
        COdtPackage package;
        QString error;
        ASSERT_TRUE(package.Load(Path(c.name), &error)) << error.toStdString();
        QStringList names;
        for (const COdtPackage::Entry& entry : package.Entries())
            names.append(entry.name);
        // The order counts as well: the media type first, and the extra folder kept with its
        // closing slash.
        EXPECT_EQ(names, QStringList({"mimetype", "content.xml", "styles.xml",
                                      "META-INF/manifest.xml", "Configurations2/toolbar/"}));
    }
}

// A new document starts with one empty paragraph, and each TypeParagraph adds one. Three names,
// each followed by a break, and one more break make five paragraphs: three with text and two
// empty.
TEST_F(WordProcessorTest, TypingIntoANewDocumentWithAMailMerge) {
    ASSERT_TRUE(WriteFile(Path("ausgabe.txt"), "Name\n"));
    ASSERT_TRUE(m_app->ChangeFileOpenDirectory(m_dir.path()));
    const std::shared_ptr<IWordDocument> document = m_app->Documents()->Add();
    ASSERT_TRUE(document);
    // Adding a document makes it the active one, which is what the selection then types into; the
    // same object is expected, not an equal one.
    EXPECT_EQ(m_app->ActiveDocument(), document);
    const std::shared_ptr<IWordSelection> selection = m_app->Selection();
    for (const char* name : {"[EmpfName]", "[AbsName]", "[2AbsName]"}) {
        ASSERT_TRUE(selection->TypeText(QString::fromUtf8(name)));
        ASSERT_TRUE(selection->TypeParagraph());
    }
    ASSERT_TRUE(selection->TypeParagraph());
    const std::shared_ptr<IWordMailMerge> merge = document->MailMerge();
    ASSERT_TRUE(merge->MainDocumentType(kWordFormLetters));
    // The bare name is looked up in the open folder set above, and DataSource answers with the
    // full path.
    ASSERT_TRUE(merge->OpenDataSource(QStringLiteral("ausgabe.txt")));
    EXPECT_EQ(merge->DataSource(), Path("ausgabe.txt"));
    EXPECT_TRUE(m_app->Visible(true));
    EXPECT_TRUE(m_app->ScreenUpdating(true));

    // A pattern for one paragraph. arg returns a new string and leaves p as it is, so it can be
    // filled again for each name.
    const QString p = QStringLiteral("<text:p text:style-name=\"Standard\">%1</text:p>");
    EXPECT_EQ(Saved(*document), p.arg("[EmpfName]") + p.arg("[AbsName]") + p.arg("[2AbsName]") +
                                    QStringLiteral("<text:p text:style-name=\"Standard\"/>"
                                                   "<text:p text:style-name=\"Standard\"/>"));
}

// The field sits in the middle of a bold span. Text typed after it has to land in that span, and a
// paragraph break has to split the span so that both halves stay bold.
TEST_F(WordProcessorTest, TypingAfterASelectedFieldKeepsTheStyleAround) {
    OdtTestTemplate parts;
    parts.automaticStyles = BoldStyle(QStringLiteral("T1"));
    parts.body = QStringLiteral("<text:p text:style-name=\"Standard\"><text:span "
                                "text:style-name=\"T1\">Sehr <text:text-input>[X]</text:text-input>"
                                " geehrte</text:span></text:p>");
    const std::shared_ptr<IWordDocument> document = Open(parts);
    ASSERT_TRUE(document);
    // Selecting through the range moves the application's selection, so this has to come before
    // the typing.
    ASSERT_TRUE(document->FormFields()->Item(1)->Range()->Select());
    const std::shared_ptr<IWordSelection> selection = m_app->Selection();
    ASSERT_TRUE(selection->TypeText(QStringLiteral("!")));
    ASSERT_TRUE(selection->TypeParagraph());
    ASSERT_TRUE(selection->TypeText(QStringLiteral("Neu")));
    // The "!" follows the field without replacing it or going inside it. The break carries the
    // rest of the span, " geehrte" with its leading space, into the new paragraph, and "Neu" is
    // typed in front of it.
    EXPECT_EQ(
        Saved(*document),
        QStringLiteral("<text:p text:style-name=\"Standard\"><text:span text:style-name=\"T1\">"
                       "Sehr <text:text-input>[X]</text:text-input>!</text:span></text:p>"
                       "<text:p text:style-name=\"Standard\"><text:span "
                       "text:style-name=\"T1\">Neu geehrte</text:span></text:p>"));
}

// The shell service of the test records the URLs it is asked to open, so the test can follow which
// file each Show chose. The order of the calls matters, as each step builds on the state the
// previous one left.
TEST_F(WordProcessorTest, ShowOpensTheFileThroughTheShell) {
    ScopedTestServices services;
    const std::shared_ptr<IWordDocument> document = Open(Simple(), QStringLiteral("Brief.ott"));
    ASSERT_TRUE(document);

    // Unsaved: the current state under a new name in the folder of unsaved documents, the same
    // file again as long as nothing changed.
    ASSERT_TRUE(document->Show());
    ASSERT_TRUE(document->Show());
    // This changes the document, so the file shown before no longer matches it and the next Show
    // needs a new one.
    ASSERT_TRUE(ReplaceAll(*document, {{QStringLiteral("[EmpfName]"), QStringLiteral("Eva")}}));
    ASSERT_TRUE(document->Show());
    ASSERT_TRUE(document->SaveAs(Path("eva.odt")));
    ASSERT_TRUE(document->Show());
    const QList<QUrl>& opened = services.shell.Opened();
    // Four calls, four URLs: Brief1.odt twice, Brief2.odt after the change, and eva.odt once the
    // document has a name of its own. The test stops here on another count, as the lines below
    // index the list.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).absolutePath(), Path("ungespeichert"));
    // The name is built from the template's, Brief.ott, with a running number and the suffix of a
    // text document.
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), QStringLiteral("Brief1.odt"));
    EXPECT_EQ(QFileInfo(opened[2].toLocalFile()).fileName(), QStringLiteral("Brief2.odt"));
    EXPECT_EQ(opened[3].toLocalFile(), Path("eva.odt"));
    EXPECT_TRUE(document->FullName() == Path("eva.odt"));
    // The file written for viewing is a complete document: it can be opened again and holds the
    // replaced name.
    const std::shared_ptr<IWordDocument> shown = m_app->Documents()->Add(opened[2].toLocalFile());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(DocumentContains(*shown, QStringLiteral("Eva")));
    // Letters hold addresses: the folder made for them is the user's alone.
    EXPECT_EQ(QFileInfo(Path("ungespeichert")).permissions() & 0x0777,
              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);

    // The shell opens no templates: a saved template is shown by the view of the same state.
    ASSERT_TRUE(document->SaveAs(Path("eva.ott")));
    ASSERT_TRUE(document->Show());
    // Saving changes no content, so the file written for this state is used again; a Brief3.odt
    // would mean that a save was taken for a change.
    EXPECT_EQ(QFileInfo(services.shell.Opened().last().toLocalFile()).fileName(),
              QStringLiteral("Brief2.odt"));

    // The shell's refusal has to come back as the result of Show.
    services.shell.SetLaunchResult(false);
    EXPECT_FALSE(document->Show());
}

// Runs on the templates in the source tree, not on generated ones. For each it checks the text,
// the footer, the form fields and the first shape, and then the date in the saved XML.
TEST_F(WordProcessorTest, TheExampleTemplatesHavePlaceholdersInEveryPlaceAndTheDayOfTheLetter) {
    struct Case {
        const char* file;
        const char* footer;
        const char* field;
        const char* window;
    };
    const Case cases[] = {
        {"Brief.ott", "[AbsInternet]", "[AbsQFUZ]", "[EmpfAdresse]"},
        {"Fax.ott", "[AbsTelefon]", "[AbsTelefax]", "[EmpfTelefax]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::shared_ptr<IWordDocument> document =
            m_app->Documents()->Add(SourceTreePath(QStringLiteral(TES_EXAMPLE_TEMPLATES "/") + c.file));
        ASSERT_TRUE(document);
        EXPECT_TRUE(DocumentContains(*document, QStringLiteral("[TextAnfang]")));
        EXPECT_TRUE(DocumentContains(*document, QString::fromUtf8(c.footer)));
        QStringList fields;
        long count = 0;
        ASSERT_TRUE(document->FormFields()->Count(&count));
        // Form fields are numbered from 1 to count inclusive.
        for (int i = 1; i <= count; ++i) {
            QString text;
            ASSERT_TRUE(document->FormFields()->Item(i)->Range()->Text(&text));
            fields << text;
        }
        EXPECT_TRUE(fields.contains(QString::fromUtf8(c.field))) << fields.join('|').toStdString();
        QString text;
        // The address window has to be the first shape of the template; another shape placed
        // before it would be read instead.
        const std::shared_ptr<IWordRange> window =
            document->Shapes()->Item(1)->TextFrame()->TextRange();
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->Text(&text));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.window))) << text.toStdString();
        EXPECT_TRUE(DocumentContains(*document, QString::fromUtf8(c.window)));

        // The date the template shows is the day the document was made, fixed so that the
        // letter keeps it; a new template keeps the date following the day it is opened.
        ASSERT_TRUE(document->SaveAs(Path("brief.odt")));
        // The attribute holds the date as year-month-day, the visible text as day.month.year with
        // leading zeros. The "<" at the end makes sure that nothing follows the date in the text.
        const QString date = QStringLiteral("<text:date style:data-style-name=\"Datum\" "
                                            "text:date-value=\"%1\" text:fixed=\"true\">%2<")
                                 .arg(QDate::currentDate().toString(Qt::ISODate),
                                      QDate::currentDate().toString("dd.MM.yyyy"));
        EXPECT_TRUE(ReadPart(Path("brief.odt"), QStringLiteral("content.xml")).contains(date));
        // The second argument, true, asks for a new template instead of a document made from this
        // one. That is why the date must not be fixed here.
        const std::shared_ptr<IWordDocument> newTemplate =
            m_app->Documents()->Add(SourceTreePath(QStringLiteral(TES_EXAMPLE_TEMPLATES "/") + c.file), true);
        ASSERT_TRUE(newTemplate && newTemplate->SaveAs(Path("neu.ott")));
        EXPECT_FALSE(
            ReadPart(Path("neu.ott"), QStringLiteral("content.xml")).contains("text:fixed"));
    }
}

} // namespace
