// STUB
#include "TesDoc.h"

bool CTesDoc::SetzeAusgabeformat(const QString& /*name*/, const QString& /*kind*/) {
    return false;
}

bool CTesDoc::Ausgeben() {
    return false;
}

QString CTesDoc::HoleAdressenstamm() {
    return QString();
}

long CTesDoc::SetzeSortierfilter(const QString& /*name*/, bool /*own*/, bool /*reset*/) {
    return -1;
}

long CTesDoc::SetzeSuchfilter(const QString& /*name*/, bool /*own*/, bool /*reset*/, bool /*add*/) {
    return -1;
}

long CTesDoc::SetzeBereichsfilter(const QString& /*name*/, bool /*own*/, bool /*reset*/, bool /*add*/) {
    return -1;
}

long CTesDoc::SetzeAttributsfilter(const QString& /*name*/, bool /*own*/, bool /*reset*/, bool /*add*/) {
    return -1;
}

bool CTesDoc::Filtern() {
    return false;
}

