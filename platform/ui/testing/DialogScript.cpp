#include "DialogScript.h"

#include "Screenshot.h"
#include "TesComboBox.h"
#include "TesDialog.h"
#include "TesListBox.h"
#include "TesTabCtrl.h"
#include "TestWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

namespace {
// The dialog the next step acts on: the topmost running one.
CTesDialog& Target(CTesDialog& outer) {
    if (auto* top = qobject_cast<CTesDialog*>(QApplication::activeModalWidget()))
        if (top->IsRunning())
            return *top;
    return outer;
}

// Key by key; characters beyond ASCII arrive as the text of a key the keyboard has no name for,
// as an input method delivers them.
void TypeText(QWidget* w, const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar ch = text.at(at);
        if (ch.unicode() < 128 && ch.unicode() >= 32) {
            QTest::keyClick(w, ch.toLatin1());
            continue;
        }
        // A character outside the Basic Multilingual Plane is one key press of two units.
        const bool pair =
            ch.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        const QString typed = text.mid(at, pair ? 2 : 1);
        if (pair)
            ++at;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(w, &release);
    }
}

QWidget* Control(CTesDialog& dlg, int id, QStringList& problems, const char* what) {
    QWidget* w = dlg.GetDlgItem(id);
    if (!w)
        problems
            << QStringLiteral("%1: no control %2").arg(QLatin1String(what), QString::number(id));
    return w;
}

// A step that does `act` on the message box on top. The box may still be on its way (a step
// queued before the one that opens it): the step tries again for two seconds before it tells
// that there is none.
std::function<bool(CTesDialog&, QStringList&)>
OnMessageBox(const char* what, std::function<void(QMessageBox*, QStringList&)> act) {
    auto waiting = std::make_shared<QElapsedTimer>();
    return [what, act = std::move(act), waiting](CTesDialog&, QStringList& problems) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (!waiting->isValid())
                waiting->start();
            if (waiting->elapsed() < TestWait::Limit(2000))
                return false;
            problems << QStringLiteral("%1: no message box").arg(QLatin1String(what));
            return true;
        }
        act(box, problems);
        return true;
    };
}
} // namespace

CDialogScript& CDialogScript::Type(int id, const QString& text) {
    m_steps.push_back({[id, text](CTesDialog& outer, QStringList& problems) {
        CTesDialog& dlg = Target(outer);
        if (QWidget* w = Control(dlg, id, problems, "Type")) {
            w->setFocus(Qt::OtherFocusReason);
            TypeText(w, text);
        }
        return true;
    }});
    return *this;
}

CDialogScript& CDialogScript::SetText(int id, const QString& text) {
    m_steps.push_back({[id, text](CTesDialog& outer, QStringList& problems) {
        CTesDialog& dlg = Target(outer);
        if (Control(dlg, id, problems, "SetText"))
            dlg.SetDlgItemText(id, text);
        return true;
    }});
    return *this;
}

CDialogScript& CDialogScript::Press(int id) {
    m_steps.push_back({[id](CTesDialog& outer, QStringList& problems) {
        CTesDialog& dlg = Target(outer);
        if (auto* button = qobject_cast<QAbstractButton*>(Control(dlg, id, problems, "Press")))
            button->click();
        else
            problems << QStringLiteral("Press: %1 is no button").arg(id);
        return true;
    }});
    return *this;
}

CDialogScript& CDialogScript::Key(int id, int key, Qt::KeyboardModifiers modifiers) {
    m_steps.push_back({[id, key, modifiers](CTesDialog& outer, QStringList& problems) {
        CTesDialog& dlg = Target(outer);
        QWidget* w = id ? Control(dlg, id, problems, "Key") : dlg.focusWidget();
        if (!w)
            w = &dlg;
        QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
        return true;
    }});
    return *this;
}

CDialogScript& CDialogScript::Select(int id, int index) {
    m_steps.push_back({[id, index](CTesDialog& outer, QStringList& problems) {
        CTesDialog& dlg = Target(outer);
        QWidget* w = Control(dlg, id, problems, "Select");
        if (auto* combo = qobject_cast<CTesComboBox*>(w)) {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        } else if (auto* list = qobject_cast<CTesListBox*>(w)) {
            list->setFocus();
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        } else if (auto* tab = qobject_cast<CTesTabCtrl*>(w)) {
            tab->setCurrentIndex(index);
        } else if (w) {
            problems << QStringLiteral("Select: %1 has no items").arg(id);
        }
        return true;
    }});
    return *this;
}

CDialogScript& CDialogScript::AnswerMessageBox(int answer) {
    m_steps.push_back(
        {OnMessageBox("AnswerMessageBox", [answer](QMessageBox* box, QStringList& problems) {
            const QMessageBox::StandardButton which = answer == IDYES      ? QMessageBox::Yes
                                                      : answer == IDNO     ? QMessageBox::No
                                                      : answer == IDCANCEL ? QMessageBox::Cancel
                                                                           : QMessageBox::Ok;
            if (QAbstractButton* b = box->button(which))
                b->click();
            else
                problems << QStringLiteral("AnswerMessageBox: no button %1").arg(answer);
        })});
    return *this;
}

