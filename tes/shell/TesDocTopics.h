#pragma once
// The document's topic objects, each made over the document by the file of its topic's
// document side (TesDoc<Topic>.cpp), which gives it what it needs of the document.

#include <memory>

class CAddressList;
class CAddressSheetHost;
class CFilterDocument;
class CFormatterDocument;
class CPickDocument;
class CReportPaneDocument;
class CStatusPanes;
class CTesAutomation;
class CTesCalls;
class CTesDoc;
class CTesLayouts;
class CTesLetters;
class CTesLogon;
class CTesMail;
class CTesOutput;

std::unique_ptr<CAddressList> MakeTesAddressList(CTesDoc& doc);
std::unique_ptr<CTesCalls> MakeTesCalls(CTesDoc& doc);
std::unique_ptr<CTesLetters> MakeTesLetters(CTesDoc& doc);
std::unique_ptr<CTesMail> MakeTesMail(CTesDoc& doc);
std::unique_ptr<CTesOutput> MakeTesOutput(CTesDoc& doc);
// The status panes over the window, the logon and the list (TesDocCommands.cpp).
std::unique_ptr<CStatusPanes> MakeTesStatusPanes(CTesDoc& doc);
std::unique_ptr<CTesLayouts> MakeTesLayouts(CTesDoc& doc);

// The automation's objects with the document's adapters for them, its server and its client;
// the client opens the pick dialogs over their adapter.
std::unique_ptr<CTesAutomation> MakeTesAutomation(CTesDoc& doc, CPickDocument& pick);
// The document's adapter for the filter dialogs, the archives and the column settings.
std::unique_ptr<CFilterDocument> MakeTesFilterDocument(CTesDoc& doc);
// The document's adapters for the report pane and for the formatter.
std::unique_ptr<CReportPaneDocument> MakeTesReportDocument(CTesDoc& doc);
std::unique_ptr<CFormatterDocument> MakeTesFormatterDocument(CTesDoc& doc);
// The logon's objects, which fill their lists into the formatter's document.
std::unique_ptr<CTesLogon> MakeTesLogon(CTesDoc& doc, CFormatterDocument& formatterDocument);
// The document's adapters for the address sheet (holding the sheet) and the pick dialogs.
std::unique_ptr<CAddressSheetHost> MakeTesSheetHost(CTesDoc& doc);
std::unique_ptr<CPickDocument> MakeTesPickDocument(CTesDoc& doc);
