#pragma once
// The document's topic objects, each made over the document by the file of its topic's
// document side (TesDoc<Topic>.cpp), which gives it what it needs of the document.

#include <memory>

class CAddressSheetHost;
class CAutomationClientDocument;
class CAutomationDocument;
class CAutomationHost;
class CFilterDocument;
class CFormatterDocument;
class CPickDocument;
class CReportPaneDocument;
class CTesCalls;
class CTesDoc;
class CTesLayouts;
class CTesLetters;
class CTesMail;
class CTesOutput;

std::unique_ptr<CTesCalls> MakeTesCalls(CTesDoc& doc);
std::unique_ptr<CTesLetters> MakeTesLetters(CTesDoc& doc);
std::unique_ptr<CTesMail> MakeTesMail(CTesDoc& doc);
std::unique_ptr<CTesOutput> MakeTesOutput(CTesDoc& doc);
std::unique_ptr<CTesLayouts> MakeTesLayouts(CTesDoc& doc);

// The document's adapters for the automation's objects, its server and its client.
std::unique_ptr<CAutomationHost> MakeTesAutomationHost(CTesDoc& doc);
std::unique_ptr<CAutomationDocument> MakeTesAutomationDocument(CTesDoc& doc);
std::unique_ptr<CAutomationClientDocument> MakeTesAutomationClientDocument(CTesDoc& doc);
// The document's adapter for the filter dialogs, the archives and the column settings.
std::unique_ptr<CFilterDocument> MakeTesFilterDocument(CTesDoc& doc);
// The document's adapters for the report pane and for the formatter.
std::unique_ptr<CReportPaneDocument> MakeTesReportDocument(CTesDoc& doc);
std::unique_ptr<CFormatterDocument> MakeTesFormatterDocument(CTesDoc& doc);
// The document's adapters for the address sheet (holding the sheet) and the pick dialogs.
std::unique_ptr<CAddressSheetHost> MakeTesSheetHost(CTesDoc& doc);
std::unique_ptr<CPickDocument> MakeTesPickDocument(CTesDoc& doc);
