#include "TesDialog.h"

#include "MenuKeys.h"
#include "TesCheckBox.h"
#include "TesComboBox.h"
#include "TesGroupBox.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "TesRadioButton.h"
#include "TesSpinButton.h"
#include "TesTabCtrl.h"
#include "TesTreeCtrl.h"
#include "TextLimit.h"

#include "Help.h"
#include "Services.h"
#include "TextWidth.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalMapper>
#include <QWhatsThis>

#include <algorithm>

namespace {
const char* const kMaxCharsProperty = "tesMaxChars";

Qt::Alignment HorizontalAlignment(std::uint64_t style) {
    if (style & Ctl::Center)
        return Qt::AlignHCenter;
    if (style & Ctl::Right)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool IsPushButton(const QWidget* w) {
    return qobject_cast<const QPushButton*>(w) != nullptr;
}

} // namespace

CTesDialog::CTesDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate),
      m_font(CDialogUnits::TemplateFont(dialogTemplate.fontFace, dialogTemplate.pointSize)),
      m_units(std::make_unique<CDialogUnits>(m_font)) {
    Qt::WindowFlags flags = (m_template.style & Dlg::Child) ? Qt::Widget : Qt::Dialog;
    if (!(m_template.style & Dlg::Child)) {
        flags |= Qt::CustomizeWindowHint;
        if (m_template.style & Dlg::Caption)
            flags |= Qt::WindowTitleHint;
        if (m_template.style & Dlg::SysMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_template.style & Dlg::ContextHelp)
            flags |= Qt::WindowContextHelpButtonHint;
    }
    setWindowFlags(flags);
    MenuKeys::Install();
    setFont(m_font);
    setWindowTitle(QString::fromUtf8(m_template.caption ? m_template.caption : ""));
    const QSize size(m_units->MapX(m_template.cx), m_units->MapY(m_template.cy));
    if (m_template.style & Dlg::ThickFrame)
        resize(size);
    else
        setFixedSize(size);
}

CTesDialog::~CTesDialog() {
    qApp->removeEventFilter(this);
}

// --- Building ------------------------------------------------------------------------------

void CTesDialog::EnsureControls() {
    if (!m_built) {
        m_built = true;
        BuildControls();
    }
}

