#ifndef TESREMOTE_H
#define TESREMOTE_H
/* E-mail addresses from the running main program, for programs that load libtesremote.so.
   Each call returns a zero-terminated UTF-8 text that belongs to the library: it stays valid
   until the next call of any of the three, so a caller that keeps it copies it and never
   frees it. The text is empty when the main program does not run, nobody is logged on there,
   the user cancelled the dialog or a call to the main program failed. In the two lists an
   e-mail that the privacy rules withhold from the user (the main program answers
   "** DATENSCHUTZ **" for it) is left out, and a message says how many were. */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TESREMOTE_EXPORT __attribute__((visibility("default")))
#else
#define TESREMOTE_EXPORT
#endif

/* The addresses marked red in the main program's list, each followed by ";". */
TESREMOTE_EXPORT const char* TessaroCopy(void);
/* The addresses the user marks in the main program's overview list, each followed by ";". */
TESREMOTE_EXPORT const char* TessaroListe(void);
/* The address the user finds with the main program's search dialog, as it stands. */
TESREMOTE_EXPORT const char* TessaroSuche(void);

#ifdef __cplusplus
}
#endif

#endif
