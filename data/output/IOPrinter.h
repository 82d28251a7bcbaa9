#pragma once
// The table object of the users' label printers (LABELUSERPRINTERS). The main program asks it
// only for the two printing blocks of a printer, which come from the desktop's printers, not
// from the database.

#include "core/IOLookupTable.h"

#include <QByteArray>
#include <QString>

class CIOPrinter : public CIOLookupTable {
public:
    explicit CIOPrinter(CExDatabase* pDB);

    // The device-names block and the default-settings block of the printer `printerName`, and
    // its port. False for a missing receiver or a printer the desktop does not know; then
    // nothing is handed over and the caller falls back to the default printer. The caller
    // owns both blocks; the settings block is empty for a printer that reports none.
    bool GetPrinterDevice(const QString& printerName, QByteArray* pDevNames, QByteArray* pDevMode,
                          QString* pPort);

    // The device-names block: four 16-bit little-endian words (the offsets of the driver,
    // device and output names, and the default flag 0), then the three names, each with its
    // terminating zero, in the narrow UTF-8 form; the offsets count its bytes from the start.
    // Empty when the names do not fit 16-bit offsets.
    static QByteArray MakeDevNames(const QString& driver, const QString& device,
                                   const QString& output);
    // The three names of a device-names block; false for a block that is not one.
    static bool ReadDevNames(const QByteArray& block, QString* pDriver, QString* pDevice,
                             QString* pOutput);
};
