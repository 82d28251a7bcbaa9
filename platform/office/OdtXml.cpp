/*
 * Reads a part of a package into a pugixml tree, writes the tree back as UTF-8, and sets
 * attributes from Qt strings. Attribute values pass through XmlSafe on their way into the tree,
 * because pugixml escapes markup characters but does not drop the ones XML forbids.
 */
#include "OdtXml.h"

namespace OdtXml {

bool Parse(const QByteArray& bytes, pugi::xml_document* xml) {
    // parse_declaration keeps the XML declaration as a node, so Serialize writes back the one that
    // was read.
    const pugi::xml_parse_result result = xml->load_buffer(
        bytes.constData(), size_t(bytes.size()),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    return bool(result) && xml->document_element();
}

QByteArray Serialize(const pugi::xml_document& xml) {
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, size_t size) override {
            bytes.append(static_cast<const char*>(data), qsizetype(size));
        }
    } writer;
    xml.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.bytes;
}

void SetAttribute(pugi::xml_node node, const char* name, const QString& value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(XmlSafe(value).toUtf8().constData());
}

QString XmlSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is copied whole and i steps over its low half, which the next turn would
        // otherwise drop as a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe += c;
            safe += text[++i];
            continue;
        }
        if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            continue;
        safe += c;
    }
    return safe;
}

} // namespace OdtXml
