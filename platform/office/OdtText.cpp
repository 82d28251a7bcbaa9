/*
 * Maps the XML of a paragraph to a plain string with offsets and turns edits at those offsets back
 * into XML. Inline flattens an element into pieces, which tie stretches of the string to the nodes
 * they came from; the editing functions take a fresh snapshot of this kind, look up the offset in
 * it and change the nodes. An edit makes earlier snapshots stale, so paragraphs must be collected
 * again before further offsets are used. Paragraphs and Find walk whole containers instead, one
 * for text, the other for elements that pass a test.
 */
#include "OdtText.h"
#include "OdtXml.h"

#include <cstring>

namespace OdtText {

namespace {

// More consecutive blanks than any page holds; a larger count in a file is cut to this.
constexpr int kMaxSpaces = 10000;

bool StartsWith(pugi::xml_node node, const char* prefix) {
    return std::strncmp(node.name(), prefix, std::strlen(prefix)) == 0;
}

// Elements whose text is part of the paragraph's text.
bool IsInlineContainer(pugi::xml_node node) {
    static const char* const names[] = {"text:span",       "text:a",           "text:meta",
                                        "text:text-input", "text:placeholder", "text:drop-down"};
    for (const char* name : names)
        if (OdtXml::Is(node, name))
            return true;
    return false;
}

// Elements that hold no text of the story they sit in.
bool IsSkippedBlock(pugi::xml_node node) {
    static const char* const names[] = {"text:tracked-changes",  "office:forms",
                                        "text:sequence-decls",   "text:variable-decls",
                                        "text:user-field-decls", "text:dde-connection-decls",
                                        "office:annotation",     "text:note",
                                        "table:table-source"};
    // Refuses text boxes too; CollectBlocks reaches them only because it asks IsShape first.
    if (StartsWith(node, "draw:"))
        return true;
    for (const char* name : names)
        if (OdtXml::Is(node, name))
            return true;
    return false;
}

// A missing text:c means one blank, and zero or a negative count is raised to one, so a text:s
// piece is never empty; 25000 comes out as 10000.
int SpaceCount(pugi::xml_node node) {
    const pugi::xml_attribute count = node.attribute("text:c");
    const int c = count ? count.as_int(1) : 1;
    return qBound(1, c, kMaxSpaces);
}

// Goes depth first. An element that is neither blank, tab, break nor inline container adds no
// characters but is still recorded, with start equal to end; this gives shapes, notes and user
// fields a position in the paragraph.
void CollectInline(pugi::xml_node parent, Paragraph* p) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            QString text = QString::fromUtf8(child.value());
            // A reader shows these as blanks.
            for (QChar& c : text)
                if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                    c = QLatin1Char(' ');
            // Blanks were swapped one for one, so offsets into the collected string also fit the
            // node's unchanged value, which Insert and Remove read again.
            p->pieces.push_back(Piece{child, PieceKind::Text, p->text.size(), text.size()});
            p->text += text;
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        const qsizetype start = p->text.size();
        if (OdtXml::Is(child, "text:s")) {
            const int count = SpaceCount(child);
            p->pieces.push_back(Piece{child, PieceKind::Spaces, start, count});
            p->text += QString(count, QLatin1Char(' '));
        } else if (OdtXml::Is(child, "text:tab")) {
            p->pieces.push_back(Piece{child, PieceKind::Tab, start, 1});
            p->text += QLatin1Char('\t');
        } else if (OdtXml::Is(child, "text:line-break")) {
            p->pieces.push_back(Piece{child, PieceKind::Break, start, 1});
            p->text += QLatin1Char('\n');
        } else if (IsInlineContainer(child)) {
            CollectInline(child, p);
        }
        // Recorded after the recursion, so the end covers the nested text and an inner element
        // stands before the one around it.
        p->elements.push_back(Element{child, start, p->text.size()});
    }
}

