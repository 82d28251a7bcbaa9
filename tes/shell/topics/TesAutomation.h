#pragma once
// What outside programs reach of the main program through the automation interface, in one
// object the document owns: the address buffers, the office product's senders, the
// placeholders, the number list and the client, with the three adapters through which they,
// the automation server and the client see the document (made by TesDocAutomation.cpp). The
// address search, the overview list, the output, letters and mail call the objects here.

#include "AutomationAddresses.h"
#include "AutomationDocument.h"
#include "AutomationHost.h"
#include "AutomationNumberList.h"
#include "AutomationPlaceholders.h"
#include "AutomationSenders.h"
#include "TesAutomationClient.h"

#include <memory>
#include <utility>

class CPickDocument;

class CTesAutomation {
public:
    CTesAutomation(std::unique_ptr<CAutomationHost> host,
                   std::unique_ptr<CAutomationDocument> document,
                   std::unique_ptr<CAutomationClientDocument> clientDocument, CPickDocument& pick)
        : m_pHost(std::move(host)), m_pDocument(std::move(document)),
          m_pClientDocument(std::move(clientDocument)), m_client(*m_pClientDocument, pick) {}

    CAutomationAddresses& Addresses() { return m_addresses; }
    CAutomationSenders& Senders() { return m_senders; }
    CAutomationPlaceholders& Placeholders() { return m_placeholders; }
    CAutomationNumberList& Numbers() { return m_numbers; }
    CAutomationClient& Client() { return m_client; }
    // The document as the automation server serves it.
    CAutomationDocument& Document() const { return *m_pDocument; }

private:
    // The adapters come first: the objects below take them.
    std::unique_ptr<CAutomationHost> m_pHost;
    std::unique_ptr<CAutomationDocument> m_pDocument;
    std::unique_ptr<CAutomationClientDocument> m_pClientDocument;
    CAutomationAddresses m_addresses{*m_pHost};
    CAutomationSenders m_senders{*m_pHost, m_addresses};
    CAutomationPlaceholders m_placeholders{*m_pDocument};
    CAutomationNumberList m_numbers{*m_pHost};
    CTesAutomationClient m_client;
};
