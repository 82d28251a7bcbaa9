// The letter and template commands: the letters and templates dialogs on the document's
// automation buffers and getters, its one connection to the word processor and its contact
// history.

#include "TesDoc.h"

#include "DlgBriefe.h"
#include "DlgKontaktHistorie.h"
#include "DlgWordVorlagen.h"
#include "FTesInfo.h"
#include "LetterDocument.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "OdtApplication.h"
#include "Services.h"
#include "TesCommands.h"
#include "TextTable.h"
#include "history/IOInfoData.h"

#include <QFileDialog>

#include <functional>
#include <type_traits>

namespace TesDocLettersLocal {

const QString kLetterBlockOrder = QStringLiteral("pgs");

// A getter's value as a letter shows it: numbers and yes/no flags as their decimal text. The
// office product's getters take no level.
template <auto Get> QString LetterValue(CTesDoc& doc, short level) {
    const auto value = [&] {
        if constexpr (std::is_invocable_v<decltype(Get), CTesDoc&, short>)
            return std::invoke(Get, doc, level);
        else
            return std::invoke(Get, doc);
    }();
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
        return value;
    else
        return QString::number(qlonglong(value));
}

QString LetterAddressBlock(CTesDoc& doc, short level) {
    return doc.HoleDIN5008(kLetterBlockOrder, level);
}

struct LetterRow {
    const char* name;
    QString (*value)(CTesDoc&, short);
};

// Every pass works through the names in this order.
constexpr LetterRow kLetterRows[] = {
    {"Adresse]", &LetterAddressBlock},
    {"Abteilung]", &LetterValue<&CTesDoc::HoleAbteilung>},
    {"AdressNr]", &LetterValue<&CTesDoc::HoleAdressNr>},
    {"Anrede]", &LetterValue<&CTesDoc::HoleAnrede>},
    {"Anrede2]", &LetterValue<&CTesDoc::HoleAnrede2>},
    {"Art]", &LetterValue<&CTesDoc::HoleArt>},
    {"Bank1]", &LetterValue<&CTesDoc::HoleBank1>},
    {"Bank2]", &LetterValue<&CTesDoc::HoleBank2>},
    {"Beruf]", &LetterValue<&CTesDoc::HoleBeruf>},
    {"Beruf2]", &LetterValue<&CTesDoc::HoleBeruf2>},
    {"BLZ1]", &LetterValue<&CTesDoc::HoleBLZ1>},
    {"BLZ2]", &LetterValue<&CTesDoc::HoleBLZ2>},
    {"Briefanrede]", &LetterValue<&CTesDoc::HoleBriefanrede>},
    {"Briefanrede2]", &LetterValue<&CTesDoc::HoleBriefanrede2>},
    {"Datum1]", &LetterValue<&CTesDoc::HoleDatum1>},
    {"Tag1]", &LetterValue<&CTesDoc::HoleTag1>},
    {"Monat1]", &LetterValue<&CTesDoc::HoleMonat1>},
    {"Jahr1]", &LetterValue<&CTesDoc::HoleJahr1>},
    {"Datum2]", &LetterValue<&CTesDoc::HoleDatum2>},
    {"Tag2]", &LetterValue<&CTesDoc::HoleTag2>},
    {"Monat2]", &LetterValue<&CTesDoc::HoleMonat2>},
    {"Jahr2]", &LetterValue<&CTesDoc::HoleJahr2>},
    {"Datum3]", &LetterValue<&CTesDoc::HoleDatum3>},
    {"Tag3]", &LetterValue<&CTesDoc::HoleTag3>},
    {"Monat3]", &LetterValue<&CTesDoc::HoleMonat3>},
    {"Jahr3]", &LetterValue<&CTesDoc::HoleJahr3>},
    {"Datum4]", &LetterValue<&CTesDoc::HoleDatum4>},
    {"Tag4]", &LetterValue<&CTesDoc::HoleTag4>},
    {"Monat4]", &LetterValue<&CTesDoc::HoleMonat4>},
    {"Jahr4]", &LetterValue<&CTesDoc::HoleJahr4>},
    {"Firma]", &LetterValue<&CTesDoc::HoleFirma1>},
    {"Firma2]", &LetterValue<&CTesDoc::HoleFirma2>},
    {"Firma3]", &LetterValue<&CTesDoc::HoleFirma3>},
    {"Gebaeude]", &LetterValue<&CTesDoc::HoleGebaeude>},
    {"GKOrt]", &LetterValue<&CTesDoc::HoleGKOrt>},
    {"GKPLZ]", &LetterValue<&CTesDoc::HoleGKPLZ>},
    {"Konto1]", &LetterValue<&CTesDoc::HoleKonto1>},
    {"Konto2]", &LetterValue<&CTesDoc::HoleKonto2>},
    {"Land]", &LetterValue<&CTesDoc::HoleLand>},
    {"Lkzl]", &LetterValue<&CTesDoc::HoleLkzl>},
    {"Lokal]", &LetterValue<&CTesDoc::HoleLokal>},
    {"Name]", &LetterValue<&CTesDoc::HoleName>},
    {"Name2]", &LetterValue<&CTesDoc::HoleName2>},
    {"Nr]", &LetterValue<&CTesDoc::HoleNr>},
    {"Ort]", &LetterValue<&CTesDoc::HoleOrt>},
    {"PFOrt]", &LetterValue<&CTesDoc::HolePFOrt>},
    {"PFPLZ]", &LetterValue<&CTesDoc::HolePFPLZ>},
    {"PLZ]", &LetterValue<&CTesDoc::HolePLZ>},
    {"Position]", &LetterValue<&CTesDoc::HolePosition>},
    {"Position2]", &LetterValue<&CTesDoc::HolePosition2>},
    {"Postfach]", &LetterValue<&CTesDoc::HolePostfach>},
    {"Privat]", &LetterValue<&CTesDoc::HolePrivat>},
    {"RabattE]", &LetterValue<&CTesDoc::HoleRabattE>},
    {"RabattG]", &LetterValue<&CTesDoc::HoleRabattG>},
    {"SkontoE]", &LetterValue<&CTesDoc::HoleSkontoE>},
    {"SkontoG]", &LetterValue<&CTesDoc::HoleSkontoG>},
    {"Sonstiges]", &LetterValue<&CTesDoc::HoleSonstiges>},
    {"Staat]", &LetterValue<&CTesDoc::HoleStaat>},
    {"Strasse]", &LetterValue<&CTesDoc::HoleStrasse>},
    {"Strassenzusatz]", &LetterValue<&CTesDoc::HoleStrassenzusatz>},
    {"Stufe]", &LetterValue<&CTesDoc::HoleStufe>},
    {"Titel]", &LetterValue<&CTesDoc::HoleTitel>},
    {"Titel2]", &LetterValue<&CTesDoc::HoleTitel2>},
    {"Titel21]", &LetterValue<&CTesDoc::HoleTitel21>},
    {"Titel22]", &LetterValue<&CTesDoc::HoleTitel22>},
    {"UstID1]", &LetterValue<&CTesDoc::HoleUstID1>},
    {"UstID2]", &LetterValue<&CTesDoc::HoleUstID2>},
    {"Vorname]", &LetterValue<&CTesDoc::HoleVorname>},
    {"Vorname2]", &LetterValue<&CTesDoc::HoleVorname2>},
    {"xAnrede]", &LetterValue<&CTesDoc::HolexAnrede>},
    {"xAnrede2]", &LetterValue<&CTesDoc::HolexAnrede2>},
    {"xBriefanrede]", &LetterValue<&CTesDoc::HolexBriefanrede>},
    {"xBriefanrede2]", &LetterValue<&CTesDoc::HolexBriefanrede2>},
    {"xOrt]", &LetterValue<&CTesDoc::HolexOrt>},
    {"xPLZ]", &LetterValue<&CTesDoc::HolexPLZ>},
    {"xPosition]", &LetterValue<&CTesDoc::HolexPosition>},
    {"xPosition2]", &LetterValue<&CTesDoc::HolexPosition2>},
    {"xStrasse]", &LetterValue<&CTesDoc::HolexStrasse>},
    {"ZielE]", &LetterValue<&CTesDoc::HoleZielE>},
    {"ZielG]", &LetterValue<&CTesDoc::HoleZielG>},
    {"Zusatz]", &LetterValue<&CTesDoc::HoleZusatz>},
    {"Zusatz2]", &LetterValue<&CTesDoc::HoleZusatz2>},
    {"Vorgang]", &LetterValue<&CTesDoc::HoleVorgang>},
    {"PersVorgang]", &LetterValue<&CTesDoc::HolePersVorgang>},
    {"Telefon]", &LetterValue<&CTesDoc::HoleTelefon>},
    {"Telefax]", &LetterValue<&CTesDoc::HoleTelefax>},
    {"Email]", &LetterValue<&CTesDoc::HoleEmail>},
    {"SMS]", &LetterValue<&CTesDoc::HoleSMS>},
    {"WAP]", &LetterValue<&CTesDoc::HoleWAP>},
    {"Internet]", &LetterValue<&CTesDoc::HoleInternet>},
    {"QFAbt]", &LetterValue<&CTesDoc::HoleQFAbt>},
    {"QFAbsender]", &LetterValue<&CTesDoc::HoleQFAbsender>},
    {"QFAbtA]", &LetterValue<&CTesDoc::HoleQFAbtA>},
    {"QFBrief]", &LetterValue<&CTesDoc::HoleQFBrief>},
    {"QFDurchwahl]", &LetterValue<&CTesDoc::HoleQFDurchwahl>},
    {"QFFax]", &LetterValue<&CTesDoc::HoleQFFax>},
    {"QFGruss]", &LetterValue<&CTesDoc::HoleQFGruss>},
    {"QFGrussA]", &LetterValue<&CTesDoc::HoleQFGrussA>},
    {"QFKBrief]", &LetterValue<&CTesDoc::HoleQFKBrief>},
    {"QFMem]", &LetterValue<&CTesDoc::HoleQFMem>},
    {"QFName]", &LetterValue<&CTesDoc::HoleQFName>},
    {"QFPIN]", &LetterValue<&CTesDoc::HoleQFPIN>},
    {"QFPos]", &LetterValue<&CTesDoc::HoleQFPos>},
    {"QFPosA]", &LetterValue<&CTesDoc::HoleQFPosA>},
    {"QFSBrief]", &LetterValue<&CTesDoc::HoleQFSBrief>},
    {"QFUZ]", &LetterValue<&CTesDoc::HoleQFUZ>},
    {"QFZimmer]", &LetterValue<&CTesDoc::HoleQFZimmer>},
};
static_assert(std::size(kLetterRows) == 107);

QStringList LetterPlaceholderNames(CTesDoc& doc, short kind) {
    QStringList names;
    const long count = doc.ErfragePlatzhalterListe(kind);
    for (long i = 1; i <= count; ++i)
        names << doc.EntnehmePlatzhalterListe(i, kind);
    return names;
}

QString AskLetterFile(const QString& title, const QString& proposed, const QString& filter,
                      const QString& suffix) {
    QFileDialog dialog(nullptr, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposed);
    dialog.setNameFilters(CTextTable::ToQtFileFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace TesDocLettersLocal

using namespace TesDocLettersLocal;

// The document as the letter dialogs see it, for the length of one command.
class CTesLetterDocument : public CLetterDocument {
public:
    explicit CTesLetterDocument(CTesDoc& doc) : m_doc(doc) {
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

    std::shared_ptr<IWordApplication> Word() const override { return m_doc.m_pWord; }
    std::shared_ptr<IWordApplication> ConnectWord() override {
        if (!m_doc.m_pWord)
            m_doc.m_pWord = NewConnection();
        return m_doc.m_pWord;
    }
    std::shared_ptr<IWordApplication> ReconnectWord() override {
        m_doc.m_pWord.reset();
        return ConnectWord();
    }

    bool WriteFormatFile(const QString& formatName) override {
        const qsizetype index =
            m_doc.SavedItemNames(TesCommands::ID_DATEI_BASE).indexOf(formatName);
        return index >= 0 && m_doc.OnAusgabeDatei(TesCommands::ID_DATEI_BASE + int(index));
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
        if (m_doc.m_chooseLetterFile)
            return m_doc.m_chooseLetterFile(title, proposed, filter);
        return AskLetterFile(title, proposed, filter, QString());
    }
    QString ChooseDataFile(const QString& proposed) override {
        if (m_doc.m_chooseOutputFile)
            return m_doc.m_chooseOutputFile(proposed);
        return AskLetterFile(QString(), proposed,
                             QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||"),
                             QStringLiteral("txt"));
    }

    std::shared_ptr<IWordApplication> NewConnection() const {
        if (m_doc.m_createWord)
            return m_doc.m_createWord();
        return COdtApplication::Create();
    }

private:
    CTesDoc& m_doc;
    QList<CLetterPlaceholder> m_placeholders;
};

namespace TesDocLettersLocal {

// After a run the word processor comes forward with what it made; a connection that went away
// is made anew.
void BringWordForward(CTesDoc& doc, CTesLetterDocument& letters) {
    if (!doc.m_pWord)
        return;
    if (!doc.m_pWord->Visible(true) || !doc.m_pWord->ScreenUpdating(true)) {
        if (!letters.ReconnectWord())
            CServices::Messages().Show(doc.Texts()->GetMsgText(847), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
        return;
    }
    // Documents are files here: showing one opens it in the desktop's office program.
    if (std::shared_ptr<IWordDocument> document = doc.m_pWord->ActiveDocument())
        document->Show();
}

} // namespace TesDocLettersLocal

void CTesDoc::OnBriefe() {
    if (!TakeMarkedNumbers(619))
        return;
    CTesLetterDocument letters(*this);
    CDlgBriefe dialog(m_pFrame);
    dialog.m_pDoc = &letters;
    if (WasLoggedOff() || dialog.DoModal() != IDOK)
        return;
    BringWordForward(*this, letters);
    CServices::Messages().Show(Msg(971), MessageButtons::Ok, MessageIcon::Information);
}

void CTesDoc::OnWordVorlagen() {
    CTesLetterDocument letters(*this);
    CDlgWordVorlagen dialog(m_pFrame);
    dialog.m_pDoc = &letters;
    if (WasLoggedOff() || dialog.DoModal() != IDOK)
        return;
    BringWordForward(*this, letters);
}

bool CTesDoc::RunContactHistoryDialog(int wordDocument, long sender1, long sender2, QString* path) {
    path->clear();
    CTesLetterDocument letters(*this);
    CDlgKontaktHistorie dialog(m_pFrame);
    dialog.m_pDoc = &letters;
    dialog.m_nWordDocument = wordDocument;
    dialog.m_nSender1 = int32_t(sender1);
    dialog.m_nSender2 = int32_t(sender2);
    if (dialog.DoModal() != IDOK || dialog.m_strDocName.isEmpty())
        return false;
    *path = dialog.m_strDocFolder + dialog.m_strDocName;
    return true;
}
