// The dialog layer: controls built from a template at their places, tab order, the keys that
// end a run, help, data exchange and notifications by identifier.

#include "DialogKeysCases.h"
#include "DialogScript.h"
#include "EveryKindDialog.h"
#include "QtMessageBox.h"
#include "QtPrinters.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TextLimit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QString Str(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

TEST(TesDialogTest, BuildsEveryControlKindAtItsTemplateRectangle) {
    EveryKindDialog dlg;
    const struct {
        int id;
        const char* className;
    } kinds[] = {
        {1000, "QLabel"},         {1001, "QLineEdit"},       {1002, "QLineEdit"},
        {1003, "CTesSpinButton"}, {1004, "QGroupBox"},       {1005, "QRadioButton"},
        {1006, "QRadioButton"},   {1007, "QCheckBox"},       {1008, "QCheckBox"},
        {1009, "CTesComboBox"},   {1010, "CTesComboBox"},    {1011, "CTesListBox"},
        {1012, "CTesListCtrl"},   {1013, "CTesTreeCtrl"},    {1014, "CTesTabCtrl"},
        {1015, "QProgressBar"},   {1016, "QPlainTextEdit"},  {1017, "QLabel"},
        {IDOK, "QPushButton"},    {IDCANCEL, "QPushButton"}, {1018, "QPushButton"},
    };
    for (const auto& k : kinds) {
        QWidget* w = dlg.GetDlgItem(k.id);
        ASSERT_NE(w, nullptr) << k.id;
        EXPECT_TRUE(w->inherits(k.className)) << k.id << " is " << w->metaObject()->className();
    }
    EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
    EXPECT_EQ(dlg.ControlIds().size(), std::size(kinds));

    const CDialogUnits& u = dlg.Units();
    EXPECT_EQ(dlg.size(), QSize(u.MapX(195), u.MapY(190)));
    for (const ControlTemplate& c : kEveryKindControls) {
        const QRect expected = u.MapRect(c.x, c.y, c.cx, c.cy);
        const QRect actual = dlg.GetDlgItem(c.id)->geometry();
        if (c.kind == ControlKind::ComboBox) {
            // Closed, a combo box shows one line of its template height.
            EXPECT_EQ(actual.topLeft(), expected.topLeft()) << c.id;
            EXPECT_EQ(actual.width(), expected.width()) << c.id;
            EXPECT_LE(actual.height(), expected.height()) << c.id;
            EXPECT_GT(actual.height(), u.BaseY()) << c.id;
        } else {
            EXPECT_EQ(actual, expected) << c.id;
        }
    }
    EXPECT_EQ(dlg.windowTitle(), Str("Alle Steuerelemente"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(dlg.Item<QPushButton>(IDOK)->isDefault());
    EXPECT_FALSE(dlg.Item<QPushButton>(IDCANCEL)->isDefault());
}

TEST(TesDialogTest, TabOrderFollowsTheTemplateAndSkipsControlsWithoutTabStop) {
    EveryKindDialog dlg;
    QList<int> visited;
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        // The run put the focus on the first tab stop.
        visited << d.FocusedId();
        for (int i = 0; i < 15; ++i) {
            QWidget* f = d.focusWidget();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(f, &tab);
            visited << d.FocusedId();
        }
    });
    script.Key(0, Qt::Key_Escape);
    const auto run = script.RunModal(dlg);
    EXPECT_FALSE(run.leftOpen);
    const QList<int> expected = {1001, 1002, 1005, 1007, 1008, 1009,     1010, 1011,
                                 1012, 1013, 1014, 1016, IDOK, IDCANCEL, 1018, 1001};
    EXPECT_EQ(visited, expected);
}

