/*
 * Hands out a document's frames as numbered shapes and leads from a shape through its text frame
 * to a range over its text box. A frame without a text box still yields a text frame, whose null
 * box means no text and no range.
 */
#include "OdtShapes.h"
#include "OdtRange.h"
#include "OdtXml.h"

bool COdtShapes::Count(long* count) {
    *count = long(m_frames.size());
    return true;
}

std::shared_ptr<IWordShape> COdtShapes::Item(int index) {
    // Positions count from 1, so Item(1) is m_frames[0].
    if (index < 1 || size_t(index) > m_frames.size())
        return nullptr;
    return std::make_shared<COdtShape>(m_document, m_frames[size_t(index) - 1]);
}

bool COdtShape::Type(long* type) {
    if (OdtText::TextBox(m_frame))
        *type = kWordShapeTextBox;
    else if (m_frame.child("draw:image"))
        *type = kWordShapePicture;
    else
        *type = kWordShapeOther;
    return true;
}

std::shared_ptr<IWordTextFrame> COdtShape::TextFrame() {
    return std::make_shared<COdtTextFrame>(m_document, OdtText::TextBox(m_frame));
}

bool COdtTextFrame::HasText(long* hasText) {
    *hasText = 0;
    if (!m_textBox)
        return true;
    // Paragraphs of blanks alone do not count as text.
    for (const OdtText::Paragraph& p : OdtText::Paragraphs({m_textBox}))
        if (!p.text.trimmed().isEmpty()) {
            *hasText = 1;
            break;
        }
    return true;
}

std::shared_ptr<IWordRange> COdtTextFrame::TextRange() {
    if (!m_textBox)
        return nullptr;
    return COdtRange::Stories(m_document, {m_textBox});
}
