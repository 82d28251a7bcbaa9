#include "DlgAdresse.h"

bool CDlgAdresse::SaveAddress() {
    return false;
}

bool CDlgAdresse::SaveNotes(long) {
    return true;
}

bool CDlgAdresse::SaveDocuments(long) {
    return true;
}

void CDlgAdresse::LearnPostalCode(const QString&, const QString&, const QString&, QComboBox*) {}
