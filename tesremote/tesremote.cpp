// The three exports. Each opens its own bus connection, binds to the running main program,
// asks it and lets go of everything again; only the last result text stays behind.

#include "tesremote.h"

#include "AutomationBus.h"
#include "RemoteBus.h"
#include "RemoteMessage.h"
#include "TesDocumentDriver.h"

#include <mutex>
#include <string>

namespace {

const char kStartMessage[] = "Sie müssen Tessaro zuerst starten und einen Adressenstamm öffnen!";
const char kNothingMarked[] = "Sie haben keine Adressen rot markiert!";

enum class Export { Copy, Liste, Suche };

std::mutex g_exportLock;
std::string g_result;

// The e-mail texts of the document's number list in its order, each followed by ";";
// addresses that cannot be read or have no e-mail text give nothing.
std::string CollectEmails(CTesDocumentDriver& driver, long count) {
    std::string result;
    for (long i = 1; i <= count && !driver.Failed(); ++i) {
        const long number = driver.EntnehmeTesNrListe(i);
        if (driver.Failed() || !driver.LeseAdresse(number))
            continue;
        const std::string email = driver.HoleEmail(0);
        if (!email.empty())
            result += email + ';';
    }
    return result;
}

std::string Ask(Export which, CTesDocumentDriver& driver, RemoteBus& bus) {
    switch (which) {
    case Export::Copy: {
        const long count = driver.ErfrageTesNrListe(1);
        if (count == 0 && !driver.Failed())
            ShowRemoteMessage(bus, kNothingMarked);
        return CollectEmails(driver, count);
    }
    case Export::Liste:
        if (!driver.AnzeigenListe())
            return {};
        return CollectEmails(driver, driver.ErfrageTesNrListe(1));
    case Export::Suche:
        if (!driver.AnzeigenSuchmaske())
            return {};
        return driver.HoleEmail(0);
    }
    return {};
}

std::string Run(Export which) {
    RemoteBus bus;
    const std::string owner = bus.OwnerOf(TES_AUTOMATION_SERVICE);
    if (owner.empty()) {
        ShowRemoteMessage(bus, kStartMessage);
        return {};
    }
    CTesDocumentDriver driver;
    driver.AttachDispatch(bus.Connection(), owner);
    std::string result = Ask(which, driver, bus);
    driver.DetachDispatch();
    // Half an answer would pass for a whole one.
    if (driver.Failed()) {
        WriteRemoteDiagnostic(TES_AUTOMATION_SERVICE, driver.Error().c_str());
        return {};
    }
    return result;
}

// Nothing may reach a C caller as an exception; the text stays valid until the next export.
const char* Answer(Export which) noexcept {
    try {
        std::lock_guard<std::mutex> lock(g_exportLock);
        g_result = Run(which);
        return g_result.c_str();
    } catch (...) {
        return "";
    }
}

} // namespace

extern "C" {

const char* TessaroCopy(void) {
    return Answer(Export::Copy);
}

const char* TessaroListe(void) {
    return Answer(Export::Liste);
}

const char* TessaroSuche(void) {
    return Answer(Export::Suche);
}
}
