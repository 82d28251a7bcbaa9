// STUB
#include "TesDoc.h"

bool CTesDoc::AnzeigenListe() {
    return false;
}

bool CTesDoc::AnzeigenSuchmaske() {
    return false;
}