QWidget* CTesDialog::CreateControl(const ControlTemplate& c) {
    const std::uint64_t s = c.style;
    const QString text = QString::fromUtf8(c.text ? c.text : "");
    switch (c.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        if (s & Ctl::EtchedFrame) {
            label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        } else if (s & (Ctl::BlackFrame | Ctl::GrayFrame)) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        } else if (s & Ctl::BlackRect) {
            label->setAutoFillBackground(true);
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window, pal.color(QPalette::WindowText));
            label->setPalette(pal);
        } else {
            if (s & Ctl::Sunken)
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setText(text);
            label->setWordWrap(!(s & Ctl::NoWordWrap));
            label->setAlignment(HorizontalAlignment(s) |
                                ((s & Ctl::CenterVertical) ? Qt::AlignVCenter : Qt::AlignTop));
        }
        return label;
    }
    case ControlKind::GroupBox:
        return new CTesGroupBox(text, this);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, this);
        button->setFlat(s & Ctl::Flat);
        return button;
    }
    case ControlKind::Edit: {
        if (s & Ctl::MultiLine) {
            auto* edit = new QPlainTextEdit(this);
            edit->setTabChangesFocus(true);
            edit->setReadOnly(s & Ctl::ReadOnly);
            edit->setLineWrapMode((s & Ctl::AutoHScroll) ? QPlainTextEdit::NoWrap
                                                         : QPlainTextEdit::WidgetWidth);
            edit->setVerticalScrollBarPolicy((s & Ctl::VScroll) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy((s & Ctl::HScroll) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
            if (!(s & (Ctl::Border | Ctl::ClientEdge)))
                edit->setFrameStyle(QFrame::NoFrame);
            edit->setPlainText(text);
            return edit;
        }
        auto* edit = new QLineEdit(text, this);
        edit->setFrame(s & (Ctl::Border | Ctl::ClientEdge));
        edit->setReadOnly(s & Ctl::ReadOnly);
        edit->setAlignment(HorizontalAlignment(s) | Qt::AlignVCenter);
        if (s & Ctl::Password)
            edit->setEchoMode(QLineEdit::Password);
        if (s & Ctl::Number)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        if (s & Ctl::Uppercase) {
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
                const QString upper = t.toUpper();
                if (upper != t) {
                    const int pos = edit->cursorPosition();
                    edit->setText(upper);
                    edit->setCursorPosition(pos);
                }
            });
        }
        return edit;
    }
    case ControlKind::CheckBox: {
        auto* box = new CTesCheckBox(s & Ctl::Auto, this);
        box->setText(text);
        box->setTristate(s & Ctl::ThreeState);
        return box;
    }
    case ControlKind::RadioButton: {
        auto* radio = new CTesRadioButton(s & Ctl::Auto, this);
        radio->setText(text);
        return radio;
    }
    case ControlKind::ComboBox:
        return new CTesComboBox(!(s & Ctl::DropDownList), s & Ctl::Sort, this);
    case ControlKind::ListBox: {
        const auto sel = (s & Ctl::ExtendedSel)   ? CTesListBox::Selection::Extended
                         : (s & Ctl::MultipleSel) ? CTesListBox::Selection::Multiple
                                                  : CTesListBox::Selection::Single;
        auto* list = new CTesListBox(sel, s & Ctl::Sort, this);
        if (!(s & (Ctl::Border | Ctl::ClientEdge)))
            list->setFrameStyle(QFrame::NoFrame);
        if (s & Ctl::UseTabStops)
            list->SetTabStopPixels({m_units->MapX(32)});
        return list;
    }
    case ControlKind::ListView:
        return new CTesListCtrl(s & Ctl::FullRowSelect, s & Ctl::SingleSel, s & Ctl::CheckBoxes,
                                !(s & Ctl::NoColumnHeader), this);
    case ControlKind::TreeView:
        return new CTesTreeCtrl(s & Ctl::CheckBoxes, s & (Ctl::HasButtons | Ctl::LinesAtRoot),
                                this);
    case ControlKind::TabControl:
        return new CTesTabCtrl(this);
    case ControlKind::Spin:
        return new CTesSpinButton(s & Ctl::Horizontal, s & Ctl::Wrap, this);
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setOrientation((s & Ctl::Vertical) ? Qt::Vertical : Qt::Horizontal);
        return bar;
    }
    case ControlKind::Custom:
        break;
    }
    return nullptr;
}

void CTesDialog::PlaceControl(QWidget* widget, const ControlTemplate& c) {
    QRect r = m_units->MapRect(c.x, c.y, c.cx, c.cy);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A combo box's template height includes its dropped list; closed it is one line high.
        const int closed = qMin(r.height(), combo->sizeHint().height());
        const int rowHeight = qMax(1, QFontMetrics(m_font).height() + 2);
        combo->setMaxVisibleItems(qMax(1, (r.height() - closed) / rowHeight));
        r.setHeight(closed);
    }
    widget->setGeometry(r);
}

