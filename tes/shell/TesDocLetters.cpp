// The document's side of the letter and template commands: the letter dialogs on the
// document's automation buffers and getters, its marked addresses and its contact history.

#include "PlaceholderValue.h"
#include "TesDoc.h"
#include "TesDocTopics.h"
#include "TesLetters.h"
#include "TesOutput.h"

#include "FTesInfo.h"
#include "MainFrame.h"
#include "TesCommands.h"
#include "TextTable.h"
#include "history/IOInfoData.h"

#include <functional>
#include <type_traits>

namespace TesDocLettersLocal {

// One placeholder name with the function that fetches its value. Both members are plain pointers,
// which lets the whole table be a compile-time constant.
struct LetterRow {
    // Stored with the closing bracket but without an opening one. The bracket marks where the name
    // ends, so "Titel]" is not found at the start of "Titel2]" or "Titel21]". It does not mark the
    // beginning: "Name]" is also the tail of "QFName]", and "Vorgang]" that of "PersVorgang]".
    const char* name;
    // Called with the automation document and a level. Address and sender getters share this one
    // signature, so a row's class of origin shows only in its template argument.
    PlaceholderValue::Getter value;
};

// Every pass works through the names in this order.
constexpr LetterRow kLetterRows[] = {
    {"Adresse]", &PlaceholderValue::AddressBlock},
    {"Abteilung]", &PlaceholderValue::Of<&CAutomationAddresses::HoleAbteilung>},
    {"AdressNr]", &PlaceholderValue::Of<&CAutomationAddresses::HoleAdressNr>},
    {"Anrede]", &PlaceholderValue::Of<&CAutomationAddresses::HoleAnrede>},
    {"Anrede2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleAnrede2>},
    {"Art]", &PlaceholderValue::Of<&CAutomationAddresses::HoleArt>},
    {"Bank1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBank1>},
    {"Bank2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBank2>},
    {"Beruf]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBeruf>},
    {"Beruf2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBeruf2>},
    {"BLZ1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBLZ1>},
    {"BLZ2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBLZ2>},
    {"Briefanrede]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBriefanrede>},
    {"Briefanrede2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleBriefanrede2>},
    {"Datum1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum1>},
    {"Tag1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTag1>},
    {"Monat1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat1>},
    {"Jahr1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr1>},
    {"Datum2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum2>},
    {"Tag2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTag2>},
    {"Monat2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat2>},
    {"Jahr2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr2>},
    {"Datum3]", &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum3>},
    {"Tag3]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTag3>},
    {"Monat3]", &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat3>},
    {"Jahr3]", &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr3>},
    {"Datum4]", &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum4>},
    {"Tag4]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTag4>},
    {"Monat4]", &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat4>},
    {"Jahr4]", &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr4>},
    {"Firma]", &PlaceholderValue::Of<&CAutomationAddresses::HoleFirma1>},
    {"Firma2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleFirma2>},
    {"Firma3]", &PlaceholderValue::Of<&CAutomationAddresses::HoleFirma3>},
    {"Gebaeude]", &PlaceholderValue::Of<&CAutomationAddresses::HoleGebaeude>},
    {"GKOrt]", &PlaceholderValue::Of<&CAutomationAddresses::HoleGKOrt>},
    {"GKPLZ]", &PlaceholderValue::Of<&CAutomationAddresses::HoleGKPLZ>},
    {"Konto1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleKonto1>},
    {"Konto2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleKonto2>},
    {"Land]", &PlaceholderValue::Of<&CAutomationAddresses::HoleLand>},
    {"Lkzl]", &PlaceholderValue::Of<&CAutomationAddresses::HoleLkzl>},
    {"Lokal]", &PlaceholderValue::Of<&CAutomationAddresses::HoleLokal>},
    {"Name]", &PlaceholderValue::Of<&CAutomationAddresses::HoleName>},
    {"Name2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleName2>},
    {"Nr]", &PlaceholderValue::Of<&CAutomationAddresses::HoleNr>},
    {"Ort]", &PlaceholderValue::Of<&CAutomationAddresses::HoleOrt>},
    {"PFOrt]", &PlaceholderValue::Of<&CAutomationAddresses::HolePFOrt>},
    {"PFPLZ]", &PlaceholderValue::Of<&CAutomationAddresses::HolePFPLZ>},
    {"PLZ]", &PlaceholderValue::Of<&CAutomationAddresses::HolePLZ>},
    {"Position]", &PlaceholderValue::Of<&CAutomationAddresses::HolePosition>},
    {"Position2]", &PlaceholderValue::Of<&CAutomationAddresses::HolePosition2>},
    {"Postfach]", &PlaceholderValue::Of<&CAutomationAddresses::HolePostfach>},
    {"Privat]", &PlaceholderValue::Of<&CAutomationAddresses::HolePrivat>},
    {"RabattE]", &PlaceholderValue::Of<&CAutomationAddresses::HoleRabattE>},
    {"RabattG]", &PlaceholderValue::Of<&CAutomationAddresses::HoleRabattG>},
    {"SkontoE]", &PlaceholderValue::Of<&CAutomationAddresses::HoleSkontoE>},
    {"SkontoG]", &PlaceholderValue::Of<&CAutomationAddresses::HoleSkontoG>},
    {"Sonstiges]", &PlaceholderValue::Of<&CAutomationAddresses::HoleSonstiges>},
    {"Staat]", &PlaceholderValue::Of<&CAutomationAddresses::HoleStaat>},
    {"Strasse]", &PlaceholderValue::Of<&CAutomationAddresses::HoleStrasse>},
    {"Strassenzusatz]", &PlaceholderValue::Of<&CAutomationAddresses::HoleStrassenzusatz>},
    {"Stufe]", &PlaceholderValue::Of<&CAutomationAddresses::HoleStufe>},
    {"Titel]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel>},
    {"Titel2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel2>},
    {"Titel21]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel21>},
    {"Titel22]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel22>},
    {"UstID1]", &PlaceholderValue::Of<&CAutomationAddresses::HoleUstID1>},
    {"UstID2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleUstID2>},
    {"Vorname]", &PlaceholderValue::Of<&CAutomationAddresses::HoleVorname>},
    {"Vorname2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleVorname2>},
    {"xAnrede]", &PlaceholderValue::Of<&CAutomationAddresses::HolexAnrede>},
    {"xAnrede2]", &PlaceholderValue::Of<&CAutomationAddresses::HolexAnrede2>},
    {"xBriefanrede]", &PlaceholderValue::Of<&CAutomationAddresses::HolexBriefanrede>},
    {"xBriefanrede2]", &PlaceholderValue::Of<&CAutomationAddresses::HolexBriefanrede2>},
    {"xOrt]", &PlaceholderValue::Of<&CAutomationAddresses::HolexOrt>},
    {"xPLZ]", &PlaceholderValue::Of<&CAutomationAddresses::HolexPLZ>},
    {"xPosition]", &PlaceholderValue::Of<&CAutomationAddresses::HolexPosition>},
    {"xPosition2]", &PlaceholderValue::Of<&CAutomationAddresses::HolexPosition2>},
    {"xStrasse]", &PlaceholderValue::Of<&CAutomationAddresses::HolexStrasse>},
    {"ZielE]", &PlaceholderValue::Of<&CAutomationAddresses::HoleZielE>},
    {"ZielG]", &PlaceholderValue::Of<&CAutomationAddresses::HoleZielG>},
    {"Zusatz]", &PlaceholderValue::Of<&CAutomationAddresses::HoleZusatz>},
    {"Zusatz2]", &PlaceholderValue::Of<&CAutomationAddresses::HoleZusatz2>},
    {"Vorgang]", &PlaceholderValue::Of<&CAutomationAddresses::HoleVorgang>},
    {"PersVorgang]", &PlaceholderValue::Of<&CAutomationAddresses::HolePersVorgang>},
    {"Telefon]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTelefon>},
    {"Telefax]", &PlaceholderValue::Of<&CAutomationAddresses::HoleTelefax>},
    {"Email]", &PlaceholderValue::Of<&CAutomationAddresses::HoleEmail>},
    {"SMS]", &PlaceholderValue::Of<&CAutomationAddresses::HoleSMS>},
    {"WAP]", &PlaceholderValue::Of<&CAutomationAddresses::HoleWAP>},
    {"Internet]", &PlaceholderValue::Of<&CAutomationAddresses::HoleInternet>},
    {"QFAbt]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFAbt>},
    {"QFAbsender]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFAbsender>},
    {"QFAbtA]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFAbtA>},
    {"QFBrief]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFBrief>},
    {"QFDurchwahl]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFDurchwahl>},
    {"QFFax]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFFax>},
    {"QFGruss]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFGruss>},
    {"QFGrussA]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFGrussA>},
    {"QFKBrief]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFKBrief>},
    {"QFMem]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFMem>},
    {"QFName]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFName>},
    {"QFPIN]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFPIN>},
    {"QFPos]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFPos>},
    {"QFPosA]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFPosA>},
    {"QFSBrief]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFSBrief>},
    {"QFUZ]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFUZ>},
    {"QFZimmer]", &PlaceholderValue::Of<&CAutomationSenders::HoleQFZimmer>},
};
// Adding or dropping a row stops the build until this number is changed with it. Only the count is
// checked; a doubled name or a changed order passes unnoticed.
static_assert(std::size(kLetterRows) == 107);

// Collects the names the automation side offers for one kind, 0 for recipients and 1 for senders
// as called below. It first asks for the count and then fetches the entries singly, using the same
// kind for both calls so that count and entries belong together.
QStringList LetterPlaceholderNames(CTesDoc& doc, short kind) {
    QStringList names;
    const long count = doc.Automation().Placeholders().ErfragePlatzhalterListe(kind);
    // The list is numbered from 1, so the upper bound is included: a count of 3 fetches entries 1,
    // 2 and 3. With a count of 0 the loop does not run and the result is empty.
    for (long i = 1; i <= count; ++i)
        names << doc.Automation().Placeholders().EntnehmePlatzhalterListe(i, kind);
    return names;
}

} // namespace TesDocLettersLocal

using namespace TesDocLettersLocal;

// The document as the letter commands and their dialogs see it.
class CTesLettersHost : public CLettersHost {
public:
    // Builds the placeholder list once, in table order, by tying each table row to this document.
    // No value is fetched here; a getter runs only when somebody calls the stored function, so the
    // automation buffers need not be filled yet.
    explicit CTesLettersHost(CTesDoc& doc) : m_doc(doc) {
        for (const LetterRow& row : kLetterRows) {
            // The function pointer is copied into a local and then captured by value. Captured by
            // reference it would dangle, because the local ends with each pass of the loop while
            // the stored function lives on.
            auto* value = row.value;
            // The parameter is itself a reference, so capturing it by reference binds to the
            // document and stays valid after the constructor returns. The automation document is
            // looked up anew on each call rather than remembered.
            m_placeholders.append({QString::fromLatin1(row.name), [&doc, value](short level) {
                                       return value(doc.Automation().Document(), level);
                                   }});
        }
    }

    CTextTable* Texts() const override { return m_doc.Texts(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    bool IsFunctionAllowed(int right) const override { return m_doc.IsFunctionAllowed(right); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    // These numbers are unsigned, whereas RecordEvent takes signed ones, so a caller passing the
    // marked addresses on has to build a converted list first.
    const QList<uint32_t>& MarkedNumbers() const override { return m_doc.List().MarkedNumbers(); }

    // Has to come before the address getters: they take a level but no address number, so which
    // address they answer for depends on what was read into the automation's buffers. The result
    // tells whether the read succeeded.
    bool LeseAdresse(long number) override {
        return m_doc.Automation().Addresses().LeseAdresse(number);
    }
    // The counterpart for the sender. It goes to a different automation object, the one behind the
    // table's QF rows, so a letter using both sorts of placeholder needs both reads.
    bool LeseQFAdresse(long number) override {
        return m_doc.Automation().Senders().LeseQFAdresse(number);
    }
    QString HoleFirma1(short level) override {
        return m_doc.Automation().Addresses().HoleFirma1(level);
    }
    QString HoleName(short level) override {
        return m_doc.Automation().Addresses().HoleName(level);
    }
    QString HoleDIN5008(const QString& order, short level) override {
        return m_doc.Automation().Addresses().HoleDIN5008(order, level);
    }
    // Returns the list built in the constructor by reference, valid as long as this host lives. It
    // comes from the table above, while the two name lists below come from the automation side; a
    // name added to one source does not appear in the other by itself.
    const QList<CLetterPlaceholder>& Placeholders() const override { return m_placeholders; }
    QStringList RecipientPlaceholderNames() const override {
        return LetterPlaceholderNames(m_doc, 0);
    }
    QStringList SenderPlaceholderNames() const override { return LetterPlaceholderNames(m_doc, 1); }

    // The pointer is shared, so a caller that keeps it holds the object alive even if a later
    // ReconnectWord hands out another one.
    std::shared_ptr<IWordApplication> Word() const override { return m_doc.Letters().Word(); }
    std::shared_ptr<IWordApplication> ConnectWord() override {
        return m_doc.Letters().ConnectWord();
    }
    std::shared_ptr<IWordApplication> ReconnectWord() override {
        return m_doc.Letters().ReconnectWord();
    }

    // Translates a format name into the menu command number that the output side expects, then has
    // the data file written. False means either that no saved format has this name or that the
    // writing failed; the caller cannot tell which.
    bool WriteFormatFile(const QString& formatName) override {
        // The position in the list serves as the offset of the command number, so the names must
        // stand in the same order as the commands. The third name has index 2 and becomes
        // ID_DATEI_BASE + 2. The comparison is exact, including upper and lower case, and of two
        // equal names the first is taken.
        const qsizetype index =
            m_doc.Layouts().SavedItemNames(TesCommands::ID_DATEI_BASE).indexOf(formatName);
        // An unknown name gives index -1. Testing that first keeps it from turning into
        // ID_DATEI_BASE - 1, a number below the range of these commands.
        return index >= 0 &&
               m_doc.Output().WriteLetterDataFile(TesCommands::ID_DATEI_BASE + int(index));
    }
    // Enters one event for all the given addresses in a single call, under the process current at
    // the logon. Without a history object nothing is written, and since the method returns
    // nothing, the caller does not learn of it.
    void RecordEvent(const QList<int32_t>& tesNrs, int type, const QString& details) override {
        // A failed insert is reported by the table object; the letter stands all the same.
        if (CInfoData* history = m_doc.Logon().InfoData())
            history->AddEvent(tesNrs, m_doc.Logon().CurrentProcess(), type, details);
    }
    // Refreshes the events for the address of the current row, which need not be one of those the
    // letter went to. With no info frame there is nothing to update and the call does nothing.
    void RefreshEvents() override {
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
    }

    QString ChooseDocumentFile(const QString& title, const QString& proposed,
                               const QString& filter) override {
        return m_doc.Letters().ChooseDocumentFile(title, proposed, filter);
    }
    // Unlike the document chooser above, this takes its second argument from the text table, so
    // the table must be loaded before the call.
    QString ChooseDataFile(const QString& proposed) override {
        return m_doc.Output().ChooseOutputFile(proposed, m_doc.Texts()->GetMsgText(1464));
    }

    // The argument is the number of the message for the case that nothing is marked. Callers go on
    // only after true and then read MarkedNumbers, the order the document's own gift command for
    // marked addresses follows as well.
    bool TakeMarkedNumbers(int messageWhenNone) override {
        return m_doc.List().TakeMarkedNumbers(messageWhenNone);
    }
    bool WasLoggedOff() override { return m_doc.WasLoggedOff(); }
    // Returning the frame as a plain widget needs its full class definition, hence the include of
    // MainFrame.h; a forward declaration would not allow the conversion.
    QWidget* Window() const override { return m_doc.Windows().Frame(); }

private:
    CTesDoc& m_doc;
    // Each entry's function refers to the document too, so a copy of this list is bound to the
    // document's lifetime just as the host is.
    QList<CLetterPlaceholder> m_placeholders;
};

// The letters take ownership of the host, and the host refers back to the document without owning
// it. That back reference is what lets the document hold the letters without a cycle of ownership.
std::unique_ptr<CTesLetters> MakeTesLetters(CTesDoc& doc) {
    return std::make_unique<CTesLetters>(std::make_unique<CTesLettersHost>(doc));
}

// No logged-off check happens at this point, unlike in the gift commands; the host passes
// WasLoggedOff on so that the letter side can ask for itself. The letters object must have been
// created before the command can run.
void CTesDoc::OnBriefe() {
    m_pLetters->OnBriefe();
}

// Runs on the same letters object as OnBriefe, so both commands share one host and its placeholder
// list.
void CTesDoc::OnWordVorlagen() {
    m_pLetters->OnWordVorlagen();
}
