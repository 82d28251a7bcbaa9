/*
 * Lists the senders, loads one of them, answers single fields of it and writes them all to a text
 * file in the Windows code page. StartLogon must have created the sender record and its table
 * before lists, loads or fields give anything. The list calls fill one shared number list, from
 * which EntnehmeQFTesNrListe then hands out entries, and a caller passes such a number to
 * LeseQFAdresse. That call fills the shared record behind the field getters and has the address
 * object load the matching address, from which HoleQFAbsender builds its line.
 */
#include "AutomationSenders.h"

#include "AutomationAddresses.h"
#include "AutomationHost.h"
#include "FileDescriptor.h"
#include "LogIn.h"
#include "address/Adresse.h"
#include "address/IOPellform.h"
#include "address/Pellform.h"
#include "logon/IOLogIn.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AutomationSendersLocal {

const QString kSenderFileName = QStringLiteral("pform.ini");
const QString kSenderFileLineEnd = QStringLiteral("\r\n");

// Windows-1252 differs from Latin-1 in 0x80..0x9F; the five codes it leaves out stay unused.
constexpr char16_t kSenderFileCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The office product reads the file in the Windows code page; what it lacks becomes "?".
QByteArray SenderFileBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kSenderFileCp1252High[i] != 0 && kSenderFileCp1252High[i] == u) {
                mapped = char(0x80 + i);
                break;
            }
        }
        bytes.append(mapped);
    }
    return bytes;
}

// Opens the file for writing without following a link in its place; an existing file is
// emptied only when it is a plain file of this user. -1 when it cannot be had.
int OpenSenderFile(const QString& path) {
    // The open has no O_TRUNC on purpose: the content of an existing file stays untouched until
    // the checks below have passed.
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO put in its place fails instead of hanging.
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
               S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    struct stat info {};
    // The checks ask the open descriptor, not the path, so they hold for the very file that gets
    // written even if the path changes meanwhile. A link count other than 1 means that the same
    // file also has another name, or none any more. fchmod is needed because the mode given to
    // open applies to a newly created file only; ftruncate comes last, after the other conditions.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_nlink != 1 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and has to close it.
    return fd;
}

} // namespace AutomationSendersLocal

using namespace AutomationSendersLocal;

CAutomationSenders::CAutomationSenders(CAutomationHost& host, CAutomationAddresses& addresses)
    : m_host(host), m_addresses(addresses) {}

// Defined here and not in the header, because the unique_ptr members need the complete CPellform
// and CIOPellform, which the header only declares.
CAutomationSenders::~CAutomationSenders() = default;

void CAutomationSenders::StartLogon(CExDatabase* db1) {
    m_pPellform = std::make_unique<CPellform>();
    m_pIOPellform = std::make_unique<CIOPellform>(db1);
}

// Pointers handed out earlier by Table() and Record() dangle from here on.
void CAutomationSenders::EndLogon() {
    m_pPellform.reset();
    m_pIOPellform.reset();
}

// Marking the flag as known keeps HoleQFDurchwahl from reading the global sender again until
// ForgetExtensionFlag is called.
void CAutomationSenders::SetExtensionFlag(bool on) {
    m_bDurchwahl = on;
    m_bDurchwahlKnown = true;
}

void CAutomationSenders::SetQFAbsenderIni(const QString&) {}

// --- The file --------------------------------------------------------------------------------

