/*
 * Reads the content and styles parts of an OpenDocument package into two pugixml trees, edits them
 * in place and writes them back into the package on saving. Load must succeed first, since the
 * fields, shapes, ranges and insertion point are node handles into these trees. SetFieldText,
 * TypeText and TypeParagraph raise a change counter; SaveAs and Show note its value, and Show
 * compares them to tell whether a file already written still matches the memory. Saving and
 * showing both go through Write, which serializes the trees and sets the media type for the
 * target's name.
 */
#include "OdtDocument.h"
#include "OdtFields.h"
#include "OdtPath.h"
#include "OdtRange.h"
#include "OdtShapes.h"
#include "OdtText.h"
#include "OdtXml.h"

#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace {

const char* const kOfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* const kTextNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
const QString kContentEntry = QStringLiteral("content.xml");
const QString kStylesEntry = QStringLiteral("styles.xml");
const QString kTemplateSuffix = QStringLiteral("ott");

// The parts are read by their usual prefixes; a part that binds them otherwise is refused
// rather than half understood.
bool HasOdfPrefixes(const pugi::xml_document& xml, const char* root) {
    // For a missing element or attribute pugixml gives an empty string, never null, so strcmp gets
    // a valid pointer and the part is refused.
    pugi::xml_node element = xml.document_element();
    return std::strcmp(element.name(), root) == 0 &&
           std::strcmp(element.attribute("xmlns:office").value(), kOfficeNamespace) == 0 &&
           std::strcmp(element.attribute("xmlns:text").value(), kTextNamespace) == 0;
}

// ".ott" gives a template and ".odt" a text document; another name is what the document is.
bool IsTemplateName(const QString& path, bool isTemplate) {
    // "Letter.OTT" is a template whatever isTemplate says, "Letter.odt" is none, and "Letter.bak"
    // follows isTemplate.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(kTemplateSuffix, Qt::CaseInsensitive) == 0)
        return true;
    return isTemplate && suffix.compare(QLatin1String("odt"), Qt::CaseInsensitive) != 0;
}

class COdtMailMerge : public IWordMailMerge {
public:
    explicit COdtMailMerge(std::shared_ptr<COdtDocument> document)
        : m_document(std::move(document)) {}

    bool MainDocumentType(long type) override {
        m_document->SetMainDocumentType(type);
        return true;
    }
    bool OpenDataSource(const QString& name) override {
        const QString path = OdtPath::Existing(name, m_document->BaseFolder());
        // An empty path leaves the data source set before as it was.
        if (path.isEmpty())
            return false;
        m_document->SetDataSource(path);
        return true;
    }
    QString DataSource() const override { return m_document->DataSource(); }

private:
    // Shared ownership: the merge object stays usable after the caller has let go of the document.
    std::shared_ptr<COdtDocument> m_document;
};

} // namespace

std::shared_ptr<COdtDocument> COdtDocument::Open(const COdtPackage& package, bool isTemplate,
                                                 const QString& name, const QString& unsaved,
                                                 QString* error) {
    // The constructor is private, so make_shared cannot reach it. A shared_ptr must own the object
    // before shared_from_this is used on it.
    std::shared_ptr<COdtDocument> document(new COdtDocument);
    if (!document->Load(package, error))
        return nullptr;
    document->m_template = isTemplate;
    document->m_name = name;
    document->m_unsavedFolder = unsaved;
    // An opened template keeps its running date fields. The call comes after Load because it works
    // on the parsed trees, and it does not count as a change.
    if (!isTemplate)
        document->FixDates(QDate::currentDate());
    return document;
}

