// The recipient that outside programs load by number and read field by field; the same getters
// read the sender buffer (stufe 1 or more), which TesDocSender.cpp loads.

#include "TesDoc.h"

#include "ExDatabase.h"
#include "LogIn.h"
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

#include <sqlext.h>

namespace TesDocGettersLocal {

// Outside programs receive this as an ordinary text in place of the protected one, so they have no
// separate sign that something was withheld.
const QString kAutomationPrivacyText = QStringLiteral("** DATENSCHUTZ **");
// Written as YYYYMMDD, so it would also match the stored-date pattern. BufferDatePart therefore
// has to test for it separately.
const QString kAutomationNoDate = QStringLiteral("99991231");

// Places of the seven preferred communication fields in m_preferredKommFields.
enum {
    // The order is the index into the list, from 0 for the e-mail field to 6 for the mobile
    // number, so a name inserted in between would shift those after it.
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

// The highest attribute number HoleAttribut accepts.
constexpr int kAutomationAttributeFlags = 500;
// Limits both the entries of an address in HoleKomm and the kinds in HoleKommBez.
constexpr int kAutomationKommEntries = 25;

// The formatter hides only dates, communication entries and attribute flags.
bool IsAutomationPrivacyField(int code) {
    // The second test has no upper end, so the attribute codes, and any code placed after the
    // communication entries, count as protected fields too.
    return (code >= AdressFieldCode::Datum1 && code <= AdressFieldCode::Datum4) ||
           code >= AdressFieldCode::FirstKomm;
}

QString AttributeFlagString(const CAdresse& address) {
    // The flags are spread over two columns and joined into one string of 0 and 1. The character
    // at index n - 1 belongs to attribute number n, and the other methods rely on that.
    return StripBlanked(address.ATTRNR1) + StripBlanked(address.ATTRNR2);
}

QString AutomationNoteText(const CNotiz& note) {
    // A long note is stored in four pieces, which are joined without a separator, so a word cut at
    // a column's end becomes whole again.
    return StripBlanked(note.NOTIZ1) + StripBlanked(note.NOTIZ2) + StripBlanked(note.NOTIZ3) +
           StripBlanked(note.NOTIZ4);
}

// The behind-the-last-hyphen part: the sender's extension.
QString SenderExtension(const QString& number) {
    // The last hyphen counts: "0711-1234-56" gives "56". A number without a hyphen comes back
    // whole, and one that ends in a hyphen gives an empty text.
    const qsizetype hyphen = number.lastIndexOf(QLatin1Char('-'));
    return hyphen < 0 ? number : number.mid(hyphen + 1);
}

} // namespace TesDocGettersLocal

using namespace TesDocGettersLocal;

// --- Helpers -------------------------------------------------------------------------------

CAdresse* CTesDoc::AutomationBuffer(short stufe) const {
    // Null here makes the getters answer empty, 0 or false, so the single test covers the logon
    // for those that go through this method.
    if (!m_bLoggedOn)
        return nullptr;
    // Every value below 1, negative ones included, means the recipient, and every other value the
    // sender.
    return stufe < 1 ? m_pEmpfaenger.get() : m_pAbsender.get();
}

QString CTesDoc::Shielded(const CAdresse& address, int code, const QString& text) {
    // An empty field stays empty and does not show the privacy text. The cheap tests come first,
    // so the protection is asked for only when the text is filled and of a kind that can be
    // protected.
    if (text.isEmpty() || !IsAutomationPrivacyField(code) || GetSchutz(code, address) == 0)
        return text;
    return kAutomationPrivacyText;
}

bool CTesDoc::AttributeShown(const CAdresse& address, int number) {
    // Attribute n has the field code FirstAttribute + n, with n counted from 1 as in the flag
    // string.
    return GetSchutz(AdressFieldCode::FirstAttribute + number, address) == 0;
}

QString CTesDoc::BufferColumn(short stufe, int code) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address)
        return QString();
    // The code is turned into a member of CAdresse through the field table and the column is read
    // from there. The result is used without a null test, so only codes with a text column may be
    // passed.
    return Shielded(*address, code, StripBlanked(address->*AdresseTextFieldOf(code)->field));
}