QString CAutomationSenders::SenderFileText() {
    QList<uint32_t> numbers;
    QStringList names;
    m_pIOPellform->ListAll(&numbers, &names);
    // The count comes first, then a block of keys per sender with its position from 1 appended:
    // the second sender's room is "Büro2 = ...". Without senders the text ends after "AbsAnzahl =
    // 0".
    QString text = QStringLiteral("[Absender]") + kSenderFileLineEnd +
                   QStringLiteral("AbsAnzahl = %1").arg(numbers.size()) + kSenderFileLineEnd;
    CAdresse address;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // This is the shared record, not a copy: writing the file replaces the sender that
        // LeseQFAdresse loaded, and the field getters answer from the last one read here.
        CPellform& sender = *m_pPellform;
        m_pIOPellform->Read(int32_t(numbers.at(i)), &sender);
        m_addresses.ReadVisibleAddress(sender.tesnr, &address);
        const QString n = QString::number(i + 1);
        const auto line = [&](const QString& key, const QString& value) {
            text += key + n + QStringLiteral(" = ") + value + kSenderFileLineEnd;
        };
        // The senders' numbers and mail are the office's letterhead, as in the letters.
        const auto komm = [&](int entry) { return StripBlanked(*address.Komm(entry)); };
        line(QStringLiteral("TesSatzNr"), QString::number(sender.tesnr >= 1 ? sender.tesnr : 0));
        line(QStringLiteral("PersNr"), StripBlanked(sender.pin));
        line(QStringLiteral("Anrede"), StripBlanked(address.ANREDE));
        line(QStringLiteral("Titel"), StripBlanked(address.TITEL));
        line(QStringLiteral("Position"), StripBlanked(address.POSITION));
        line(QStringLiteral("Pos"), StripBlanked(sender.pos));
        line(QStringLiteral("PosA"), StripBlanked(sender.posa));
        line(QStringLiteral("Büro"), StripBlanked(sender.room));
        line(QStringLiteral("Name"),
             StripBlanked(address.VORNAME) + QLatin1Char(' ') + StripBlanked(address.NAME));
        line(QStringLiteral("LName"), StripBlanked(sender.name));
        line(QStringLiteral("Abteilung"), StripBlanked(address.ABTEILUNG));
        line(QStringLiteral("Abt"), StripBlanked(sender.abt));
        line(QStringLiteral("AbtA"), StripBlanked(sender.abta));
        line(QStringLiteral("UZ"), StripBlanked(sender.uz));
        line(QStringLiteral("Gruß"), StripBlanked(sender.gruss));
        line(QStringLiteral("GrußA"), StripBlanked(sender.grussa));
        line(QStringLiteral("BriefDot"), StripBlanked(sender.brief));
        line(QStringLiteral("KBriefDot"), StripBlanked(sender.kbrief));
        line(QStringLiteral("SBriefDot"), StripBlanked(sender.sbrief));
        line(QStringLiteral("FaxDot"), StripBlanked(sender.fax));
        line(QStringLiteral("KommA"), komm(1));
        line(QStringLiteral("KommB"), komm(2));
        line(QStringLiteral("KommC"), komm(3));
        line(QStringLiteral("KommD"), komm(4));
        line(QStringLiteral("KommE"), komm(5));
    }
    return text;
}

QString CAutomationSenders::QFAbsenderIni() {
    if (!m_host.IsLoggedOn() || !m_pIOPellform || !m_pPellform)
        return QString();
    // The file holds every sender's PIN: it goes into the user's own runtime folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QLatin1Char('/') + kSenderFileName;
    const int fd = OpenSenderFile(path);
    // The file is opened before the text is built, so the table is not read in vain when the file
    // cannot be had.
    if (fd < 0)
        return QString();
    const QByteArray bytes = SenderFileBytes(SenderFileText());
    const bool written = FileDescriptor::WriteAll(fd, bytes.constData(), size_t(bytes.size()));
    // Closed in a statement of its own, so that it also happens after a failed write; an error
    // reported only on closing counts as a failure too.
    const bool closed = ::close(fd) == 0;
    return written && closed ? path : QString();
}

// --- The number lists ------------------------------------------------------------------------

bool CAutomationSenders::ReadGlobalDurchwahl() {
    if (!m_host.IOLogIn())
        return false;
    // Number -1 is the global sender. A table and a record of its own keep this read from
    // overwriting the sender currently loaded.
    CIOPellform senders(m_host.IOLogIn()->GetDB1());
    CPellform global;
    return senders.Read(-1, &global) && global.durchwahl == 1;
}

long CAutomationSenders::ErfrageQFTesNrListe() {
    if (!m_host.IsLoggedOn() || !m_pIOPellform)
        return -1;
    // Replaces the list of an earlier call, whichever of the three list calls made it; positions
    // taken from that one no longer apply.
    m_pIOPellform->ListAll(&m_arrQFTesNr, &m_arrQFNames);
    m_bDurchwahl = ReadGlobalDurchwahl();
    return long(m_arrQFTesNr.size());
}

long CAutomationSenders::ErfrageQFTesNrListeInAbt() {
    if (!m_host.IsLoggedOn() || !m_pIOPellform || !m_host.LogIn())
        return -1;
    m_pIOPellform->ListFor(*m_host.LogIn(), &m_arrQFTesNr, &m_arrQFNames, true);
    m_bDurchwahl = ReadGlobalDurchwahl();
    return long(m_arrQFTesNr.size());
}

