#include "QtMessageBox.h"

#include "Services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

QMessageBox::Icon ToIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {{QMessageBox::Ok, IDOK}};
    case MessageButtons::OkCancel:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::YesNo:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MessageButtons::YesNoCancel:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    }
    return {{QMessageBox::Ok, IDOK}};
}

// Qt labels its buttons in English unless a translation is installed.
QString GermanText(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes:
        return QStringLiteral("&Ja");
    case QMessageBox::No:
        return QStringLiteral("&Nein");
    case QMessageBox::Cancel:
        return QStringLiteral("Abbrechen");
    default:
        return QStringLiteral("OK");
    }
}

} // namespace

int QtMessageBox::Show(const MessageRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption.isEmpty() ? QApplication::applicationName()
                                                 : request.caption);
    box.setText(request.text);
    box.setIcon(ToIcon(request.icon));
    // The desktop has no system-modal windows; application-modal is the nearest.
    box.setWindowModality(Qt::ApplicationModal);

    const auto buttons = ButtonsOf(request.buttons);
    QMessageBox::StandardButtons set;
    for (const auto& button : buttons)
        set |= button.first;
    box.setStandardButtons(set);
    if (CServices::Language() == 1) {
        for (const auto& button : buttons)
            box.button(button.first)->setText(GermanText(button.first));
    }
    const int defaultAnswer = request.DefaultAnswer();
    int escapeAnswer = 0;
    for (const auto& [button, answer] : buttons) {
        if (answer == defaultAnswer)
            box.setDefaultButton(button);
        // Escape answers Cancel, or OK on a box with OK alone; Yes/No boxes need a choice.
        if (answer == IDCANCEL || request.buttons == MessageButtons::Ok)
            escapeAnswer = answer;
    }
    if (escapeAnswer != 0)
        box.setEscapeButton(escapeAnswer == IDCANCEL ? QMessageBox::Cancel : QMessageBox::Ok);

    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : buttons) {
        if (clicked && clicked == box.button(button))
            return answer;
    }
    return escapeAnswer != 0 ? escapeAnswer : defaultAnswer;
}