void CollectBlocks(pugi::xml_node parent, std::vector<Paragraph>* out);

// A text box's paragraphs follow those of the paragraph it is anchored in.
void CollectTextBox(pugi::xml_node shape, std::vector<Paragraph>* out) {
    if (pugi::xml_node box = TextBox(shape))
        CollectBlocks(box, out);
}

// Descends through sections, lists and tables until it meets paragraphs. Inside a paragraph only
// the shapes among its inline elements are followed.
void CollectBlocks(pugi::xml_node parent, std::vector<Paragraph>* out) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (IsParagraph(child)) {
            out->push_back(Inline(child));
            // A copy, because CollectTextBox appends to out, and a reallocation would leave a
            // reference to these elements dangling.
            const std::vector<Element> elements = out->back().elements;
            for (const Element& e : elements)
                if (IsShape(e.node))
                    CollectTextBox(e.node, out);
        } else if (IsShape(child)) {
            CollectTextBox(child, out);
        } else if (!IsSkippedBlock(child)) {
            CollectBlocks(child, out);
        }
    }
}

// Lists a parent before its children and goes on into a matched node as well. The starting node
// itself is not tested.
void CollectMatching(pugi::xml_node parent, bool (*test)(pugi::xml_node),
                     std::vector<pugi::xml_node>* out) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element || OdtXml::Is(child, "text:tracked-changes"))
            continue;
        if (test(child))
            out->push_back(child);
        CollectMatching(child, test, out);
    }
}

// Where inserted nodes go: before `ref`, or after it, or at the end of `parent`.
struct Position {
    pugi::xml_node parent;
    pugi::xml_node ref;
    bool after = false;

    pugi::xml_node Add(pugi::xml_node_type type, const char* name = nullptr) {
        pugi::xml_node node;
        if (!ref)
            node = parent.append_child(type);
        else if (after)
            node = parent.insert_child_after(type, ref);
        else
            node = parent.insert_child_before(type, ref);
        if (name != nullptr)
            node.set_name(name);
        // What follows goes after what was just added.
        ref = node;
        after = true;
        return node;
    }
};

// U+2029 belongs here because COdtFind separates paragraphs with it; an inserted value must not
// carry it into the text.
bool IsBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) ||
           c == QChar(0x2029);
}

// Returns the length as Inline will count it, not raw.size(): "a", CR, LF, "b" has four characters
// but gives 3. Replace and COdtFind use this number to step over the new text.
qsizetype AddValue(Position pos, const QString& raw) {
    // A vertical tab is the manual line break of other word processors.
    const QString value = OdtXml::XmlSafe(QString(raw).replace(QChar(0x0B), QLatin1Char('\n')));
    qsizetype length = 0;
    QString text;
    // Gathered text must be written before any element is added, or the nodes would not follow the
    // order of the value.
    auto flush = [&] {
        if (!text.isEmpty()) {
            pos.Add(pugi::node_pcdata).set_value(text.toUtf8().constData());
            length += text.size();
            text.clear();
        }
    };
    // Positions outside the value are not ordinary, so a blank at either edge becomes a text:s
    // whatever its neighbours in the paragraph are.
    auto ordinary = [&](qsizetype i) {
        if (i < 0 || i >= value.size())
            return false;
        const QChar c = value[i];
        return c != QLatin1Char(' ') && c != QLatin1Char('\t') && !IsBreak(c);
    };
    for (qsizetype i = 0; i < value.size();) {
        const QChar c = value[i];
        if (IsBreak(c)) {
            flush();
            pos.Add(pugi::node_element, "text:line-break");
            ++length;
            // CR LF is one break.
            i += (c == QLatin1Char('\r') && i + 1 < value.size() &&
                  value[i + 1] == QLatin1Char('\n'))
                     ? 2
                     : 1;
        } else if (c == QLatin1Char('\t')) {
            flush();
            pos.Add(pugi::node_element, "text:tab");
            ++length;
            ++i;
        } else if (c == QLatin1Char(' ')) {
            qsizetype end = i;
            while (end < value.size() && value[end] == QLatin1Char(' '))
                ++end;
            // Three blanks between "a" and "b" become one blank in the text node and a text:s with
            // text:c 2, which gives a length of 5 with the letters.
            qsizetype run = end - i;
            // One blank between two characters of the value stays a blank; every other is
            // written so that a reader keeps it.
            if (ordinary(i - 1) && ordinary(end)) {
                text += QLatin1Char(' ');
                --run;
            }
            if (run > 0) {
                flush();
                pugi::xml_node spaces = pos.Add(pugi::node_element, "text:s");
                if (run > 1)
                    spaces.append_attribute("text:c") = qlonglong(run);
                length += run;
            }
            i = end;
        } else {
            text += c;
            ++i;
        }
    }
    flush();
    return length;
}

