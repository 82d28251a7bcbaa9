#include "MessageBox.h"

#include <array>

int MessageRequest::DefaultAnswer() const {
    std::array<int, 3> answers{IDOK, IDOK, IDOK};
    int count = 1;
    switch (buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::OkCancel:
        answers = {IDOK, IDCANCEL, IDOK};
        count = 2;
        break;
    case MessageButtons::YesNo:
        answers = {IDYES, IDNO, IDYES};
        count = 2;
        break;
    case MessageButtons::YesNoCancel:
        answers = {IDYES, IDNO, IDCANCEL};
        count = 3;
        break;
    }
    return answers[defaultButton >= 0 && defaultButton < count ? defaultButton : 0];
}

int IMessageBox::Show(const QString& text, MessageButtons buttons, MessageIcon icon,
                      int defaultButton, bool systemModal) {
    MessageRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.systemModal = systemModal;
    return Show(request);
}
