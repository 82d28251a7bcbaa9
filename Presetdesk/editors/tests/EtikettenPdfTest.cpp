// A sheet typed into the label editor and printed by the main program's label printing into
// a PDF: every label's words lie in the rectangle that the stored margins, sizes and gaps give,
// and the address starts at the stored shift, within 0.5 mm.

#include "DlgEtiketten.h"
#include "templates/EtikettenTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "LabelFixture.h"
#include "MaskEdit.h"

namespace {

namespace Ids = EtikettenTemplate;

class EtikettenPdfTest : public EditorsTest {
protected:
    static constexpr int kAddresses = 24;

    bool AddToStock(FixtureBuilder& builder) override {
        return builder.AddAddresses(kAddresses, 7, 0);
    }
};

TEST_P(EtikettenPdfTest, ASheetStoredInTheEditorPrintsEachAddressInsideItsLabel) {
    // 3 x 8 labels of 63.50 x 33.90 mm on A4, 2.50 mm apart side by side and 0.50 mm one
    // below the other, 7.25 mm from the left edge and 12.90 mm from the top, the address
    // 4.00 mm in and 3.00 mm down.
    const struct {
        int id;
        const char* digits;
        int32_t CEtikett::*field;
        int stored;
    } typed[] = {{Ids::IDC_BREITE, "06350", &CEtikett::XBREITE, 6350},
                 {Ids::IDC_HOEHE, "03390", &CEtikett::YBREITE, 3390},
                 {Ids::IDC_XABSTAND, "00250", &CEtikett::XABSTAND, 250},
                 {Ids::IDC_YABSTAND, "00050", &CEtikett::YABSTAND, 50},
                 {Ids::IDC_SPALTEN, "03", &CEtikett::ANZSPALTEN, 3},
                 {Ids::IDC_ZEILEN, "08", &CEtikett::ZEILENPROSEITE, 8},
                 {Ids::IDC_RAND_LINKS, "00725", &CEtikett::XSTARTOFFS, 725},
                 {Ids::IDC_RAND_OBEN, "01290", &CEtikett::YSTARTOFFS, 1290},
                 {Ids::IDC_XTES, "00400", &CEtikett::XTES, 400},
                 {Ids::IDC_YTES, "00300", &CEtikett::YTES, 300}};
    CDialogScript script;
    script.SetText(Ids::IDC_BEZ, QStringLiteral("A4 3x8"));
    for (const auto& t : typed) {
        script.Do([t](CTesDialog& d) { d.Item<CMaskEdit>(t.id)->setCursorPosition(0); });
        script.Type(t.id, QLatin1String(t.digits));
    }
    script.Select(Ids::IDC_PAPIERART, 1).Select(Ids::IDC_AUSRICHTUNG, 0);
    script.Press(Ids::IDC_NEU).Press(IDOK);
    {
        CDlgEtiketten dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        ASSERT_FALSE(script.RunModal(dialog).leftOpen);
    }
    const int labelNr = Value("select LABELNR from LABELS where BEZ = 'A4 3x8'").toInt();
    ASSERT_GT(labelNr, 0);
    CExDatabase* db = logon->GetDB1();
    ASSERT_TRUE(StoreFormat(db, &login, QStringLiteral("Etiketten A4"), labelNr));

    // The main program's way: the format's texts on the format's sheet.
    CAdressFormatierer formatter(db, db);
    formatter.m_pLogIn = &login;
    CLabelTexts texts(&formatter, db, &login);
    texts.Load(QStringLiteral("Etiketten A4"), login.UserNr);
    const CEtikett& stored = texts.Label();
    ASSERT_EQ(stored.LABELNR, labelNr);
    // The geometry below is the stored one: it must be what was typed.
    for (const auto& t : typed)
        EXPECT_EQ(stored.*t.field, t.stored) << t.digits;
    EXPECT_EQ(stored.ZENTRIERT, -1);
    EXPECT_EQ(stored.ENDLOS, 0);
    QList<uint32_t> marked;
    for (int nr = 1; nr <= kAddresses; ++nr)
        marked << uint32_t(nr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("etiketten.pdf"));
    ASSERT_EQ(CLabelPrint::PrintToPdf(pdf, stored, QPageSize(QPageSize::A4), marked,
                                      [&](uint32_t nr) { return texts.Text(nr); }),
              1);

    QString error;
    const QList<QList<labels_test::Word>> pages = labels_test::ReadWords(pdf, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(pages.size(), 1);
    QList<labels_test::Word> unplaced = pages.first();
    // Page units of 0.1 mm from the stored hundredths, without the layout's rounding.
    const double tolerance = 5;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(
                QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1).toStdString());
            const QRectF label(
                (stored.XSTARTOFFS + column * (stored.XBREITE + stored.XABSTAND)) / 10.0,
                (stored.YSTARTOFFS + row * (stored.YBREITE + stored.YABSTAND)) / 10.0,
                stored.XBREITE / 10.0, stored.YBREITE / 10.0);
            const QRectF allowed = label.adjusted(-tolerance, -tolerance, tolerance, tolerance);
            QStringList found;
            QRectF first;
            for (auto w = unplaced.begin(); w != unplaced.end();) {
                if (!label.contains(w->box.center())) {
                    ++w;
                    continue;
                }
                EXPECT_TRUE(allowed.contains(w->box)) << w->text.toStdString();
                if (found.isEmpty())
                    first = w->box;
                found << w->text;
                w = unplaced.erase(w);
            }
            const uint32_t nr = uint32_t(row * 3 + column + 1);
            EXPECT_EQ(labels_test::Sorted(found),
                      labels_test::Sorted(
                          texts.Text(nr).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)));
            EXPECT_NEAR(first.left(), label.left() + stored.XTES / 10.0, tolerance);
            EXPECT_NEAR(first.top(), label.top() + stored.YTES / 10.0, tolerance);
        }
    }
    for (const labels_test::Word& w : unplaced)
        ADD_FAILURE() << "outside every label: " << w.text.toStdString();
}

TES_DB_TEST_SUITE(EtikettenPdfTest);

} // namespace
