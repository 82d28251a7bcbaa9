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

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class CAdresse;

class CTextImportEngine : public CImportEngine {
public:
    int Run(CImportContext& context, bool testRun) override {
        return ImportAdressen(context, testRun);
    }

    // 1 done; 0 when a test run found more than 500 attributes.
    int ImportAdressen(CImportContext& context, bool testRun);
    // The code of an imported address whose source code is given, at `position` in the run
    // (from 1); sets VARIANTE of the current record and clears the record's clean flag when
    // the options refuse a code already carried.
    QString NewImportNumber(const QString& code, int position);
    // Without leading blanks; a plain decimal number right-aligned in 18 characters.
    static QString NormalizeNumber(const QString& code);

    // The last code handed out.
    const QString& LastCode() const { return m_strLetzteNr; }

private:
    // A free numeric code: the last one handed out when free, else upward from the newest.
    QString FreeCode();
    bool Carried(const QString& code) const;
    // Codes of the stock, and those of this run's written records.
    void LoadCodes(CImportContext& context);

    CImportContext* m_context = nullptr;
    CAdresse* m_current = nullptr;
    int m_bSatzOk = 1;
    QString m_strLetzteNr;
    QSet<QString> m_codes;
    QString m_newest;
};
