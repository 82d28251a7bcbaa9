// The serial letter: the template's body once per recipient, each copy in a section of its own
// that starts a new page, with that recipient's values.

#include "OdtDocument.h"
#include "OdtRange.h"
#include "OdtText.h"
#include "OdtXml.h"

#include <cstring>

namespace {

// What stands at the start of the body once for the whole document.
bool IsDeclaration(pugi::xml_node node) {
    static const char* const names[] = {
        "text:sequence-decls",       "text:variable-decls", "text:user-field-decls",
        "text:dde-connection-decls", "office:forms",        "text:tracked-changes",
        "table:calculation-settings"};
    for (const char* name : names)
        if (OdtXml::Is(node, name))
            return true;
    return false;
}

// Names that must be unique in a document get the copy's number; identifiers are dropped.
void RenameCopy(pugi::xml_node element, const QString& suffix) {
    for (const char* attribute : {"draw:name", "table:name"})
        if (element.attribute(attribute))
            OdtXml::SetAttribute(element, attribute,
                                 OdtXml::Attribute(element, attribute) + suffix);
    const char* name = element.name();
    if ((std::strcmp(name, "text:section") == 0 || std::strncmp(name, "text:bookmark", 13) == 0 ||
         std::strncmp(name, "text:reference-mark", 19) == 0) &&
        element.attribute("text:name"))
        OdtXml::SetAttribute(element, "text:name",
                             OdtXml::Attribute(element, "text:name") + suffix);
    element.remove_attribute("xml:id");
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element)
            RenameCopy(child, suffix);
}

// A style name that no automatic style of the part has yet.
QString FreeStyleName(pugi::xml_node automatic, int* counter) {
    for (;;) {
        const QString name = QStringLiteral("TesSeite%1").arg(++*counter);
        bool taken = false;
        for (pugi::xml_node style : automatic.children("style:style"))
            taken = taken || OdtXml::Attribute(style, "style:name") == name;
        if (!taken)
            return name;
    }
}

} // namespace

bool COdtDocument::SerialLetter(const QList<CWordReplacements>& recipients) {
    if (recipients.isEmpty())
        return false;
    pugi::xml_node body = Body();
    std::vector<pugi::xml_node> letter;
    for (pugi::xml_node child : body.children())
        if (!(child.type() == pugi::node_element && IsDeclaration(child)))
            letter.push_back(child);

    pugi::xml_node first = body.append_child("text:section");
    OdtXml::SetAttribute(first, "text:name", QStringLiteral("Brief1"));
    for (pugi::xml_node node : letter)
        first.append_move(node);
    // Copies are made before any value goes in.
    std::vector<pugi::xml_node> sections{first};
    int breakStyles = 0;
    for (int i = 2; i <= recipients.size(); ++i) {
        pugi::xml_node copy = body.append_copy(first);
        RenameCopy(copy, QStringLiteral("_%1").arg(i));
        OdtXml::SetAttribute(copy, "text:name", QStringLiteral("Brief%1").arg(i));
        AddPageBreak(copy, &breakStyles);
        sections.push_back(copy);
    }
    for (size_t i = 0; i < sections.size(); ++i)
        for (const CWordReplacement& replacement : recipients[qsizetype(i)])
            ReplaceIn(sections[i], replacement);
    Changed();
    return true;
}

void COdtDocument::ReplaceIn(pugi::xml_node scope, const CWordReplacement& replacement) {
    if (replacement.placeholder.isEmpty())
        return;
    // Fields whose whole text is the placeholder. A user field's value is one for the whole
    // document, so in a section the field becomes the recipient's text.
    for (pugi::xml_node field : OdtText::Find({scope}, OdtText::IsField)) {
        if (FieldText(field) != replacement.placeholder)
            continue;
        if (OdtText::IsUserField(field)) {
            field.set_name("text:span");
            while (field.first_attribute())
                field.remove_attribute(field.first_attribute());
            OdtText::ClearText(field);
            OdtText::Insert(field, 0, replacement.value, true);
        } else {
            SetFieldText(field, replacement.value);
        }
    }
    CWordFindArgs args;
    args.findText = replacement.placeholder;
    args.matchCase = true;
    args.matchWholeWord = true;
    args.replaceWith = replacement.value;
    args.replace = kWordReplaceAll;
    // The section's text with the text boxes anchored in it.
    bool found = false;
    COdtFind(COdtRange::Stories(shared_from_this(), {scope})).Execute(args, &found);
}

void COdtDocument::AddPageBreak(pugi::xml_node section, int* styles) {
    pugi::xml_node automatic = m_content.document_element().child("office:automatic-styles");
    if (!automatic)
        automatic = m_content.document_element().insert_child_before(
            "office:automatic-styles", m_content.document_element().child("office:body"));
    pugi::xml_node paragraph = section.first_child();
    while (paragraph && paragraph.type() != pugi::node_element)
        paragraph = paragraph.next_sibling();
    if (!OdtText::IsParagraph(paragraph)) {
        // A table or list comes first: an empty paragraph carries the break.
        paragraph = section.prepend_child("text:p");
    }

    const QString base = OdtXml::Attribute(paragraph, "text:style-name");
    pugi::xml_node original;
    for (pugi::xml_node candidate : automatic.children("style:style"))
        if (OdtXml::Attribute(candidate, "style:name") == base &&
            OdtXml::Attribute(candidate, "style:family") == QLatin1String("paragraph")) {
            original = candidate;
            break;
        }
    const QString name = FreeStyleName(automatic, styles);
    pugi::xml_node style;
    if (original) {
        style = automatic.append_copy(original);
    } else {
        // A common style or none: a style of its own that inherits it.
        style = automatic.append_child("style:style");
        OdtXml::SetAttribute(style, "style:family", QStringLiteral("paragraph"));
        if (!base.isEmpty())
            OdtXml::SetAttribute(style, "style:parent-style-name", base);
    }
    OdtXml::SetAttribute(style, "style:name", name);
    pugi::xml_node properties = style.child("style:paragraph-properties");
    if (!properties)
        properties = style.prepend_child("style:paragraph-properties");
    OdtXml::SetAttribute(properties, "fo:break-before", QStringLiteral("page"));
    OdtXml::SetAttribute(paragraph, "text:style-name", name);
}
