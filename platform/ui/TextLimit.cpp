#include "TextLimit.h"

#include "TextWidth.h"

#include <QLineEdit>

namespace {
// QLineEdit's own limit when none is set.
constexpr int kNoLimit = 32767;
} // namespace

CTextLimit::CTextLimit(int maxChars, const QValidator* inner, QObject* parent)
    : QValidator(parent), m_maxChars(maxChars), m_inner(inner) {}

QValidator::State CTextLimit::validate(QString& input, int& pos) const {
    const qsizetype count = CodePointCount(input);
    if (count > m_maxChars) {
        // A text set longer by the program may still be shortened.
        const auto* edit = qobject_cast<const QLineEdit*>(parent());
        if (!edit || count >= CodePointCount(edit->text()))
            return Invalid;
        return Intermediate;
    }
    return m_inner ? m_inner->validate(input, pos) : Acceptable;
}

void CTextLimit::fixup(QString& input) const {
    if (m_inner)
        m_inner->fixup(input);
}

void CTextLimit::Apply(QLineEdit* edit, int maxChars) {
    auto* limit = dynamic_cast<CTextLimit*>(const_cast<QValidator*>(edit->validator()));
    if (maxChars <= 0) {
        if (limit)
            edit->setValidator(limit->m_inner);
        edit->setMaxLength(kNoLimit);
        return;
    }
    // Room for every character to take two UTF-16 units: the validator decides.
    edit->setMaxLength(qMin(2 * maxChars, kNoLimit));
    if (limit)
        limit->SetMaxChars(maxChars);
    else
        edit->setValidator(new CTextLimit(maxChars, edit->validator(), edit));
}

int CTextLimit::Of(const QLineEdit* edit) {
    if (const auto* limit = dynamic_cast<const CTextLimit*>(edit->validator()))
        return limit->MaxChars();
    return edit->maxLength() < kNoLimit ? edit->maxLength() : 0;
}