TEST(TesDialogTest, KeysAndButtonsEndTheRunWithTheirResult) {
    const struct {
        const char* what;
        std::function<void(CDialogScript&)> act;
        int result;
    } cases[] = {
        {"Enter in an edit", [](CDialogScript& s) { s.Key(1001, Qt::Key_Return); }, IDOK},
        {"keypad Enter", [](CDialogScript& s) { s.Key(1001, Qt::Key_Enter, Qt::KeypadModifier); },
         IDOK},
        {"Enter in a multi-line edit", [](CDialogScript& s) { s.Key(1016, Qt::Key_Return); }, IDOK},
        {"Enter on the focused Cancel button",
         [](CDialogScript& s) {
             s.Do([](CTesDialog& d) { d.GotoDlgCtrl(IDCANCEL); }).Key(IDCANCEL, Qt::Key_Return);
         },
         IDCANCEL},
        {"Escape", [](CDialogScript& s) { s.Key(1001, Qt::Key_Escape); }, IDCANCEL},
        {"Escape in a multi-line edit", [](CDialogScript& s) { s.Key(1016, Qt::Key_Escape); },
         IDCANCEL},
        {"Escape in a list", [](CDialogScript& s) { s.Key(1012, Qt::Key_Escape); }, IDCANCEL},
        {"OK button", [](CDialogScript& s) { s.Press(IDOK); }, IDOK},
        {"Cancel button", [](CDialogScript& s) { s.Press(IDCANCEL); }, IDCANCEL},
        {"closing the window", [](CDialogScript& s) { s.Do([](CTesDialog& d) { d.close(); }); },
         IDCANCEL},
        {"a handler's own code", [](CDialogScript& s) { s.Press(1018); }, 7},
    };
    for (const auto& c : cases) {
        EveryKindDialog dlg;
        CDialogScript script;
        c.act(script);
        const auto run = script.RunModal(dlg);
        EXPECT_FALSE(run.leftOpen) << c.what;
        EXPECT_EQ(run.result, c.result) << c.what;
        EXPECT_EQ(dlg.Result(), c.result) << c.what;
        EXPECT_TRUE(run.problems.isEmpty()) << c.what;
    }
}

namespace {
// A dialog of one edit and two buttons, the first of them the default one or not, enabled or not.
template <std::uint64_t FirstButton> class TwoButtonsDialog : public CTesDialog {
    static constexpr ControlTemplate kControls[] = {
        {1001, ControlKind::Edit, "", 5, 5, 100, 14, Ctl::Border | Ctl::TabStop},
        {1002, ControlKind::PushButton, "Suchen", 5, 25, 50, 14, FirstButton | Ctl::TabStop},
        {1003, ControlKind::PushButton, "Neu", 60, 25, 50, 14, Ctl::TabStop},
    };
    static constexpr DialogTemplate kTemplate{
        301,      "Zwei Knöpfe", "Tahoma", 8, 120, 45, Dlg::Popup | Dlg::Caption | Dlg::ModalFrame,
        kControls};

public:
    TwoButtonsDialog() : CTesDialog(kTemplate) {}
};

// The command buttons first in the tab order, "Beenden" (OK, the default button) last.
class CommandsFirstDialog : public CTesDialog {
    static constexpr ControlTemplate kControls[] = {
        {1002, ControlKind::PushButton, "Einschalten", 5, 5, 60, 14, Ctl::TabStop | Ctl::Group},
        {1003, ControlKind::PushButton, "Exportieren", 5, 25, 60, 14, Ctl::TabStop},
        {IDOK, ControlKind::PushButton, "Beenden", 70, 25, 50, 14, Ctl::Default | Ctl::TabStop},
    };
    static constexpr DialogTemplate kTemplate{302,
                                              "Befehle zuerst",
                                              "Tahoma",
                                              8,
                                              125,
                                              45,
                                              Dlg::Popup | Dlg::Caption | Dlg::ModalFrame,
                                              kControls};

public:
    CommandsFirstDialog() : CTesDialog(kTemplate) {}
};

// A search field whose Enter runs "Suchen" instead of the default button.
class SearchFieldDialog : public TwoButtonsDialog<0> {
protected:
    bool OnInitDialog() override {
        CTesDialog::OnInitDialog();
        SetEnterButton(1001, 1002);
        return true;
    }
};

// An edit, a grid whose second column takes input in its first two rows, and a button.
class GridDialog : public CTesDialog {
    static constexpr ControlTemplate kControls[] = {
        {1001, ControlKind::Edit, "", 5, 5, 100, 14, Ctl::Border | Ctl::TabStop},
        {1002, ControlKind::Custom, "", 5, 25, 100, 60, Ctl::TabStop},
        {1003, ControlKind::PushButton, "Neu", 5, 90, 50, 14, Ctl::TabStop},
        {IDOK, ControlKind::PushButton, "Beenden", 60, 90, 50, 14, Ctl::Default | Ctl::TabStop},
    };
    static constexpr DialogTemplate kTemplate{
        303,      "Raster", "Tahoma", 8, 115, 110, Dlg::Popup | Dlg::Caption | Dlg::ModalFrame,
        kControls};

public:
    GridDialog() : CTesDialog(kTemplate) {}
    QTableWidget* Grid() const { return Item<QTableWidget>(1002); }

protected:
    QWidget* CreateControl(const ControlTemplate& c) override {
        if (c.id != 1002)
            return CTesDialog::CreateControl(c);
        auto* grid = new QTableWidget(3, 2, this);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                auto* cell = new QTableWidgetItem(QStringLiteral("%1").arg(row));
                cell->setFlags(column == 1 && row < 2 ? Qt::ItemIsEnabled | Qt::ItemIsEditable
                                                      : Qt::ItemIsEnabled);
                grid->setItem(row, column, cell);
            }
        grid->setEditTriggers(QAbstractItemView::CurrentChanged);
        return grid;
    }
};
} // namespace

