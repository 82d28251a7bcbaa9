#pragma once
// The two address buffers that outside programs read field by field: the recipient, which they
// load by number, and the sender, which the office product's senders load. Every getter reads
// the recipient for `stufe` below 1 and the sender for 1 or more, and answers for nothing while
// nobody is logged on: an empty text, 0, -1 or false as each says. The buffers, their note lists
// and the attribute list exist from a logon to its logoff.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAdresse;
class CAutomationHost;
class CNotiz;

class CAutomationAddresses {
public:
    explicit CAutomationAddresses(CAutomationHost& host);
    ~CAutomationAddresses();
    CAutomationAddresses(const CAutomationAddresses&) = delete;
    CAutomationAddresses& operator=(const CAutomationAddresses&) = delete;

    // The logon creates the buffers empty, with no notes and no attribute names (a former
    // logon's may be another database's); the logoff deletes them.
    void StartLogon();
    void EndLogon();

    // Loads the address with its notes into the recipient buffer.
    bool LeseAdresse(long number);
    QString HoleAdressNr(short stufe);
    QString HoleFirma1(short stufe);
    QString HoleFirma2(short stufe);
    QString HoleFirma3(short stufe);
    QString HoleAbteilung(short stufe);
    QString HoleGebaeude(short stufe);
    QString HoleBriefanrede(short stufe);
    QString HoleAnrede(short stufe);
    QString HolePosition(short stufe);
    QString HoleBeruf(short stufe);
    QString HoleTitel(short stufe);
    QString HoleTitel2(short stufe);
    QString HoleZusatz(short stufe);
    QString HoleVorname(short stufe);
    QString HoleName(short stufe);
    QString HolexAnrede(short stufe);
    QString HolexBriefanrede(short stufe);
    QString HoleLkzl(short stufe);
    QString HoleLand(short stufe);
    QString HoleStaat(short stufe);
    QString HolePLZ(short stufe);
    QString HoleOrt(short stufe);
    QString HoleStrasse(short stufe);
    QString HoleStrassenzusatz(short stufe);
    QString HolePostfach(short stufe);
    QString HolePFPLZ(short stufe);
    QString HolePFOrt(short stufe);
    QString HoleGKPLZ(short stufe);
    QString HoleGKOrt(short stufe);
    QString HoleBriefanrede2(short stufe);
    QString HoleAnrede2(short stufe);
    QString HolexAnrede2(short stufe);
    QString HolexBriefanrede2(short stufe);
    QString HolePosition2(short stufe);
    QString HoleBeruf2(short stufe);
    QString HoleZusatz2(short stufe);
    QString HoleTitel21(short stufe);
    QString HoleTitel22(short stufe);
    QString HoleVorname2(short stufe);
    QString HoleName2(short stufe);
    QString HolexStrasse(short stufe);
    QString HolexOrt(short stufe);
    QString HolexPLZ(short stufe);
    QString HoleKommBez(short medium);
    long HoleNotizAnzahl(short stufe);
    QString HoleNotizText(long index, short stufe);
    long HoleAttributAnzahl();
    QString HoleAttributBez(long index);
    QString HoleBank1(short stufe);
    QString HoleBank2(short stufe);
    QString HoleBLZ1(short stufe);
    QString HoleBLZ2(short stufe);
    QString HoleKonto1(short stufe);
    QString HoleKonto2(short stufe);
    QString HoleDatum1(short stufe);
    QString HoleDatum2(short stufe);
    QString HoleDatum3(short stufe);
    QString HoleDatum4(short stufe);
    long HoleSkontoG(short stufe);
    long HoleSkontoE(short stufe);
    long HoleZielG(short stufe);
    long HoleZielE(short stufe);
    long HoleRabattG(short stufe);
    long HoleRabattE(short stufe);
    QString HoleUstID1(short stufe);
    QString HoleUstID2(short stufe);
    QString HoleSonstiges(short stufe);
    QString HoleNr(short stufe);
    short HoleStufe(short stufe);
    bool HoleLokal(short stufe);
    bool HolePrivat(short stufe);
    QString HoleArt(short stufe);
    long HoleAttributNr(long index);
    bool HoleAttribut(long number, short stufe);
    QString HoleDIN5008(const QString& order, short stufe);
    QString HolexPosition(short stufe);
    QString HolexPosition2(short stufe);
    QString HoleTelefon(short stufe);
    QString HoleTelefax(short stufe);
    QString HoleEmail(short stufe);
    QString HoleKomm(short entry, short stufe);
    QString HoleInternet(short stufe);
    QString HoleSMS(short stufe);
    QString HoleWAP(short stufe);
    QString HoleDIN5008f(const QString& order, const QString& form, short stufe);
    bool HolePersoenlich(short stufe);
    QString HoleTag1(short stufe);
    QString HoleMonat1(short stufe);
    QString HoleJahr1(short stufe);
    QString HoleTag2(short stufe);
    QString HoleMonat2(short stufe);
    QString HoleJahr2(short stufe);
    QString HoleTag3(short stufe);
    QString HoleMonat3(short stufe);
    QString HoleJahr3(short stufe);
    QString HoleTag4(short stufe);
    QString HoleMonat4(short stufe);
    QString HoleJahr4(short stufe);
    QString HoleAttribute(short stufe);
    QString HoleVorgang(short stufe);
    QString HolePersVorgang(short stufe);

    // Loads the address with its notes into the sender buffer; number 0 or below empties it.
    bool LoadSender(long number);
    // The privacy text in place of a field the user may not see, by the formatter's rule.
    QString Shielded(const CAdresse& address, int code, const QString& text);
    // Reads the address when the user's visibility clause lets him see it; an address outside
    // it reads as none (empty record with number 0, false).
    bool ReadVisibleAddress(long number, CAdresse* address);

private:
    // The recipient (stufe below 1) or the sender buffer; null while nobody is logged on.
    CAdresse* AutomationBuffer(short stufe) const;
    // The text column of the field code (in the field-code table) of the buffer,
    // blank-normalised and protected as the formatter protects the field code.
    QString BufferColumn(short stufe, int code);
    int32_t BufferNumber(short stufe, int32_t CAdresse::*column, int32_t none);
    // The formatter's text of the field code for the buffer.
    QString BufferFieldText(short stufe, int code);
    // 0 day, 1 month, 2 year of the formatter's date text.
    QString BufferDatePart(short stufe, int code, int part);
    bool AttributeShown(const CAdresse& address, int number);
    void ListAddressNotes(const CAdresse& address, bool read, QList<uint32_t>* numbers);
    void LoadAutomationAttributes();

    CAutomationHost& m_host;
    // The buffers and their note records.
    std::unique_ptr<CAdresse> m_pEmpfaenger;
    std::unique_ptr<CAdresse> m_pAbsender;
    std::unique_ptr<CNotiz> m_pNotiz1;
    std::unique_ptr<CNotiz> m_pNotiz2;
    QList<uint32_t> m_arrRecipientNoteNr;
    QList<uint32_t> m_arrSenderNoteNr;
    // Numbers and names of every attribute, parallel; emptied by each logon.
    QList<int32_t> m_arrAttrNr;
    QStringList m_arrAttrBez;
};
