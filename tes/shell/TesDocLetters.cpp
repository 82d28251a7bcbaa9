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

struct LetterRow {
    const char* name;
    QString (*value)(CTesDoc&, short);
};

// Every pass works through the names in this order.
constexpr LetterRow kLetterRows[] = {
    {"Adresse]", &PlaceholderValue::AddressBlock},
    {"Abteilung]", &PlaceholderValue::Of<&CTesDoc::HoleAbteilung>},
    {"AdressNr]", &PlaceholderValue::Of<&CTesDoc::HoleAdressNr>},
    {"Anrede]", &PlaceholderValue::Of<&CTesDoc::HoleAnrede>},
    {"Anrede2]", &PlaceholderValue::Of<&CTesDoc::HoleAnrede2>},
    {"Art]", &PlaceholderValue::Of<&CTesDoc::HoleArt>},
    {"Bank1]", &PlaceholderValue::Of<&CTesDoc::HoleBank1>},
    {"Bank2]", &PlaceholderValue::Of<&CTesDoc::HoleBank2>},
    {"Beruf]", &PlaceholderValue::Of<&CTesDoc::HoleBeruf>},
    {"Beruf2]", &PlaceholderValue::Of<&CTesDoc::HoleBeruf2>},
    {"BLZ1]", &PlaceholderValue::Of<&CTesDoc::HoleBLZ1>},
    {"BLZ2]", &PlaceholderValue::Of<&CTesDoc::HoleBLZ2>},
    {"Briefanrede]", &PlaceholderValue::Of<&CTesDoc::HoleBriefanrede>},
    {"Briefanrede2]", &PlaceholderValue::Of<&CTesDoc::HoleBriefanrede2>},
    {"Datum1]", &PlaceholderValue::Of<&CTesDoc::HoleDatum1>},
    {"Tag1]", &PlaceholderValue::Of<&CTesDoc::HoleTag1>},
    {"Monat1]", &PlaceholderValue::Of<&CTesDoc::HoleMonat1>},
    {"Jahr1]", &PlaceholderValue::Of<&CTesDoc::HoleJahr1>},
    {"Datum2]", &PlaceholderValue::Of<&CTesDoc::HoleDatum2>},
    {"Tag2]", &PlaceholderValue::Of<&CTesDoc::HoleTag2>},
    {"Monat2]", &PlaceholderValue::Of<&CTesDoc::HoleMonat2>},
    {"Jahr2]", &PlaceholderValue::Of<&CTesDoc::HoleJahr2>},
    {"Datum3]", &PlaceholderValue::Of<&CTesDoc::HoleDatum3>},
    {"Tag3]", &PlaceholderValue::Of<&CTesDoc::HoleTag3>},
    {"Monat3]", &PlaceholderValue::Of<&CTesDoc::HoleMonat3>},
    {"Jahr3]", &PlaceholderValue::Of<&CTesDoc::HoleJahr3>},
    {"Datum4]", &PlaceholderValue::Of<&CTesDoc::HoleDatum4>},
    {"Tag4]", &PlaceholderValue::Of<&CTesDoc::HoleTag4>},
    {"Monat4]", &PlaceholderValue::Of<&CTesDoc::HoleMonat4>},
    {"Jahr4]", &PlaceholderValue::Of<&CTesDoc::HoleJahr4>},
    {"Firma]", &PlaceholderValue::Of<&CTesDoc::HoleFirma1>},
    {"Firma2]", &PlaceholderValue::Of<&CTesDoc::HoleFirma2>},
    {"Firma3]", &PlaceholderValue::Of<&CTesDoc::HoleFirma3>},
    {"Gebaeude]", &PlaceholderValue::Of<&CTesDoc::HoleGebaeude>},
    {"GKOrt]", &PlaceholderValue::Of<&CTesDoc::HoleGKOrt>},
    {"GKPLZ]", &PlaceholderValue::Of<&CTesDoc::HoleGKPLZ>},
    {"Konto1]", &PlaceholderValue::Of<&CTesDoc::HoleKonto1>},
    {"Konto2]", &PlaceholderValue::Of<&CTesDoc::HoleKonto2>},
    {"Land]", &PlaceholderValue::Of<&CTesDoc::HoleLand>},
    {"Lkzl]", &PlaceholderValue::Of<&CTesDoc::HoleLkzl>},
    {"Lokal]", &PlaceholderValue::Of<&CTesDoc::HoleLokal>},
    {"Name]", &PlaceholderValue::Of<&CTesDoc::HoleName>},
    {"Name2]", &PlaceholderValue::Of<&CTesDoc::HoleName2>},
    {"Nr]", &PlaceholderValue::Of<&CTesDoc::HoleNr>},
    {"Ort]", &PlaceholderValue::Of<&CTesDoc::HoleOrt>},
    {"PFOrt]", &PlaceholderValue::Of<&CTesDoc::HolePFOrt>},
    {"PFPLZ]", &PlaceholderValue::Of<&CTesDoc::HolePFPLZ>},
    {"PLZ]", &PlaceholderValue::Of<&CTesDoc::HolePLZ>},
    {"Position]", &PlaceholderValue::Of<&CTesDoc::HolePosition>},
    {"Position2]", &PlaceholderValue::Of<&CTesDoc::HolePosition2>},
    {"Postfach]", &PlaceholderValue::Of<&CTesDoc::HolePostfach>},
    {"Privat]", &PlaceholderValue::Of<&CTesDoc::HolePrivat>},
    {"RabattE]", &PlaceholderValue::Of<&CTesDoc::HoleRabattE>},
    {"RabattG]", &PlaceholderValue::Of<&CTesDoc::HoleRabattG>},
    {"SkontoE]", &PlaceholderValue::Of<&CTesDoc::HoleSkontoE>},
    {"SkontoG]", &PlaceholderValue::Of<&CTesDoc::HoleSkontoG>},
    {"Sonstiges]", &PlaceholderValue::Of<&CTesDoc::HoleSonstiges>},
    {"Staat]", &PlaceholderValue::Of<&CTesDoc::HoleStaat>},
    {"Strasse]", &PlaceholderValue::Of<&CTesDoc::HoleStrasse>},
    {"Strassenzusatz]", &PlaceholderValue::Of<&CTesDoc::HoleStrassenzusatz>},
    {"Stufe]", &PlaceholderValue::Of<&CTesDoc::HoleStufe>},
    {"Titel]", &PlaceholderValue::Of<&CTesDoc::HoleTitel>},
    {"Titel2]", &PlaceholderValue::Of<&CTesDoc::HoleTitel2>},
    {"Titel21]", &PlaceholderValue::Of<&CTesDoc::HoleTitel21>},
    {"Titel22]", &PlaceholderValue::Of<&CTesDoc::HoleTitel22>},
    {"UstID1]", &PlaceholderValue::Of<&CTesDoc::HoleUstID1>},
    {"UstID2]", &PlaceholderValue::Of<&CTesDoc::HoleUstID2>},
    {"Vorname]", &PlaceholderValue::Of<&CTesDoc::HoleVorname>},
    {"Vorname2]", &PlaceholderValue::Of<&CTesDoc::HoleVorname2>},
    {"xAnrede]", &PlaceholderValue::Of<&CTesDoc::HolexAnrede>},
    {"xAnrede2]", &PlaceholderValue::Of<&CTesDoc::HolexAnrede2>},
    {"xBriefanrede]", &PlaceholderValue::Of<&CTesDoc::HolexBriefanrede>},
    {"xBriefanrede2]", &PlaceholderValue::Of<&CTesDoc::HolexBriefanrede2>},
    {"xOrt]", &PlaceholderValue::Of<&CTesDoc::HolexOrt>},
    {"xPLZ]", &PlaceholderValue::Of<&CTesDoc::HolexPLZ>},
    {"xPosition]", &PlaceholderValue::Of<&CTesDoc::HolexPosition>},
    {"xPosition2]", &PlaceholderValue::Of<&CTesDoc::HolexPosition2>},
    {"xStrasse]", &PlaceholderValue::Of<&CTesDoc::HolexStrasse>},
    {"ZielE]", &PlaceholderValue::Of<&CTesDoc::HoleZielE>},
    {"ZielG]", &PlaceholderValue::Of<&CTesDoc::HoleZielG>},
    {"Zusatz]", &PlaceholderValue::Of<&CTesDoc::HoleZusatz>},
    {"Zusatz2]", &PlaceholderValue::Of<&CTesDoc::HoleZusatz2>},
    {"Vorgang]", &PlaceholderValue::Of<&CTesDoc::HoleVorgang>},
    {"PersVorgang]", &PlaceholderValue::Of<&CTesDoc::HolePersVorgang>},
    {"Telefon]", &PlaceholderValue::Of<&CTesDoc::HoleTelefon>},
    {"Telefax]", &PlaceholderValue::Of<&CTesDoc::HoleTelefax>},
    {"Email]", &PlaceholderValue::Of<&CTesDoc::HoleEmail>},
    {"SMS]", &PlaceholderValue::Of<&CTesDoc::HoleSMS>},
    {"WAP]", &PlaceholderValue::Of<&CTesDoc::HoleWAP>},
    {"Internet]", &PlaceholderValue::Of<&CTesDoc::HoleInternet>},
    {"QFAbt]", &PlaceholderValue::Of<&CTesDoc::HoleQFAbt>},
    {"QFAbsender]", &PlaceholderValue::Of<&CTesDoc::HoleQFAbsender>},
    {"QFAbtA]", &PlaceholderValue::Of<&CTesDoc::HoleQFAbtA>},
    {"QFBrief]", &PlaceholderValue::Of<&CTesDoc::HoleQFBrief>},
    {"QFDurchwahl]", &PlaceholderValue::Of<&CTesDoc::HoleQFDurchwahl>},
    {"QFFax]", &PlaceholderValue::Of<&CTesDoc::HoleQFFax>},
    {"QFGruss]", &PlaceholderValue::Of<&CTesDoc::HoleQFGruss>},
    {"QFGrussA]", &PlaceholderValue::Of<&CTesDoc::HoleQFGrussA>},
    {"QFKBrief]", &PlaceholderValue::Of<&CTesDoc::HoleQFKBrief>},
    {"QFMem]", &PlaceholderValue::Of<&CTesDoc::HoleQFMem>},
    {"QFName]", &PlaceholderValue::Of<&CTesDoc::HoleQFName>},
    {"QFPIN]", &PlaceholderValue::Of<&CTesDoc::HoleQFPIN>},
    {"QFPos]", &PlaceholderValue::Of<&CTesDoc::HoleQFPos>},
    {"QFPosA]", &PlaceholderValue::Of<&CTesDoc::HoleQFPosA>},
    {"QFSBrief]", &PlaceholderValue::Of<&CTesDoc::HoleQFSBrief>},
    {"QFUZ]", &PlaceholderValue::Of<&CTesDoc::HoleQFUZ>},
    {"QFZimmer]", &PlaceholderValue::Of<&CTesDoc::HoleQFZimmer>},
};
static_assert(std::size(kLetterRows) == 107);