void COdtDocument::FixDates(const QDate& day) {
    // A letter keeps the day it was written: a date field that would show the day it is
    // opened shows the day the document was made, and keeps it. The office suite formats the
    // value by the field's own style; the text is what readers without it see.
    const auto isDate = [](pugi::xml_node node) { return OdtXml::Is(node, "text:date"); };
    for (pugi::xml_node field : OdtText::Find(Stories(), isDate)) {
        if (OdtXml::Attribute(field, "text:fixed") == QLatin1String("true"))
            continue;
        // The value is in ISO form and the text in day-first form: 2030-03-05 and 05.03.2030 for
        // the same day.
        OdtXml::SetAttribute(field, "text:date-value", day.toString(Qt::ISODate));
        OdtXml::SetAttribute(field, "text:fixed", QStringLiteral("true"));
        OdtText::ClearText(field);
        field.append_child(pugi::node_pcdata)
            .set_value(day.toString(QStringLiteral("dd.MM.yyyy")).toUtf8().constData());
    }
}

bool COdtDocument::Load(const COdtPackage& package, QString* error) {
    const QString type = package.MimeType();
    if (type != COdtPackage::kTextType && type != COdtPackage::kTemplateType) {
        *error = QStringLiteral("no text document: ") + type;
        return false;
    }
    const QByteArray* content = package.Find(kContentEntry);
    const QByteArray* styles = package.Find(kStylesEntry);
    // The order matters: Body() looks into m_content, so it is asked only after parsing. A package
    // whose body holds no office:text is refused here.
    if (content == nullptr || !OdtXml::Parse(*content, &m_content) ||
        !HasOdfPrefixes(m_content, "office:document-content") || !Body()) {
        *error = QStringLiteral("the content cannot be read");
        return false;
    }
    if (styles == nullptr || !OdtXml::Parse(*styles, &m_styles) ||
        !HasOdfPrefixes(m_styles, "office:document-styles")) {
        *error = QStringLiteral("the styles cannot be read");
        return false;
    }
    // Taken over only when both parts have been parsed and checked.
    m_package = package;
    // Typing starts at offset 0 of the first paragraph of the body. Without a paragraph the
    // selection stays null, and the typing methods append one.
    const std::vector<OdtText::Paragraph> paragraphs = OdtText::Paragraphs({Body()});
    if (!paragraphs.empty())
        m_selection = paragraphs.front().node;
    return true;
}

pugi::xml_node COdtDocument::Body() const {
    // In pugixml, child() of a null node is a null node, so a missing level gives a null body that
    // Load can test.
    return m_content.document_element().child("office:body").child("office:text");
}

std::vector<pugi::xml_node> COdtDocument::Stories() const {
    // The body comes first, then the headers and footers in the order of the master pages.
    std::vector<pugi::xml_node> stories{Body()};
    pugi::xml_node masters = m_styles.document_element().child("office:master-styles");
    for (pugi::xml_node page : masters.children("style:master-page"))
        for (pugi::xml_node part : page.children()) {
            // header, header-left, header-first, footer, ... under any prefix
            const char* local = std::strchr(part.name(), ':');
            // The comparison starts at the colon: "style:header-left" gives ":header-left", whose
            // first 7 characters are ":header". A name without a colon is passed over.
            if (local != nullptr &&
                (std::strncmp(local, ":header", 7) == 0 || std::strncmp(local, ":footer", 7) == 0))
                stories.push_back(part);
        }
    return stories;
}

std::shared_ptr<IWordRange> COdtDocument::Content() {
    return COdtRange::Stories(shared_from_this(), Stories());
}

std::shared_ptr<IWordFormFields> COdtDocument::FormFields() {
    return std::make_shared<COdtFormFields>(shared_from_this(),
                                            OdtText::Find(Stories(), OdtText::IsField));
}

std::shared_ptr<IWordShapes> COdtDocument::Shapes() {
    return std::make_shared<COdtShapes>(shared_from_this(),
                                        OdtText::Find(Stories(), OdtText::IsShape));
}

std::shared_ptr<IWordMailMerge> COdtDocument::MailMerge() {
    return std::make_shared<COdtMailMerge>(shared_from_this());
}

