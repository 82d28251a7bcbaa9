// The records of the data model: every text setter refuses a too long text, assignment copies
// every field, and every field has the kind and width of its column in the schema description.

#include "ScopedTestServices.h"
#include "address/Adresse.h"
#include "address/GVAktion.h"
#include "address/GVArtikel.h"
#include "address/GVTesArtikel.h"
#include "address/MetaAdresse.h"
#include "address/Pellform.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/Darstellung.h"
#include "filters/ImportFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"
#include "history/Dokument.h"
#include "history/Notiz.h"
#include "history/TesLink.h"
#include "lookup/Abteilung.h"
#include "output/AFormat.h"
#include "testing/RecordSchemaCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace {

// A value of `width` characters that differs from field to field.
QString Filled(int index, int width) {
    const QString seed = QStringLiteral("%1-").arg(index);
    QString text;
    while (text.size() < width)
        text += seed;
    return text.left(width);
}

template <class Record> void FillEveryField(Record& record) {
    int index = 0;
    for (const auto& number : Record::Fields().numbers)
        record.*number.field = 1000 + index++;
    for (const auto& text : Record::Fields().texts)
        record.*text.field = Filled(index++, text.width);
}

template <class Record> class RecordTest : public ::testing::Test {
protected:
    ScopedTestServices services; // the address's date setters ask the locale
};

using Records =
    ::testing::Types<CDarstellung, CSortFilter, CBerFilter, CAttrFilter, CSuchFilter, CAuswertung,
                     CImportFilter, CPellform, CGVArtikel, CGVAktion, CGVTesArtikel, CAbteilung,
                     CAdresse, CNotiz, CDokument, CTesLink, CAFormat>;
TYPED_TEST_SUITE(RecordTest, Records);

TYPED_TEST(RecordTest, TextSettersTakeTheirWidthAndRefuseOneMore) {
    TypeParam record;
    for (const auto& text : TypeParam::Fields().texts) {
        SCOPED_TRACE(text.name);
        const QString full(text.width, QLatin1Char('x'));
        EXPECT_TRUE((record.*text.setter)(full));
        EXPECT_EQ(record.*text.field, full);
        EXPECT_FALSE((record.*text.setter)(full + QLatin1Char('y')));
        EXPECT_EQ(record.*text.field, full);
        EXPECT_TRUE((record.*text.setter)(QString()));
        EXPECT_TRUE((record.*text.field).isEmpty());
    }
    for (const auto& number : TypeParam::Fields().numbers) {
        SCOPED_TRACE(number.name);
        EXPECT_TRUE((record.*number.setter)(-7));
        EXPECT_EQ(record.*number.field, -7);
    }
}

TYPED_TEST(RecordTest, AssignmentCopiesEveryField) {
    if constexpr (std::is_copy_assignable_v<TypeParam>) {
        TypeParam source;
        FillEveryField(source);
        TypeParam target;
        target = source;
        for (const auto& number : TypeParam::Fields().numbers)
            EXPECT_EQ(target.*number.field, source.*number.field) << number.name;
        for (const auto& text : TypeParam::Fields().texts)
            EXPECT_EQ(target.*text.field, source.*text.field) << text.name;
    } else {
        // A sender owns its address record and must never share it through a copy.
        static_assert(std::is_same_v<TypeParam, CPellform>);
    }
}

// The tables each record reads and writes, and the fields it keeps for itself: every other
// field must be a column of the schema description, of the same kind and width.
template <class Record> struct Tables {
    static QStringList names();
    static QStringList recordOnly() { return {}; }
};
#define TES_RECORD_TABLES(Record, ...)                                                             \
    template <> QStringList Tables<Record>::names() {                                              \
        return {__VA_ARGS__};                                                                      \
    }