long CAutomationSenders::ErfrageQFTesNrListeZF(const QString& pin, bool sameDepartment) {
    if (!m_host.IsLoggedOn() || !m_pIOPellform || !m_host.LogIn())
        return -1;
    // The PIN goes into the statement as a quoted value.
    m_pIOPellform->ListZF(*m_host.LogIn(), &m_arrQFTesNr, &m_arrQFNames, pin, sameDepartment);
    m_bDurchwahl = ReadGlobalDurchwahl();
    return long(m_arrQFTesNr.size());
}

long CAutomationSenders::EntnehmeQFTesNrListe(long index) {
    // Positions count from 1: with three entries, 1 gives the first, while 0 and 4 give -1.
    if (!m_host.IsLoggedOn() || index < 1 || index > m_arrQFTesNr.size())
        return -1;
    return long(m_arrQFTesNr.at(index - 1));
}

// --- One sender ------------------------------------------------------------------------------

bool CAutomationSenders::LeseQFAdresse(long number) {
    if (!m_host.IsLoggedOn() || !m_pIOPellform || !m_pPellform)
        return false;
    const bool found = m_pIOPellform->Read(int32_t(number), m_pPellform.get());
    // The address object gets 0 when the number was not found, and also for the global sender -1,
    // whose record fields are loaded all the same.
    return m_addresses.LoadSender(found && number != -1 ? number : 0);
}

long CAutomationSenders::HoleQFWhoAmI() {
    if (!m_host.IsLoggedOn() || !m_pIOPellform || !m_host.LogIn())
        return -1;
    return m_pIOPellform->FindTesNrOfUser(*m_host.LogIn());
}

bool CAutomationSenders::HoleQFDurchwahl() {
    // Without a logon nothing is read and the last stored value is returned, which is false at the
    // start.
    if (m_host.IsLoggedOn() && !m_bDurchwahlKnown) {
        m_bDurchwahl = ReadGlobalDurchwahl();
        m_bDurchwahlKnown = true;
    }
    return m_bDurchwahl;
}

QString CAutomationSenders::HoleQFAbsender() {
    if (!m_host.IsLoggedOn())
        return QString();
    QString line = m_addresses.HoleTitel(1) + QLatin1Char(' ') + m_addresses.HoleTitel2(1) +
                   QLatin1Char(' ') + m_addresses.HoleVorname(1) + QLatin1Char(' ') +
                   m_addresses.HoleName(1);
    // Empty parts leave runs of spaces, and each pass roughly halves a run: with only title and
    // name, "Dr.   Berg" goes from three spaces to two, then to one. Four passes reduce up to 16
    // spaces to a single one.
    for (int i = 0; i < 4; ++i)
        line.replace(QStringLiteral("  "), QStringLiteral(" "));
    qsizetype start = 0;
    qsizetype end = line.size();
    // If all parts are empty, one space is left here; start then reaches end and the result is
    // empty.
    while (start < end && line.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.mid(start, end - start);
}

// --- The sender record's fields ---------------------------------------------------------------

#define TES_SENDER_FIELD(Getter, field)                                                            \
    QString CAutomationSenders::Getter() {                                                         \
        return m_host.IsLoggedOn() && m_pPellform ? StripBlanked(m_pPellform->field) : QString();  \
    }

// These read the shared record without touching the table, so their values belong to the sender
// read last; before the first read they come from the fresh record of StartLogon.
TES_SENDER_FIELD(HoleQFUZ, uz)
TES_SENDER_FIELD(HoleQFPIN, pin)
TES_SENDER_FIELD(HoleQFZimmer, room)
TES_SENDER_FIELD(HoleQFName, name)
TES_SENDER_FIELD(HoleQFPos, pos)
TES_SENDER_FIELD(HoleQFPosA, posa)
TES_SENDER_FIELD(HoleQFAbt, abt)
TES_SENDER_FIELD(HoleQFAbtA, abta)
TES_SENDER_FIELD(HoleQFGruss, gruss)
TES_SENDER_FIELD(HoleQFGrussA, grussa)
TES_SENDER_FIELD(HoleQFBrief, brief)
TES_SENDER_FIELD(HoleQFSBrief, sbrief)
TES_SENDER_FIELD(HoleQFKBrief, kbrief)
TES_SENDER_FIELD(HoleQFFax, fax)
TES_SENDER_FIELD(HoleQFMem, mem)

#undef TES_SENDER_FIELD
