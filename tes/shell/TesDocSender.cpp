// STUB
#include "TesDoc.h"

// Answers every question about the office product's sender data with a fixed value: empty text,
// false, or -1 for numbers and counts. None of the methods reads or changes the document's state.
// The office table of the placeholders points at seventeen of them.
QString CTesDoc::QFAbsenderIni() {
    return QString();
}

QString CTesDoc::HoleQFUZ() {
    return QString();
}

QString CTesDoc::HoleQFPIN() {
    return QString();
}

QString CTesDoc::HoleQFZimmer() {
    return QString();
}

QString CTesDoc::HoleQFName() {
    return QString();
}

QString CTesDoc::HoleQFPos() {
    return QString();
}

QString CTesDoc::HoleQFPosA() {
    return QString();
}

QString CTesDoc::HoleQFAbt() {
    return QString();
}

QString CTesDoc::HoleQFAbtA() {
    return QString();
}

QString CTesDoc::HoleQFGruss() {
    return QString();
}

QString CTesDoc::HoleQFGrussA() {
    return QString();
}

QString CTesDoc::HoleQFBrief() {
    return QString();
}

QString CTesDoc::HoleQFSBrief() {
    return QString();
}

QString CTesDoc::HoleQFKBrief() {
    return QString();
}

QString CTesDoc::HoleQFFax() {
    return QString();
}

QString CTesDoc::HoleQFMem() {
    return QString();
}

bool CTesDoc::HoleQFDurchwahl() {
    return false;
}

long CTesDoc::EntnehmeQFTesNrListe(long /*index*/) {
    return -1;
}

// The count is -1, not 0, so a caller has to test for less than 1 to recognise that there are no
// entries.
long CTesDoc::ErfrageQFTesNrListe() {
    return -1;
}

long CTesDoc::ErfrageQFTesNrListeZF(const QString& /*pin*/, bool /*sameDepartment*/) {
    return -1;
}

long CTesDoc::HoleQFWhoAmI() {
    return -1;
}

long CTesDoc::ErfrageQFTesNrListeInAbt() {
    return -1;
}

// Returns false for every number and loads nothing.
bool CTesDoc::LeseQFAdresse(long /*number*/) {
    return false;
}

QString CTesDoc::HoleQFAbsender() {
    return QString();
}