void CTesDialog::BuildControls() {
    int group = 0;
    QWidget* previousFocusable = nullptr;
    QList<QWidget*> underlays; // frames lie below the controls they surround
    for (const ControlTemplate& c : m_template.controls) {
        if (c.style & Ctl::Group)
            ++group;
        QWidget* w = CreateControl(c);
        if (!w)
            continue;
        if (w->parentWidget() != this)
            w->setParent(this);
        PlaceControl(w, c);
        const bool frameOnly =
            c.kind == ControlKind::GroupBox ||
            (c.kind == ControlKind::Static &&
             (c.style & (Ctl::EtchedFrame | Ctl::BlackFrame | Ctl::GrayFrame | Ctl::BlackRect)));
        if (frameOnly)
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (frameOnly || c.kind == ControlKind::TabControl)
            underlays.append(w);

        if (c.kind == ControlKind::Static || c.kind == ControlKind::GroupBox ||
            c.kind == ControlKind::Progress || c.kind == ControlKind::Spin) {
            w->setFocusPolicy(Qt::NoFocus);
        } else {
            // Every control that can hold the focus keeps its template place in the focus
            // chain, so that a control that becomes a tab stop later is reached in order.
            w->setFocusPolicy((c.style & Ctl::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
            if (previousFocusable)
                QWidget::setTabOrder(previousFocusable, w);
            previousFocusable = w;
        }
        if (c.style & Ctl::Disabled)
            w->setEnabled(false);
        if (c.style & Ctl::Hidden)
            w->hide();

        // Controls without an identifier of their own can share one; only the first is kept.
        if (c.id != IDC_STATIC && m_items.find(c.id) == m_items.end()) {
            m_items[c.id] = w;
            m_groups[c.id] = group;
            m_order.push_back(c.id);
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The dialog decides what Enter presses (PressEnter): Qt would make every button
            // that once had the focus the default one for good, and a page's buttons those of
            // its sheet's window.
            button->setAutoDefault(false);
            button->setDefault(c.style & Ctl::Default);
        }
        w->setProperty("tesControlId", c.id);
        w->installEventFilter(this);
        Wire(c.id, w, c);
    }
    for (QWidget* w : underlays)
        w->lower();

    // Labels with a mnemonic lead to the next control; spins take the previous edit as buddy.
    const auto& controls = m_template.controls;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        QWidget* w = c.id != IDC_STATIC ? GetDlgItem(c.id) : nullptr;
        if (c.kind == ControlKind::Spin && (c.style & Ctl::AutoBuddy) && i > 0) {
            auto* spin = qobject_cast<CTesSpinButton*>(w);
            auto* buddy = qobject_cast<QLineEdit*>(GetDlgItem(controls[i - 1].id));
            if (spin && buddy) {
                spin->SetBuddy(buddy, c.style & Ctl::SetBuddyInt, c.style & Ctl::ArrowKeys);
                if (c.style & Ctl::AlignRight) {
                    QRect b = buddy->geometry();
                    const int sw = spin->width();
                    b.setWidth(qMax(1, b.width() - sw));
                    buddy->setGeometry(b);
                    spin->setGeometry(b.right() + 1, b.top(), sw, b.height());
                }
            }
        }
    }
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->text().contains(QLatin1Char('&')))
            continue;
        const int index = static_cast<int>(
            std::find_if(controls.begin(), controls.end(),
                         [label](const ControlTemplate& c) {
                             return label->property("tesControlId").toInt() == c.id;
                         }) -
            controls.begin());
        for (size_t j = index + 1; j < controls.size(); ++j) {
            if (controls[j].style & Ctl::NoPrefix)
                break;
            QWidget* next = GetDlgItem(controls[j].id);
            if (next && next->focusPolicy() != Qt::NoFocus) {
                label->setBuddy(next);
                break;
            }
        }
    }
}

