#pragma once
// A dialog template kept as data: the dialog's caption, font, size and style, and its controls in
// template order (which is also the tab order), each with identifier, kind, text, rectangle in
// dialog units and style flags. CTesDialog builds the widgets from it.

#include <cstdint>
#include <span>

#include "DialogResults.h"

// Identifier of controls that nobody addresses (labels, frames).
inline constexpr int IDC_STATIC = -1;

enum class ControlKind {
    Static,      // text, frame or rectangle
    GroupBox,    // framed title around other controls (a sibling, not a container)
    PushButton,  //
    Edit,        // single-line, or multi-line with Ctl::MultiLine
    CheckBox,    //
    RadioButton, //
    ComboBox,    // Ctl::Simple, Ctl::DropDown (editable) or Ctl::DropDownList
    ListBox,     //
    ListView,    // report view with columns
    TreeView,    //
    TabControl,  // tabs and pane; the pages' controls are siblings lying over it
    Spin,        // up-down arrows, optionally bound to the previous control
    Progress,    //
    Custom,      // created by the dialog's own CreateControl
};

// Style flags of a control. Bits are shared between kinds where the meaning is the same.
namespace Ctl {
enum : std::uint64_t {
    // every control
    TabStop = 1ull << 0,
    Group = 1ull << 1,
    Disabled = 1ull << 2,
    Hidden = 1ull << 3,
    Border = 1ull << 4,
    ClientEdge = 1ull << 5,
    VScroll = 1ull << 6,
    HScroll = 1ull << 7,
    // text alignment (static, edit, button); left is the default
    Center = 1ull << 8,
    Right = 1ull << 9,
    // static
    NoWordWrap = 1ull << 10,
    NoPrefix = 1ull << 11,
    EtchedFrame = 1ull << 12,
    BlackFrame = 1ull << 13,
    GrayFrame = 1ull << 14,
    BlackRect = 1ull << 15,
    Sunken = 1ull << 16,
    CenterVertical = 1ull << 17,
    // buttons
    Default = 1ull << 18,
    Auto = 1ull << 19,
    ThreeState = 1ull << 20,
    PushLike = 1ull << 21,
    Icon = 1ull << 22,
    Flat = 1ull << 23,
    // edit
    Password = 1ull << 24,
    MultiLine = 1ull << 25,
    ReadOnly = 1ull << 26,
    Number = 1ull << 27,
    AutoHScroll = 1ull << 28,
    AutoVScroll = 1ull << 29,
    WantReturn = 1ull << 30,
    Uppercase = 1ull << 31,
    // combo box and list box
    Simple = 1ull << 32,
    DropDown = 1ull << 33,
    DropDownList = 1ull << 34,
    Sort = 1ull << 35,
    MultipleSel = 1ull << 36,
    ExtendedSel = 1ull << 37,
    UseTabStops = 1ull << 38,
    OwnerColours = 1ull << 39,
    // list view and tree view
    SingleSel = 1ull << 40,
    ShowSelAlways = 1ull << 41,
    FullRowSelect = 1ull << 42,
    GridLines = 1ull << 43,
    NoColumnHeader = 1ull << 44,
    NoSortHeader = 1ull << 45,
    CheckBoxes = 1ull << 46,
    HasButtons = 1ull << 47,
    HasLines = 1ull << 48,
    LinesAtRoot = 1ull << 49,
    // spin and progress
    AutoBuddy = 1ull << 50,
    SetBuddyInt = 1ull << 51,
    AlignRight = 1ull << 52,
    ArrowKeys = 1ull << 53,
    Wrap = 1ull << 54,
    Horizontal = 1ull << 55,
    Vertical = 1ull << 56,
    Smooth = 1ull << 57,
};
} // namespace Ctl

// Style flags of the dialog window.
namespace Dlg {
enum : std::uint32_t {
    Popup = 1u << 0,
    Child = 1u << 1,
    Caption = 1u << 2,
    SysMenu = 1u << 3,
    ModalFrame = 1u << 4,
    ContextHelp = 1u << 5,
    ThickFrame = 1u << 6,
    CenterDialog = 1u << 7,
};
} // namespace Dlg

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text; // UTF-8
    int x, y, cx, cy; // dialog units
    std::uint64_t style;
};

struct DialogTemplate {
    int id;
    const char* caption; // UTF-8
    const char* fontFace;
    int pointSize;
    int cx, cy; // client area in dialog units
    std::uint32_t style;
    std::span<const ControlTemplate> controls;
};
