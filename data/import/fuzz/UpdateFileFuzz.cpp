// Fuzz target of the update-file reader: any file must be indexed, refused or read section by
// section without a crash, a hang or a read out of range; and a file it does not refuse must
// hold every field that the counts of its addresses name, which the import relies on. The
// README says how to fuzz it with libFuzzer.

#include "import/UpdateFormatFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CUpdateFormatFile file;
    file.SetData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const bool damaged = file.Damaged().line > 0;
    for (int section = 0; section <= CUpdateFormatFile::SectionCount + 1; ++section) {
        const int n = file.ReadSection(section);
        if (damaged && n >= 0 && section > 0)
            __builtin_trap(); // nothing of a damaged file is read
        if (section == 0 || n < 1)
            continue;
        const int per = CUpdateFormatFile::LinesPerRecord(section);
        for (int k = 0; k < n; ++k) {
            for (int l = 1; l <= per; ++l) {
                const int at = file.LineNumber();
                const QStringList fields = CUpdateFormatFile::Fields(file.ReadLine());
                if (file.LineNumber() != at + 1)
                    __builtin_trap();
                CUpdateFormatFile::Number(CUpdateFormatFile::Field(fields, 1));
                if (section != CUpdateFormatFile::AddressSection || l < 4)
                    continue;
                // Lines 4 to 6: field 2 counts the entries behind it, nine fields to a note.
                const long count = CUpdateFormatFile::Number(CUpdateFormatFile::Field(fields, 2));
                const long width = l == 6 ? 9 : 1;
                if (count > 0 && fields.size() < 2 + count * width)
                    __builtin_trap();
            }
        }
    }
    return 0;
}
