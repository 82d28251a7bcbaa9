#pragma once
/* Where the running main program offers its document to other programs: a name on the user's
   session bus, held while the document lives, and one object under it. Plain C, so that the
   client library can share it. Invoke(i id, av arguments) -> v calls an entry by its number. */

#define TES_AUTOMATION_SERVICE "Tes.Document"
#define TES_AUTOMATION_PATH "/Tes/Document"
#define TES_AUTOMATION_INTERFACE "Tes.Document"
#define TES_AUTOMATION_INVOKE "Invoke"
/* The main window's own request on the same object: DocumentNotify() -> i puts the red-marked
   addresses on the clipboard for a personal-information program, while a user is logged on. */
#define TES_AUTOMATION_FRAME_INTERFACE "Tes.MainFrame"
#define TES_AUTOMATION_NOTIFY "DocumentNotify"
/* What a text answer holds in place of a value that the privacy rules withhold from the user
   (an address's e-mail among them): it is no value, and a client never passes it on as one. */
#define TES_AUTOMATION_PRIVACY_MASK "** DATENSCHUTZ **"
/* The most characters a text argument or a text answer holds: far above any address or letter
   text, and well below what one message of the bus carries. A longer one is refused with
   org.freedesktop.DBus.Error.LimitsExceeded. */
#define TES_AUTOMATION_MAX_TEXT 16777216