TES_RECORD_TABLES(CDarstellung, "DARSTELLUNG")
TES_RECORD_TABLES(CSortFilter, "SORTIERFILTER")
TES_RECORD_TABLES(CBerFilter, "BEREICHSFILTER")
TES_RECORD_TABLES(CAttrFilter, "ATTRIBUTSFILTER")
TES_RECORD_TABLES(CSuchFilter, "SUCHFILTER")
TES_RECORD_TABLES(CAuswertung, "AUSWERTUNG")
TES_RECORD_TABLES(CImportFilter, "IMPORTFILTER")
TES_RECORD_TABLES(CPellform, "PELLFORM")
TES_RECORD_TABLES(CGVArtikel, "GVARTIKEL")
TES_RECORD_TABLES(CGVAktion, "GVAKTION")
TES_RECORD_TABLES(CGVTesArtikel, "GVTESARTIKEL")
TES_RECORD_TABLES(CAbteilung, "VGABTEILUNGEN")
TES_RECORD_TABLES(CAdresse, "ADRESSEN", "TESKOMM", "TESBANK", "TESATTR")
TES_RECORD_TABLES(CNotiz, "TESNOTIZ")
TES_RECORD_TABLES(CDokument, "TESDOKS")
TES_RECORD_TABLES(CTesLink, "TESLINKS")
TES_RECORD_TABLES(CAFormat, "AUSFORMATE", "AFCHOP")
#undef TES_RECORD_TABLES
// The address's computed texts (the x fields) and its six spare fields live in the record only.
template <> QStringList Tables<CAdresse>::recordOnly() {
    return {"xBriefanrede", "xAnrede",       "xPosition", "xStrasse",   "xPLZ",
            "xOrt",         "xBriefanrede2", "xAnrede2",  "xPosition2", "Reserve1",
            "Reserve2",     "Reserve3",      "Reserve4",  "Reserve5",   "Reserve6"};
}

TYPED_TEST(RecordTest, FieldsFollowTheirTablesInTheSchema) {
    EXPECT_TRUE(RecordWidthsMatchSchema<TypeParam>(Tables<TypeParam>::names(),
                                                   Tables<TypeParam>::recordOnly()));
}

// The value of a number column of the layout by its name.
int32_t LayoutNumber(const CDarstellung& layout, const char* column) {
    for (const auto& number : CDarstellung::Fields().numbers)
        if (std::string(number.name) == column)
            return layout.*number.field;
    ADD_FAILURE() << "no column " << column;
    return 0;
}

