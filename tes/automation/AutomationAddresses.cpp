#include "AutomationAddresses.h"

#include "AutomationBus.h"
#include "AutomationHost.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "OdbcResult.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "format/AdressFormatierer.h"
#include "format/SalutationProtocol.h"
#include "history/IOAkten.h"
#include "history/IONotizen.h"
#include "history/IOVorgaenge.h"
#include "history/Notiz.h"
#include "logon/IOLogIn.h"
#include "lookup/IOKommMedien.h"
#include "lookup/KommMedium.h"

#include <QRegularExpression>

namespace AutomationAddressesLocal {

const QString kAutomationPrivacyText = QStringLiteral(TES_AUTOMATION_PRIVACY_MASK);
const QString kAutomationNoDate = QStringLiteral("99991231");

// Places of the seven preferred communication fields in the host's list.
enum {
    kPreferredEmail,
    kPreferredInternet,
    kPreferredTelefon,
    kPreferredTelefax,
    kPreferredSMS,
    kPreferredWAP,
    kPreferredMobil
};

// Rights of the note page: a note's text needs one of them.
constexpr int kRightAutomationNotesOpen = 83;
constexpr int kRightAutomationNotesEdit = 84;
// "Automation only: fill an empty phone number with the mobile number".
constexpr int kRightPhoneFromMobile = 168;

constexpr int kAutomationAttributeFlags = 500;
constexpr int kAutomationKommEntries = 25;

// The formatter hides only dates, communication entries and attribute flags.
bool IsAutomationPrivacyField(int code) {
    return (code >= AdressFieldCode::Datum1 && code <= AdressFieldCode::Datum4) ||
           code >= AdressFieldCode::FirstKomm;
}

// The sender's communication entries are the office's letterhead (the number and mail of a
// sender record): they go out as stored. The privacy of the sender's other fields, and of
// every field of the recipient, stays.
bool IsSenderLetterhead(short stufe, int code) {
    return stufe >= 1 && code >= AdressFieldCode::FirstKomm &&
           code < AdressFieldCode::FirstKomm + kAutomationKommEntries;
}

QString AttributeFlagString(const CAdresse& address) {
    return StripBlanked(address.ATTRNR1) + StripBlanked(address.ATTRNR2);
}

QString AutomationNoteText(const CNotiz& note) {
    return StripBlanked(note.NOTIZ1) + StripBlanked(note.NOTIZ2) + StripBlanked(note.NOTIZ3) +
           StripBlanked(note.NOTIZ4);
}

// The behind-the-last-hyphen part: the sender's extension.
QString SenderExtension(const QString& number) {
    const qsizetype hyphen = number.lastIndexOf(QLatin1Char('-'));
    return hyphen < 0 ? number : number.mid(hyphen + 1);
}

} // namespace AutomationAddressesLocal

using namespace AutomationAddressesLocal;

CAutomationAddresses::CAutomationAddresses(CAutomationHost& host) : m_host(host) {}

CAutomationAddresses::~CAutomationAddresses() = default;

void CAutomationAddresses::StartLogon() {
    m_pEmpfaenger = std::make_unique<CAdresse>();
    m_pAbsender = std::make_unique<CAdresse>();
    m_pNotiz1 = std::make_unique<CNotiz>();
    m_pNotiz2 = std::make_unique<CNotiz>();
    m_arrRecipientNoteNr.clear();
    m_arrSenderNoteNr.clear();
    m_arrAttrNr.clear();
    m_arrAttrBez.clear();
}

void CAutomationAddresses::EndLogon() {
    m_pEmpfaenger.reset();
    m_pAbsender.reset();
    m_pNotiz1.reset();
    m_pNotiz2.reset();
}

// --- Helpers -------------------------------------------------------------------------------

CAdresse* CAutomationAddresses::AutomationBuffer(short stufe) const {
    if (!m_host.IsLoggedOn())
        return nullptr;
    return stufe < 1 ? m_pEmpfaenger.get() : m_pAbsender.get();
}

