#include "OdsWorkbook.h"

#include "OdtPackage.h"
#include "OdtXml.h"

#include <QFile>
#include <QSaveFile>

#include <vector>

namespace OdsWorkbook {

const QString kSpreadsheetType = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
const QString kSpreadsheetTemplateType =
    QStringLiteral("application/vnd.oasis.opendocument.spreadsheet-template");

namespace {

const char* const kRowRepeat = "table:number-rows-repeated";
const char* const kColumnRepeat = "table:number-columns-repeated";

int Repeat(pugi::xml_node node, const char* attribute) {
    const int n = node.attribute(attribute).as_int(1);
    return n < 1 ? 1 : n;
}

void SetRepeat(pugi::xml_node node, const char* attribute, int n) {
    if (n <= 1)
        node.remove_attribute(attribute);
    else if (pugi::xml_attribute a = node.attribute(attribute))
        a.set_value(n);
    else
        node.append_attribute(attribute).set_value(n);
}

// The node that stands for exactly the index-th of the repeated nodes it covers: a node
// repeated n times is split into the ones before, this one and the ones after.
pugi::xml_node Single(pugi::xml_node node, int offset, const char* attribute) {
    const int n = Repeat(node, attribute);
    if (n == 1)
        return node;
    if (offset > 0) {
        pugi::xml_node before = node.parent().insert_copy_before(node, node);
        SetRepeat(before, attribute, offset);
    }
    if (n - offset - 1 > 0) {
        pugi::xml_node after = node.parent().insert_copy_after(node, node);
        SetRepeat(after, attribute, n - offset - 1);
    }
    SetRepeat(node, attribute, 1);
    return node;
}

bool IsRow(pugi::xml_node node) {
    return OdtXml::Is(node, "table:table-row");
}
bool IsRowGroup(pugi::xml_node node) {
    return OdtXml::Is(node, "table:table-header-rows") || OdtXml::Is(node, "table:table-rows") ||
           OdtXml::Is(node, "table:table-row-group");
}
bool IsCell(pugi::xml_node node) {
    return OdtXml::Is(node, "table:table-cell") || OdtXml::Is(node, "table:covered-table-cell");
}

void CollectRows(pugi::xml_node parent, std::vector<pugi::xml_node>* rows) {
    for (pugi::xml_node child : parent.children()) {
        if (IsRow(child))
            rows->push_back(child);
        else if (IsRowGroup(child))
            CollectRows(child, rows);
    }
}

// Row `index` of the sheet (from 0), made when the sheet has fewer rows.
pugi::xml_node RowAt(pugi::xml_node table, int index) {
    std::vector<pugi::xml_node> rows;
    CollectRows(table, &rows);
    int first = 0;
    for (pugi::xml_node row : rows) {
        const int n = Repeat(row, kRowRepeat);
        if (index < first + n)
            return Single(row, index - first, kRowRepeat);
        first += n;
    }
    pugi::xml_node last = rows.empty() ? pugi::xml_node() : rows.back();
    for (; first <= index; ++first)
        last = last ? last.parent().insert_child_after("table:table-row", last)
                    : table.append_child("table:table-row");
    return last;
}

pugi::xml_node CellAt(pugi::xml_node row, int index) {
    int first = 0;
    pugi::xml_node last;
    for (pugi::xml_node cell : row.children()) {
        if (!IsCell(cell))
            continue;
        const int n = Repeat(cell, kColumnRepeat);
        if (index < first + n)
            return Single(cell, index - first, kColumnRepeat);
        first += n;
        last = cell;
    }
    for (; first <= index; ++first)
        last = last ? row.insert_child_after("table:table-cell", last)
                    : row.append_child("table:table-cell");
    return last;
}

// The cell holds the text alone, as a string, in its own style.
void SetText(pugi::xml_node cell, const QString& text) {
    cell.set_name("table:table-cell");
    while (pugi::xml_node child = cell.first_child())
        cell.remove_child(child);
    for (const char* attribute :
         {"office:value-type", "office:value", "office:date-value", "office:time-value",
          "office:boolean-value", "office:string-value", "office:currency", "calcext:value-type",
          "table:formula", "table:number-columns-spanned", "table:number-rows-spanned"})
        cell.remove_attribute(attribute);
    if (text.isEmpty())
        return;
    cell.append_attribute("office:value-type").set_value("string");
    const QStringList lines = OdtXml::XmlSafe(text).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        cell.append_child("text:p").text().set(line.toUtf8().constData());
}

// Script bindings anywhere below the node: macros that would run on opening or on an event.
void RemoveScripts(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (OdtXml::Is(child, "office:scripts") || OdtXml::Is(child, "office:event-listeners") ||
            OdtXml::Is(child, "script:event-listener"))
            node.remove_child(child);
        else
            RemoveScripts(child);
        child = next;
    }
}

bool FillContent(COdtPackage& package, const QList<QStringList>& rows, QString* error) {
    const QByteArray* content = package.Find(QStringLiteral("content.xml"));
    pugi::xml_document xml;
    if (!content || !OdtXml::Parse(*content, &xml)) {
        *error = QStringLiteral("the spreadsheet has no readable content");
        return false;
    }
    RemoveScripts(xml.document_element());
    pugi::xml_node table = xml.document_element()
                               .child("office:body")
                               .child("office:spreadsheet")
                               .child("table:table");
    if (!table) {
        *error = QStringLiteral("the spreadsheet has no sheet");
        return false;
    }
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        if (cells.isEmpty())
            continue;
        pugi::xml_node row = RowAt(table, r);
        for (int c = 0; c < cells.size(); ++c)
            SetText(CellAt(row, c), cells.at(c));
    }
    package.Set(QStringLiteral("content.xml"), OdtXml::Serialize(xml));
    return true;
}