bool COdtDocument::Write(const QString& path) {
    // Edits touch only the trees, so both parts are serialized anew for each write.
    m_package.Set(kContentEntry, OdtXml::Serialize(m_content));
    m_package.Set(kStylesEntry, OdtXml::Serialize(m_styles));
    // Set on each write from the target's name, so a template shown as an ".odt" view can still be
    // saved as ".ott" afterwards.
    if (!m_package.SetMimeType(IsTemplateName(path, m_template) ? COdtPackage::kTemplateType
                                                                : COdtPackage::kTextType))
        return false;
    const QByteArray archive = m_package.Write();
    // Package writing signals failure by an empty array; it is tested before the target is opened.
    if (archive.isEmpty())
        return false;
    // Written beside the target and renamed over it: a failed save leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(archive) != archive.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool COdtDocument::SaveAs(const QString& fileName) {
    const QString path = OdtPath::Writable(fileName, m_baseFolder);
    if (path.isEmpty() || !Write(path))
        return false;
    // Noted only after a successful write, so a failed save leaves FullName and the saved state
    // unchanged.
    m_fullName = path;
    m_savedChanges = m_changes;
    return true;
}

QString COdtDocument::NewUnsavedPath() const {
    if (m_unsavedFolder.isEmpty() || !QDir().mkpath(m_unsavedFolder))
        return QString();
    const QString base = m_name.isEmpty() ? QStringLiteral("Dokument") : m_name;
    // A view of the current state, so a text document even for a template.
    for (int n = 1; n < 100000; ++n) {
        // Both values go into one arg call, so a "%2" within the base name is not taken for a
        // place to fill. With the base "Brief" and Brief1.odt present, the second round tries
        // Brief2.odt.
        const QString path =
            QDir(m_unsavedFolder)
                .filePath(QStringLiteral("%1%2.odt").arg(base, QString::number(n)));
        // Taken at once, so that two documents never share a name.
        QFile file(path);
        // NewOnly creates the file or fails if it exists, which makes checking and claiming one
        // step. The file stays empty until Write replaces it.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // The open failed although the name is free, so the folder does not take new files and
        // further numbers would not help.
        if (!file.exists())
            return QString();
    }
    return QString();
}

// Opens the saved file if it is current, else the last view if that is current, else a newly
// written view. After a save at change count 3, Show opens the saved document; an edit makes the
// count 4, so the next Show writes a view, and a further one without edits opens that view again.
bool COdtDocument::Show() {
    QString path;
    m_shownName.clear();
    // A saved template is shown as a view too: the shell opens no templates.
    if (!m_fullName.isEmpty() && m_changes == m_savedChanges &&
        ShellUrl::IsDocumentExtension(QFileInfo(m_fullName).suffix()))
        path = m_fullName;
    else if (!m_shownPath.isEmpty() && m_changes == m_shownChanges)
        path = m_shownPath;
    else {
        path = NewUnsavedPath();
        // Set before writing, so ShownName gives the intended path even when the write fails; it
        // is empty when no name could be found.
        m_shownName = path;
        if (path.isEmpty() || !Write(path))
            return false;
        m_shownPath = path;
        // Ties the view to the state it was written from; any later Changed() makes it stale.
        m_shownChanges = m_changes;
    }
    m_shownName = path;
    return CServices::Shell().OpenFile(path);
}

pugi::xml_node COdtDocument::UserFieldDecl(const QString& name) const {
    // Names are compared as UTF-8 bytes and so with case; the first declaration of a name wins.
    const QByteArray utf8 = name.toUtf8();
    for (pugi::xml_node decls : Body().children("text:user-field-decls"))
        for (pugi::xml_node decl : decls.children("text:user-field-decl"))
            if (std::strcmp(decl.attribute("text:name").value(), utf8.constData()) == 0)
                return decl;
    return pugi::xml_node();
}

QString COdtDocument::FieldText(pugi::xml_node field) const {
    // The value of a user field is kept in its declaration. Without one, the text inside the field
    // is all there is.
    if (OdtText::IsUserField(field)) {
        pugi::xml_node decl = UserFieldDecl(OdtXml::Attribute(field, "text:name"));
        if (decl)
            return OdtXml::Attribute(decl, "office:string-value");
    }
    return OdtText::Inline(field).text;
}

