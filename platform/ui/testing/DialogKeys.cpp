#include "DialogKeys.h"

#include "DialogScript.h"
#include "TesDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// A field the user types into: an edit, an editable combo box or a multi-line edit that is not
// read-only, shown and enabled now.
QWidget* TypedField(CTesDialog& dialog, const ControlTemplate& c) {
    QWidget* w = dialog.GetDlgItem(c.id);
    if (!w || !w->isVisible() || !w->isEnabled())
        return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->isReadOnly() ? nullptr : w;
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return text->isReadOnly() ? nullptr : w;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable() ? w : nullptr;
    return nullptr;
}

// A letter that no label or button of the dialog has as its mnemonic.
Qt::Key FreeLetter(const CTesDialog& dialog) {
    QString used;
    const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QString& text : std::as_const(texts))
        for (const auto& match : mnemonic.globalMatch(text))
            used += match.captured(1).toUpper();
    for (const char letter : {'Q', 'X', 'J', 'Y', 'V', 'Z', 'W'})
        if (!used.contains(QLatin1Char(letter)))
            return Qt::Key(letter);
    return Qt::Key_Q;
}

void KeyOnFocus(CTesDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = dialog.focusWidget();
    // No events are processed in between: the script's next step would run inside this one.
    QTest::keyClick(focus ? focus : &dialog, key, modifiers);
}

} // namespace

DialogKeys DialogKeysShown(CTesDialog& dialog, QStringList* problems) {
    DialogKeys keys;
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        QList<int> pressed;
        for (int id : d.ControlIds())
            if (qobject_cast<QPushButton*>(d.GetDlgItem(id)))
                d.MapNotify(id, Notify::Clicked, [&pressed, id] { pressed << id; });
        for (int id : {int(IDOK), int(IDCANCEL)})
            d.MapNotify(id, Notify::Clicked, [&pressed, id] { pressed << id; });

        // Enter presses one button, the one marked as the default while the focus is where
        // it is, or means OK where none is marked.
        const auto enterOnFocus = [&](const QString& where) {
            const int marked = d.DefaultButtonId();
            const int expected = !marked ? int(IDOK) : d.IsDlgItemEnabled(marked) ? marked : 0;
            pressed.clear();
            KeyOnFocus(d, Qt::Key_Return);
            const int enter = pressed.value(0);
            if (pressed.size() > 1)
                *problems << QStringLiteral("Enter %1 pressed %2 buttons")
                                 .arg(where, QString::number(pressed.size()));
            if (enter != expected)
                *problems << QStringLiteral("Enter %1 pressed %2, the mark was on %3")
                                 .arg(where, QString::number(enter), QString::number(marked));
            pressed.clear();
            return enter;
        };
        keys.opening = enterOnFocus(QStringLiteral("as the dialog opened"));

        // Every control has had the focus once, the buttons too.
        for (int i = 0; i <= d.ControlIds().size(); ++i)
            KeyOnFocus(d, Qt::Key_Tab);
        pressed.clear();

        const Qt::Key letter = FreeLetter(d);
        for (const ControlTemplate& c : d.Template().controls) {
            QWidget* field = TypedField(d, c);
            if (!field)
                continue;
            d.GotoDlgCtrl(c.id);
            const QString before = TypedText(field);
            KeyOnFocus(d, letter, Qt::AltModifier);
            KeyOnFocus(d, letter, Qt::AltModifier | Qt::ShiftModifier);
            if (TypedText(field) != before)
                keys.altTyped << QStringLiteral("%1: %2").arg(QString::number(c.id),
                                                              TypedText(field));
            for (int id : std::as_const(pressed))
                keys.altTyped << QStringLiteral("%1: pressed %2")
                                     .arg(QString::number(c.id), QString::number(id));
            pressed.clear();
        }

        bool first = true;
        for (const ControlTemplate& c : d.Template().controls) {
            QWidget* w = d.GetDlgItem(c.id);
            if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            // A multi-line edit that wants Enter takes it as a new line.
            if (qobject_cast<QPlainTextEdit*>(w) && (c.style & Ctl::WantReturn))
                continue;
            d.GotoDlgCtrl(c.id);
            if (d.FocusedId() != c.id)
                continue;
            const QString id = QString::number(c.id);
            const int enter = enterOnFocus(QStringLiteral("on ") + id);
            if (qobject_cast<QPushButton*>(w)) {
                if (enter != c.id)
                    *problems << QStringLiteral("Enter on the button %1 pressed %2")
                                     .arg(id, QString::number(enter));
            } else if (d.EnterButtonOf(c.id)) {
                keys.enterOwn << QStringLiteral("%1: pressed %2").arg(id, QString::number(enter));
            } else {
                if (first)
                    keys.enter = enter;
                else if (keys.enter != enter)
                    keys.enter = -1;
                first = false;
            }
        }
        KeyOnFocus(d, Qt::Key_Escape);
        keys.escape = pressed.value(0);
        d.EndDialog(IDCANCEL);
    });
    const CDialogScript::Run run = script.RunModal(dialog);
    *problems << run.problems;
    return keys;
}

QString TypedText(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return text->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->currentText();
    return QString();
}