void CopyAttributes(pugi::xml_node from, pugi::xml_node to) {
    for (pugi::xml_attribute attribute : from.attributes()) {
        // Identifiers must stay unique.
        if (std::strcmp(attribute.name(), "xml:id") == 0 ||
            std::strcmp(attribute.name(), "text:id") == 0)
            continue;
        to.append_attribute(attribute.name()).set_value(attribute.value());
    }
}

// Splits a text node so that a node starts at the offset; returns that node, or null when the
// offset is at the end.
pugi::xml_node BoundaryAt(pugi::xml_node paragraph, qsizetype offset) {
    // On the edge between two pieces the node of the later one is returned and nothing is cut;
    // only an offset inside a text node divides it.
    const Paragraph p = Inline(paragraph);
    for (const Piece& piece : p.pieces) {
        pugi::xml_node node = piece.node;
        if (piece.start >= offset)
            return node;
        if (piece.kind == PieceKind::Text && offset < piece.start + piece.length) {
            const QString text = QString::fromUtf8(node.value());
            const qsizetype at = offset - piece.start;
            node.set_value(text.left(at).toUtf8().constData());
            pugi::xml_node rest = node.parent().insert_child_after(pugi::node_pcdata, node);
            rest.set_value(text.mid(at).toUtf8().constData());
            return rest;
        }
    }
    return pugi::xml_node();
}

} // namespace

bool IsShape(pugi::xml_node node) {
    return OdtXml::Is(node, "draw:frame") || OdtXml::Is(node, "draw:custom-shape");
}

pugi::xml_node TextBox(pugi::xml_node shape) {
    // A null result tells the callers that the shape has no text, as with a picture.
    if (OdtXml::Is(shape, "draw:frame"))
        return shape.child("draw:text-box");
    // A drawing shape holds its paragraphs itself.
    if (OdtXml::Is(shape, "draw:custom-shape") && (shape.child("text:p") || shape.child("text:h")))
        return shape;
    return pugi::xml_node();
}

bool IsParagraph(pugi::xml_node node) {
    return OdtXml::Is(node, "text:p") || OdtXml::Is(node, "text:h");
}

// These are not inline containers, so their content is missing from the string of the paragraph
// around them. ReplaceIn also treats them apart from other fields.
bool IsUserField(pugi::xml_node node) {
    return OdtXml::Is(node, "text:user-field-get") || OdtXml::Is(node, "text:user-field-input");
}

bool IsField(pugi::xml_node node) {
    return OdtXml::Is(node, "text:text-input") || OdtXml::Is(node, "text:drop-down") ||
           OdtXml::Is(node, "text:placeholder") || IsUserField(node);
}

std::vector<Paragraph> Paragraphs(const std::vector<pugi::xml_node>& containers) {
    std::vector<Paragraph> out;
    for (pugi::xml_node container : containers) {
        // A container that is itself a paragraph gives that paragraph alone, without the text
        // boxes anchored in it.
        if (IsParagraph(container))
            out.push_back(Inline(container));
        else
            CollectBlocks(container, &out);
    }
    return out;
}