TEST(DisplayLayout, FontsLieInTheirColumnsMemberByMember) {
    LogFont list;
    list.lfHeight = -13;
    list.lfWidth = 6;
    list.lfEscapement = 900;
    list.lfOrientation = 450;
    list.lfWeight = LogFont::FwBold;
    list.lfItalic = 1;
    list.lfUnderline = 0;
    list.lfStrikeOut = 1;
    list.lfCharSet = 238;
    list.lfOutPrecision = 3;
    list.lfClipPrecision = 2;
    list.lfQuality = LogFont::AntialiasedQuality;
    list.lfPitchAndFamily = LogFont::VariablePitch | LogFont::FfSwiss;
    list.lfFaceName = QStringLiteral("Sans Grotesk Schmal Halbfett 31");
    ASSERT_EQ(list.lfFaceName.size(), 31);
    LogFont report;
    report.lfHeight = 16;
    report.lfWeight = LogFont::FwNormal;
    report.lfFaceName = QStringLiteral("Serif");

    CDarstellung layout;
    layout.SetListFont(list);
    layout.SetReportFont(report);
    const struct {
        const char* column;
        int32_t value;
    } cases[] = {
        {"LFHEIGHT", -13},          {"LFWIDTH", 6},
        {"LFESCAPEMENT", 900},      {"LFORIENTATION", 450},
        {"LFWEIGHT", 700},          {"LFITALIC", 1},
        {"LFUNDERLINE", 0},         {"LFSTRIKEOUT", 1},
        {"LFCHARSET", 238},         {"LFOUTPRECISION", 3},
        {"LFCLIPPRECISION", 2},     {"LFQUALITY", 4},
        {"LFPITCHANDFAMILY", 0x22}, {"BFHEIGHT", 16},
        {"BFWEIGHT", 400},          {"BFITALIC", 0},
        {"BFCHARSET", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutNumber(layout, c.column), c.value) << c.column;
    EXPECT_EQ(layout.LFFACENAME, list.lfFaceName);
    EXPECT_EQ(layout.BFFACENAME, QStringLiteral("Serif"));
    EXPECT_EQ(layout.ListFont(), list);
    EXPECT_EQ(layout.ReportFont(), report);

    // A face name of the column's full width is longer than a font description holds.
    layout.LFFACENAME = QString(32, QLatin1Char('F'));
    EXPECT_EQ(layout.ListFont().lfFaceName, QString(31, QLatin1Char('F')));
}

TEST(FilterRecords, ThirdSortKeyIsReadThroughItsAccessor) {
    CSortFilter sort;
    sort.SetFeldNr3(-19);
    CBerFilter range;
    range.SetFeldNr3(4);
    CSuchFilter search;
    search.SetFeldNr3(7);
    EXPECT_EQ(sort.GetFeldNr3(), -19);
    EXPECT_EQ(range.GetFeldNr3(), 4);
    EXPECT_EQ(search.GetFeldNr3(), 7);
}

namespace filter_accessors {

template <class Record> struct Accessor {
    const char* column;
    int32_t (Record::*number)() const;
    QString (Record::*quoted)(bool) const;
};

// Every column gets a value of its own, so that an accessor that reads a neighbour's column
// shows; the texts carry an apostrophe and a backslash where the width allows it.
template <class Record> void CheckAccessors(std::initializer_list<Accessor<Record>> accessors) {
    Record record;
    const auto& fields = Record::Fields();
    int index = 0;
    for (const auto& field : fields.numbers)
        (record.*field.setter)(100 + index++);
    for (const auto& field : fields.texts) {
        const QString value = field.width == 1 ? QString(QChar(u'A' + index % 26))
                                               : QStringLiteral("d'Arc\\%1").arg(index);
        ASSERT_TRUE((record.*field.setter)(value)) << field.name;
        ++index;
    }
    const Record stored = record;
    for (const Accessor<Record>& a : accessors) {
        SCOPED_TRACE(a.column);
        if (a.number) {
            const auto field =
                std::find_if(fields.numbers.begin(), fields.numbers.end(),
                             [&](const auto& f) { return f.name == std::string_view(a.column); });
            ASSERT_NE(field, fields.numbers.end());
            EXPECT_EQ((record.*a.number)(), record.*field->field);
            continue;
        }
        const auto field =
            std::find_if(fields.texts.begin(), fields.texts.end(),
                         [&](const auto& f) { return f.name == std::string_view(a.column); });
        ASSERT_NE(field, fields.texts.end());
        QString plain = record.*field->field;
        plain.replace(QStringLiteral("'"), QStringLiteral("''"));
        QString escaped = plain;
        escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        EXPECT_EQ((record.*a.quoted)(false), plain);
        EXPECT_EQ((record.*a.quoted)(true), escaped);
        // A second call quotes the stored text again, not the quoted one.
        EXPECT_EQ((record.*a.quoted)(false), plain);
    }
    for (const auto& field : fields.texts)
        EXPECT_EQ(record.*field.field, stored.*field.field) << field.name;
}

// clang-format off
#define TES_TEN(M) M(1) M(2) M(3) M(4) M(5) M(6) M(7) M(8) M(9) M(10)
#define TES_NUMBER(R, COLUMN, Name, n) {COLUMN #n, &R::Get##Name##n, nullptr},
#define TES_QUOTED(R, COLUMN, Name, n) {COLUMN #n, nullptr, &R::Get##Name##n},
#define TES_BER(n) TES_NUMBER(CBerFilter, "FELDNR", FeldNr, n) \
    TES_QUOTED(CBerFilter, "VON", Von, n) TES_QUOTED(CBerFilter, "BIS", Bis, n)
#define TES_SUCH(n) TES_NUMBER(CSuchFilter, "FELDNR", FeldNr, n) \
    TES_QUOTED(CSuchFilter, "KRIT", Krit, n) TES_QUOTED(CSuchFilter, "WIE", Wie, n)
// clang-format on

} // namespace filter_accessors

TEST(FilterRecords, EveryLineIsReadThroughItsOwnAccessorAndTextsComeQuoted) {
    using namespace filter_accessors;
    {
        SCOPED_TRACE("range filter");
        CheckAccessors<CBerFilter>({TES_TEN(TES_BER)});
    }
    {
        SCOPED_TRACE("search filter");
        CheckAccessors<CSuchFilter>({TES_TEN(TES_SUCH)});
    }
    {
        SCOPED_TRACE("evaluation");
        CheckAccessors<CAuswertung>({{"SORTUSERNR", &CAuswertung::GetSortUserNr, nullptr},
                                     {"USERNR1", &CAuswertung::GetUserNr1, nullptr},
                                     {"USERNR2", &CAuswertung::GetUserNr2, nullptr},
                                     {"USERNR3", &CAuswertung::GetUserNr3, nullptr},
                                     {"USERNR4", &CAuswertung::GetUserNr4, nullptr},
                                     {"USERNR5", &CAuswertung::GetUserNr5, nullptr}});
    }
}

#undef TES_SUCH
#undef TES_BER
#undef TES_QUOTED
#undef TES_NUMBER
#undef TES_TEN

TEST(GiftCampaign, RunsFromItsFirstToItsLastDay) {
    CGVAktion campaign;
    ASSERT_TRUE(campaign.SetVon(QStringLiteral("20260101")));
    ASSERT_TRUE(campaign.SetBis(QStringLiteral("20261231")));
    const struct {
        const char* day;
        bool runs;
    } cases[] = {{"20251231", false},
                 {"20260101", true},
                 {"20260615", true},
                 {"20261231", true},
                 {"20270101", false}};
    for (const auto& c : cases)
        EXPECT_EQ(campaign.RunsOn(QString::fromLatin1(c.day)), c.runs) << c.day;
}

TEST(Sender, OwnsAnAddressOfItsOwn) {
    CPellform first;
    CPellform second;
    ASSERT_TRUE(first.address);
    ASSERT_TRUE(second.address);
    EXPECT_NE(first.address.get(), second.address.get());
}

// A note that tells when it is destroyed.
class TracedNote : public CNotiz {
public:
    TracedNote(QStringList* log, QString name) : m_log(log), m_name(std::move(name)) {}
    ~TracedNote() override { m_log->append(m_name); }

private:
    QStringList* m_log;
    QString m_name;
};

class TracedDocument : public CDokument {
public:
    TracedDocument(QStringList* log, QString name) : m_log(log), m_name(std::move(name)) {}
    ~TracedDocument() override { m_log->append(m_name); }

private:
    QStringList* m_log;
    QString m_name;
};

TEST(MetaAddress, DestroysItsElementsLastFirst) {
    QStringList log;
    {
        CMetaAdresse meta;
        for (const char* name : {"n1", "n2", "n3"})
            meta.m_Notizen.push_back(std::make_unique<TracedNote>(&log, QString::fromLatin1(name)));
        meta.m_Dokumente.push_back(std::make_unique<TracedDocument>(&log, QStringLiteral("d1")));
        meta.m_Dokumente.push_back(nullptr); // an empty slot is dropped, nothing deleted
        meta.DeleteTesLinks();               // nothing there: nothing happens
    }
    EXPECT_EQ(log, QStringList({"n3", "n2", "n1", "d1"}));
}

TEST(MetaAddress, DeleteEmptiesOneArrayOnly) {
    QStringList log;
    CMetaAdresse meta;
    meta.m_Notizen.push_back(std::make_unique<TracedNote>(&log, QStringLiteral("n1")));
    meta.m_Dokumente.push_back(std::make_unique<TracedDocument>(&log, QStringLiteral("d1")));
    meta.m_TesLinks.push_back(std::make_unique<CTesLink>());
    meta.DeleteNotizen();
    EXPECT_EQ(log, QStringList({"n1"}));
    EXPECT_TRUE(meta.m_Notizen.empty());
    EXPECT_EQ(meta.m_Dokumente.size(), 1u);
    EXPECT_EQ(meta.m_TesLinks.size(), 1u);
}

TEST(MetaAddress, TakingAnAddressKeepsTheNotes) {
    ScopedTestServices services;
    CAdresse address;
    address.Reset();
    address.SetFirma(QStringLiteral("Müller & Söhne"));
    CMetaAdresse meta;
    meta.m_Notizen.push_back(std::make_unique<CNotiz>());
    meta = address;
    EXPECT_EQ(meta.FIRMA, QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(meta.m_Notizen.size(), 1u);
}

} // namespace