QString CAutomationAddresses::Shielded(const CAdresse& address, int code, const QString& text) {
    if (text.isEmpty() || !IsAutomationPrivacyField(code) || m_host.GetSchutz(code, address) == 0)
        return text;
    return kAutomationPrivacyText;
}

bool CAutomationAddresses::AttributeShown(const CAdresse& address, int number) {
    return m_host.GetSchutz(AdressFieldCode::FirstAttribute + number, address) == 0;
}

QString CAutomationAddresses::BufferColumn(short stufe, int code) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address)
        return QString();
    const QString text = StripBlanked(address->*AdresseTextFieldOf(code)->field);
    return IsSenderLetterhead(stufe, code) ? text : Shielded(*address, code, text);
}

int32_t CAutomationAddresses::BufferNumber(short stufe, int32_t CAdresse::*column, int32_t none) {
    const CAdresse* address = AutomationBuffer(stufe);
    return address ? address->*column : none;
}

QString CAutomationAddresses::BufferFieldText(short stufe, int code) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address || !m_host.Formatter() || code <= 0)
        return QString();
    return m_host.Formatter()->GetFieldTextEx(*address, code, !IsSenderLetterhead(stufe, code));
}

QString CAutomationAddresses::BufferDatePart(short stufe, int code, int part) {
    const QString text = BufferFieldText(stufe, code);
    // The formatter shows a set date as DD.MM.YYYY; the stored form YYYYMMDD is split as well.
    static const QRegularExpression shown(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4})$"));
    static const QRegularExpression stored(QStringLiteral("^(\\d{4})(\\d\\d)(\\d\\d)$"));
    if (const QRegularExpressionMatch m = shown.match(text); m.hasMatch())
        return m.captured(part + 1);
    if (text == kAutomationNoDate)
        return text;
    if (const QRegularExpressionMatch m = stored.match(text); m.hasMatch())
        return m.captured(3 - part);
    return text;
}

bool CAutomationAddresses::ReadVisibleAddress(long number, CAdresse* address) {
    if (!m_host.AddressTable() || !m_host.LogIn() || !m_host.IOLogIn() || !address)
        return false;
    const QString visible = StripBlanked(m_host.LogIn()->DefaultWhere).trimmed();
    if (number >= 1 && !visible.isEmpty()) {
        int32_t count = 0;
        const bool counted = m_host.IOLogIn()->GetDB1()->SQL_FetchLong(
            QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ADRESSEN.TESNR = ") +
                QString::number(number) + QStringLiteral(" AND (") + visible + QLatin1Char(')'),
            &count);
        if (!counted || count < 1) {
            // Nothing of it stays behind, not even its number, which notes and files hang on.
            address->Reset();
            address->TESNR = 0;
            return false;
        }
    }
    return m_host.AddressTable()->Read(number, address);
}

void CAutomationAddresses::ListAddressNotes(const CAdresse& address, bool read,
                                            QList<uint32_t>* numbers) {
    numbers->clear();
    if (!read || !m_host.IOLogIn())
        return;
    CIONotizen notes(m_host.IOLogIn()->GetDB1());
    // A list cut short by a failure hands out nothing.
    if (!OdbcResult::NoData(notes.ListForAdresse(address.TESNR, numbers)))
        numbers->clear();
}

void CAutomationAddresses::LoadAutomationAttributes() {
    if (m_arrAttrNr.size() >= 2 || !m_host.IOLogIn())
        return;
    QList<int32_t> numbers;
    QList<int32_t> levels;
    QList<int32_t> onceOnly;
    QStringList names;
    CIOAttribute attributes(m_host.IOLogIn()->GetDB1());
    attributes.BulkList(&numbers, &levels, &onceOnly, &names);
    m_arrAttrNr = numbers;
    m_arrAttrBez = names;
}

// --- Loading -------------------------------------------------------------------------------

