#pragma once
// The text of OpenDocument paragraphs as a reader sees it, each character tied to the node it
// comes from, and the edits on it: a value inserted as text (never as markup), characters
// removed, a paragraph split. Inserted text sits in the element of the character it takes the
// place of, so it keeps that character's style. Edits remove no elements but the text, space,
// tab and line-break nodes they empty (and the text of a field that is set), so references to
// paragraphs, fields and frames stay valid.

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace OdtText {

enum class PieceKind { Text, Spaces, Tab, Break };

// Characters of the paragraph's text from one node.
struct Piece {
    pugi::xml_node node;
    PieceKind kind = PieceKind::Text;
    qsizetype start = 0;
    qsizetype length = 0;
};

// An element met inside a paragraph and the part of the text it holds.
struct Element {
    pugi::xml_node node;
    qsizetype start = 0;
    qsizetype end = 0;
};

struct Paragraph {
    pugi::xml_node node;
    QString text; // as shown: a tab is '\t', a line break '\n'
    std::vector<Piece> pieces;
    std::vector<Element> elements;
};

bool IsParagraph(pugi::xml_node node);
// Frames and drawing shapes.
bool IsShape(pugi::xml_node node);
// The element that holds a shape's text: a frame's text box, or a drawing shape with
// paragraphs; null for pictures, objects and shapes without text.
pugi::xml_node TextBox(pugi::xml_node shape);
bool IsField(pugi::xml_node node);
bool IsUserField(pugi::xml_node node);

// The paragraphs inside the containers, in document order, each followed by those of the text
// boxes anchored in it; notes, deleted text of tracked changes and declarations are not
// entered.
std::vector<Paragraph> Paragraphs(const std::vector<pugi::xml_node>& containers);
// The text inside one paragraph or inline element (a field).
Paragraph Inline(pugi::xml_node element);
// Every element below the containers for which the test holds, in document order, outside
// deleted text.
std::vector<pugi::xml_node> Find(const std::vector<pugi::xml_node>& containers,
                                 bool (*test)(pugi::xml_node));

// Inserts the value as text at the offset of the paragraph (or field): before the character
// there, in its element, or, with afterPrevious or at the end, after the character before it.
// A line break of the value becomes a line break, a tab a tab, blanks that a reader would
// merge become spaces it keeps. Returns the number of characters inserted.
qsizetype Insert(pugi::xml_node paragraph, qsizetype offset, const QString& value,
                 bool afterPrevious);
void Remove(pugi::xml_node paragraph, qsizetype offset, qsizetype length);
// The characters replaced by the value, which takes the style of the first of them.
qsizetype Replace(pugi::xml_node paragraph, qsizetype offset, qsizetype length,
                  const QString& value);
// Splits the paragraph at the offset; the new paragraph follows with the same style and the
// styles of the spans it cuts through. Returns the new paragraph.
pugi::xml_node Split(pugi::xml_node paragraph, qsizetype offset);
// Empties an element of its text, keeping its other children (the list of a drop-down).
void ClearText(pugi::xml_node element);

} // namespace OdtText
