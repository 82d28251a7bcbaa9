#pragma once
// The document's topic objects, each made over the document by the file of its topic's
// document side (TesDoc<Topic>.cpp), which gives it what it needs of the document.

#include <memory>

class CTesCalls;
class CTesDoc;
class CTesLetters;
class CTesMail;
class CTesOutput;

std::unique_ptr<CTesCalls> MakeTesCalls(CTesDoc& doc);
std::unique_ptr<CTesLetters> MakeTesLetters(CTesDoc& doc);
std::unique_ptr<CTesMail> MakeTesMail(CTesDoc& doc);
std::unique_ptr<CTesOutput> MakeTesOutput(CTesDoc& doc);
