/*
 * Keeps the printer a user has chosen for a label in LABELUSERPRINTERS and describes the installed
 * printers. Rows with label number -1 form a holding place: CopyPrintersOfLabel puts copies there,
 * AssignUnassigned turns them into rows of a real label, DeleteUnassigned drops them. Add, Modify,
 * DeleteUserPrinter and the copy write through WriteAlone; the other two execute straight on the
 * connection. GetPrinterDevice packs an installed printer's names into a block of the kind
 * ReadDevNames takes apart.
 */
#include "output/IOPrinter.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "Printers.h"
#include "Services.h"
#include "core/BoundStatement.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"

#include <QSet>
#include <sqlext.h>

#include <QtEndian>

namespace {

// Four 16-bit words: the offsets of driver, device and output at 0, 2 and 4, and a last word at 6
// that MakeDevNames sets to 0.
constexpr int kHeaderSize = 8;

void PutWord(QByteArray& block, int at, int value) {
    qToLittleEndian<quint16>(quint16(value), block.data() + at);
}

int WordAt(const QByteArray& block, int at) {
    return qFromLittleEndian<quint16>(block.constData() + at);
}

// The zero-terminated name at `offset`; false when the block has no terminated name there.
bool NameAt(const QByteArray& block, int offset, QString* pName) {
    // An offset below 8 would point into the header itself, so a block of zeros is refused here.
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

int CIOPrinter::Read(int labelNr, CPrinter* pRecord, int userNr) {
    pRecord->Clear();
    SetSQL(Format(QStringLiteral("Select LABELNR , USERNR , PRINTER , DEVICE , PORT from "
                                 "LABELUSERPRINTERS where LABELNR = %d AND USERNR = %d"),
                  {QString::number(labelNr), QString::number(userNr)}));
    CPrinter& r = *pRecord;
    return ReadRow({Column(&r.LABELNR), Column(&r.USERNR), Column(&r.PRINTER, r.PRINTERWidth),
                    Column(&r.DEVICE, r.DEVICEWidth), Column(&r.PORT, r.PORTWidth)},
                   QStringLiteral("CIOPrinter::Read"));
}

bool CIOPrinter::WriteAlone(const QStringList& statements) {
    // No table lock guards the printer rows: the commit alone is CIODBInfo's.
    CIODBInfo commit(m_pDB, QString());
    return CTableWrite::Run(m_pDB, commit, statements);
}

int CIOPrinter::Add(const CPrinter& record) {
    m_szSQL = QStringLiteral("insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER, DEVICE, "
                             "PORT) values (") +
              QString::number(record.LABELNR) + QStringLiteral(", ") +
              QString::number(record.USERNR) + QStringLiteral(", ") +
              m_pDB->Literal(record.PRINTER) + QStringLiteral(", ") +
              m_pDB->Literal(record.DEVICE) + QStringLiteral(", ") + m_pDB->Literal(record.PORT) +
              QLatin1Char(')');
    // A failed insert gives -1, while Modify and DeleteUserPrinter give 0; a caller testing for
    // nonzero would take it for success.
    m_nRetCode = WriteAlone({m_szSQL}) ? 1 : -1;
    return m_nRetCode;
}

int CIOPrinter::Modify(const CPrinter& record) {
    // Keyed by label and user: the label alone would give every user of it this printer.
    m_szSQL = QStringLiteral("update LABELUSERPRINTERS set PRINTER = ") +
              m_pDB->Literal(record.PRINTER) + QStringLiteral(", DEVICE = ") +
              m_pDB->Literal(record.DEVICE) + QStringLiteral(", PORT = ") +
              m_pDB->Literal(record.PORT) + QStringLiteral(" where LABELNR = ") +
              QString::number(record.LABELNR) + QStringLiteral(" and USERNR = ") +
              QString::number(record.USERNR);
    m_nRetCode = WriteAlone({m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

int CIOPrinter::DeleteUserPrinter(const CPrinter& record) {
    m_szSQL = Format(QStringLiteral("delete from LabelUserPrinters where LabelNr = %d and UserNr "
                                    "= %d"),
                     {QString::number(record.LABELNR), QString::number(record.USERNR)});
    m_nRetCode = WriteAlone({m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}

// The statement names no user: the rows of every user under -1 go. Run before a copy, it keeps
// leftovers from reaching the next label that AssignUnassigned serves.
bool CIOPrinter::DeleteUnassigned() {
    return m_pDB->SQL_Execute(QStringLiteral("delete from LabelUserPrinters where LabelNr = -1"));
}

// Comes after CopyPrintersOfLabel, once the new label has its number: copies of label 3 wait under
// -1, and with labelNr 9 they become printer rows of label 9.
bool CIOPrinter::AssignUnassigned(int labelNr) {
    return m_pDB->SQL_Execute(
        Format(QStringLiteral("update LabelUserPrinters set LabelNr = %d where LabelNr = -1"),
               {QString::number(labelNr)}));
}

bool CIOPrinter::CopyPrintersOfLabel(int labelNr, CExDatabase*) {
    m_szSQL = Format(QStringLiteral("Select LABELNR , USERNR , PRINTER , DEVICE , PORT from "
                                    "LABELUSERPRINTERS where LABELNR = %d"),
                     {QString::number(labelNr)});
    // Every row is read before the first insert: on SQLite an open reader keeps the writer's
    // commit waiting.
    QStringList inserts;
    {
        // Lives in the inner block so that the reader is gone before WriteAlone starts.
        CBoundStatement rows(m_pDB);
        m_nRetCode = rows.Execute(m_szSQL, QStringLiteral("CIOPrinter::CopyPrintersOfLabel"));
        if (!SQL_SUCCEEDED(m_nRetCode))
            return false;
        CPrinter r;
        // Bindings go by call order, so LABELNR is bound although the insert writes -1 in its
        // place. The next fetch overwrites r, so the insert text is made inside the loop.
        rows.BindInt(&r.LABELNR);
        rows.BindInt(&r.USERNR);
        rows.BindText(&r.PRINTER, r.PRINTERWidth);
        rows.BindText(&r.DEVICE, r.DEVICEWidth);
        rows.BindText(&r.PORT, r.PORTWidth);
        while ((m_nRetCode = rows.Fetch()) == SQL_SUCCESS)
            inserts << QStringLiteral("insert into LabelUserPrinters (LABELNR, USERNR, PRINTER, "
                                      "DEVICE, PORT) values (-1, ") +
                           QString::number(r.USERNR) + QStringLiteral(", ") +
                           m_pDB->Literal(r.PRINTER) + QStringLiteral(", ") +
                           m_pDB->Literal(r.DEVICE) + QStringLiteral(", ") +
                           m_pDB->Literal(r.PORT) + QLatin1Char(')');
    }
    // One transaction for the whole set: a label with printers for users 5 and 8 yields both
    // copies or none.
    return WriteAlone(inserts);
}

// The answer is for display: a printer that is not installed and one without a port both give
// message 68 in place of a port.
QString CIOPrinter::PortOf(const QString& printer) {
    // A printer can be opened here when the print system lists it; queue names ignore case.
    for (const PrinterDevice& device : CServices::Printers().Installed()) {
        if (device.name.compare(printer, Qt::CaseInsensitive) == 0)
            return device.port.isEmpty() ? Message(68) : device.port;
    }
    return Message(68);
}

int CIOPrinter::ListUsersAndPrintersOfLabel(int labelNr, QStringList* lines,
                                            QList<uint32_t>* userNrs, CExDatabase*) {
    lines->clear();
    userNrs->clear();
    // The left join keeps rows whose user is missing from ADMINUSER. Rows under -1 are listed
    // along with the label's own; a user with both appears twice, the -1 row first because LABELNR
    // is the second sort key.
    m_szSQL = Format(QStringLiteral("select P.USERNR, A.VOLLERNAME, P.PRINTER from "
                                    "LABELUSERPRINTERS P left join ADMINUSER A on A.USERNR = "
                                    "P.USERNR where P.LABELNR = %d or P.LABELNR = -1 order by "
                                    "P.USERNR, P.LABELNR"),
                     {QString::number(labelNr)});
    CBoundStatement rows(m_pDB);
    m_nRetCode = rows.Execute(m_szSQL, QStringLiteral("CIOPrinter::ListUsersAndPrintersOfLabel"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    int32_t userNr = 0;
    QString user;
    QString printer;
    rows.BindInt(&userNr);
    rows.BindText(&user, 40);
    rows.BindText(&printer, CPrinter::PRINTERWidth);
    while ((m_nRetCode = rows.Fetch()) == SQL_SUCCESS) {
        // A blank name is replaced by message 88. One line and one user number are added per row,
        // so equal indexes in both lists belong together.
        const QString name = StripBlanked(user).isEmpty() ? Message(88) : StripBlanked(user);
        *lines << name + QStringLiteral("\t<->\t") + printer + QStringLiteral(" -> ") +
                      PortOf(printer);
        *userNrs << uint32_t(userNr);
    }
    return m_nRetCode;
}

int CIOPrinter::ListUsersWithoutPrinter(int labelNr, QStringList* names, QList<uint32_t>* userNrs,
                                        CExDatabase*) {
    QStringList lines;
    QList<uint32_t> withPrinter;
    // Users with a row under -1 count as having a printer too. If this read fails, withPrinter is
    // short and the result names too many users, so the caller has to look at the code.
    const int result = ListUsersAndPrintersOfLabel(labelNr, &lines, &withPrinter, nullptr);
    names->clear();
    userNrs->clear();
    // A user listed twice counts once here: with users 1, 2 and 3 and two rows for user 2, the
    // result is 1 and 3.
    const QSet<uint32_t> taken(withPrinter.begin(), withPrinter.end());
    QList<uint32_t> all;
    QStringList allNames;
    SetSQL(QStringLiteral("select USERNR, VOLLERNAME from ADMINUSER order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("VOLLERNAME")));
    ListRows(40, &all, &allNames, QStringLiteral("CIOPrinter::ListUsersWithoutPrinter"));
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!taken.contains(all.at(i))) {
            *userNrs << all.at(i);
            *names << allNames.at(i);
        }
    }
    // The second query runs on the same object, so the code of the first listing is put back; it
    // is also the answer.
    m_nRetCode = int16_t(result);
    return result;
}

int CIOPrinter::ListPrintersOfLabel(QStringList* lines, int labelNr, bool notEqual) {
    lines->clear();
    // With notEqual the rows of other labels are read, those under -1 among them unless labelNr is
    // -1 itself. Rows are not merged: a printer chosen by three users gives three lines.
    m_szSQL = QStringLiteral("select PRINTER, PORT from LABELUSERPRINTERS where LabelNr ") +
              (notEqual ? QStringLiteral("<>") : QStringLiteral("=")) + QLatin1Char(' ') +
              QString::number(labelNr) + QStringLiteral(" order by printer ");
    CBoundStatement rows(m_pDB);
    m_nRetCode = rows.Execute(m_szSQL, QStringLiteral("CIOPrinter::ListPrintersOfLabel"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    QString printer;
    QString port;
    rows.BindText(&printer, CPrinter::PRINTERWidth);
    rows.BindText(&port, CPrinter::PORTWidth);
    // The port shown is the installed printer's, not the one stored with the row.
    while ((m_nRetCode = rows.Fetch()) == SQL_SUCCESS)
        *lines << printer + QStringLiteral(" -> ") + PortOf(printer);
    return m_nRetCode;
}

bool CIOPrinter::ListInstalledPrinters(QStringList* lines) {
    lines->clear();
    QStringList printers;
    for (const PrinterDevice& printer : CServices::Printers().Installed()) {
        // A name that PRINTER cannot hold would be stored cut and never found again.
        if (printer.name.size() > CPrinter::PRINTERWidth)
            continue;
        printers << printer.name + QStringLiteral(" -> ") +
                        (printer.port.isEmpty() ? Message(68) : printer.port);
    }
    // Checked before message 14 goes in as the first line, so that the list stays empty when there
    // is no printer to show.
    if (printers.isEmpty())
        return false;
    *lines << Message(14) << printers;
    return true;
}

bool CIOPrinter::GetPrinterDevice(const QString& printerName, QByteArray* pDevNames,
                                  QByteArray* pDevMode, QString* pPort) {
    // Both blocks are required, the port is optional. The outputs are set after the last check, so
    // a false answer leaves them as they were.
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
        // Offsets count bytes of UTF-8, not characters. With driver "ab", device "cde" and output
        // "f" they are 8, 11 and 15, and the block has 17 bytes.
        offsets[i] = int(block.size());
        // PutWord keeps just 16 bits, so a larger offset has to be refused here. The limit is on
        // where a name starts; the last one may end beyond it.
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
    // WordAt does not check bounds, so the whole header must be there before the offsets are read.
    if (block.size() < kHeaderSize)
        return false;
    // Collected here first, so that the outputs change when all three names are readable and not
    // at all otherwise.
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
