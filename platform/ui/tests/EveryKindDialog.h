#pragma once
// A dialog with every kind of control, its members exchanged with them, and a log of the
// notifications its handlers received.

#include "TesDialog.h"

#include <QStringList>

inline constexpr ControlTemplate kEveryKindControls[] = {
    {1000, ControlKind::Static, "&Name:", 7, 7, 40, 8, 0},
    {1001, ControlKind::Edit, "", 50, 5, 55, 14, Ctl::Border | Ctl::TabStop | Ctl::AutoHScroll},
    {1002, ControlKind::Edit, "", 50, 22, 40, 14, Ctl::Border | Ctl::TabStop | Ctl::Number},
    {1003, ControlKind::Spin, "", 91, 22, 10, 14,
     Ctl::AutoBuddy | Ctl::SetBuddyInt | Ctl::ArrowKeys},
    {1004, ControlKind::GroupBox, "Art", 5, 40, 100, 40, 0},
    {1005, ControlKind::RadioButton, "Eins", 10, 50, 40, 10, Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1006, ControlKind::RadioButton, "Zwei", 10, 62, 40, 10, Ctl::Auto},
    {1007, ControlKind::CheckBox, "Aktiv", 60, 50, 40, 10, Ctl::Auto | Ctl::Group | Ctl::TabStop},
    {1008, ControlKind::CheckBox, "Manuell", 60, 62, 40, 10, Ctl::TabStop},
    {1009, ControlKind::ComboBox, "", 110, 5, 80, 60,
     Ctl::DropDownList | Ctl::Group | Ctl::TabStop},
    {1010, ControlKind::ComboBox, "", 110, 22, 80, 60, Ctl::DropDown | Ctl::Sort | Ctl::TabStop},
    {1011, ControlKind::ListBox, "", 110, 40, 80, 40,
     Ctl::Border | Ctl::TabStop | Ctl::UseTabStops},
    {1012, ControlKind::ListView, "", 5, 85, 100, 40,
     Ctl::Border | Ctl::TabStop | Ctl::FullRowSelect | Ctl::SingleSel},
    {1013, ControlKind::TreeView, "", 110, 85, 80, 40,
     Ctl::Border | Ctl::TabStop | Ctl::HasButtons | Ctl::CheckBoxes},
    {1014, ControlKind::TabControl, "", 5, 130, 100, 30, Ctl::TabStop},
    {1015, ControlKind::Progress, "", 110, 130, 80, 8, Ctl::Border},
    {1016, ControlKind::Edit, "", 110, 142, 80, 20,
     Ctl::Border | Ctl::TabStop | Ctl::MultiLine | Ctl::VScroll},
    {1017, ControlKind::Static, "", 5, 165, 185, 1, Ctl::EtchedFrame},
    {IDOK, ControlKind::PushButton, "OK", 85, 170, 50, 14, Ctl::Default | Ctl::TabStop},
    {IDCANCEL, ControlKind::PushButton, "Abbrechen", 140, 170, 50, 14, Ctl::TabStop},
    {1018, ControlKind::PushButton, "Ende &7", 5, 170, 50, 14, Ctl::TabStop},
};

inline constexpr DialogTemplate kEveryKind{300,
                                           "Alle Steuerelemente",
                                           "Tahoma",
                                           8,
                                           195,
                                           190,
                                           Dlg::Popup | Dlg::Caption | Dlg::SysMenu |
                                               Dlg::ModalFrame | Dlg::ContextHelp,
                                           kEveryKindControls};

class EveryKindDialog : public CTesDialog {
public:
    EveryKindDialog() : CTesDialog(kEveryKind) {
        MapNotify(1018, Notify::Clicked, [this] { EndDialog(7); });
        MapNotify(1008, Notify::Clicked, [this] { log << "1008 clicked"; });
        MapNotify(1001, Notify::Changed, [this] { log << "1001 changed"; });
        MapNotify(1001, Notify::SetFocus, [this] { log << "1001 focus"; });
        MapNotify(1001, Notify::KillFocus, [this] { log << "1001 lost focus"; });
        MapNotify(1009, Notify::SelChange, [this] { log << "1009 selchange"; });
        MapNotify(1009, Notify::SelEndOk, [this] { log << "1009 selendok"; });
        MapNotify(1011, Notify::SelChange, [this] { log << "1011 selchange"; });
        MapNotify(1014, Notify::SelChange, [this] { log << "1014 selchange"; });
        MapNotify(1003, Notify::Changed, [this] { log << "1003 changed"; });
        MapNotifyRange(1005, 1006, Notify::Clicked,
                       [this](int id) { log << QStringLiteral("%1 clicked").arg(id); });
    }

    QString m_name;
    int m_number = 3;
    int m_radio = 0;
    int m_active = 0;
    int m_kind = 1;
    QString m_town = QStringLiteral("Köln");
    int m_entry = 0;
    QString m_notes;
    int helpCalls = 0;
    bool endInInit = false;
    QStringList log;

protected:
    bool OnInitDialog() override {
        if (endInInit) {
            EndDialog(IDABORT);
            return true;
        }
        auto* kinds = Item<CTesComboBox>(1009);
        for (const char* k : {"Firma", "Person", "Verein"})
            kinds->AddString(QString::fromUtf8(k));
        auto* towns = Item<CTesComboBox>(1010);
        for (const char* t : {"Köln", "Aachen", "Bonn"})
            towns->AddString(QString::fromUtf8(t));
        auto* list = Item<CTesListBox>(1011);
        list->AddString(QStringLiteral("A\t1"));
        list->AddString(QStringLiteral("B\t2"));
        auto* view = Item<CTesListCtrl>(1012);
        view->InsertColumn(0, QStringLiteral("Name"), 80);
        view->InsertColumn(1, QStringLiteral("Ort"), 60);
        view->InsertItem(0, QStringLiteral("Müller"));
        view->SetItemText(0, 1, QStringLiteral("Köln"));
        auto* tree = Item<CTesTreeCtrl>(1013);
        tree->InsertItem(QStringLiteral("Gruppe"));
        auto* tabs = Item<CTesTabCtrl>(1014);
        tabs->InsertItem(-1, QStringLiteral("Eins"));
        tabs->InsertItem(-1, QStringLiteral("Zwei"));
        Item<CTesSpinButton>(1003)->SetRange(0, 10);
        const bool result = CTesDialog::OnInitDialog();
        log.clear(); // what the set-up itself caused is not the user's doing
        return result;
    }

    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1001, m_name);
        DDV_MaxChars(pDX, m_name, 20);
        DDX_Text(pDX, 1002, m_number);
        DDX_Radio(pDX, 1005, m_radio);
        DDX_Check(pDX, 1007, m_active);
        DDX_CBIndex(pDX, 1009, m_kind);
        DDX_CBString(pDX, 1010, m_town);
        DDX_LBIndex(pDX, 1011, m_entry);
        DDX_Text(pDX, 1016, m_notes);
    }

    bool OnHelpInfo() override {
        ++helpCalls;
        return true;
    }
};