int32_t CTesDoc::BufferNumber(short stufe, int32_t CAdresse::*column, int32_t none) {
    const CAdresse* address = AutomationBuffer(stufe);
    // The column is given as a pointer to member, so one method serves all the number getters. A
    // caller that passes 0 as none cannot tell a missing buffer from a stored 0.
    return address ? address->*column : none;
}

QString CTesDoc::BufferFieldText(short stufe, int code) {
    const CAdresse* address = AutomationBuffer(stufe);
    // A code of 0 or less means no field. The preferred communication fields depend on this, since
    // a missing entry in their list yields 0.
    if (!address || !m_pFormatierer || code <= 0)
        return QString();
    // The text is handed on as the formatter gives it and does not pass through Shielded.
    return m_pFormatierer->GetFieldText(*address, code);
}

QString CTesDoc::BufferDatePart(short stufe, int code, int part) {
    // part is 0 for the day, 1 for the month and 2 for the year. From "31.12.2024", part 0 gives
    // "31" and part 2 gives "2024".
    const QString text = BufferFieldText(stufe, code);
    // The formatter shows a set date as DD.MM.YYYY; the stored form YYYYMMDD is split as well.
    static const QRegularExpression shown(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4})$"));
    // Here the year comes first, so the groups are counted backwards: for "20241231", part 0 takes
    // group 3, "31", and part 2 takes group 1, "2024".
    static const QRegularExpression stored(QStringLiteral("^(\\d{4})(\\d\\d)(\\d\\d)$"));
    if (const QRegularExpressionMatch m = shown.match(text); m.hasMatch())
        return m.captured(part + 1);
    // Must come before the stored form, which would otherwise split it into 31, 12 and 9999. The
    // caller gets the whole value for each of the three parts.
    if (text == kAutomationNoDate)
        return text;
    if (const QRegularExpressionMatch m = stored.match(text); m.hasMatch())
        return m.captured(3 - part);
    // Text in neither form, an empty one included, is returned unchanged for each part.
    return text;
}

bool CTesDoc::ReadVisibleAddress(long number, CAdresse* address) {
    if (!m_pIOAdressen || !m_pLogIn || !m_pIOLogIn || !address)
        return false;
    // DefaultWhere limits which addresses the user may see. When it is empty there is no limit and
    // the count query is skipped.
    const QString visible = StripBlanked(m_pLogIn->DefaultWhere).trimmed();
    if (number >= 1 && !visible.isEmpty()) {
        int32_t count = 0;
        // The limit is put in brackets because it may contain an OR, which binds more weakly than
        // AND. Without them, "A OR B" would let rows through that match B but have another number.
        const bool counted = m_pIOLogIn->GetDB1()->SQL_FetchLong(
            QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ADRESSEN.TESNR = ") +
                QString::number(number) + QStringLiteral(" AND (") + visible + QLatin1Char(')'),
            &count);
        // A failed query counts as not visible, just like a count of 0, so an error never opens an
        // address.
        if (!counted || count < 1) {
            // Nothing of it stays behind, not even its number, which notes and files hang on.
            address->Reset();
            address->TESNR = 0;
            return false;
        }
    }
    // Reached only when there is no limit to check or the address has passed it. The read
    // overwrites the buffer that was handed in.
    return m_pIOAdressen->Read(number, address);
}

void CTesDoc::ListAddressNotes(const CAdresse& address, bool read, QList<uint32_t>* numbers) {
    // Emptied before anything else, so the notes of the previous address can never appear under
    // the new one, even when the read failed.
    numbers->clear();
    if (!read || !m_pIOLogIn)
        return;
    // The listing is complete only when it ends with SQL_NO_DATA. With any other result the
    // numbers collected so far are thrown away, so that a partial list is not taken for the whole.
    CIONotizen notes(m_pIOLogIn->GetDB1());
    // A list cut short by a failure hands out nothing.
    if (notes.ListForAdresse(address.TESNR, numbers) != SQL_NO_DATA)
        numbers->clear();
}