bool CAutomationAddresses::LeseAdresse(long number) {
    if (!m_host.IsLoggedOn() || !m_pEmpfaenger)
        return false;
    LoadAutomationAttributes();
    const bool read = ReadVisibleAddress(number, m_pEmpfaenger.get());
    ListAddressNotes(*m_pEmpfaenger, read, &m_arrRecipientNoteNr);
    return read;
}

bool CAutomationAddresses::LoadSender(long number) {
    if (!m_pAbsender)
        return false;
    LoadAutomationAttributes();
    const bool read = ReadVisibleAddress(number, m_pAbsender.get());
    ListAddressNotes(*m_pAbsender, read, &m_arrSenderNoteNr);
    return read;
}

// --- Plain columns -------------------------------------------------------------------------

QString CAutomationAddresses::HoleAdressNr(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Adresse);
}

QString CAutomationAddresses::HoleFirma1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Firma);
}

QString CAutomationAddresses::HoleFirma2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Firma2);
}

QString CAutomationAddresses::HoleFirma3(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Firma3);
}

QString CAutomationAddresses::HoleAbteilung(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Abteilung);
}

QString CAutomationAddresses::HoleGebaeude(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Gebaeude);
}

QString CAutomationAddresses::HoleBriefanrede(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BAnrede);
}

QString CAutomationAddresses::HoleAnrede(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Anrede);
}

QString CAutomationAddresses::HolePosition(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Position);
}

QString CAutomationAddresses::HoleBeruf(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Beruf);
}

QString CAutomationAddresses::HoleTitel(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel);
}

QString CAutomationAddresses::HoleTitel2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel2);
}

QString CAutomationAddresses::HoleZusatz(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Zusatz);
}

QString CAutomationAddresses::HoleVorname(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Vorname);
}

QString CAutomationAddresses::HoleName(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Name);
}

QString CAutomationAddresses::HoleLkzl(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Landkennung);
}

QString CAutomationAddresses::HoleLand(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Land);
}

QString CAutomationAddresses::HoleStaat(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Staat);
}

QString CAutomationAddresses::HolePLZ(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::PLZ);
}

QString CAutomationAddresses::HoleOrt(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Ort);
}

QString CAutomationAddresses::HoleStrasse(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Strasse);
}

QString CAutomationAddresses::HoleStrassenzusatz(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::StrZusatz);
}

QString CAutomationAddresses::HolePostfach(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Postfach);
}

QString CAutomationAddresses::HolePFPLZ(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::PPLZ);
}

QString CAutomationAddresses::HolePFOrt(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::PFOrt);
}

QString CAutomationAddresses::HoleGKPLZ(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::GPLZ);
}

QString CAutomationAddresses::HoleGKOrt(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::GKOrt);
}

QString CAutomationAddresses::HoleBriefanrede2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BAnrede2);
}

QString CAutomationAddresses::HoleAnrede2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Anrede2);
}

QString CAutomationAddresses::HolePosition2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Position2);
}

QString CAutomationAddresses::HoleBeruf2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Beruf2);
}

QString CAutomationAddresses::HoleZusatz2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Zusatz2);
}

QString CAutomationAddresses::HoleTitel21(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel21);
}

QString CAutomationAddresses::HoleTitel22(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel22);
}

QString CAutomationAddresses::HoleVorname2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Vorname2);
}

QString CAutomationAddresses::HoleName2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Name2);
}

QString CAutomationAddresses::HoleBank1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Bank1);
}

QString CAutomationAddresses::HoleBank2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Bank2);
}

QString CAutomationAddresses::HoleBLZ1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BLZ1);
}

QString CAutomationAddresses::HoleBLZ2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BLZ2);
}

QString CAutomationAddresses::HoleKonto1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Konto1);
}

QString CAutomationAddresses::HoleKonto2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Konto2);
}

QString CAutomationAddresses::HoleUstID1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::IdNummerF);
}

QString CAutomationAddresses::HoleUstID2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::IdNummerV);
}

QString CAutomationAddresses::HoleSonstiges(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Sonstiges);
}

QString CAutomationAddresses::HoleNr(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::FilialeVon);
}

