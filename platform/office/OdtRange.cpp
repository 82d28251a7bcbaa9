#include "OdtRange.h"

namespace {

// Ends every paragraph in the joined text, so that no match runs into the next one.
const QChar kParagraphEnd = QChar(0x2029);

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A match that starts or ends with a letter or digit must not go on into a word.
bool IsWholeWord(const QString& text, qsizetype at, const QString& word) {
    if (IsWordChar(word.front()) && at > 0 && IsWordChar(text[at - 1]))
        return false;
    const qsizetype end = at + word.size();
    if (IsWordChar(word.back()) && end < text.size() && IsWordChar(text[end]))
        return false;
    return true;
}

} // namespace

std::shared_ptr<COdtRange> COdtRange::Stories(std::shared_ptr<COdtDocument> document,
                                              std::vector<pugi::xml_node> containers) {
    std::shared_ptr<COdtRange> range(new COdtRange);
    range->m_document = std::move(document);
    range->m_containers = std::move(containers);
    return range;
}

std::shared_ptr<COdtRange> COdtRange::Field(std::shared_ptr<COdtDocument> document,
                                            pugi::xml_node field) {
    std::shared_ptr<COdtRange> range(new COdtRange);
    range->m_document = std::move(document);
    range->m_field = field;
    return range;
}

std::vector<OdtText::Paragraph> COdtRange::Paragraphs() const {
    if (m_field)
        return {OdtText::Inline(m_field)};
    return OdtText::Paragraphs(m_containers);
}

std::shared_ptr<IWordFind> COdtRange::Find() {
    return std::make_shared<COdtFind>(shared_from_this());
}

bool COdtRange::Text(QString* text) {
    if (m_field) {
        *text = m_document->FieldText(m_field);
        return true;
    }
    QStringList lines;
    for (const OdtText::Paragraph& p : Paragraphs())
        lines.append(p.text);
    *text = lines.join(QLatin1Char('\n'));
    return true;
}

bool COdtRange::SetText(const QString& text) {
    // The callers set only fields; a story range would lose its paragraphs and their styles.
    if (!m_field)
        return false;
    return m_document->SetFieldText(m_field, text);
}

bool COdtRange::Select() {
    if (m_field) {
        pugi::xml_node paragraph = m_field.parent();
        while (paragraph && !OdtText::IsParagraph(paragraph))
            paragraph = paragraph.parent();
        if (!paragraph)
            return false;
        for (const OdtText::Element& e : OdtText::Inline(paragraph).elements)
            if (e.node == m_field) {
                m_document->Select(paragraph, e.end);
                return true;
            }
        return false;
    }
    const std::vector<OdtText::Paragraph> paragraphs = Paragraphs();
    if (paragraphs.empty())
        return false;
    m_document->Select(paragraphs.back().node, paragraphs.back().text.size());
    return true;
}

bool COdtFind::Execute(const CWordFindArgs& args, bool* found) {
    *found = false;
    if (args.matchWildcards || args.matchSoundsLike || args.matchAllWordForms || !args.forward ||
        args.format || args.findText.isEmpty())
        return false;
    if (args.replace < kWordReplaceNone || args.replace > kWordReplaceAll ||
        args.wrap < kWordFindStop || args.wrap > kWordFindAsk)
        return false;
    const Qt::CaseSensitivity cs = args.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Without a replacement text the word processor replaces with nothing.
    const QString value = args.replaceWith.value_or(QString());

    // The find starts at the beginning of its range, so wrapping adds nothing that it has not
    // passed: it searches on to the end of the range and no further.
    for (;;) {
        const std::vector<OdtText::Paragraph> paragraphs = m_range->Paragraphs();
        QString joined;
        std::vector<qsizetype> starts;
        for (const OdtText::Paragraph& p : paragraphs) {
            starts.push_back(joined.size());
            joined += p.text;
            joined += kParagraphEnd;
        }
        qsizetype at = m_cursor;
        for (;;) {
            at = joined.indexOf(args.findText, at, cs);
            if (at < 0)
                break;
            const bool oneParagraph =
                joined.mid(at, args.findText.size()).indexOf(kParagraphEnd) < 0;
            if (oneParagraph && (!args.matchWholeWord || IsWholeWord(joined, at, args.findText)))
                break;
            ++at;
        }
        if (at < 0) {
            m_cursor = joined.size();
            return true;
        }
        *found = true;
        if (args.replace == kWordReplaceNone) {
            m_cursor = at + args.findText.size();
            return true;
        }
        size_t index = starts.size() - 1;
        while (starts[index] > at)
            --index;
        const qsizetype inserted = OdtText::Replace(paragraphs[index].node, at - starts[index],
                                                    args.findText.size(), value);
        m_range->Document().Changed();
        // Behind what was put in: a value that holds the text is not searched again.
        m_cursor = at + inserted;
        if (args.replace == kWordReplaceOne)
            return true;
    }
}