// Takes any element, not only paragraphs: for a field its own children are read, even where that
// field adds nothing to the surrounding paragraph.
Paragraph Inline(pugi::xml_node element) {
    Paragraph p;
    p.node = element;
    CollectInline(element, &p);
    return p;
}

// The list is finished before the caller changes anything, so the renaming of fields in ReplaceIn
// does not disturb the walk.
std::vector<pugi::xml_node> Find(const std::vector<pugi::xml_node>& containers,
                                 bool (*test)(pugi::xml_node)) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node container : containers)
        CollectMatching(container, test, &out);
    return out;
}

// With "ab" followed by a span "cd" and offset 2, afterPrevious picks the "b" and the value lands
// outside the span; without it the "c" is picked and the value goes into the span.
qsizetype Insert(pugi::xml_node paragraph, qsizetype offset, const QString& value,
                 bool afterPrevious) {
    const Paragraph p = Inline(paragraph);
    // Offset 0 asks for position -1, which no piece covers, and pieces of length zero are never
    // found.
    const auto at = [&](qsizetype position) -> const Piece* {
        for (const Piece& piece : p.pieces)
            if (piece.start <= position && position < piece.start + piece.length)
                return &piece;
        return nullptr;
    };
    // The character whose style the value takes: the one before the offset, or the one at it
    // when there is none before (the start of a paragraph); for a replacement the other way
    // round.
    const Piece* anchor = afterPrevious ? at(offset - 1) : at(offset);
    // There is no character on the wanted side, so the other neighbour is tried. The flag flips
    // with it because it later decides on which side of the anchor the value goes.
    if (anchor == nullptr) {
        afterPrevious = !afterPrevious;
        anchor = afterPrevious ? at(offset - 1) : at(offset);
    }
    if (anchor == nullptr) // an empty paragraph
        return AddValue(Position{paragraph, paragraph.first_child(), false}, value);

    pugi::xml_node node = anchor->node;
    const qsizetype split = offset - anchor->start;
    if (anchor->kind != PieceKind::Text || split == 0 || split == anchor->length) {
        // In a text node the split tells the side: 0 is in front, the full length is behind. For
        // the other kinds the flag decides.
        const bool behind = anchor->kind == PieceKind::Text ? split > 0 : afterPrevious;
        // Typing at the end of a field goes on behind it, not into it.
        if (behind)
            while (node.parent() != paragraph && IsField(node.parent()) && !node.next_sibling())
                node = node.parent();
        return AddValue(Position{node.parent(), node, behind}, value);
    }
    // Inside a text node: the value goes between its two halves.
    const QString text = QString::fromUtf8(node.value());
    // Both halves stay in the same parent, so the value takes the style of the text it interrupts.
    node.set_value(text.left(split).toUtf8().constData());
    pugi::xml_node rest = node.parent().insert_child_after(pugi::node_pcdata, node);
    rest.set_value(text.mid(split).toUtf8().constData());
    return AddValue(Position{node.parent(), node, true}, value);
}