QString CAutomationAddresses::HoleAttribute(short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address)
        return QString();
    QString flags = AttributeFlagString(*address);
    for (int n = 1; n <= flags.size(); ++n) {
        if (flags.at(n - 1) == QLatin1Char('1') && !AttributeShown(*address, n))
            flags[n - 1] = QLatin1Char('0');
    }
    return flags;
}

// --- Numbers and flags ---------------------------------------------------------------------

short CAutomationAddresses::HoleStufe(short stufe) {
    return short(uint16_t(BufferNumber(stufe, &CAdresse::STUFE, 0)));
}

long CAutomationAddresses::HoleSkontoG(short stufe) {
    return BufferNumber(stufe, &CAdresse::SKONTOF, 0);
}

long CAutomationAddresses::HoleSkontoE(short stufe) {
    return BufferNumber(stufe, &CAdresse::SKONTOV, 0);
}

long CAutomationAddresses::HoleZielG(short stufe) {
    return BufferNumber(stufe, &CAdresse::ZIELF, 0);
}

long CAutomationAddresses::HoleZielE(short stufe) {
    return BufferNumber(stufe, &CAdresse::ZIELV, 0);
}

long CAutomationAddresses::HoleRabattG(short stufe) {
    return BufferNumber(stufe, &CAdresse::RABATTF, 0);
}

long CAutomationAddresses::HoleRabattE(short stufe) {
    return BufferNumber(stufe, &CAdresse::RABATTV, 0);
}

bool CAutomationAddresses::HolePersoenlich(short stufe) {
    return BufferNumber(stufe, &CAdresse::STATUS, 0) == 1;
}

bool CAutomationAddresses::HoleLokal(short stufe) {
    return BufferNumber(stufe, &CAdresse::LOKAL, 0) == 1;
}

bool CAutomationAddresses::HolePrivat(short stufe) {
    return BufferNumber(stufe, &CAdresse::PRIVAT, 0) == 1;
}

// --- Texts of the formatter ----------------------------------------------------------------

QString CAutomationAddresses::HolexAnrede(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XAnrede);
}

QString CAutomationAddresses::HolexBriefanrede(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XBriefanrede);
}

QString CAutomationAddresses::HolexAnrede2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XAnrede2);
}

QString CAutomationAddresses::HolexBriefanrede2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XBriefanrede2);
}

QString CAutomationAddresses::HolexPosition(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XPosition);
}

QString CAutomationAddresses::HolexPosition2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XPosition2);
}

QString CAutomationAddresses::HolexStrasse(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XStrasse);
}

QString CAutomationAddresses::HolexOrt(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XOrt);
}

QString CAutomationAddresses::HolexPLZ(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XPLZ);
}

QString CAutomationAddresses::HoleDatum1(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum1);
}

QString CAutomationAddresses::HoleDatum2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum2);
}

QString CAutomationAddresses::HoleDatum3(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum3);
}

QString CAutomationAddresses::HoleDatum4(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum4);
}

QString CAutomationAddresses::HoleTag1(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum1, 0);
}

QString CAutomationAddresses::HoleMonat1(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum1, 1);
}

QString CAutomationAddresses::HoleJahr1(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum1, 2);
}

QString CAutomationAddresses::HoleTag2(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum2, 0);
}

QString CAutomationAddresses::HoleMonat2(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum2, 1);
}

QString CAutomationAddresses::HoleJahr2(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum2, 2);
}

QString CAutomationAddresses::HoleTag3(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum3, 0);
}

QString CAutomationAddresses::HoleMonat3(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum3, 1);
}

QString CAutomationAddresses::HoleJahr3(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum3, 2);
}

QString CAutomationAddresses::HoleTag4(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum4, 0);
}

QString CAutomationAddresses::HoleMonat4(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum4, 1);
}

QString CAutomationAddresses::HoleJahr4(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum4, 2);
}

// --- Communication -------------------------------------------------------------------------

