#pragma once
// Message boxes: the question, its buttons and icon go in, the answer comes back.

#include <QString>

// Answers carry the values that callers compare with.
enum MessageAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

enum class MessageIcon { None, Information, Question, Exclamation, Stop };

struct MessageRequest {
    QString text;
    QString caption; // empty: the program's name
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0; // index of the default button, counted from the left
    bool systemModal = false;

    // The answer of the default button (the first one when the index is out of range).
    int DefaultAnswer() const;
};

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual int Show(const MessageRequest& request) = 0;

    int Show(const QString& text, MessageButtons buttons = MessageButtons::Ok,
             MessageIcon icon = MessageIcon::None, int defaultButton = 0, bool systemModal = false);
};
