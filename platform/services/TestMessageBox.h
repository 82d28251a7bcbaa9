#pragma once
// Test double of the message boxes: records every box and answers from a script. A box
// without a scripted answer fails the running test with its text.

#include "MessageBox.h"

#include <QList>
#include <QStringList>

class TestMessageBox : public IMessageBox {
public:
    using IMessageBox::Show;
    int Show(const MessageRequest& request) override;

    // The answers of the next boxes, in order.
    void Answer(int answer) { m_answers << answer; }
    void Answer(std::initializer_list<int> answers) { m_answers << QList<int>(answers); }

    const QList<MessageRequest>& Shown() const { return m_shown; }
    QStringList Texts() const;
    int Pending() const { return static_cast<int>(m_answers.size()); }

private:
    QList<int> m_answers;
    QList<MessageRequest> m_shown;
};