// All pieces come from one snapshot taken before the first deletion, so their offsets hold while
// nodes disappear. Only pieces are touched: emptied spans and shapes inside the stretch stay.
void Remove(pugi::xml_node paragraph, qsizetype offset, qsizetype length) {
    const Paragraph p = Inline(paragraph);
    const qsizetype end = offset + length;
    for (const Piece& piece : p.pieces) {
        // The overlap of the stretch with this piece: removing 2 to 6 from a piece at 4 with
        // length 5 gives 4 to 6, so its first two characters go.
        const qsizetype from = qMax(offset, piece.start);
        const qsizetype to = qMin(end, piece.start + piece.length);
        if (from >= to)
            continue;
        pugi::xml_node node = piece.node;
        switch (piece.kind) {
        case PieceKind::Text: {
            QString text = QString::fromUtf8(node.value());
            text.remove(from - piece.start, to - from);
            if (text.isEmpty())
                node.parent().remove_child(node);
            else
                node.set_value(text.toUtf8().constData());
            break;
        }
        case PieceKind::Spaces: {
            // A run of five that loses three keeps text:c 2. With one left the attribute goes,
            // since a bare text:s is one blank.
            const qsizetype left = piece.length - (to - from);
            if (left <= 0) {
                node.parent().remove_child(node);
            } else if (left == 1) {
                node.remove_attribute("text:c");
            } else {
                pugi::xml_attribute count = node.attribute("text:c");
                if (!count)
                    count = node.append_attribute("text:c");
                count = qlonglong(left);
            }
            break;
        }
        case PieceKind::Tab:
        case PieceKind::Break:
            node.parent().remove_child(node);
            break;
        }
    }
}

qsizetype Replace(pugi::xml_node paragraph, qsizetype offset, qsizetype length,
                  const QString& value) {
    // In front of the first replaced character, so in its span; then the old characters go.
    const qsizetype inserted = Insert(paragraph, offset, value, false);
    // The old characters have moved back by the inserted length: if 7 characters replace 4 at
    // offset 10, the 4 are removed from 17. Removing them first could delete the very node that
    // shows Insert which span to use.
    Remove(paragraph, offset + inserted, length);
    return inserted;
}

// The new paragraph follows directly and repeats name and attributes. For "Hel", a span "lo" and "
// you", offset 4 leaves "Hel" and a span "l"; the new one gets a span "o" and " you".
pugi::xml_node Split(pugi::xml_node paragraph, qsizetype offset) {
    pugi::xml_node boundary = BoundaryAt(paragraph, offset);
    pugi::xml_node next = paragraph.parent().insert_child_after(pugi::node_element, paragraph);
    next.set_name(paragraph.name());
    CopyAttributes(paragraph, next);
    // At the end of the text nothing moves, and the new paragraph stays empty, without copies of
    // the spans.
    if (!boundary)
        return next;

    // The elements between the paragraph and the boundary, innermost first, are cut in two:
    // their copies in the new paragraph take what follows the boundary.
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node n = boundary.parent(); n && n != paragraph; n = n.parent())
        chain.push_back(n);
    std::vector<pugi::xml_node> copies(chain.size());
    pugi::xml_node target = next;
    // Runs from the outermost element inwards, so each copy nests in the one before. All copies
    // must exist before nodes move, because moved siblings are appended behind them.
    for (size_t i = chain.size(); i-- > 0;) {
        target = target.append_child(chain[i].name());
        CopyAttributes(chain[i], target);
        copies[i] = target;
    }
    const auto moveFrom = [](pugi::xml_node first, pugi::xml_node to) {
        for (pugi::xml_node n = first; n;) {
            // Read before the move, after which n has its siblings in the new place.
            pugi::xml_node following = n.next_sibling();
            to.append_move(n);
            n = following;
        }
    };
    moveFrom(boundary, chain.empty() ? next : copies[0]);
    // Works outwards level by level: what followed chain[i] goes into the copy of its parent, and
    // what followed the outermost element goes straight into the new paragraph.
    for (size_t i = 0; i < chain.size(); ++i)
        moveFrom(chain[i].next_sibling(), i + 1 < chain.size() ? copies[i + 1] : next);
    return next;
}

// Looks at direct children only: a span goes with everything in it, while other elements, such as
// a shape, stay.
void ClearText(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child;) {
        // Must be read first, since the removal invalidates child.
        pugi::xml_node following = child.next_sibling();
        const bool text = child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
        if (text || OdtXml::Is(child, "text:s") || OdtXml::Is(child, "text:tab") ||
            OdtXml::Is(child, "text:line-break") || OdtXml::Is(child, "text:span"))
            element.remove_child(child);
        child = following;
    }
}

} // namespace OdtText
