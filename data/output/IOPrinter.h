#pragma once
// The table object of the users' label printers (LABELUSERPRINTERS): per label definition and
// user the printer he prints it on. A label editor collects the rows of a label not stored yet
// under label number -1 and moves them to the label's number when it is stored. The main
// program asks it only for the two printing blocks of a printer, which come from the desktop's
// printers, not from the database.

#include "core/IOLookupTable.h"
#include "output/Printer.h"

#include <QByteArray>
#include <QString>

class CIOPrinter : public CIOLookupTable {
public:
    explicit CIOPrinter(CExDatabase* pDB);

    // The row of the label and user into the emptied record: 0 read, 100 none, else the
    // failing ODBC code.
    int Read(int labelNr, CPrinter* pRecord, int userNr = -1);
    // Inserts the row in a transaction of its own (no table lock): 1 written, -1 not.
    int Add(const CPrinter& record);
    int Add(const CPrinter& record, int /*unused*/) { return Add(record); }
    // Updates printer, device and port of the row of the record's label and user: 1 written,
    // 0 not.
    int Modify(const CPrinter& record);
    // Deletes the row of the record's label and user in a transaction: 1 deleted, 0 not.
    int DeleteUserPrinter(const CPrinter& record);
    // The rows collected under label -1 removed, or moved to `labelNr`; run directly.
    bool DeleteUnassigned();
    bool AssignUnassigned(int labelNr);
    // Copies the rows of `labelNr` to label -1 in one transaction, for an editor that collects
    // changes there; true when written. The connection is not used.
    bool CopyPrintersOfLabel(int labelNr, CExDatabase* pUnused = nullptr);

    // One line "user<tab><-><tab>printer -> port" and the user number per row of `labelNr` and
    // of -1; a user without a name shows message 88, a printer the desktop does not know or
    // reaches without a port message 68. Answers the last fetch code (100 after the last row).
    // The user names come from ADMINUSER in the same statement; the connection is not used.
    int ListUsersAndPrintersOfLabel(int labelNr, QStringList* lines, QList<uint32_t>* userNrs,
                                    CExDatabase* pUnused = nullptr);
    // Names and numbers of every user, by name, who has no row of `labelNr` or -1; answers the
    // code of the list of rows.
    int ListUsersWithoutPrinter(int labelNr, QStringList* names, QList<uint32_t>* userNrs,
                                CExDatabase* pUnused = nullptr);
    // "printer -> port" per row of `labelNr` (all other labels with `notEqual`), by printer.
    int ListPrintersOfLabel(QStringList* lines, int labelNr, bool notEqual);
    // The desktop's print queues in the print system's order as "name -> port" after the line
    // of message 14 (the user chooses when printing); false and an empty list when there is
    // none. A queue whose name is longer than PRINTER holds is not offered.
    bool ListInstalledPrinters(QStringList* lines);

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

private:
    // The port of `printer` among the print system's queues, or message 68 when it is none of
    // them (it cannot be opened here) or names no port.
    QString PortOf(const QString& printer);
    // Runs `sql` in a transaction of its own; true when committed.
    bool WriteAlone(const QStringList& statements);
};
