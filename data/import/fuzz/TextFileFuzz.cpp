// Fuzz target of the text-file reader with its structure check: any file must be split into
// records and checked, in both character sets and with every delimiter and separator, as the
// source dialog and the text import do, without a crash, a hang or a read out of range. The
// README says how to fuzz it with libFuzzer.

#include "import/TextImportReader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTextImportReader reader;
    reader.SetData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const auto encoding :
         {CTextImportReader::Encoding::Utf8, CTextImportReader::Encoding::Ansi}) {
        reader.SetEncoding(encoding);
        for (const QChar delimiter : {QChar(), QChar(QLatin1Char('"')), QChar(QLatin1Char('\''))}) {
            reader.SetDelimiter(delimiter);
            reader.DetectSeparator();
            reader.UnclosedLines();
            for (const QChar separator : CTextImportReader::Separators()) {
                reader.SetSeparator(separator);
                reader.CheckStructure();
                reader.Records();
            }
        }
    }
    return 0;
}