void CTesDoc::LoadAutomationAttributes() {
    // Two or more entries count as loaded and are kept. A shorter list is read again on the next
    // call.
    if (m_arrAttrNr.size() >= 2 || !m_pIOLogIn)
        return;
    QList<int32_t> numbers;
    QList<int32_t> levels;
    QList<int32_t> onceOnly;
    QStringList names;
    CIOAttribute attributes(m_pIOLogIn->GetDB1());
    attributes.BulkList(&numbers, &levels, &onceOnly, &names);
    // Numbers and names are replaced together, because the same index in both lists means the same
    // attribute.
    m_arrAttrNr = numbers;
    m_arrAttrBez = names;
}

// --- Loading -------------------------------------------------------------------------------

bool CTesDoc::LeseAdresse(long number) {
    if (!m_bLoggedOn || !m_pEmpfaenger)
        return false;
    // Comes before the address so that HoleAttributBez can name the recipient's attributes after
    // this one call. It is done even if the address then cannot be read.
    LoadAutomationAttributes();
    const bool read = ReadVisibleAddress(number, m_pEmpfaenger.get());
    // Runs after a failed read as well, because it is then that the old note numbers have to be
    // cleared.
    ListAddressNotes(*m_pEmpfaenger, read, &m_arrRecipientNoteNr);
    return read;
}

// --- Plain columns -------------------------------------------------------------------------

QString CTesDoc::HoleAdressNr(short stufe) {
    // This is the text column Adresse and not the internal number TESNR, by which LeseAdresse
    // loads.
    return BufferColumn(stufe, AdressFieldCode::Adresse);
}

QString CTesDoc::HoleFirma1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Firma);
}

QString CTesDoc::HoleFirma2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Firma2);
}

QString CTesDoc::HoleFirma3(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Firma3);
}

QString CTesDoc::HoleAbteilung(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Abteilung);
}

QString CTesDoc::HoleGebaeude(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Gebaeude);
}

QString CTesDoc::HoleBriefanrede(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BAnrede);
}

QString CTesDoc::HoleAnrede(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Anrede);
}

QString CTesDoc::HolePosition(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Position);
}

QString CTesDoc::HoleBeruf(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Beruf);
}

QString CTesDoc::HoleTitel(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel);
}

QString CTesDoc::HoleTitel2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel2);
}

QString CTesDoc::HoleZusatz(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Zusatz);
}

QString CTesDoc::HoleVorname(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Vorname);
}

QString CTesDoc::HoleName(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Name);
}

QString CTesDoc::HoleLkzl(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Landkennung);
}

QString CTesDoc::HoleLand(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Land);
}

QString CTesDoc::HoleStaat(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Staat);
}

QString CTesDoc::HolePLZ(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::PLZ);
}

QString CTesDoc::HoleOrt(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Ort);
}

QString CTesDoc::HoleStrasse(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Strasse);
}

QString CTesDoc::HoleStrassenzusatz(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::StrZusatz);
}

QString CTesDoc::HolePostfach(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Postfach);
}

// The outside name and the field differ here: the postcode of the post box is kept in PPLZ, while
// its town is in PFOrt.
QString CTesDoc::HolePFPLZ(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::PPLZ);
}

QString CTesDoc::HolePFOrt(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::PFOrt);
}

// Here too the names differ: the postcode comes from GPLZ and the town from GKOrt.
QString CTesDoc::HoleGKPLZ(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::GPLZ);
}

QString CTesDoc::HoleGKOrt(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::GKOrt);
}

QString CTesDoc::HoleBriefanrede2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BAnrede2);
}

QString CTesDoc::HoleAnrede2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Anrede2);
}

QString CTesDoc::HolePosition2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Position2);
}

QString CTesDoc::HoleBeruf2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Beruf2);
}

QString CTesDoc::HoleZusatz2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Zusatz2);
}

// Titel21 and Titel22 are columns of their own. The getter HoleTitel2 reads a different one,
// Titel2.
QString CTesDoc::HoleTitel21(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel21);
}

QString CTesDoc::HoleTitel22(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Titel22);
}

QString CTesDoc::HoleVorname2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Vorname2);
}

QString CTesDoc::HoleName2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Name2);
}

QString CTesDoc::HoleBank1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Bank1);
}