// Enter presses the default button, or means OK where there is none, however often the other
// buttons had the focus; Escape cancels; Alt with a letter types nothing.
TEST(TesDialogTest, EnterEscapeAndAltKeepTheirMeaningAfterTheFocusWasOnEveryButton) {
    ExpectDialogKeys({
        {"every kind of control", [] { return std::make_unique<EveryKindDialog>(); }, IDOK,
         IDCANCEL},
        {"a default button that is not OK",
         [] { return std::make_unique<TwoButtonsDialog<Ctl::Default>>(); }, 1002, IDCANCEL},
        {"no default button", [] { return std::make_unique<TwoButtonsDialog<0>>(); }, IDOK,
         IDCANCEL},
        {"a disabled default button",
         [] { return std::make_unique<TwoButtonsDialog<Ctl::Default | Ctl::Disabled>>(); }, 0,
         IDCANCEL},
        // Opening on its first command button, the first Enter would run that command.
        {"command buttons first",
         [] { return std::make_unique<CommandsFirstDialog>(); },
         0,
         IDCANCEL,
         {},
         IDOK},
        {"a search field",
         [] { return std::make_unique<SearchFieldDialog>(); },
         0,
         IDCANCEL,
         {QStringLiteral("1001: pressed 1002")},
         1002},
    });
}

