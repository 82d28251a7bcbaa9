#pragma once
// The most characters an edit line takes. A column's width counts characters (code points),
// while QLineEdit::setMaxLength counts UTF-16 units and would refuse a text of emoji at half
// its width; so the limit is a validator that counts characters, in front of the validator
// the edit had before (digits only, say).

#include <QPointer>
#include <QValidator>

#include <functional>

class QLineEdit;
class QWidget;

class CTextLimit : public QValidator {
public:
    CTextLimit(int maxChars, const QValidator* inner, QObject* parent);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

    int MaxChars() const { return m_maxChars; }
    void SetMaxChars(int maxChars) { m_maxChars = maxChars; }

    // Limits the edit to maxChars characters; 0 or less takes the limit away.
    static void Apply(QLineEdit* edit, int maxChars);
    // The edit's limit in characters; 0 when it has none.
    static int Of(const QLineEdit* edit);

    // Typing that a limit stops is told at the field, so that the user knows why nothing more
    // comes: the program gives the text for a limit of n characters in the user's language.
    using NoteSource = std::function<QString(int maxChars)>;
    static void SetNoteSource(NoteSource source);
    // Shows the note below the field the user types into, for a few seconds; nothing for a
    // field without focus.
    static void ShowNote(QWidget* field, int maxChars);
    // The note shown now; empty when none is.
    static QString ShownNote();

private:
    int m_maxChars;
    QPointer<const QValidator> m_inner;
};
