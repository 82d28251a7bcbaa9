#pragma once
// The rows of the commands every program's table holds, each made with the program's own id,
// text and icon: the logon, exit, the four editing commands of the focused control, toolbar and
// status bar, the look menu with its five looks, help, about, the maker's web page and mail, and
// the two languages. Their keys, display modes, handlers and check marks are the same in every
// program. And the handlers that start the other programs, and the handler of a row that calls
// a member of the program's document.

#include "program/ProgramDoc.h"

#include <span>

namespace ProgramCommands {

template <class T> struct MemberOf;
template <class Doc> struct MemberOf<void (Doc::*)()> { using Class = Doc; };

// A row's handler that calls the document's member F.
template <auto F> void Call(CProgramDoc& doc, int) {
    using Doc = typename MemberOf<decltype(F)>::Class;
    (static_cast<Doc&>(doc).*F)();
}

// Start another program of the system with the logon, or bring it forward.
void StartTes(CProgramDoc& doc, int id);
void StartUserdesk(CProgramDoc& doc, int id);
void StartPresetdesk(CProgramDoc& doc, int id);

// The main program's menu texts, whose look names every program's look menu shows.
constexpr int kMainMenuTexts = 2;

using K = CommandItem;
using CommandRules::kAlways;
using CommandRules::kLoggedOn;
using CommandRules::kNever;

// The lines that lay out the menus: a popup opens a submenu that the next end closes.
constexpr CommandRow Popup(int category, int text) {
    return {{K::Popup, 0, category, text}};
}
constexpr CommandRow End() {
    return {{K::End}};
}
constexpr CommandRow Separator() {
    return {{K::Separator}};
}

constexpr CommandRow Logon(int id, int category, int text) {
    return {{K::Command, id, category, text, "Ctrl+L", -1, "dialog-password"},
            kAlways,
            Call<&CProgramDoc::OnAnmelden>};
}
constexpr CommandRow Exit(int id, int category, int text, const char* icon = nullptr) {
    return {{K::Command, id, category, text, nullptr, -1, icon},
            kAlways,
            Call<&CProgramDoc::OnAppExit>};
}
// The editing commands belong to the focused control: the document has none.
constexpr CommandRow Undo(int id, int category, int text, const char* icon = nullptr) {
    return {{K::Command, id, category, text, "Ctrl+Z;Alt+Backspace", -1, icon}, kNever};
}
constexpr CommandRow Cut(int id, int category, int text) {
    return {{K::Command, id, category, text, "Ctrl+X;Shift+Del", -1, "edit-cut"}, kNever};
}
constexpr CommandRow Copy(int id, int category, int text) {
    return {{K::Command, id, category, text, "Ctrl+C;Ctrl+Ins", -1, "edit-copy"}, kNever};
}
constexpr CommandRow Paste(int id, int category, int text) {
    return {{K::Command, id, category, text, "Ctrl+V;Shift+Ins", -1, "edit-paste"}, kNever};
}
constexpr CommandRow ToolBar(int id, int category, int text) {
    return {{K::Command, id, category, text, nullptr, -1, nullptr, true},
            kAlways,
            Call<&CProgramDoc::OnViewToolBar>,
            [](const CProgramDoc& doc, int, CCommandMenus::State& state) {
                state.checked = doc.ToolBarShown();
            }};
}
constexpr CommandRow StatusBar(int id, int category, int text) {
    return {{K::Command, id, category, text, nullptr, -1, nullptr, true},
            kAlways,
            Call<&CProgramDoc::OnViewStatusBar>,
            [](const CProgramDoc& doc, int, CCommandMenus::State& state) {
                state.checked = doc.StatusBarShown();
            }};
}

// The handlers by which the document knows the rows of its looks and languages, whatever their
// ids: a look row sets the look its text names, a language row the language.
void SetLook(CProgramDoc& doc, int id);
void SetGerman(CProgramDoc& doc, int id);
void SetEnglish(CProgramDoc& doc, int id);

// The looks in the order of the look menu, whose texts follow in the same order.
enum class Look { Xp2003, Xp, XpClassic, Ice, Colourful };
constexpr int kFirstLookText = 133;
// The look value of each, in that order.
constexpr int kLookValues[] = {8, 2, 0, 6, 10};
// The look menu's popup line; its five looks follow, then its end.
constexpr CommandRow LookMenu() {
    return Popup(kMainMenuTexts, 132);
}
constexpr CommandRow LookRow(int id, Look look) {
    return {
        {K::Command, id, kMainMenuTexts, kFirstLookText + int(look), nullptr, -1, nullptr, true},
        kAlways,
        &SetLook,
        [](const CProgramDoc& doc, int command, CCommandMenus::State& state) {
            state.checked = command == doc.CheckedLook();
        }};
}
// The look value a row's command sets; -1 for any other command.
int LookOf(std::span<const CommandRow> rows, int id);
// The id of the row that sets the language (1 German, 2 English); 0 when the table has none.
int LanguageCommand(std::span<const CommandRow> rows, int language);

constexpr CommandRow Help(int id, int category, int text) {
    return {{K::Command, id, category, text, "F1", -1, "help-browser"},
            kAlways,
            Call<&CProgramDoc::OnHelpTopics>};
}
constexpr CommandRow About(int id, int category, int text) {
    return {{K::Command, id, category, text, nullptr, -1, "help-about"},
            kAlways,
            Call<&CProgramDoc::OnAppAbout>};
}
constexpr CommandRow WebPage(int id, int category, int text, const char* icon = nullptr) {
    return {{K::Command, id, category, text, nullptr, -1, icon},
            kLoggedOn,
            Call<&CProgramDoc::OnWebPage>};
}
constexpr CommandRow MailToMaker(int id, int category, int text, const char* icon = nullptr) {
    return {{K::Command, id, category, text, nullptr, -1, icon},
            kAlways,
            Call<&CProgramDoc::OnMailToMaker>};
}
constexpr CommandRow German(int id, int category, int text) {
    return {{K::Command, id, category, text, nullptr, -1, nullptr, true},
            kLoggedOn,
            &SetGerman,
            [](const CProgramDoc& doc, int command, CCommandMenus::State& state) {
                state.checked = command == doc.CheckedLanguage();
            }};
}
constexpr CommandRow English(int id, int category, int text) {
    return {{K::Command, id, category, text, nullptr, -1, nullptr, true},
            kLoggedOn,
            &SetEnglish,
            [](const CProgramDoc& doc, int command, CCommandMenus::State& state) {
                state.checked = command == doc.CheckedLanguage();
            }};
}

} // namespace ProgramCommands
