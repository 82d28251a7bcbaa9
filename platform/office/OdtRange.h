#pragma once
// A range of a document's text: stories (the body with headers and footers, a text box, a
// section) or the content of one field. Its find object walks it once from the start.

#include "OdtDocument.h"
#include "OdtText.h"

class COdtRange : public IWordRange, public std::enable_shared_from_this<COdtRange> {
public:
    // Stories: the paragraphs inside the containers. A field: the one element.
    static std::shared_ptr<COdtRange> Stories(std::shared_ptr<COdtDocument> document,
                                              std::vector<pugi::xml_node> containers);
    static std::shared_ptr<COdtRange> Field(std::shared_ptr<COdtDocument> document,
                                            pugi::xml_node field);

    std::shared_ptr<IWordFind> Find() override;
    bool Text(QString* text) override;
    bool SetText(const QString& text) override;
    bool Select() override;

    std::vector<OdtText::Paragraph> Paragraphs() const;
    COdtDocument& Document() const { return *m_document; }

private:
    COdtRange() = default;

    std::shared_ptr<COdtDocument> m_document;
    std::vector<pugi::xml_node> m_containers;
    pugi::xml_node m_field;
};

class COdtFind : public IWordFind {
public:
    explicit COdtFind(std::shared_ptr<COdtRange> range) : m_range(std::move(range)) {}
    bool Execute(const CWordFindArgs& args, bool* found) override;

private:
    std::shared_ptr<COdtRange> m_range;
    // Where the next search starts, in the range's text with one separator per paragraph.
    qsizetype m_cursor = 0;
};
