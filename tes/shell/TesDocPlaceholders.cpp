// STUB
#include "TesDoc.h"

QString CTesDoc::ErsetzeAbsPlatzhalter(const QString& /*text*/) {
    return QString();
}

QString CTesDoc::ErsetzeEmpfPlatzhalter(const QString& /*text*/) {
    return QString();
}

long CTesDoc::ErfragePlatzhalterListe(short /*kind*/) {
    return -1;
}

QString CTesDoc::EntnehmePlatzhalterListe(long /*index*/, short /*kind*/) {
    return QString();
}

void CTesDoc::BuildPlaceholderLists() {}
