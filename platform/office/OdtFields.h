#pragma once
// The form fields of a document: input, drop-down, placeholder and user fields, taken in
// document order when the collection is made.

#include "OdtDocument.h"

class COdtFormFields : public IWordFormFields {
public:
    COdtFormFields(std::shared_ptr<COdtDocument> document, std::vector<pugi::xml_node> fields)
        : m_document(std::move(document)), m_fields(std::move(fields)) {}
    bool Count(long* count) override;
    std::shared_ptr<IWordFormField> Item(int index) override;

private:
    std::shared_ptr<COdtDocument> m_document;
    std::vector<pugi::xml_node> m_fields;
};

class COdtFormField : public IWordFormField {
public:
    COdtFormField(std::shared_ptr<COdtDocument> document, pugi::xml_node field)
        : m_document(std::move(document)), m_field(field) {}
    std::shared_ptr<IWordRange> Range() override;

private:
    std::shared_ptr<COdtDocument> m_document;
    pugi::xml_node m_field;
};