QString CTesDoc::HoleBank2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Bank2);
}

QString CTesDoc::HoleBLZ1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BLZ1);
}

QString CTesDoc::HoleBLZ2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::BLZ2);
}

QString CTesDoc::HoleKonto1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Konto1);
}

QString CTesDoc::HoleKonto2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Konto2);
}

// The first number is read from IdNummerF and the second from IdNummerV, following the F and V
// endings of the number columns further down.
QString CTesDoc::HoleUstID1(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::IdNummerF);
}

QString CTesDoc::HoleUstID2(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::IdNummerV);
}

QString CTesDoc::HoleSonstiges(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::Sonstiges);
}

// Returns the column FilialeVon, which the method's name does not show.
QString CTesDoc::HoleNr(short stufe) {
    return BufferColumn(stufe, AdressFieldCode::FilialeVon);
}

QString CTesDoc::HoleAttribute(short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address)
        return QString();
    QString flags = AttributeFlagString(*address);
    for (int n = 1; n <= flags.size(); ++n) {
        // A protected flag is turned into 0 in place, so the string keeps its length and the later
        // positions still match their numbers. "0110" with attribute 3 protected becomes "0100".
        // The caller cannot tell a hidden attribute from one that is not set.
        if (flags.at(n - 1) == QLatin1Char('1') && !AttributeShown(*address, n))
            flags[n - 1] = QLatin1Char('0');
    }
    return flags;
}

// --- Numbers and flags ---------------------------------------------------------------------

short CTesDoc::HoleStufe(short stufe) {
    // Only the low 16 bits of the column are kept and read as a signed number, so 3 stays 3 and
    // 65535 becomes -1.
    return short(uint16_t(BufferNumber(stufe, &CAdresse::STUFE, 0)));
}

long CTesDoc::HoleSkontoG(short stufe) {
    // The getters ending in G read the columns ending in F, and those ending in E read the columns
    // ending in V. The same pairing holds for ZIEL and RABATT.
    return BufferNumber(stufe, &CAdresse::SKONTOF, 0);
}

long CTesDoc::HoleSkontoE(short stufe) {
    return BufferNumber(stufe, &CAdresse::SKONTOV, 0);
}

long CTesDoc::HoleZielG(short stufe) {
    return BufferNumber(stufe, &CAdresse::ZIELF, 0);
}

long CTesDoc::HoleZielE(short stufe) {
    return BufferNumber(stufe, &CAdresse::ZIELV, 0);
}

long CTesDoc::HoleRabattG(short stufe) {
    return BufferNumber(stufe, &CAdresse::RABATTF, 0);
}

long CTesDoc::HoleRabattE(short stufe) {
    return BufferNumber(stufe, &CAdresse::RABATTV, 0);
}

bool CTesDoc::HolePersoenlich(short stufe) {
    // Only the value 1 means yes. Any other value, like a missing buffer, gives false. HoleDIN5008
    // uses the same column to choose between the personal and the business form.
    return BufferNumber(stufe, &CAdresse::STATUS, 0) == 1;
}

bool CTesDoc::HoleLokal(short stufe) {
    return BufferNumber(stufe, &CAdresse::LOKAL, 0) == 1;
}

bool CTesDoc::HolePrivat(short stufe) {
    return BufferNumber(stufe, &CAdresse::PRIVAT, 0) == 1;
}

// --- Texts of the formatter ----------------------------------------------------------------

QString CTesDoc::HolexAnrede(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XAnrede);
}

// The x getters return composed texts from the formatter, while the getter of the same name
// without the x reads the stored column.
QString CTesDoc::HolexBriefanrede(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XBriefanrede);
}

QString CTesDoc::HolexAnrede2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XAnrede2);
}

QString CTesDoc::HolexBriefanrede2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XBriefanrede2);
}

QString CTesDoc::HolexPosition(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XPosition);
}

QString CTesDoc::HolexPosition2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XPosition2);
}

QString CTesDoc::HolexStrasse(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XStrasse);
}

QString CTesDoc::HolexOrt(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XOrt);
}

QString CTesDoc::HolexPLZ(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::XPLZ);
}

QString CTesDoc::HoleDatum1(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum1);
}