// Tab walks the cells of a grid that take input and leaves it after the last one, Shift+Tab
// before the first; Ctrl+Tab and Ctrl+Shift+Tab leave it from any cell, also from an open
// cell editor.
TEST(TesDialogTest, TabLeavesAGridAfterItsLastCellThatTakesInput) {
    const struct {
        const char* what;
        int row; // the current cell at the start, -1 for none
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focus;   // the control with the focus afterwards
        int nextRow; // and the grid's current row
    } cases[] = {
        {"Tab into the first cell", -1, Qt::Key_Tab, {}, 1002, 0},
        {"Tab on to the next cell", 0, Qt::Key_Tab, {}, 1002, 1},
        {"Tab after the last cell that takes input", 1, Qt::Key_Tab, {}, 1003, 1},
        {"Shift+Tab before the first", 0, Qt::Key_Backtab, Qt::ShiftModifier, 1001, 0},
        {"Shift+Tab back a cell", 1, Qt::Key_Backtab, Qt::ShiftModifier, 1002, 1},
        {"Ctrl+Tab from the first cell", 0, Qt::Key_Tab, Qt::ControlModifier, 1003, 0},
        {"Ctrl+Shift+Tab from the last cell", 1, Qt::Key_Backtab,
         Qt::ControlModifier | Qt::ShiftModifier, 1001, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridDialog dlg;
        int focus = 0;
        int row = -2;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            d.GotoDlgCtrl(1002);
            QTableWidget* grid = dlg.Grid();
            if (c.row >= 0)
                grid->setCurrentCell(c.row, 1); // opens the cell's editor, which takes the focus
            else
                grid->setCurrentIndex(QModelIndex());
            QTest::keyClick(d.focusWidget(), c.key, c.modifiers);
            focus = d.FocusedId();
            row = grid->currentRow();
        });
        script.Press(IDCANCEL);
        script.RunModal(dlg);
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(row, c.nextRow);
    }
}

TEST(TesDialogTest, HelpKeepsTheDialogOpen) {
    EveryKindDialog dlg;
    bool openAfterHelp = false;
    CDialogScript script;
    script.Key(1001, Qt::Key_F1)
        .Key(1012, Qt::Key_F1)
        .Key(1009, Qt::Key_F1)
        .Do([](CTesDialog& d) {
            // The caption's help button.
            QEvent help(QEvent::EnterWhatsThisMode);
            QApplication::sendEvent(&d, &help);
        })
        .Do([&](CTesDialog& d) { openAfterHelp = d.IsRunning() && d.isVisible(); })
        .Press(IDCANCEL);
    const auto run = script.RunModal(dlg);
    EXPECT_EQ(dlg.helpCalls, 4);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST(TesDialogTest, ScriptedRunHandsBackWhatWasTyped) {
    EveryKindDialog dlg;
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            // Members went into the controls before the run.
            EXPECT_EQ(d.GetDlgItemText(1002), "3");
            EXPECT_EQ(d.Item<CTesComboBox>(1009)->GetCurSel(), 1);
            EXPECT_EQ(d.GetDlgItemText(1010), Str("Köln"));
            EXPECT_TRUE(d.Item<QRadioButton>(1005)->isChecked());
        })
        .Type(1001, Str("Müller & Söhne"))
        .Type(1002, Str("4x2")) // the number edit takes digits only
        .Press(1006)
        .Press(1007)
        .Select(1009, 2)
        .Do([](CTesDialog& d) { d.SetDlgItemText(1010, QString()); })
        .Type(1010, Str("Bad Ems"))
        .Select(1011, 1)
        .Type(1016, Str("Zeile"))
        .Key(1016, Qt::Key_Return, Qt::ShiftModifier) // still no new line: Enter is OK
        .Press(IDOK);
    const auto run = script.RunModal(dlg);
    ASSERT_EQ(run.result, IDOK);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("; ").toStdString();
    EXPECT_EQ(dlg.m_name, Str("Müller & Söhne"));
    EXPECT_EQ(dlg.m_number, 342);
    EXPECT_EQ(dlg.m_radio, 1);
    EXPECT_EQ(dlg.m_active, 1);
    EXPECT_EQ(dlg.m_kind, 2);
    EXPECT_EQ(dlg.m_town, Str("Bad Ems"));
    EXPECT_EQ(dlg.m_entry, 1);
    EXPECT_EQ(dlg.m_notes, Str("Zeile"));
    // Texts stay readable after the run.
    EXPECT_EQ(dlg.GetDlgItemText(1001), Str("Müller & Söhne"));
}

