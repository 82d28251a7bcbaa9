#include "TextLimit.h"

#include "TextWidth.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
// QLineEdit's own limit when none is set.
constexpr int kNoLimit = 32767;
// How long the note stays after the last refused key.
constexpr int kNoteMs = 4000;

CTextLimit::NoteSource& Notes() {
    static CTextLimit::NoteSource source;
    return source;
}

// A label of its own in the tooltip's look: Qt's tooltip hides at the release of the very key
// whose press it was shown for.
QPointer<QLabel>& NoteLabel() {
    static QPointer<QLabel> label;
    return label;
}
} // namespace

void CTextLimit::SetNoteSource(NoteSource source) {
    Notes() = std::move(source);
}

void CTextLimit::ShowNote(QWidget* field, int maxChars) {
    // A combo box holds the focus for its edit line.
    const QWidget* focus = QApplication::focusWidget();
    if (!field || !focus || (focus != field && !focus->isAncestorOf(field)) || !Notes())
        return;
    QPointer<QLabel>& label = NoteLabel();
    // The window owns the note, so that it goes with the window.
    if (label && label->parentWidget() != field->window())
        delete label.data();
    if (!label) {
        label = new QLabel(field->window(), Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        label->setForegroundRole(QPalette::ToolTipText);
        label->setBackgroundRole(QPalette::ToolTipBase);
        label->setAutoFillBackground(true);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMargin(3);
        auto* timer = new QTimer(label);
        timer->setObjectName(QStringLiteral("hide"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, label, &QWidget::hide);
        // It belongs to the field typed into: the next field has a limit of its own.
        QObject::connect(qApp, &QApplication::focusChanged, label, &QWidget::hide);
    }
    label->setText(Notes()(maxChars));
    label->adjustSize();
    label->move(field->mapToGlobal(QPoint(0, field->height())));
    label->show();
    label->raise();
    label->findChild<QTimer*>(QStringLiteral("hide"))->start(kNoteMs);
}

QString CTextLimit::ShownNote() {
    const QLabel* label = NoteLabel();
    return label && label->isVisible() ? label->text() : QString();
}

CTextLimit::CTextLimit(int maxChars, const QValidator* inner, QObject* parent)
    : QValidator(parent), m_maxChars(maxChars), m_inner(inner) {}

QValidator::State CTextLimit::validate(QString& input, int& pos) const {
    const qsizetype count = CodePointCount(input);
    if (count > m_maxChars) {
        // A text set longer by the program may still be shortened.
        auto* edit = qobject_cast<QLineEdit*>(parent());
        if (!edit || count >= CodePointCount(edit->text())) {
            ShowNote(edit, m_maxChars);
            return Invalid;
        }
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
    // Room for every character to take two UTF-16 units and for one more character: the
    // validator decides, and tells the user.
    edit->setMaxLength(qMin(2 * maxChars + 2, kNoLimit));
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
