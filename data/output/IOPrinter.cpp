#include "output/IOPrinter.h"

#include "Printers.h"
#include "Services.h"

#include <QtEndian>

namespace {

constexpr int kHeaderSize = 8;

void PutWord(QByteArray& block, int at, int value) {
    qToLittleEndian<quint16>(quint16(value), block.data() + at);
}

int WordAt(const QByteArray& block, int at) {
    return qFromLittleEndian<quint16>(block.constData() + at);
}

// The zero-terminated name at `offset`; false when the block has no terminated name there.
bool NameAt(const QByteArray& block, int offset, QString* pName) {
    if (offset < kHeaderSize || offset >= block.size())
        return false;
    const qsizetype end = block.indexOf('\0', offset);
    if (end < 0)
        return false;
    *pName = QString::fromUtf8(block.constData() + offset, end - offset);
    return true;
}

} // namespace

CIOPrinter::CIOPrinter(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("LABELUSERPRINTERS")) {}

bool CIOPrinter::GetPrinterDevice(const QString& printerName, QByteArray* pDevNames,
                                  QByteArray* pDevMode, QString* pPort) {
    if (!pDevNames || !pDevMode)
        return false;
    const std::optional<PrinterDevice> printer = CServices::Printers().Find(printerName);
    if (!printer)
        return false;
    QByteArray names = MakeDevNames(printer->driver, printer->name, printer->port);
    if (names.isEmpty())
        return false;
    if (pPort)
        *pPort = printer->port;
    *pDevMode = printer->deviceMode;
    *pDevNames = names;
    return true;
}

QByteArray CIOPrinter::MakeDevNames(const QString& driver, const QString& device,
                                    const QString& output) {
    const QByteArray texts[] = {driver.toUtf8(), device.toUtf8(), output.toUtf8()};
    QByteArray block(kHeaderSize, '\0');
    int offsets[3] = {};
    for (int i = 0; i < 3; ++i) {
        offsets[i] = int(block.size());
        if (offsets[i] > 0xFFFF)
            return QByteArray();
        block.append(texts[i]);
        block.append('\0');
    }
    for (int i = 0; i < 3; ++i)
        PutWord(block, 2 * i, offsets[i]);
    PutWord(block, 6, 0);
    return block;
}

bool CIOPrinter::ReadDevNames(const QByteArray& block, QString* pDriver, QString* pDevice,
                              QString* pOutput) {
    if (block.size() < kHeaderSize)
        return false;
    QString names[3];
    for (int i = 0; i < 3; ++i) {
        if (!NameAt(block, WordAt(block, 2 * i), &names[i]))
            return false;
    }
    *pDriver = names[0];
    *pDevice = names[1];
    *pOutput = names[2];
    return true;
}