QString CAutomationAddresses::HoleTelefon(short stufe) {
    QString text = BufferFieldText(stufe, m_host.PreferredKommFields().value(kPreferredTelefon));
    if (text.isEmpty() && m_host.IsFunctionAllowed(kRightPhoneFromMobile))
        text = BufferFieldText(stufe, m_host.PreferredKommFields().value(kPreferredMobil));
    if (stufe >= 1 && m_host.ExtensionOnly())
        text = SenderExtension(text);
    return text;
}

QString CAutomationAddresses::HoleTelefax(short stufe) {
    QString text = BufferFieldText(stufe, m_host.PreferredKommFields().value(kPreferredTelefax));
    if (stufe >= 1 && m_host.ExtensionOnly())
        text = SenderExtension(text);
    return text;
}

QString CAutomationAddresses::HoleEmail(short stufe) {
    return BufferFieldText(stufe, m_host.PreferredKommFields().value(kPreferredEmail));
}

QString CAutomationAddresses::HoleInternet(short stufe) {
    return BufferFieldText(stufe, m_host.PreferredKommFields().value(kPreferredInternet));
}

QString CAutomationAddresses::HoleSMS(short stufe) {
    return BufferFieldText(stufe, m_host.PreferredKommFields().value(kPreferredSMS));
}

QString CAutomationAddresses::HoleWAP(short stufe) {
    return BufferFieldText(stufe, m_host.PreferredKommFields().value(kPreferredWAP));
}

QString CAutomationAddresses::HoleKomm(short entry, short stufe) {
    // Any other entry would name a field code that is no communication entry.
    if (entry < 1 || entry > kAutomationKommEntries)
        return QString();
    return BufferFieldText(stufe, AdressFieldCode::FirstKomm - 1 + entry);
}

QString CAutomationAddresses::HoleKommBez(short medium) {
    if (!m_host.IsLoggedOn() || !m_host.IOLogIn() || medium < 1 || medium > kAutomationKommEntries)
        return QString();
    CIOKommMedien kinds(m_host.IOLogIn()->GetDB3());
    CKommMedium kind;
    if (!OdbcResult::Succeeded(kinds.Read(medium, &kind)) || kind.KommNr != medium)
        return QString();
    return StripBlanked(kind.KommBez);
}

// --- Notes ---------------------------------------------------------------------------------

long CAutomationAddresses::HoleNotizAnzahl(short stufe) {
    if (!m_host.IsLoggedOn())
        return 0;
    return long((stufe < 1 ? m_arrRecipientNoteNr : m_arrSenderNoteNr).size());
}

QString CAutomationAddresses::HoleNotizText(long index, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    CNotiz* note = stufe < 1 ? m_pNotiz1.get() : m_pNotiz2.get();
    const QList<uint32_t>& numbers = stufe < 1 ? m_arrRecipientNoteNr : m_arrSenderNoteNr;
    if (!address || !note || !m_host.IOLogIn() || !m_host.LogIn() || index < 1 ||
        index > numbers.size())
        return QString();
    CIONotizen notes(m_host.IOLogIn()->GetDB1());
    if (!notes.Read(address->TESNR, int32_t(numbers.at(index - 1)), note))
        return QString();
    // The note page's rule: another user's private note, a note of a level below the user's
    // and any note without a note right stay locked, except for administrators.
    if (m_host.LogIn()->Admin != 1) {
        const bool othersPrivate =
            note->PRIVAT == 1 && StripBlanked(note->CreateUser) != m_host.LogIn()->GetVollerName();
        const bool belowLevel = note->STUFE < m_host.LogIn()->Stufe;
        const bool noRight = !m_host.IsFunctionAllowed(kRightAutomationNotesEdit) &&
                             !m_host.IsFunctionAllowed(kRightAutomationNotesOpen);
        if (othersPrivate || belowLevel || noRight)
            return QString();
    }
    return AutomationNoteText(*note);
}

// --- Attributes ----------------------------------------------------------------------------

long CAutomationAddresses::HoleAttributAnzahl() {
    if (!m_host.IsLoggedOn())
        return -1;
    LoadAutomationAttributes();
    return long(m_arrAttrNr.size());
}