QString CTesDoc::HoleDatum2(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum2);
}

QString CTesDoc::HoleDatum3(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum3);
}

QString CTesDoc::HoleDatum4(short stufe) {
    return BufferFieldText(stufe, AdressFieldCode::Datum4);
}

QString CTesDoc::HoleTag1(short stufe) {
    // The day, month and year getters each format the date anew and cut out one part, so they need
    // no call to HoleDatum1 beforehand.
    return BufferDatePart(stufe, AdressFieldCode::Datum1, 0);
}

QString CTesDoc::HoleMonat1(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum1, 1);
}

QString CTesDoc::HoleJahr1(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum1, 2);
}

QString CTesDoc::HoleTag2(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum2, 0);
}

QString CTesDoc::HoleMonat2(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum2, 1);
}

QString CTesDoc::HoleJahr2(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum2, 2);
}

QString CTesDoc::HoleTag3(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum3, 0);
}

QString CTesDoc::HoleMonat3(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum3, 1);
}

QString CTesDoc::HoleJahr3(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum3, 2);
}

QString CTesDoc::HoleTag4(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum4, 0);
}

QString CTesDoc::HoleMonat4(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum4, 1);
}

QString CTesDoc::HoleJahr4(short stufe) {
    return BufferDatePart(stufe, AdressFieldCode::Datum4, 2);
}

// --- Communication -------------------------------------------------------------------------

QString CTesDoc::HoleTelefon(short stufe) {
    QString text = BufferFieldText(stufe, m_preferredKommFields.value(kPreferredTelefon));
    // The mobile number steps in only if the telephone field is empty and the user has this right.
    // A missing preferred field also ends up as an empty text.
    if (text.isEmpty() && IsFunctionAllowed(kRightPhoneFromMobile))
        text = BufferFieldText(stufe, m_preferredKommFields.value(kPreferredMobil));
    // Comes last, so that a mobile number used as a substitute is shortened as well. The
    // recipient's number is never cut.
    if (stufe >= 1 && HoleQFDurchwahl())
        text = SenderExtension(text);
    return text;
}

QString CTesDoc::HoleTelefax(short stufe) {
    // Has no substitute for an empty number, unlike HoleTelefon.
    QString text = BufferFieldText(stufe, m_preferredKommFields.value(kPreferredTelefax));
    if (stufe >= 1 && HoleQFDurchwahl())
        text = SenderExtension(text);
    return text;
}

QString CTesDoc::HoleEmail(short stufe) {
    // If the list has no entry at this place, value() gives 0 and BufferFieldText answers with an
    // empty text. The same applies to the getters below.
    return BufferFieldText(stufe, m_preferredKommFields.value(kPreferredEmail));
}

QString CTesDoc::HoleInternet(short stufe) {
    return BufferFieldText(stufe, m_preferredKommFields.value(kPreferredInternet));
}

QString CTesDoc::HoleSMS(short stufe) {
    return BufferFieldText(stufe, m_preferredKommFields.value(kPreferredSMS));
}

QString CTesDoc::HoleWAP(short stufe) {
    return BufferFieldText(stufe, m_preferredKommFields.value(kPreferredWAP));
}

QString CTesDoc::HoleKomm(short entry, short stufe) {
    // Any other entry would name a field code that is no communication entry.
    if (entry < 1 || entry > kAutomationKommEntries)
        return QString();
    // Entries count from 1, so entry 1 is FirstKomm itself and entry 25 is FirstKomm + 24.
    return BufferFieldText(stufe, AdressFieldCode::FirstKomm - 1 + entry);
}

QString CTesDoc::HoleKommBez(short medium) {
    // Does not go through AutomationBuffer, because the name belongs to the kind and not to an
    // address, so the logon has to be tested here.
    if (!m_bLoggedOn || !m_pIOLogIn || medium < 1 || medium > kAutomationKommEntries)
        return QString();
    CIOKommMedien kinds(m_pIOLogIn->GetDB3());
    CKommMedium kind;
    // The number that was read is compared with the one asked for, so a name is returned only if
    // it really belongs to that kind.
    if (!SQL_SUCCEEDED(kinds.Read(medium, &kind)) || kind.KommNr != medium)
        return QString();
    return StripBlanked(kind.KommBez);
}

