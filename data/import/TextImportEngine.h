#pragma once
// The engine of text files (source kind 3, -3 with a header line): every record of the file
// becomes an address through the field setter, attribute columns become attributes (made when
// missing), note columns notes, numbered by the numbering options and written with all its
// rows by the batch writer. The test run writes nothing and reports the same.
//
// The file is read by CTextImportReader: a separator inside quotation marks does not split, a
// quotation never closed costs only its line, which the protocol and the problem list name.
// Problem lines go to the clipboard at the end.

#include "import/ImportEngine.h"

class CTextImportEngine : public CImportEngine {
public:
    int Run(CImportContext& context, bool testRun) override {
        return ImportAdressen(context, testRun);
    }

    // 1 done; 0 when a test run found more than 500 attributes.
    int ImportAdressen(CImportContext& context, bool testRun);

private:
    int m_bSatzOk = 1;
};