QString CAutomationAddresses::HoleAttributBez(long index) {
    if (!m_host.IsLoggedOn())
        return QString();
    if (index >= 1 && index <= m_arrAttrBez.size())
        return StripBlanked(m_arrAttrBez.at(index - 1));
    if (index != 0 || m_arrAttrNr.size() < 2 || !m_pEmpfaenger)
        return QString();
    // The names of the recipient's attributes, each followed by a Tab.
    const QString flags = AttributeFlagString(*m_pEmpfaenger);
    QString names;
    for (qsizetype i = 0; i < m_arrAttrNr.size(); ++i) {
        const int n = m_arrAttrNr.at(i);
        if (n >= 1 && n <= flags.size() && flags.at(n - 1) == QLatin1Char('1') &&
            AttributeShown(*m_pEmpfaenger, n))
            names += StripBlanked(m_arrAttrBez.value(i)) + QLatin1Char('\t');
    }
    return names;
}

long CAutomationAddresses::HoleAttributNr(long index) {
    if (!m_host.IsLoggedOn() || m_arrAttrNr.size() < 2 || index < 1 || index > m_arrAttrNr.size())
        return -1;
    return m_arrAttrNr.at(index - 1);
}

bool CAutomationAddresses::HoleAttribut(long number, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address || number < 1 || number > kAutomationAttributeFlags)
        return false;
    const QString flags = AttributeFlagString(*address);
    return number <= flags.size() && flags.at(number - 1) == QLatin1Char('1') &&
           AttributeShown(*address, int(number));
}

// --- Blocks, kinds and processes -----------------------------------------------------------

QString CAutomationAddresses::HoleDIN5008(const QString& order, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address || !m_host.Formatter() || !m_host.LogIn())
        return QString();
    bool personal = false;
    switch (m_host.LogIn()->DinModus) {
    case 1:
        personal = true;
        break;
    case 0:
        personal = address->STATUS == 1;
        break;
    default:
        break;
    }
    return m_host.Formatter()->GetDIN5008Block(
        m_host.LogIn(), *address,
        personal ? CAdressFormatierer::DinPersonal : CAdressFormatierer::DinBusiness, order);
}

QString CAutomationAddresses::HoleDIN5008f(const QString& order, const QString& form, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address || !m_host.Formatter() || !m_host.LogIn())
        return QString();
    const QString choice = form.toLower();
    const bool personal = choice == QLatin1String("p")   ? true
                          : choice == QLatin1String("g") ? false
                                                         : address->STATUS == 1;
    return m_host.Formatter()->GetDIN5008Block(
        m_host.LogIn(), *address,
        personal ? CAdressFormatierer::DinPersonal : CAdressFormatierer::DinBusiness, order);
}

QString CAutomationAddresses::HoleArt(short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address)
        return QString();
    const int kind = address->ART;
    if (kind >= 0 && kind <= 5)
        return m_host.AddressKindNames().value(kind);
    if (kind >= 7 && m_host.Formatter()) {
        // The formatter's copy of the protocol is the whole built-in table, filled once.
        const CSalutationProtocol& protocol = m_host.Formatter()->Protocol();
        return protocol.m_Titles.value(protocol.FindId(quint32(kind - 6)));
    }
    return QString();
}

QString CAutomationAddresses::HoleVorgang(short) {
    if (!m_host.IsLoggedOn() || !m_host.ProcessTable())
        return QString();
    const int process = m_host.CurrentProcess();
    if (process < 1 || m_host.ProcessTable()->Read(process) != 1)
        return QString();
    return m_host.ProcessTable()->GetVorgangBez();
}

QString CAutomationAddresses::HolePersVorgang(short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address || !m_host.ProcessTable() || !m_host.FileTable())
        return QString();
    const int process = m_host.CurrentProcess();
    if (process < 1)
        return QString();
    m_host.ProcessTable()->Read(process);
    if (m_host.FileTable()->ReadForAdresse(process, address->TESNR) != 1)
        return QString();
    return m_host.FileTable()->GetAkteBez();
}
