#pragma once
// Message boxes as QMessageBox, modal to the application.

#include "MessageBox.h"

class QtMessageBox : public IMessageBox {
public:
    using IMessageBox::Show;
    int Show(const MessageRequest& request) override;
};