void CTesDialog::Wire(int id, QWidget* w, const ControlTemplate& c) {
    if (id == IDC_STATIC)
        return;
    auto notify = [this, id](Notify code) { return [this, id, code] { SendNotify(id, code); }; };
    if (auto* radio = qobject_cast<CTesRadioButton*>(w)) {
        connect(radio, &QAbstractButton::clicked, this, [this, id, radio] {
            if (radio->IsAutomatic() && radio->isChecked())
                OnRadioChecked(id);
            SendNotify(id, Notify::Clicked);
        });
        if (radio->IsAutomatic())
            connect(radio, &QAbstractButton::toggled, this,
                    [this, id] { UpdateRadioTabStops(GroupOf(id)); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, notify(Notify::Clicked));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textChanged, this, notify(Notify::Changed));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, id, text] {
            const QVariant max = text->property(kMaxCharsProperty);
            if (max.isValid() && CodePointCount(text->toPlainText()) > max.toInt()) {
                CTextLimit::ShowNote(text, max.toInt());
                const QSignalBlocker quiet(text);
                text->setPlainText(LeftCodePoints(text->toPlainText(), max.toInt()));
                text->moveCursor(QTextCursor::End);
            }
            SendNotify(id, Notify::Changed);
        });
        if (!(c.style & Ctl::WantReturn))
            text->setProperty("tesEnterToDialog", true);
    } else if (auto* combo = qobject_cast<CTesComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this, [this, id] {
            SendNotify(id, Notify::SelChange);
            SendNotify(id, Notify::SelEndOk);
        });
        if (QLineEdit* line = combo->lineEdit())
            connect(line, &QLineEdit::textEdited, this, notify(Notify::Changed));
    } else if (auto* list = qobject_cast<CTesListBox*>(w)) {
        connect(list, &CTesListBox::selectionChangedByUser, this, notify(Notify::SelChange));
        connect(list, &QListWidget::itemDoubleClicked, this, notify(Notify::DoubleClicked));
    } else if (auto* view = qobject_cast<CTesListCtrl*>(w)) {
        connect(view, &QTreeWidget::itemSelectionChanged, this, notify(Notify::SelChange));
        connect(view, &QTreeWidget::itemClicked, this, notify(Notify::Clicked));
        connect(view, &QTreeWidget::itemDoubleClicked, this, notify(Notify::DoubleClicked));
        connect(view, &QTreeWidget::itemChanged, this, notify(Notify::Changed));
    } else if (auto* tree = qobject_cast<CTesTreeCtrl*>(w)) {
        connect(tree, &QTreeWidget::currentItemChanged, this, notify(Notify::SelChange));
        connect(tree, &QTreeWidget::itemDoubleClicked, this, notify(Notify::DoubleClicked));
        connect(tree, &QTreeWidget::itemChanged, this, notify(Notify::Changed));
    } else if (auto* tab = qobject_cast<CTesTabCtrl*>(w)) {
        connect(tab, &CTesTabCtrl::selectionChangedByUser, this, notify(Notify::SelChange));
    } else if (auto* spin = qobject_cast<CTesSpinButton*>(w)) {
        connect(spin, &CTesSpinButton::positionChanged, this, notify(Notify::Changed));
    } else if (QWidget* part = w->focusProxy(); part && w->isAncestorOf(part)) {
        // A control built of parts keeps the focus in one of them, which reports the focus for
        // it; the property "tesChangedSignal" may name the control's signal of a change.
        part->setProperty("tesControlId", id);
        part->installEventFilter(this);
        const QByteArray changed = QMetaObject::normalizedSignature(
            w->property("tesChangedSignal").toByteArray().constData());
        const int signal = changed.isEmpty() ? -1 : w->metaObject()->indexOfSignal(changed);
        if (signal >= 0) {
            auto* relay = new QSignalMapper(w);
            relay->setMapping(w, id);
            connect(w, w->metaObject()->method(signal), relay,
                    relay->metaObject()->method(relay->metaObject()->indexOfSlot("map()")));
            connect(relay, &QSignalMapper::mappedInt, this,
                    [this](int from) { SendNotify(from, Notify::Changed); });
        }
    }
}

void CTesDialog::OnRadioChecked(int id) {
    const int group = GroupOf(id);
    for (int other : m_order) {
        if (other == id || GroupOf(other) != group)
            continue;
        auto* radio = Item<CTesRadioButton>(other);
        if (radio && radio->IsAutomatic())
            radio->setChecked(false);
    }
}

bool CTesDialog::StepInGroup(int id, bool forward) {
    // Arrow keys move among the radio buttons of a group, wrapping round, and an automatic
    // button is clicked as it gets the focus.
    QList<int> radios;
    for (int other : m_order) {
        QWidget* w = GetDlgItem(other);
        if (GroupOf(other) == GroupOf(id) && qobject_cast<CTesRadioButton*>(w) && w->isEnabled() &&
            !w->isHidden())
            radios.append(other);
    }
    const int at = static_cast<int>(radios.indexOf(id));
    if (at < 0 || radios.size() < 2)
        return true;
    const int n = static_cast<int>(radios.size());
    const int next = radios[(at + (forward ? 1 : n - 1)) % n];
    auto* radio = Item<CTesRadioButton>(next);
    radio->setFocus(Qt::TabFocusReason);
    if (radio->IsAutomatic())
        radio->click();
    return true;
}