TEST(TesDialogTest, ValueThatFailsItsCheckKeepsTheDialogOpenOnThatField) {
    EveryKindDialog dlg;
    int focusAfterFailure = 0;
    bool openAfterFailure = false;
    CDialogScript script;
    script.SetText(1002, QString())
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            openAfterFailure = d.IsRunning();
            focusAfterFailure = d.FocusedId();
        })
        .Type(1002, "5")
        // The member's limit went into the control with the exchange towards it.
        .SetText(1001, QString(21, QLatin1Char('x')))
        .Press(IDOK);
    const auto run = script.RunModal(dlg);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(focusAfterFailure, 1002);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(dlg.m_number, 5);
    EXPECT_EQ(dlg.m_name, QString(20, QLatin1Char('x')));

    // A failed check stops the exchange: later members keep their values.
    CDataExchange dx(&dlg, true);
    QString tooLong(21, QLatin1Char('y'));
    int number = 99;
    DDX_Text(&dx, 1001, tooLong);
    DDV_MaxChars(&dx, QString(21, QLatin1Char('y')), 20);
    DDX_Text(&dx, 1002, number);
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(dx.FailedId(), 1001);
    EXPECT_EQ(number, 99);
}

TEST(TesDialogTest, ALimitCountsCharactersAndRefusesWhatIsTypedBeyondIt) {
    const QString emoji = Str("\U0001F600"); // two UTF-16 units
    const auto times = [](const QString& text, int n) { return text.repeated(n); };
    struct Case {
        const char* what;
        int id;
        int limit;
        QString typed;
        QString expected;
    } cases[] = {
        {"edit, from the exchange", 1001, 0, QString(25, QLatin1Char('a')),
         QString(20, QLatin1Char('a'))},
        {"edit of emoji", 1001, 0, times(emoji, 21), times(emoji, 20)},
        {"a character that would split at the limit", 1001, 3, Str("ab") + emoji + emoji,
         Str("ab") + emoji},
        {"number edit keeps its digits only", 1002, 3, Str("12a45"), Str("124")},
        {"editable combo box", 1010, 5, Str("Düsseldorf"), Str("Düsse")},
        {"multi-line edit", 1016, 4, times(emoji, 5), times(emoji, 4)},
    };
    // The field tells why typing stops, with the program's text.
    CTextLimit::SetNoteSource([](int maxChars) { return QStringLiteral("max %1").arg(maxChars); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EveryKindDialog dlg;
        QString shown;
        QString note;
        int limit = 0;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                if (c.limit)
                    d.LimitText(c.id, c.limit);
                d.SetDlgItemText(c.id, QString());
            })
            .Type(c.id, c.typed)
            .Do([&](CTesDialog& d) {
                shown = d.GetDlgItemText(c.id);
                limit = d.TextLimit(c.id);
                note = CTextLimit::ShownNote();
            })
            .Press(IDCANCEL);
        const auto run = script.RunModal(dlg);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("; ").toStdString();
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(limit, c.limit ? c.limit : 20);
        EXPECT_EQ(note, QStringLiteral("max %1").arg(limit));
    }
    CTextLimit::SetNoteSource({});

    // A text the program sets is cut as typing would, never inside a character; a limit of 0
    // takes it away.
    EveryKindDialog dlg;
    dlg.Create();
    dlg.LimitText(1001, 3);
    dlg.SetDlgItemText(1001, Str("ab") + emoji + emoji);
    EXPECT_EQ(dlg.GetDlgItemText(1001), Str("ab") + emoji);
    dlg.LimitText(1001, 0);
    EXPECT_EQ(dlg.TextLimit(1001), 0);
    dlg.SetDlgItemText(1001, times(emoji, 30));
    EXPECT_EQ(dlg.GetDlgItemText(1001), times(emoji, 30));
}

