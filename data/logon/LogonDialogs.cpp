/*
 * Keeps one replaceable import function for the process and runs it on request; without one, the
 * import runs windowless on connection 1, or not at all when there is no logon.
 */
#include "logon/LogonDialogs.h"

#include "LogIn.h"
#include "defaults/VorgabenImport.h"
#include "logon/IOLogIn.h"

namespace {

// Created at the first call, so it can be set during static initialisation.
DataDialogs::DefaultsImport& Import() {
    static DataDialogs::DefaultsImport import;
    return import;
}

} // namespace

namespace DataDialogs {

void SetDefaultsImport(DefaultsImport import) {
    Import() = std::move(import);
}

void RunDefaultsImport(CLogIn* pLogIn, CIOLogIn* pLogon) {
    if (Import()) {
        Import()(pLogIn, pLogon);
        return;
    }
    if (!pLogon)
        return;
    CVorgabenImport import(pLogon->GetDB1(),
                           CVorgabenImport::ProgramOf(pLogIn ? pLogIn->Programm : QString()));
    import.RunAutomatic();
}

} // namespace DataDialogs