void CTesDialog::UpdateRadioTabStops(int group) {
    // Tab enters a group of automatic radio buttons at the checked one; with none checked, at
    // the template's tab stop.
    QList<int> radios;
    bool templateStop = false;
    int checked = 0;
    for (int id : m_order) {
        auto* radio = Item<CTesRadioButton>(id);
        if (!radio || !radio->IsAutomatic() || GroupOf(id) != group)
            continue;
        radios.append(id);
        templateStop = templateStop || (ControlOf(id)->style & Ctl::TabStop);
        if (!checked && radio->isChecked())
            checked = id;
    }
    if (!templateStop)
        return;
    for (int id : radios) {
        const bool stop = checked ? id == checked : (ControlOf(id)->style & Ctl::TabStop) != 0;
        GetDlgItem(id)->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

int CTesDialog::GroupOf(int id) const {
    const auto it = m_groups.find(id);
    return it == m_groups.end() ? -1 : it->second;
}

// --- Running -------------------------------------------------------------------------------

void CTesDialog::RunInit() {
    m_running = true;
    m_result = 0;
    m_ownFocus = false;
    if (!OnInitDialog()) {
        m_ownFocus = true;
    } else if (m_running) {
        GotoFirstTabStop();
        // A dialog that would open on one of its command buttons opens on its default one, so
        // that the first Enter does what the dialog is for and runs no command by chance.
        const QPushButton* resting = RestingDefault();
        if (resting && resting->isEnabled() && focusWidget() != resting &&
            qobject_cast<QPushButton*>(GetDlgItem(FocusedId())))
            GotoDlgCtrl(GetDlgCtrlID(resting));
    }
}

void CTesDialog::GotoFirstTabStop() {
    for (int id : m_order) {
        QWidget* w = GetDlgItem(id);
        const ControlTemplate* c = ControlOf(id);
        if (w && c && (c->style & Ctl::TabStop) && w->isEnabled() && !w->isHidden() &&
            w->focusPolicy() != Qt::NoFocus) {
            GotoDlgCtrl(id);
            return;
        }
    }
}

int CTesDialog::DoModal() {
    EnsureControls();
    RunInit();
    if (!m_running) // ended while initialising
        return m_result;
    qApp->installEventFilter(this);
    const int result = exec();
    qApp->removeEventFilter(this);
    m_running = false;
    return result;
}

bool CTesDialog::Create() {
    EnsureControls();
    RunInit();
    if (!m_running)
        return false;
    qApp->installEventFilter(this);
    show();
    return true;
}

void CTesDialog::EndDialog(int result) {
    done(result);
}

void CTesDialog::done(int result) {
    m_result = result;
    m_running = false;
    qApp->removeEventFilter(this);
    QDialog::done(result);
}

void CTesDialog::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // Showing announces the focus as if tabbed to, which selects an edit's text; a focus the
    // dialog set itself leaves the text as it is.
    if (visible && m_ownFocus) {
        m_ownFocus = false;
        if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
            edit->deselect();
    }
}

void CTesDialog::accept() {
    SendNotify(IDOK, Notify::Clicked);
}

void CTesDialog::reject() {
    SendNotify(IDCANCEL, Notify::Clicked);
}

bool CTesDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CTesDialog::DoDataExchange(CDataExchange*) {}

void CTesDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CTesDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CTesDialog::OnHelpInfo() {
    if (m_helpTopic.isEmpty())
        return false;
    ShowHelpTopic(m_helpFile, m_helpTopic);
    return true;
}

void CTesDialog::SetHelpTopic(int fileNumber, const QString& topic) {
    m_helpFile = fileNumber;
    m_helpTopic = topic;
}

void CTesDialog::HelpRequested() {
    OnHelpInfo();
}

void CTesDialog::ShowHelpTopic(int fileNumber, const QString& topic) {
    QString page = topic;
    if (page.startsWith(QLatin1String("::")))
        page.remove(0, 2);
    CServices::Help().ShowTopic(fileNumber, page);
}

bool CTesDialog::UpdateData(bool saveAndValidate) {
    EnsureControls();
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return !dx.Failed();
}

int CTesDialog::DefaultButtonId() const {
    if (const QPushButton* marked = ButtonForFocus())
        return GetDlgCtrlID(marked);
    const QPushButton* resting = RestingDefault();
    return resting ? GetDlgCtrlID(resting) : 0;
}

void CTesDialog::SetEnterButton(int fieldId, int buttonId) {
    if (buttonId)
        m_enterButtons[fieldId] = buttonId;
    else
        m_enterButtons.erase(fieldId);
    MarkDefaultForFocus();
}

int CTesDialog::EnterButtonOf(int fieldId) const {
    const auto it = m_enterButtons.find(fieldId);
    return it == m_enterButtons.end() ? 0 : it->second;
}

QPushButton* CTesDialog::ButtonForFocus() const {
    QWidget* focus = focusWidget();
    if (!focus || !isAncestorOf(focus))
        return nullptr;
    const int id = GetDlgCtrlID(focus);
    auto* button = qobject_cast<QPushButton*>(GetDlgItem(id));
    if (!button)
        button = qobject_cast<QPushButton*>(GetDlgItem(EnterButtonOf(id)));
    return button && !button->isHidden() ? button : nullptr;
}

QPushButton* CTesDialog::RestingDefault() const {
    if (m_focusMark)
        return m_restingDefault;
    for (int id : m_order) {
        auto* button = qobject_cast<QPushButton*>(GetDlgItem(id));
        if (button && button->isDefault() && !button->isHidden())
            return button;
    }
    return nullptr;
}

void CTesDialog::MarkDefaultForFocus() {
    QPushButton* resting = RestingDefault();
    QPushButton* target = ButtonForFocus();
    if (!target)
        target = resting;
    if (m_focusMark == target)
        return;
    // By hand: Qt moves the mark among the buttons of a window only, not among a page's.
    for (QPushButton* button : {m_focusMark.data(), resting})
        if (button && button != target)
            button->setDefault(false);
    if (target)
        target->setDefault(true);
    m_restingDefault = resting;
    m_focusMark = target != resting ? target : nullptr;
}

void CTesDialog::PressEnter() {
    // The marked button, else IDOK, which a dialog without such a control still handles; a
    // disabled one takes the key and does nothing.
    MarkDefaultForFocus();
    int id = DefaultButtonId();
    if (!id)
        id = IDOK;
    QWidget* w = GetDlgItem(id);
    if (w && !w->isEnabled())
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->isHidden())
        button->click();
    else
        SendNotify(id, Notify::Clicked);
}