// --- Notes ---------------------------------------------------------------------------------

long CTesDoc::HoleNotizAnzahl(short stufe) {
    // Without a logon the count is 0, which looks the same as an address without notes.
    if (!m_bLoggedOn)
        return 0;
    return long((stufe < 1 ? m_arrRecipientNoteNr : m_arrSenderNoteNr).size());
}

QString CTesDoc::HoleNotizText(long index, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    CNotiz* note = stufe < 1 ? m_pNotiz1.get() : m_pNotiz2.get();
    const QList<uint32_t>& numbers = stufe < 1 ? m_arrRecipientNoteNr : m_arrSenderNoteNr;
    // index counts from 1, up to what HoleNotizAnzahl reports for the same stufe.
    if (!address || !note || !m_pIOLogIn || !m_pLogIn || index < 1 || index > numbers.size())
        return QString();
    CIONotizen notes(m_pIOLogIn->GetDB1());
    // Read with the address number as well as the note number, into the buffer kept for this side.
    // The checks below need the note's own fields, so the read has to come first.
    if (!notes.Read(address->TESNR, int32_t(numbers.at(index - 1)), note))
        return QString();
    // The note page's rule: another user's private note, a note of a level below the user's
    // and any note without a note right stay locked, except for administrators.
    if (m_pLogIn->Admin != 1) {
        // The owner is recognised by the full name stored in the note, so it is compared with the
        // full name of the logged-on user and not with a number.
        const bool othersPrivate =
            note->PRIVAT == 1 && StripBlanked(note->CreateUser) != m_pLogIn->GetVollerName();
        // With a user level of 3, a note of level 2 is locked and one of level 3 can be read.
        const bool belowLevel = note->STUFE < m_pLogIn->Stufe;
        // Either of the two rights is enough. The note counts as locked only when both are
        // missing.
        const bool noRight = !IsFunctionAllowed(kRightAutomationNotesEdit) &&
                             !IsFunctionAllowed(kRightAutomationNotesOpen);
        // A locked note gives the same empty text as one that could not be read.
        if (othersPrivate || belowLevel || noRight)
            return QString();
    }
    return AutomationNoteText(*note);
}

// --- Attributes ----------------------------------------------------------------------------

long CTesDoc::HoleAttributAnzahl() {
    // Gives -1 without a logon, so the caller can tell that case from an empty list.
    if (!m_bLoggedOn)
        return -1;
    LoadAutomationAttributes();
    return long(m_arrAttrNr.size());
}

QString CTesDoc::HoleAttributBez(long index) {
    if (!m_bLoggedOn)
        return QString();
    // index is the place in the loaded list and not the attribute's number; HoleAttributNr gives
    // the number for the same place. This method does not load the list itself, so LeseAdresse or
    // HoleAttributAnzahl, for example, has to be called first.
    if (index >= 1 && index <= m_arrAttrBez.size())
        return StripBlanked(m_arrAttrBez.at(index - 1));
    // Index 0 asks for the recipient's attributes together. The method has no stufe, so the
    // sender's cannot be had this way.
    if (index != 0 || m_arrAttrNr.size() < 2 || !m_pEmpfaenger)
        return QString();
    // The names of the recipient's attributes, each followed by a Tab.
    const QString flags = AttributeFlagString(*m_pEmpfaenger);
    QString names;
    for (qsizetype i = 0; i < m_arrAttrNr.size(); ++i) {
        const int n = m_arrAttrNr.at(i);
        // An attribute is listed only if its flag is set and it is not protected. Numbers beyond
        // the end of the flag string count as not set.
        if (n >= 1 && n <= flags.size() && flags.at(n - 1) == QLatin1Char('1') &&
            AttributeShown(*m_pEmpfaenger, n))
            names += StripBlanked(m_arrAttrBez.value(i)) + QLatin1Char('\t');
    }
    return names;
}