TEST(TesDialogTest, NotificationsReachTheirHandlersOnlyForWhatTheUserDid) {
    EveryKindDialog dlg;
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            // Set by the program: no selection notifications.
            d.Item<CTesComboBox>(1009)->SetCurSel(0);
            d.Item<CTesListBox>(1011)->SetCurSel(0);
            d.Item<CTesTabCtrl>(1014)->SetCurSel(1);
        })
        .Select(1009, 2)
        .Select(1011, 1)
        .Select(1014, 0)
        .Press(1008)
        .Press(1005)
        .Key(1002, Qt::Key_Up)
        .Press(IDCANCEL);
    script.RunModal(dlg);
    const QStringList expected = {"1001 focus",      "1009 selchange", "1009 selendok",
                                  "1001 lost focus", "1011 selchange", "1014 selchange",
                                  "1008 clicked",    "1005 clicked",   "1003 changed"};
    EXPECT_EQ(dlg.log, expected);
    // Not automatic: the click reached its handler, the box stayed as it was.
    EXPECT_EQ(dlg.IsDlgButtonChecked(1008), 0);
    // Automatic radios of one group exclude each other; the next group is not touched.
    EXPECT_TRUE(dlg.Item<QRadioButton>(1005)->isChecked());
    EXPECT_FALSE(dlg.Item<QRadioButton>(1006)->isChecked());
    EXPECT_EQ(dlg.GetDlgItemText(1002), "4");
}

TEST(TesDialogTest, ArrowKeysMoveAmongTheRadioButtonsOfTheirGroup) {
    EveryKindDialog dlg;
    QList<int> focus;
    CDialogScript script;
    script.Do([](CTesDialog& d) { d.GotoDlgCtrl(1005); })
        .Key(1005, Qt::Key_Down)
        .Do([&](CTesDialog& d) { focus << d.FocusedId(); })
        .Key(1006, Qt::Key_Down) // wraps round within the group, never into the check boxes
        .Do([&](CTesDialog& d) { focus << d.FocusedId(); })
        .Key(1005, Qt::Key_Left)
        // Tab enters the group at its checked button.
        .Do([](CTesDialog& d) { d.GotoDlgCtrl(1002); })
        .Key(1002, Qt::Key_Tab)
        .Do([&](CTesDialog& d) { focus << d.FocusedId(); })
        .Press(IDOK);
    script.RunModal(dlg);
    EXPECT_EQ(focus, (QList<int>{1006, 1005, 1006}));
    EXPECT_EQ(dlg.m_radio, 1);
    EXPECT_TRUE(dlg.log.contains("1006 clicked"));
    EXPECT_EQ(dlg.m_active, 0);
}

TEST(TesDialogTest, EditNotificationsAndFocus) {
    EveryKindDialog dlg;
    CDialogScript script;
    script.Type(1001, "ab").Do([](CTesDialog& d) { d.GotoDlgCtrl(1002); }).Press(IDCANCEL);
    script.RunModal(dlg);
    const QStringList expected = {"1001 focus", "1001 changed", "1001 changed", "1001 lost focus"};
    EXPECT_EQ(dlg.log, expected);
}

TEST(TesDialogTest, ModelessRunAndEndingWhileInitialising) {
    EveryKindDialog modeless;
    ASSERT_TRUE(modeless.Create());
    EXPECT_TRUE(modeless.isVisible());
    EXPECT_TRUE(modeless.IsRunning());
    modeless.Item<QPushButton>(IDOK)->click();
    EXPECT_FALSE(modeless.isVisible());
    EXPECT_EQ(modeless.Result(), IDOK);

    EveryKindDialog early;
    early.endInInit = true;
    EXPECT_EQ(early.DoModal(), IDABORT);
    EXPECT_FALSE(early.isVisible());
}