bool COdtDocument::SetFieldText(pugi::xml_node field, const QString& text) {
    // Used for storing as well as for comparing with the list entries below, so that both see the
    // same text.
    const QString safe = OdtXml::XmlSafe(text);
    // The node itself is turned into a span, so handles to it stay valid. A second call on the
    // same node takes the last branch, as it is no longer a placeholder.
    if (OdtXml::Is(field, "text:placeholder")) {
        // Filled in, a placeholder is text, as when it is typed over.
        field.set_name("text:span");
        // Asked anew in each round, because removing an attribute ends the life of its handle.
        while (field.first_attribute())
            field.remove_attribute(field.first_attribute());
        OdtText::ClearText(field);
        OdtText::Insert(field, 0, safe, true);
    } else if (OdtText::IsUserField(field)) {
        const QString name = OdtXml::Attribute(field, "text:name");
        pugi::xml_node decl = UserFieldDecl(name);
        if (decl) {
            // Left in place, a typed value or currency would contradict the string type set below.
            for (const char* value : {"office:value", "office:date-value", "office:time-value",
                                      "office:boolean-value", "office:currency"})
                decl.remove_attribute(value);
            OdtXml::SetAttribute(decl, "office:value-type", QStringLiteral("string"));
            OdtXml::SetAttribute(decl, "office:string-value", safe);
        }
        // Every place that shows the field shows the new value at once.
        const auto sameField = [](pugi::xml_node node) { return OdtText::IsUserField(node); };
        // With a declaration, all user fields of the name in body, headers and footers follow.
        // Without one, only the given field changes, since no common value ties it to others.
        for (pugi::xml_node shown : OdtText::Find(Stories(), sameField))
            if (!decl ? shown == field : OdtXml::Attribute(shown, "text:name") == name) {
                OdtText::ClearText(shown);
                shown.append_child(pugi::node_pcdata).set_value(safe.toUtf8().constData());
            }
    } else {
        OdtText::ClearText(field);
        field.append_child(pugi::node_pcdata).set_value(safe.toUtf8().constData());
        if (OdtXml::Is(field, "text:drop-down")) {
            // The list shows the entry marked current; a new text becomes an entry.
            pugi::xml_node current;
            // The mark is taken from every label first, so that just one is current at the end. Of
            // several labels with the same value the first is chosen.
            for (pugi::xml_node label : field.children("text:label")) {
                label.remove_attribute("text:current-selected");
                if (!current && OdtXml::Attribute(label, "text:value") == safe)
                    current = label;
            }
            if (!current) {
                // The last child is the text appended above, so the new label goes before it and
                // after the existing ones: labels A and B with the text C become A, B, C and then
                // the text.
                current = field.insert_child_before("text:label", field.last_child());
                OdtXml::SetAttribute(current, "text:value", safe);
            }
            current.append_attribute("text:current-selected") = "true";
        }
    }
    Changed();
    return true;
}

void COdtDocument::Select(pugi::xml_node paragraph, qsizetype offset) {
    m_selection = paragraph;
    m_selectionOffset = offset;
}

bool COdtDocument::TypeText(const QString& text) {
    // Null when the body had no paragraph at loading; the text then begins in a new one at the end
    // of the body.
    if (!m_selection) {
        m_selection = Body().append_child("text:p");
        m_selectionOffset = 0;
    }
    // Text before the insertion point may have been replaced since.
    m_selectionOffset = qMin(m_selectionOffset, OdtText::Inline(m_selection).text.size());
    // The point moves on by the length Insert reports, so that repeated calls write one after the
    // other.
    m_selectionOffset += OdtText::Insert(m_selection, m_selectionOffset, text, true);
    Changed();
    return true;
}

bool COdtDocument::TypeParagraph() {
    if (!m_selection) {
        m_selection = Body().append_child("text:p");
        m_selectionOffset = 0;
    }
    m_selectionOffset = qMin(m_selectionOffset, OdtText::Inline(m_selection).text.size());
    // Typing goes on at the start of the paragraph that Split returns; the old handle is given up.
    m_selection = OdtText::Split(m_selection, m_selectionOffset);
    m_selectionOffset = 0;
    Changed();
    return true;
}