QStringList LetterPlaceholderNames(CTesDoc& doc, short kind) {
    QStringList names;
    const long count = doc.ErfragePlatzhalterListe(kind);
    for (long i = 1; i <= count; ++i)
        names << doc.EntnehmePlatzhalterListe(i, kind);
    return names;
}

} // namespace TesDocLettersLocal

using namespace TesDocLettersLocal;

// The document as the letter commands and their dialogs see it.
class CTesLettersHost : public CLettersHost {
public:
    explicit CTesLettersHost(CTesDoc& doc) : m_doc(doc) {
        for (const LetterRow& row : kLetterRows) {
            auto* value = row.value;
            m_placeholders.append({QString::fromLatin1(row.name),
                                   [&doc, value](short level) { return value(doc, level); }});
        }
    }

    CTextTable* Texts() const override { return m_doc.Texts(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    bool IsFunctionAllowed(int right) const override { return m_doc.IsFunctionAllowed(right); }
    CAdressFormatierer* Formatter() const override { return m_doc.Formatter(); }
    const QList<uint32_t>& MarkedNumbers() const override { return m_doc.m_markedNumbers; }

    bool LeseAdresse(long number) override { return m_doc.LeseAdresse(number); }
    bool LeseQFAdresse(long number) override { return m_doc.LeseQFAdresse(number); }
    QString HoleFirma1(short level) override { return m_doc.HoleFirma1(level); }
    QString HoleName(short level) override { return m_doc.HoleName(level); }
    QString HoleDIN5008(const QString& order, short level) override {
        return m_doc.HoleDIN5008(order, level);
    }
    const QList<CLetterPlaceholder>& Placeholders() const override { return m_placeholders; }
    QStringList RecipientPlaceholderNames() const override {
        return LetterPlaceholderNames(m_doc, 0);
    }
    QStringList SenderPlaceholderNames() const override { return LetterPlaceholderNames(m_doc, 1); }

    std::shared_ptr<IWordApplication> Word() const override { return m_doc.Letters().Word(); }
    std::shared_ptr<IWordApplication> ConnectWord() override {
        return m_doc.Letters().ConnectWord();
    }
    std::shared_ptr<IWordApplication> ReconnectWord() override {
        return m_doc.Letters().ReconnectWord();
    }

    bool WriteFormatFile(const QString& formatName) override {
        const qsizetype index =
            m_doc.SavedItemNames(TesCommands::ID_DATEI_BASE).indexOf(formatName);
        return index >= 0 &&
               m_doc.Output().WriteLetterDataFile(TesCommands::ID_DATEI_BASE + int(index));
    }
    void RecordEvent(const QList<int32_t>& tesNrs, int type, const QString& details) override {
        // A failed insert is reported by the table object; the letter stands all the same.
        if (CInfoData* history = m_doc.InfoData())
            history->AddEvent(tesNrs, m_doc.CurrentProcess(), type, details);
    }
    void RefreshEvents() override {
        if (CFTesInfo* info = m_doc.InfoFrame())
            info->RefreshEvents(m_doc.CurrentTesNr());
    }

    QString ChooseDocumentFile(const QString& title, const QString& proposed,
                               const QString& filter) override {
        return m_doc.Letters().ChooseDocumentFile(title, proposed, filter);
    }
    QString ChooseDataFile(const QString& proposed) override {
        if (m_doc.Output().m_chooseOutputFile)
            return m_doc.Output().m_chooseOutputFile(proposed);
        return CTesLetters::AskLetterFile(
            QString(), proposed,
            QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||"),
            QStringLiteral("txt"));
    }

    bool TakeMarkedNumbers(int messageWhenNone) override {
        return m_doc.TakeMarkedNumbers(messageWhenNone);
    }
    bool WasLoggedOff() override { return m_doc.WasLoggedOff(); }
    QWidget* Window() const override { return m_doc.Frame(); }

private:
    CTesDoc& m_doc;
    QList<CLetterPlaceholder> m_placeholders;
};

std::unique_ptr<CTesLetters> MakeTesLetters(CTesDoc& doc) {
    return std::make_unique<CTesLetters>(std::make_unique<CTesLettersHost>(doc));
}

void CTesDoc::OnBriefe() {
    m_pLetters->OnBriefe();
}

void CTesDoc::OnWordVorlagen() {
    m_pLetters->OnWordVorlagen();
}
