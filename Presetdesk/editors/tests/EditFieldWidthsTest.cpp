// Every field of the editors that takes typed text, walked with its limit against the width of
// the column it writes, and a name typed to its full width stored whole.

#include "DlgAttribute.h"
#include "DlgAusgabeformate.h"
#include "DlgEtiketten.h"
#include "DlgKommMedien.h"
#include "DlgLaendercodes.h"
#include "DlgLookupEditor.h"
#include "templates/AttributeTemplate.h"
#include "templates/AusgabeformateTemplate.h"
#include "templates/EtikettenTemplate.h"
#include "templates/KommMedienTemplate.h"
#include "templates/LaendercodesTemplate.h"

#include "DialogKeysCases.h"
#include "DialogScript.h"
#include "EditLimitsCases.h"
#include "EditorsFixture.h"
#include "TextWidth.h"
#include "address/Attribut.h"
#include "lookup/KommMedium.h"
#include "output/AFormat.h"
#include "output/Etikett.h"
#include "output/IOAFormate.h"
#include "postal/LandDaten.h"

#include <memory>

namespace EditFieldWidthsTestLocal {

class EditFieldWidthsTest : public EditorsTest {
protected:
    bool AddToStock(FixtureBuilder& builder) override {
        return builder.AddFieldNames() && builder.AddCommunicationKinds();
    }
    template <class Dialog> std::unique_ptr<CTesDialog> Make() {
        auto dialog = std::make_unique<Dialog>();
        dialog->m_pLogIn = &login;
        dialog->m_pIOLogIn = logon.get();
        return dialog;
    }
};

TEST_P(EditFieldWidthsTest, EveryTypedFieldTakesNoMoreThanItsColumn) {
    ExpectEditLimits({
        {"output formats",
         [this] { return Make<CDlgAusgabeformate>(); },
         {{AusgabeformateTemplate::IDC_NAME, CAFormat::FORMATBEZWidth},
          // a text element of the definition, stored in one of its pieces
          {AusgabeformateTemplate::IDC_TEXT, CIOAFormate::PieceWidth},
          {AusgabeformateTemplate::IDC_BYTE, 0}}},
        {"attributes",
         [this] { return Make<CDlgAttribute>(); },
         {{AttributeTemplate::IDC_NAME, CAttribut::AttrBezWidth},
          {AttributeTemplate::IDC_BESCHREIBUNG, CAttribut::AttrBeschreibungWidth},
          {AttributeTemplate::IDC_WARNTEXT, CAttribut::AttrWarntextWidth}}},
        {"country codes",
         [this] { return Make<CDlgLaendercodes>(); },
         {{LaendercodesTemplate::IDC_CODE, CLandDaten::IDWidth},
          {LaendercodesTemplate::IDC_LAND, CLandDaten::LANDWidth},
          {LaendercodesTemplate::IDC_POSTFACH, CLandDaten::POSTFACHNAMEWidth}}},
        {"labels",
         [this] { return Make<CDlgEtiketten>(); },
         {{EtikettenTemplate::IDC_BEZ, CEtikett::BEZWidth}}},
        {"communication kinds",
         [this] { return Make<CDlgKommMedien>(); },
         {{KommMedienTemplate::IDC_NAME, CKommMedium::KommBezWidth}}},
    });
}

// Enter ends them through "Beenden" (the output formats have no default button: OK all the
// same), a field with a button of its own presses that one; Escape cancels, Alt with a letter
// types nothing.
TEST_P(EditFieldWidthsTest, EnterEscapeAndAltDoWhatTheirButtonsSay) {
    ExpectDialogKeys({
        // Enter in a text or a byte places it.
        {"output formats",
         [this] { return Make<CDlgAusgabeformate>(); },
         IDOK,
         IDCANCEL,
         {QStringLiteral("%1: pressed %2")
              .arg(AusgabeformateTemplate::IDC_TEXT)
              .arg(AusgabeformateTemplate::IDC_TEXT_SETZEN),
          QStringLiteral("%1: pressed %2")
              .arg(AusgabeformateTemplate::IDC_BYTE)
              .arg(AusgabeformateTemplate::IDC_BYTE_SETZEN)}},
        {"attributes", [this] { return Make<CDlgAttribute>(); }, IDOK, IDCANCEL},
        {"country codes", [this] { return Make<CDlgLaendercodes>(); }, IDOK, IDCANCEL},
        {"labels", [this] { return Make<CDlgEtiketten>(); }, IDOK, IDCANCEL},
        {"communication kinds", [this] { return Make<CDlgKommMedien>(); }, IDOK, IDCANCEL},
        {"professions",
         [this] {
             auto dialog = std::make_unique<CDlgLookupEditor>(LookupVariants::kBerufe);
             dialog->m_pLogIn = &login;
             dialog->m_pIOLogIn = logon.get();
             return dialog;
         },
         IDOK, IDCANCEL},
    });
}

TEST_P(EditFieldWidthsTest, AFormatNameTypedToTheColumnsWidthIsStoredWhole) {
    using namespace AusgabeformateTemplate;
    // 20 characters with umlauts and an emoji; what is typed beyond them is refused.
    const QString name = QString::fromUtf8("Etikett \U0001F4E8 Größe 3x10");
    ASSERT_EQ(CodePointCount(name), CAFormat::FORMATBEZWidth);
    QString shown;
    CDialogScript script;
    script.Type(IDC_NAME, name + QStringLiteral(" DIN"))
        .Do([&](CTesDialog& d) { shown = d.GetDlgItemText(IDC_NAME); })
        .Press(IDC_NEU)
        .Press(IDOK);
    const std::unique_ptr<CTesDialog> dialog = Make<CDlgAusgabeformate>();
    const auto run = script.RunModal(*dialog);
    EXPECT_EQ(shown, name);
    CIOAFormate io(logon->GetDB1(), &login);
    CAFormat format;
    ASSERT_EQ(io.Read2(name, &format), 0) << run.problems.join("; ").toStdString();
    EXPECT_EQ(format.GetFormatBez(), name);
}

TES_DB_TEST_SUITE(EditFieldWidthsTest);

} // namespace EditFieldWidthsTestLocal
