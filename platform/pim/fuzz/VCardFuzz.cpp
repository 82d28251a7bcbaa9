// Fuzz target of the vCard reader: any file must be read into cards and faults without a
// crash, a hang or a read out of range, and every property's parts taken as the contacts
// import and the recognizer take them. The README says how to fuzz it with libFuzzer.

#include "VCardReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader reads files only: every input goes into one file, written anew.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input.vcf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    CVCardReader reader;
    reader.Read(path);
    for (const CVCardEntry& card : reader.Cards()) {
        for (const CVCardProperty& property : card.properties) {
            property.Parts(card.modern);
            property.List(card.modern);
            card.GroupLabel(property.group);
        }
    }
    return 0;
}
