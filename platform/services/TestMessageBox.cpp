#include "TestMessageBox.h"

#include <gtest/gtest.h>

int TestMessageBox::Show(const MessageRequest& request) {
    m_shown << request;
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        return request.DefaultAnswer();
    }
    return m_answers.takeFirst();
}

QStringList TestMessageBox::Texts() const {
    QStringList texts;
    for (const MessageRequest& request : m_shown)
        texts << request.text;
    return texts;
}
