#pragma once
// Templates made by the tests from a few lines of XML, the parts of saved files read back,
// and the placeholder passes written as the letters code runs them over the interface.

#include "WordProcessor.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

// gtest shows texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

struct OdtTestTemplate {
    QString body{};            // inside office:text
    QString header{};          // inside style:header; none when empty
    QString footer{};          // inside style:footer; none when empty
    QString automaticStyles{}; // inside office:automatic-styles of the content
    QString mimeType = QStringLiteral("application/vnd.oasis.opendocument.text-template");
    QStringList folders{}; // folder entries of the archive ("Configurations2/")
};

// Writes the template to the path; false when that fails.
bool WriteTemplate(const QString& path, const OdtTestTemplate& parts);
// One part of a saved package as text, empty when it is missing.
QString ReadPart(const QString& path, const QString& part);
// What stands between the opening and the closing tag of the element in a part's XML.
QString Inner(const QString& xml, const QString& element);
// Style XML: a text style of the name that makes text bold.
QString BoldStyle(const QString& name);

// The main text of the document contains the text (case and whole word, as the letters code
// asks).
bool DocumentContains(IWordDocument& document, const QString& text);
// Every occurrence of the placeholder in the form fields, the main text and the text boxes
// replaced by the value, in that order. False when a call failed.
bool ReplaceInDocument(IWordDocument& document, const QString& placeholder, const QString& value);
// The replacements whose placeholder the main text contains, each replaced.
bool ReplaceAll(IWordDocument& document, const CWordReplacements& replacements);

// A folder and a connection per test.
class OdtTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // A new document on the template, written as name first.
    std::shared_ptr<IWordDocument> Open(const OdtTestTemplate& parts,
                                        const QString& name = QStringLiteral("vorlage.ott"));
    // Saves the document and gives the XML of its body (or of another element of a part).
    QString Saved(IWordDocument& document, const QString& element = QStringLiteral("office:text"),
                  const QString& part = QStringLiteral("content.xml"));

    QTemporaryDir m_dir;
    std::unique_ptr<IWordApplication> m_app;
};
