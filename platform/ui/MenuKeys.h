#pragma once
// Alt with a character is a menu key or a mnemonic, never text. A shortcut, a menu or a
// mnemonic of the active window takes it before any control hears it; one that none took goes
// nowhere: no edit, combo box, list or grid of the application types it or searches with it,
// in the main windows and their toolbars as in the dialogs. Open menus keep it, since there it
// chooses an item. AltGr (Alt with Ctrl) still types.

class QKeyEvent;

namespace MenuKeys {

// Alt, without Ctrl or Meta, with a printing character.
bool IsMenuKey(const QKeyEvent* key);
// The rule for every widget of the application, from now on; once however often it is called.
void Install();

} // namespace MenuKeys
