#pragma once
// Results of a modal run and the identifiers of the standard buttons. IDOK, IDCANCEL, IDYES
// and IDNO are the message boxes' answers; a dialog ends with the same values.

#include "MessageBox.h"

enum DialogResult : int {
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDCLOSE = 8,
    IDHELP = 9,
};