TEST(TesDialogTest, ComboAndListStringOperations) {
    EveryKindDialog dlg;
    auto* sorted = dlg.Item<CTesComboBox>(1010);
    for (const char* t : {"köln", "Aachen", "bonn", "Berlin"})
        sorted->AddString(Str(t));
    QStringList items;
    for (int i = 0; i < sorted->GetCount(); ++i)
        items << sorted->GetLBText(i);
    EXPECT_EQ(items, (QStringList{"Aachen", "Berlin", "bonn", Str("köln")}));
    EXPECT_EQ(sorted->GetCurSel(), -1); // adding selects nothing
    EXPECT_EQ(sorted->FindString(-1, "B"), 1);
    EXPECT_EQ(sorted->FindString(1, "B"), 2);
    EXPECT_EQ(sorted->FindString(2, "B"), 1); // the search wraps
    EXPECT_EQ(sorted->FindStringExact(-1, "BONN"), 2);
    EXPECT_EQ(sorted->FindStringExact(-1, "Bon"), -1);

    auto* list = dlg.Item<CTesComboBox>(1009);
    list->AddString("Firma");
    list->AddString("Person");
    QString value = "Pers";
    CDataExchange toControls(&dlg, false);
    DDX_CBString(&toControls, 1009, value); // a list selects the first item with that start
    EXPECT_EQ(list->GetCurSel(), 1);
    value = "Verein";
    DDX_CBString(&toControls, 1009, value); // no such item: the selection stays
    EXPECT_EQ(list->GetCurSel(), 1);
    CDataExchange toMembers(&dlg, true);
    DDX_CBString(&toMembers, 1009, value);
    EXPECT_EQ(value, "Person");
}

TEST(TesDialogTest, HelpTopicOfTheTemplateDialogGoesToTheHelpService) {
    ScopedTestServices services;
    CTesDialog dlg(kEveryKind);
    dlg.SetHelpTopic(1, "::/avsortf.htm");
    CDialogScript script;
    script.Key(1001, Qt::Key_F1).Press(IDCANCEL);
    const auto run = script.RunModal(dlg);
    EXPECT_EQ(run.result, IDCANCEL);
    ASSERT_EQ(services.help.Topics().size(), 1);
    EXPECT_EQ(services.help.Topics()[0].fileNumber, 1);
    EXPECT_EQ(services.help.Topics()[0].topic, "/avsortf.htm");
}

TEST(TesDialogTest, ScriptActsOnMessageBoxesAndDialogsThatAHandlerOpens) {
    EveryKindDialog dlg;
    int answer = 0;
    dlg.MapNotify(1008, Notify::Clicked, [&] {
        QtMessageBox box;
        answer = box.Show(Str("Wirklich löschen?"), MessageButtons::YesNo);
    });
    EveryKindDialog inner;
    int innerResult = 0;
    dlg.MapNotify(1007, Notify::Clicked, [&] { innerResult = inner.DoModal(); });
    CDialogScript script;
    script.Press(1008)
        .AnswerMessageBox(IDNO)
        .Press(1007)
        .Type(1001, "innen") // on the dialog on top
        .Press(IDOK)
        .Do([](CTesDialog& d) { d.SetDlgItemText(1001, "außen"); })
        .Press(IDOK);
    const auto run = script.RunModal(dlg);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("; ").toStdString();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_EQ(inner.m_name, "innen");
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(dlg.m_name, Str("außen"));
}

TEST(TesDialogTest, ScriptThatLeavesTheDialogOpenEndsItAndSaysSo) {
    EveryKindDialog dlg;
    CDialogScript script;
    script.Type(1001, "x").Press(4711);
    const auto run = script.RunModal(dlg);
    EXPECT_TRUE(run.leftOpen);
    EXPECT_FALSE(dlg.IsRunning());
    EXPECT_EQ(run.problems.size(), 2); // no control 4711, so no button either
}

