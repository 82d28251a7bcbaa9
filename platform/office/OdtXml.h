#pragma once
// The XML of a package as the word processor wrote it: whitespace-only text is kept (it is
// text between two spans) and nothing is indented on writing, which would add text.

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstring>

namespace OdtXml {

bool Parse(const QByteArray& bytes, pugi::xml_document* xml);
QByteArray Serialize(const pugi::xml_document& xml);

inline bool Is(pugi::xml_node node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}
inline QString Attribute(pugi::xml_node node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}
void SetAttribute(pugi::xml_node node, const char* name, const QString& value);

// The text without the characters XML cannot hold (controls other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, lone surrogates).
QString XmlSafe(const QString& text);

} // namespace OdtXml
