/*
 * Hands out a document's fields by number, each able to give its range.
 */
#include "OdtFields.h"
#include "OdtRange.h"

bool COdtFormFields::Count(long* count) {
    *count = long(m_fields.size());
    return true;
}

std::shared_ptr<IWordFormField> COdtFormFields::Item(int index) {
    // Numbers start at 1; 0, negative numbers and those past the count give null.
    if (index < 1 || size_t(index) > m_fields.size())
        return nullptr;
    return std::make_shared<COdtFormField>(m_document, m_fields[size_t(index) - 1]);
}

std::shared_ptr<IWordRange> COdtFormField::Range() {
    return COdtRange::Field(m_document, m_field);
}
