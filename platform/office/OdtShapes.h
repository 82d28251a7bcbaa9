#pragma once
// The shapes of a document: its frames (text boxes, pictures, objects) and drawing shapes in
// document order, taken when the collection is made. A frame with a text box and a drawing
// shape that holds text are text boxes.

#include "OdtDocument.h"

class COdtShapes : public IWordShapes {
public:
    COdtShapes(std::shared_ptr<COdtDocument> document, std::vector<pugi::xml_node> frames)
        : m_document(std::move(document)), m_frames(std::move(frames)) {}
    bool Count(long* count) override;
    std::shared_ptr<IWordShape> Item(int index) override;

private:
    std::shared_ptr<COdtDocument> m_document;
    std::vector<pugi::xml_node> m_frames;
};

class COdtShape : public IWordShape {
public:
    COdtShape(std::shared_ptr<COdtDocument> document, pugi::xml_node frame)
        : m_document(std::move(document)), m_frame(frame) {}
    bool Type(long* type) override;
    std::shared_ptr<IWordTextFrame> TextFrame() override;

private:
    std::shared_ptr<COdtDocument> m_document;
    pugi::xml_node m_frame;
};

// The text of a frame; only a text box has one.
class COdtTextFrame : public IWordTextFrame {
public:
    COdtTextFrame(std::shared_ptr<COdtDocument> document, pugi::xml_node textBox)
        : m_document(std::move(document)), m_textBox(textBox) {}
    bool HasText(long* hasText) override;
    std::shared_ptr<IWordRange> TextRange() override;

private:
    std::shared_ptr<COdtDocument> m_document;
    pugi::xml_node m_textBox; // null for a frame without text box
};
