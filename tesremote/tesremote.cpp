// The three exports. Each opens its own bus connection, binds to the running main program,
// asks it and lets go of everything again; only the last result text stays behind.

#include "tesremote.h"

#include "AutomationBus.h"
#include "RemoteBus.h"
#include "RemoteMessage.h"
#include "TesDocumentDriver.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

const char kStartMessage[] = "Sie müssen Tessaro zuerst starten und einen Adressenstamm öffnen!";
const char kNothingMarked[] = "Sie haben keine Adressen rot markiert!";
const char kOneWithheld[] = "1 E-Mail-Adresse wurde aus Datenschutzgründen ausgelassen.";
const char kWithheld[] = "%ld E-Mail-Adressen wurden aus Datenschutzgründen ausgelassen.";

enum class Export { Copy, Liste, Suche };

std::mutex g_exportLock;
std::string g_result;

// An e-mail that the privacy rules withhold from the user is no address: it is left out, and the
// user is told how many were.
bool Withheld(const std::string& email) {
    return email == TES_AUTOMATION_PRIVACY_MASK;
}

void TellWithheld(long withheld, CTesDocumentDriver& driver, RemoteBus& bus) {
    if (withheld <= 0 || driver.Failed())
        return;
    char text[128];
    std::snprintf(text, sizeof text, kWithheld, withheld);
    ShowRemoteMessage(bus, withheld == 1 ? kOneWithheld : text);
}

// The e-mail texts of the document's number list in its order, each followed by ";";
// addresses that cannot be read, have no e-mail text or a withheld one give nothing.
std::string CollectEmails(CTesDocumentDriver& driver, long count, RemoteBus& bus) {
    std::string result;
    long withheld = 0;
    for (long i = 1; i <= count && !driver.Failed(); ++i) {
        const long number = driver.EntnehmeTesNrListe(i);
        if (driver.Failed() || !driver.LeseAdresse(number))
            continue;
        const std::string email = driver.HoleEmail(0);
        if (Withheld(email))
            ++withheld;
        else if (!email.empty())
            result += email + ';';
    }
    TellWithheld(withheld, driver, bus);
    return result;
}

std::string Ask(Export which, CTesDocumentDriver& driver, RemoteBus& bus) {
    switch (which) {
    case Export::Copy: {
        const long count = driver.ErfrageTesNrListe(1);
        if (count == 0 && !driver.Failed())
            ShowRemoteMessage(bus, kNothingMarked);
        return CollectEmails(driver, count, bus);
    }
    case Export::Liste:
        if (!driver.AnzeigenListe())
            return {};
        return CollectEmails(driver, driver.ErfrageTesNrListe(1), bus);
    case Export::Suche:
        if (!driver.AnzeigenSuchmaske())
            return {};
        std::string email = driver.HoleEmail(0);
        if (!Withheld(email))
            return email;
        TellWithheld(1, driver, bus);
        return {};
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
