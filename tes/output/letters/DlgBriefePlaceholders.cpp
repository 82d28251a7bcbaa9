// The placeholder passes of the letters: which names a document holds and their replacement in
// its form fields, main text and text boxes.

#include "DlgBriefe.h"
#include "LetterDocument.h"

namespace DlgBriefePlaceholdersLocal {

const QString kRecipientPrefix = QStringLiteral("[Empf");
const QString kSenderPrefix = QStringLiteral("[Abs");
const QString kSecondSenderPrefix = QStringLiteral("[2Abs");
const QString kTextStart = QStringLiteral("[TextAnfang]");

CWordFindArgs FindArgs(const QString& text) {
    CWordFindArgs args;
    args.findText = text;
    args.matchCase = true;
    args.matchWholeWord = true;
    args.forward = true;
    args.wrap = kWordFindContinue;
    return args;
}

// Replaces one occurrence per call for as long as the find reports one; the find passes over
// its range once, so a value holding its own placeholder ends the loop all the same.
bool ReplaceAllIn(IWordRange& range, const QString& placeholder, const QString& value) {
    std::shared_ptr<IWordFind> find = range.Find();
    if (!find)
        return false;
    CWordFindArgs args = FindArgs(placeholder);
    args.replaceWith = value;
    args.replace = kWordReplaceOne;
    for (;;) {
        bool found = false;
        if (!find->Execute(args, &found))
            return false;
        if (!found)
            return true;
    }
}

bool ReplaceInTextBox(IWordShapes& shapes, int index, const QString& placeholder,
                      const QString& value) {
    std::shared_ptr<IWordShape> shape = shapes.Item(index);
    long type = 0;
    if (!shape || !shape->Type(&type))
        return false;
    if (type != kWordShapeTextBox)
        return true;
    std::shared_ptr<IWordTextFrame> frame = shape->TextFrame();
    long hasText = 0;
    if (!frame || !frame->HasText(&hasText))
        return false;
    if (!hasText)
        return true;
    std::shared_ptr<IWordRange> range = frame->TextRange();
    return range && ReplaceAllIn(*range, placeholder, value);
}

} // namespace DlgBriefePlaceholdersLocal

using namespace DlgBriefePlaceholdersLocal;

bool CDlgBriefe::DocumentContains(IWordDocument& document, const QString& text, bool* contains) {
    *contains = false;
    std::shared_ptr<IWordRange> content = document.Content();
    std::shared_ptr<IWordFind> find = content ? content->Find() : nullptr;
    return find && find->Execute(FindArgs(text), contains);
}

bool CDlgBriefe::ReplaceInDocument(IWordDocument& document, const QString& placeholder,
                                   const QString& value) {
    // A field takes the value as it is; a field's text is its whole content.
    std::shared_ptr<IWordFormFields> fields = document.FormFields();
    long fieldCount = 0;
    if (!fields || !fields->Count(&fieldCount))
        return false;
    for (int i = 1; i <= fieldCount; ++i) {
        std::shared_ptr<IWordFormField> field = fields->Item(i);
        std::shared_ptr<IWordRange> range = field ? field->Range() : nullptr;
        QString text;
        if (!range || !range->Select() || !range->Text(&text))
            return false;
        if (text == placeholder && !range->SetText(value))
            return false;
    }

    // In the text each line of the value becomes a paragraph of its own.
    QString paragraphs = value;
    paragraphs.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    std::shared_ptr<IWordRange> content = document.Content();
    if (!content || !ReplaceAllIn(*content, placeholder, paragraphs))
        return false;

    std::shared_ptr<IWordShapes> shapes = document.Shapes();
    long shapeCount = 0;
    if (!shapes || !shapes->Count(&shapeCount))
        return false;
    // A text box whose calls fail is given up; the others still follow.
    for (int i = 1; i <= shapeCount; ++i)
        ReplaceInTextBox(*shapes, i, placeholder, paragraphs);
    return true;
}

bool CDlgBriefe::ReplacePlaceholders(CLetterDocument& doc, IWordDocument& document, int level,
                                     bool secondSender) {
    const QString& prefix =
        level < 1 ? kRecipientPrefix : (secondSender ? kSecondSenderPrefix : kSenderPrefix);
    for (const CLetterPlaceholder& row : doc.Placeholders()) {
        const QString placeholder = prefix + row.name;
        bool contains = false;
        if (!DocumentContains(document, placeholder, &contains))
            return false;
        // The getter runs only for a name the document holds: some read the database.
        if (contains && !ReplaceInDocument(document, placeholder, row.value(short(level))))
            return false;
    }
    return !secondSender || ReplaceInDocument(document, kTextStart, QString());
}

bool CDlgBriefe::RecipientReplacements(CLetterDocument& doc, IWordDocument& document,
                                       const QList<uint32_t>& numbers,
                                       QList<CWordReplacements>* recipients) {
    recipients->clear();
    QList<const CLetterPlaceholder*> present;
    for (const CLetterPlaceholder& row : doc.Placeholders()) {
        bool contains = false;
        if (!DocumentContains(document, kRecipientPrefix + row.name, &contains))
            return false;
        if (contains)
            present << &row;
    }
    for (uint32_t tesNr : numbers) {
        doc.LeseAdresse(long(tesNr));
        CWordReplacements replacements;
        for (const CLetterPlaceholder* row : present)
            replacements << CWordReplacement{kRecipientPrefix + row->name, row->value(0)};
        recipients->append(replacements);
    }
    return true;
}