namespace {

// The first or the last cell of a view where the user sets something, in row order.
QModelIndex EdgeInputCell(const QAbstractItemView& view, bool last) {
    const QAbstractItemModel* model = view.model();
    if (!model)
        return {};
    const int rows = model->rowCount(view.rootIndex());
    const int columns = model->columnCount(view.rootIndex());
    for (int i = 0; i < rows * columns; ++i) {
        const int n = last ? rows * columns - 1 - i : i;
        const QModelIndex cell = model->index(n / columns, n % columns, view.rootIndex());
        const Qt::ItemFlags flags = model->flags(cell);
        if ((flags & Qt::ItemIsEnabled) && (flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            return cell;
    }
    return {};
}

bool CellBefore(const QModelIndex& a, const QModelIndex& b) {
    return a.row() < b.row() || (a.row() == b.row() && a.column() < b.column());
}

} // namespace

bool CTesDialog::TabOutOfGrid(QWidget* watched, const QKeyEvent* key) {
    const int k = key->key();
    if (k != Qt::Key_Tab && k != Qt::Key_Backtab)
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The grid itself or a cell's editor; an editor's open list keeps its keys.
    auto* view = qobject_cast<QAbstractItemView*>(GetDlgItem(GetDlgCtrlID(watched)));
    if (!view || !view->tabKeyNavigation() || watched->window() != view->window())
        return false;
    const bool forward = k == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
    if (!(modifiers & Qt::ControlModifier)) {
        const QModelIndex current = view->currentIndex();
        const QModelIndex edge = EdgeInputCell(*view, forward);
        // Tab goes on to the next cell, or to the first one from none.
        if (edge.isValid() && (!current.isValid() ||
                               (forward ? CellBefore(current, edge) : CellBefore(edge, current))))
            return false;
    }
    // The focus on the grid first: an open cell editor hands over its value and closes. The
    // editor stands in the focus chain behind the grid until it is gone: the step goes on past
    // whatever lies inside the grid.
    if (QApplication::focusWidget() != view)
        view->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 8; ++step) {
        focusNextPrevChild(forward);
        const QWidget* focus = focusWidget();
        if (!focus || (focus != view && !view->isAncestorOf(focus)))
            break;
    }
    return true;
}

void CTesDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F1:
        if (event->modifiers() == Qt::NoModifier) {
            HelpRequested();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((event->modifiers() & ~Qt::KeypadModifier) == 0) {
            PressEnter();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool CTesDialog::event(QEvent* event) {
    if (event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        HelpRequested();
        return true;
    }
    return QDialog::event(event);
}

bool CTesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp) {
        // The caption's help button puts the application into context-help mode.
        if (event->type() == QEvent::EnterWhatsThisMode && isVisible() &&
            (QApplication::activeModalWidget() == this || QApplication::activeWindow() == this)) {
            QWhatsThis::leaveWhatsThisMode();
            HelpRequested();
            return true;
        }
        return false;
    }
    // The application's events reach every open dialog: only the dialog's own controls count,
    // since several dialogs and pages use the same identifiers. Other events pass at once.
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        MarkDefaultForFocus();
        // Showing and activating the window both report focus; the control got it once.
        const int id = w->property("tesControlId").toInt();
        if (id != m_focusId) {
            m_focusId = id;
            SendNotify(id, Notify::SetFocus);
        }
        break;
    }
    case QEvent::FocusOut: {
        // A combo box's own list taking the keyboard is no loss of focus.
        const int id = w->property("tesControlId").toInt();
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && id == m_focusId) {
            m_focusId = 0;
            SendNotify(id, Notify::KillFocus);
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            HelpRequested();
            return true;
        }
        if (TabOutOfGrid(w, key))
            return true;
        // A multi-line edit that does not want Enter leaves it to the default button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            w->property("tesEnterToDialog").toBool()) {
            keyPressEvent(key);
            return true;
        }
        if (qobject_cast<CTesRadioButton*>(w) && key->modifiers() == Qt::NoModifier) {
            const int k = key->key();
            if (k == Qt::Key_Up || k == Qt::Key_Left || k == Qt::Key_Down || k == Qt::Key_Right)
                return StepInGroup(w->property("tesControlId").toInt(),
                                   k == Qt::Key_Down || k == Qt::Key_Right);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// --- Notifications -------------------------------------------------------------------------

void CTesDialog::MapNotify(int id, Notify code, std::function<void()> handler) {
    m_handlers[{id, static_cast<int>(code)}] = [h = std::move(handler)](int) { h(); };
}

void CTesDialog::MapNotifyRange(int first, int last, Notify code,
                                std::function<void(int id)> handler) {
    m_ranges.push_back({first, last, code, std::move(handler)});
}

void CTesDialog::SendNotify(int id, Notify code) {
    if (id == IDC_STATIC)
        return;
    const auto it = m_handlers.find({id, static_cast<int>(code)});
    if (it != m_handlers.end()) {
        const auto handler = it->second; // the handler may remap itself
        handler(id);
        return;
    }
    for (const Range& r : m_ranges) {
        if (r.code == code && id >= r.first && id <= r.last) {
            const auto handler = r.handler;
            handler(id);
            return;
        }
    }
    if (code == Notify::Clicked && id == IDOK)
        OnOK();
    else if (code == Notify::Clicked && id == IDCANCEL)
        OnCancel();
}

// --- Controls by identifier ----------------------------------------------------------------

QWidget* CTesDialog::GetDlgItem(int id) const {
    const_cast<CTesDialog*>(this)->EnsureControls();
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second.data();
}

int CTesDialog::GetDlgCtrlID(const QWidget* widget) const {
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        const QVariant id = w->property("tesControlId");
        if (id.isValid() && w->parentWidget() == this)
            return id.toInt();
    }
    return 0;
}