CDialogScript& CDialogScript::ScreenshotMessageBox(const QString& folder, const QString& name) {
    m_steps.push_back({OnMessageBox(
        "ScreenshotMessageBox", [folder, name](QMessageBox* box, QStringList& problems) {
            CScreenshot::Settle();
            if (!CScreenshot::Save(box, folder, name))
                problems << QStringLiteral("ScreenshotMessageBox: %1 not written").arg(name);
        })});
    return *this;
}

CDialogScript& CDialogScript::Do(std::function<void(CTesDialog&)> step) {
    m_steps.push_back({[step](CTesDialog& outer, QStringList&) {
        step(Target(outer));
        return true;
    }});
    return *this;
}

CDialogScript& CDialogScript::Screenshot(const QString& folder, const QString& name) {
    m_steps.push_back({[folder, name](CTesDialog& outer, QStringList& problems) {
        if (!CScreenshot::Save(&Target(outer), folder, name))
            problems << QStringLiteral("Screenshot: %1 not written").arg(name);
        return true;
    }});
    return *this;
}

namespace {
struct ScriptState {
    CDialogScript::Run run;
    size_t index = 0;
    QPointer<CTesDialog> dialog; // the outermost dialog the script acts on
    QElapsedTimer waiting;       // for the dialog to appear
    bool found = false;
    std::function<void()> tick;
};

// Queued ticks hold the state weakly: one may still be queued when the run has returned.
void Queue(const std::weak_ptr<ScriptState>& weak, QObject* context, int ms) {
    QTimer::singleShot(ms, context, [weak] {
        if (auto st = weak.lock(); st && st->tick)
            st->tick();
    });
}
} // namespace

template <class Steps>
static std::shared_ptr<ScriptState> Arm(const Steps& steps, CTesDialog* dialog) {
    auto state = std::make_shared<ScriptState>();
    state->dialog = dialog;
    state->found = dialog != nullptr;
    std::weak_ptr<ScriptState> weak = state;
    ScriptState* s = state.get();
    s->tick = [s, weak, steps] {
        if (!s->dialog) {
            // Waiting for the code under test to open its dialog.
            auto* top = qobject_cast<CTesDialog*>(QApplication::activeModalWidget());
            if (!top || !top->IsRunning()) {
                if (!s->waiting.isValid())
                    s->waiting.start();
                if (s->waiting.elapsed() < TestWait::Limit(5000))
                    Queue(weak, qApp, 10);
                else
                    s->run.problems << QStringLiteral("no dialog was opened");
                return;
            }
            s->dialog = top;
            s->found = true;
            // The dialog may be gone when the code that opened it returns.
            QObject::connect(top, &QDialog::finished, qApp, [weak](int result) {
                if (auto st = weak.lock())
                    st->run.result = result;
            });
        }
        CTesDialog* dlg = s->dialog.data();
        if (!dlg->IsRunning())
            return;
        // A modal progress window means a step's work is still running and pumping events;
        // the user could not reach the dialog before it ends.
        // So does a dialog that says it is busy with work of its own.
        if (QWidget* top = QApplication::activeModalWidget();
            top && (top->objectName() == QLatin1String("tesProgressWindow") ||
                    (qobject_cast<CTesDialog*>(top) && static_cast<CTesDialog*>(top)->IsBusy()))) {
            Queue(weak, dlg, 10);
            return;
        }
        const size_t i = s->index;
        if (i >= steps.size()) {
            // Nothing ended the dialog: close what is still open so the run returns.
            s->run.leftOpen = true;
            for (int n = 0; n < 10; ++n) {
                QWidget* top = QApplication::activeModalWidget();
                if (!top || top == dlg)
                    break;
                if (auto* box = qobject_cast<QMessageBox*>(top))
                    box->done(0); // a box without an escape button refuses close()
                else
                    top->close();
            }
            dlg->EndDialog(0);
            return;
        }
        // The next tick is queued before the step acts: the step may open a nested modal run,
        // and the following steps then act inside it.
        s->index = i + 1;
        Queue(weak, dlg, 0);
        if (!steps[i].act(*dlg, s->run.problems))
            s->index = i; // not ready yet: the queued tick tries this step again
    };
    Queue(weak, dialog ? static_cast<QObject*>(dialog) : qApp, 0);
    return state;
}

CDialogScript::Run CDialogScript::RunModal(CTesDialog& dialog) const {
    auto state = Arm(m_steps, &dialog);
    state->run.result = dialog.DoModal();
    Run result = state->run;
    state->tick = nullptr;
    return result;
}

CDialogScript::Run CDialogScript::RunWhile(const std::function<void()>& opens) const {
    auto state = Arm(m_steps, nullptr);
    opens();
    Run result = state->run;
    if (!state->found && result.problems.isEmpty())
        result.problems << QStringLiteral("no dialog was opened");
    state->tick = nullptr;
    return result;
}