// The macro libraries go with their manifest entries.
void RemoveMacroStorage(COdtPackage& package) {
    const QStringList folders{QStringLiteral("Basic/"), QStringLiteral("Scripts/")};
    for (const QString& folder : folders)
        package.RemoveWithPrefix(folder);
    const QString manifestName = QStringLiteral("META-INF/manifest.xml");
    const QByteArray* manifest = package.Find(manifestName);
    pugi::xml_document xml;
    if (!manifest || !OdtXml::Parse(*manifest, &xml))
        return;
    pugi::xml_node root = xml.document_element();
    for (pugi::xml_node entry = root.first_child(); entry;) {
        pugi::xml_node next = entry.next_sibling();
        const QString path = OdtXml::Attribute(entry, "manifest:full-path");
        for (const QString& folder : folders)
            if (path.startsWith(folder)) {
                root.remove_child(entry);
                break;
            }
        entry = next;
    }
    package.Set(manifestName, OdtXml::Serialize(xml));
}

// A new spreadsheet: one empty sheet.
COdtPackage EmptyPackage() {
    COdtPackage package;
    package.Set(QStringLiteral("mimetype"), kSpreadsheetType.toUtf8());
    package.Set(
        QStringLiteral("content.xml"),
        R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)"
        R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
        R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
        R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.3">)"
        R"(<office:body><office:spreadsheet><table:table table:name="Tabelle1">)"
        R"(<table:table-column/><table:table-row><table:table-cell/></table:table-row>)"
        R"(</table:table></office:spreadsheet></office:body></office:document-content>)");
    package.Set(
        QStringLiteral("META-INF/manifest.xml"),
        R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest)"
        R"( xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")"
        R"( manifest:version="1.3"><manifest:file-entry manifest:full-path="/")"
        R"( manifest:version="1.3")"
        R"( manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
        R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
        R"(</manifest:manifest>)");
    return package;
}

} // namespace

bool IsSpreadsheetFile(const QString& path) {
    return path.endsWith(QLatin1String(".ods"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".ots"), Qt::CaseInsensitive);
}

bool Fill(const QString& templatePath, const QList<QStringList>& rows, const QString& target,
          QString* error) {
    COdtPackage package = EmptyPackage();
    if (!templatePath.isEmpty() && !package.Load(templatePath, error))
        return false;
    const QString type = package.MimeType();
    if (type != kSpreadsheetType && type != kSpreadsheetTemplateType) {
        *error = QStringLiteral("not a spreadsheet: ") + type;
        return false;
    }
    if (!FillContent(package, rows, error))
        return false;
    RemoveMacroStorage(package);
    if (!package.SetMimeType(kSpreadsheetType)) {
        *error = QStringLiteral("the spreadsheet's manifest cannot be read");
        return false;
    }
    const QByteArray archive = package.Write();
    QSaveFile file(target);
    if (archive.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(archive) != archive.size() || !file.commit()) {
        *error = QStringLiteral("cannot write ") + target;
        return false;
    }
    return true;
}

QList<QStringList> RowsOfLines(const QStringList& lines) {
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString& line : lines)
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

} // namespace OdsWorkbook