TEST(TesDialogTest, ScreenshotOfAWindowHasItsCaptionBarAndOfAControlJustTheControl) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EveryKindDialog dlg;
    dlg.EnsureControls();
    ASSERT_TRUE(CScreenshot::Save(&dlg, folder.path(), "dialog"));
    ASSERT_TRUE(CScreenshot::Save(dlg.GetDlgItem(IDOK), folder.path(), "ok"));
    const QImage window(folder.filePath("dialog.png"));
    const QImage button(folder.filePath("ok.png"));
    EXPECT_EQ(window.width(), dlg.width() + 2);
    EXPECT_GT(window.height(), dlg.height() + QFontMetrics(dlg.font()).height());
    EXPECT_EQ(button.size(), dlg.GetDlgItem(IDOK)->size());
    EXPECT_FALSE(CScreenshot::Save(nullptr, folder.path(), "none"));
}

TEST(TesDialogTest, GroupBoxIsItsTemplateRectangleWithTheTitleOnItsFrameLine) {
    // The box is the template's outer rectangle, the title interrupts the frame's top line, which
    // runs through the title's middle, and what the template places inside keeps its distance from
    // the box's top, clear of the line.
    static constexpr ControlTemplate controls[] = {
        {2000, ControlKind::GroupBox, "Hinweis", 7, 4, 150, 40, 0},
        {2001, ControlKind::Static, "Text", 14, 15, 40, 10, 0},
    };
    for (int pointSize : {8, 14}) {
        SCOPED_TRACE(pointSize);
        const DialogTemplate t{
            301, "Gruppe", "Tahoma", pointSize, 165, 50, Dlg::Popup | Dlg::Caption, controls};
        CTesDialog dlg(t);
        const CDialogUnits& u = dlg.Units();
        QWidget* box = dlg.GetDlgItem(2000);
        QWidget* inside = dlg.GetDlgItem(2001);
        ASSERT_TRUE(box && inside);
        const QRect g = box->geometry();
        EXPECT_EQ(g, u.MapRect(7, 4, 150, 40));
        EXPECT_EQ(inside->geometry().top() - g.top(), u.MapY(15) - u.MapY(4));

        dlg.ensurePolished();
        const QImage image = dlg.grab().toImage();
        ASSERT_EQ(image.size(), dlg.size());
        const int background = qGray(dlg.palette().color(QPalette::Window).rgb());
        const auto marked = [&](int x, int y) {
            return std::abs(qGray(image.pixel(x, y)) - background) > 24;
        };
        const int childTop = inside->geometry().top();

        // The frame's top line: the first row over at least half the box's width.
        int line = -1;
        for (int y = g.top(); y < childTop && line < 0; ++y) {
            int n = 0;
            for (int x = g.left(); x <= g.right(); ++x)
                n += marked(x, y);
            if (n >= g.width() / 2)
                line = y;
        }
        ASSERT_GE(line, g.top()) << "no frame line above the control inside";

        // The title: whatever is drawn in the box above the line.
        int titleLeft = g.right(), titleRight = g.left(), inkTop = -1, inkBottom = -1;
        for (int y = g.top(); y < line; ++y)
            for (int x = g.left(); x <= g.right(); ++x)
                if (marked(x, y)) {
                    titleLeft = qMin(titleLeft, x);
                    titleRight = qMax(titleRight, x);
                }
        ASSERT_LT(titleLeft, titleRight) << "no title above the line";
        for (int y = g.top(); y < childTop; ++y)
            for (int x = titleLeft; x <= titleRight; ++x)
                if (marked(x, y)) {
                    inkTop = inkTop < 0 ? y : inkTop;
                    inkBottom = y;
                }
        EXPECT_LT(inkTop, line);
        EXPECT_GT(inkBottom, line) << "the line runs below the title, not through it";
        EXPECT_GT(titleLeft, g.left() + 2);
        EXPECT_FALSE(marked(titleLeft - 1, line)) << "the title does not interrupt the line";
        EXPECT_FALSE(marked(titleRight + 1, line)) << "the title does not interrupt the line";
        EXPECT_TRUE(marked(g.right() - 2, line));

        // The control inside is below the line (and its etched shadow) with a free row between.
        EXPECT_GE(childTop, line + 3) << "the control inside touches the frame";
    }
}