long CTesDoc::HoleAttributNr(long index) {
    // A list with fewer than two entries counts as not loaded, as in LoadAutomationAttributes, and
    // gives -1.
    if (!m_bLoggedOn || m_arrAttrNr.size() < 2 || index < 1 || index > m_arrAttrNr.size())
        return -1;
    return m_arrAttrNr.at(index - 1);
}

bool CTesDoc::HoleAttribut(long number, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    // Here number is the attribute's own number and not its place in the list, so this works
    // without the attribute list being loaded.
    if (!address || number < 1 || number > kAutomationAttributeFlags)
        return false;
    const QString flags = AttributeFlagString(*address);
    // The length is tested before the character is read, because the joined flags may be shorter
    // than the highest permitted number. A protected attribute answers false, as if it were not
    // set.
    return number <= flags.size() && flags.at(number - 1) == QLatin1Char('1') &&
           AttributeShown(*address, int(number));
}

// --- Blocks, kinds and processes -----------------------------------------------------------

QString CTesDoc::HoleDIN5008(const QString& order, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address || !m_pFormatierer || !m_pLogIn)
        return QString();
    bool personal = false;
    // The user's setting decides: 1 always gives the personal form, 0 follows the address, where
    // STATUS 1 means personal, and any other value leaves the business form.
    switch (m_pLogIn->DinModus) {
    case 1:
        personal = true;
        break;
    case 0:
        personal = address->STATUS == 1;
        break;
    default:
        break;
    }
    return m_pFormatierer->GetDIN5008Block(
        m_pLogIn.get(), *address,
        personal ? CAdressFormatierer::DinPersonal : CAdressFormatierer::DinBusiness, order);
}

QString CTesDoc::HoleDIN5008f(const QString& order, const QString& form, short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address || !m_pFormatierer || !m_pLogIn)
        return QString();
    // Lower case first, so "P" and "p" mean the same.
    const QString choice = form.toLower();
    // The caller's choice replaces the user's DinModus: "p" is personal and "g" is business. Any
    // other text, an empty one included, follows the address's STATUS.
    const bool personal = choice == QLatin1String("p")   ? true
                          : choice == QLatin1String("g") ? false
                                                         : address->STATUS == 1;
    return m_pFormatierer->GetDIN5008Block(
        m_pLogIn.get(), *address,
        personal ? CAdressFormatierer::DinPersonal : CAdressFormatierer::DinBusiness, order);
}

QString CTesDoc::HoleArt(short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    if (!address)
        return QString();
    const int kind = address->ART;
    // The kinds 0 to 5 have fixed names, taken from kindNames by their number.
    if (kind >= 0 && kind <= 5)
        return kindNames.value(kind);
    // Kinds from 7 on refer to the salutation protocol, whose ids begin 6 lower: kind 7 is id 1
    // and kind 9 is id 3. Kind 6 and negative values belong to neither group and give an empty
    // text.
    if (kind >= 7 && m_pFormatierer) {
        // The formatter's copy of the protocol is the whole built-in table, filled once.
        const CSalutationProtocol& protocol = m_pFormatierer->Protocol();
        return protocol.m_Titles.value(protocol.FindId(quint32(kind - 6)));
    }
    return QString();
}

QString CTesDoc::HoleVorgang(short) {
    if (!m_bLoggedOn || !m_pIOVorgang)
        return QString();
    const int process = CurrentProcess();
    // A process number below 1 means that none is current. The name is taken from the record just
    // read, so it may be used only if the read reported exactly 1.
    if (process < 1 || m_pIOVorgang->Read(process) != 1)
        return QString();
    return m_pIOVorgang->GetVorgangBez();
}

QString CTesDoc::HolePersVorgang(short stufe) {
    const CAdresse* address = AutomationBuffer(stufe);
    // Needs an address as well as a process, because the file looked up is the one that joins the
    // two.
    if (!address || !m_pIOVorgang || !m_pIOAkten)
        return QString();
    const int process = CurrentProcess();
    if (process < 1)
        return QString();
    m_pIOVorgang->Read(process);
    // If this address has no file in the current process, the answer is empty and the process's
    // own name does not take its place.
    if (m_pIOAkten->ReadForAdresse(process, address->TESNR) != 1)
        return QString();
    return m_pIOAkten->GetAkteBez();
}