const ControlTemplate* CTesDialog::ControlOf(int id) const {
    for (const ControlTemplate& c : m_template.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

QList<int> CTesDialog::ControlIds() const {
    const_cast<CTesDialog*>(this)->EnsureControls();
    return QList<int>(m_order.begin(), m_order.end());
}

void CTesDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // As the limit would take it from the keyboard.
        const int limit = CTextLimit::Of(edit);
        edit->setText(limit > 0 ? LeftCodePoints(text, limit) : text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    else if (auto* combo = qobject_cast<CTesComboBox*>(w))
        combo->SetWindowText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(text);
}

QString CTesDialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        // Multi-line text comes back with the line breaks the stored data has.
        return plain->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (auto* combo = qobject_cast<CTesComboBox*>(w))
        return combo->GetWindowText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    return QString();
}

void CTesDialog::SetDlgItemInt(int id, int value) {
    SetDlgItemText(id, QString::number(value));
}

int CTesDialog::GetDlgItemInt(int id, bool* ok) const {
    bool parsed = false;
    const int value = GetDlgItemText(id).trimmed().toInt(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0;
}

void CTesDialog::CheckDlgButton(int id, int state) {
    QWidget* w = GetDlgItem(id);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        if (state == 2 && !box->isTristate())
            box->setTristate(true);
        box->setCheckState(state == 0   ? Qt::Unchecked
                           : state == 2 ? Qt::PartiallyChecked
                                        : Qt::Checked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->isCheckable())
            button->setChecked(state != 0);
    }
}

int CTesDialog::IsDlgButtonChecked(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->checkState() == Qt::Unchecked ? 0 : box->checkState() == Qt::Checked ? 1 : 2;
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->isChecked() ? 1 : 0;
    return 0;
}

void CTesDialog::CheckRadioButton(int first, int last, int check) {
    for (int id : m_order) {
        if (id < first || id > last)
            continue;
        if (qobject_cast<QAbstractButton*>(GetDlgItem(id)) && !IsPushButton(GetDlgItem(id)))
            CheckDlgButton(id, id == check ? 1 : 0);
    }
}

int CTesDialog::GetCheckedRadioButton(int first, int last) const {
    for (int id : m_order) {
        if (id < first || id > last)
            continue;
        if (qobject_cast<QRadioButton*>(GetDlgItem(id)) && IsDlgButtonChecked(id))
            return id;
    }
    return 0;
}

void CTesDialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

bool CTesDialog::IsDlgItemEnabled(int id) const {
    QWidget* w = GetDlgItem(id);
    return w && w->isEnabled();
}

void CTesDialog::ShowDlgItem(int id, bool show) {
    if (QWidget* w = GetDlgItem(id))
        w->setHidden(!show);
}

bool CTesDialog::IsDlgItemVisible(int id) const {
    QWidget* w = GetDlgItem(id);
    return w && !w->isHidden();
}

void CTesDialog::SetToolTip(int id, const QString& text) {
    if (QWidget* w = GetDlgItem(id))
        w->setToolTip(text);
}

void CTesDialog::SetButtonIcon(int id, const QIcon& icon) {
    if (auto* button = Item<QAbstractButton>(id)) {
        button->setIcon(icon);
        const ControlTemplate* c = ControlOf(id);
        if (c && (c->style & Ctl::Icon)) {
            button->setText(QString());
            button->setIconSize(button->size() - QSize(6, 6));
        }
    }
}

void CTesDialog::LimitText(int id, int maxChars) {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        CTextLimit::Apply(edit, maxChars);
    else if (auto* combo = qobject_cast<CTesComboBox*>(w))
        combo->LimitText(maxChars);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setProperty(kMaxCharsProperty, maxChars > 0 ? QVariant(maxChars) : QVariant());
}

int CTesDialog::TextLimit(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return CTextLimit::Of(edit);
    if (auto* combo = qobject_cast<CTesComboBox*>(w))
        return combo->lineEdit() ? CTextLimit::Of(combo->lineEdit()) : 0;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->property(kMaxCharsProperty).toInt();
    return 0;
}

void CTesDialog::GotoDlgCtrl(int id) {
    if (QWidget* w = GetDlgItem(id)) {
        w->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
    }
}

int CTesDialog::FocusedId() const {
    QWidget* f = focusWidget();
    return f ? GetDlgCtrlID(f) : 0;
}

void CTesDialog::SetTabStops(int id, const QList<int>& dialogUnits) {
    if (auto* list = Item<CTesListBox>(id)) {
        QList<int> px;
        for (int d : dialogUnits)
            px.append(m_units->MapX(d));
        list->SetTabStopPixels(px.isEmpty() ? QList<int>{m_units->MapX(32)} : px);
    }
}
