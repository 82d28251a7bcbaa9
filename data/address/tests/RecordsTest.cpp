// The records of the data model: every text setter refuses a too long text, assignment copies
// every field, and every field has the kind and width of its column in the schema description.

#include "LogIn.h"
#include "ScopedTestServices.h"
#include "address/Adresse.h"
#include "address/GVAktion.h"
#include "address/GVArtikel.h"
#include "address/GVTesArtikel.h"
#include "address/MetaAdresse.h"
#include "address/Pellform.h"
#include "address/Sammelpool.h"
#include "admin/FunktionsGruppe.h"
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

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

// A value of `width` characters that differs from field to field.
QString Filled(int index, int width) {
    // The field's index is repeated and cut to the width: index 12 with width 5 grows to "12-12-"
    // and is returned as "12-12". A width of 0 gives an empty text.
    const QString seed = QStringLiteral("%1-").arg(index);
    QString text;
    while (text.size() < width)
        text += seed;
    return text.left(width);
}

template <class Record> void FillEveryField(Record& record) {
    // One index runs on from the numbers into the texts, so no two number fields get the same
    // value and the texts start where the numbers stopped. The fields are written directly through
    // member pointers, which keeps the setters out of the tests that use this.
    int index = 0;
    for (const auto& number : Record::Fields().numbers)
        record.*number.field = 1000 + index++;
    for (const auto& text : Record::Fields().texts)
        record.*text.field = Filled(index++, text.width);
}

template <class Record> class RecordTest : public ::testing::Test {
protected:
    // As a member of the fixture this exists before the test body creates its record and is
    // destroyed after it.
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
        // The steps build on each other. A text of exactly the full width is taken, one more
        // character is refused and must leave the earlier text whole rather than cut, and a null
        // text then empties the field.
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
        // A negative value shows that the number setters keep the sign and set no lower limit at
        // zero.
        EXPECT_TRUE((record.*number.setter)(-7));
        EXPECT_EQ(record.*number.field, -7);
    }
}

TYPED_TEST(RecordTest, AssignmentCopiesEveryField) {
    TypeParam source;
    FillEveryField(source);
    // The target starts with its default values, so a field that the assignment leaves out keeps
    // its default and differs from the filled source.
    TypeParam target;
    target = source;
    for (const auto& number : TypeParam::Fields().numbers)
        EXPECT_EQ(target.*number.field, source.*number.field) << number.name;
    for (const auto& text : TypeParam::Fields().texts)
        EXPECT_EQ(target.*text.field, source.*text.field) << text.name;
    // Copy construction does not pass through the assignment operator, so it is checked
    // separately.
    const TypeParam constructed(source);
    for (const auto& text : TypeParam::Fields().texts)
        EXPECT_EQ(constructed.*text.field, source.*text.field) << text.name;
}

// The tables each record reads and writes, and the fields it keeps for itself: every other
// field must be a column of the schema description, of the same kind and width.
template <class Record> struct Tables {
    // Declared without a general definition: a record type that is tested but has no table line
    // below fails to link, instead of being checked against no table. The list of record-only
    // fields does have a default, because most records have none.
    static QStringList names();
    static QStringList recordOnly() { return {}; }
};
// Defines names() for one record type, with the table names as variable arguments. These
// specialisations have to stand before the schema test that uses them, since a member may not be
// specialised after it has been instantiated.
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
    // These are nine computed texts and six spare fields. A field named here is exempt from the
    // schema check, so a new column of the address must not be added to this list, or a wrong
    // width would go unnoticed.
    return {"xBriefanrede", "xAnrede",       "xPosition", "xStrasse",   "xPLZ",
            "xOrt",         "xBriefanrede2", "xAnrede2",  "xPosition2", "Reserve1",
            "Reserve2",     "Reserve3",      "Reserve4",  "Reserve5",   "Reserve6"};
}

TYPED_TEST(RecordTest, FieldsFollowTheirTablesInTheSchema) {
    // All tables of a record are handed over together, because the fields of an address are spread
    // over four of them.
    EXPECT_TRUE(RecordWidthsMatchSchema<TypeParam>(Tables<TypeParam>::names(),
                                                   Tables<TypeParam>::recordOnly()));
}

// The value of a number column of the layout by its name.
int32_t LayoutNumber(const CDarstellung& layout, const char* column) {
    for (const auto& number : CDarstellung::Fields().numbers)
        if (std::string(number.name) == column)
            return layout.*number.field;
    // The failure is recorded before 0 is returned. Without it a misspelt column would pass in
    // those cases that expect 0, such as LFUNDERLINE or BFITALIC.
    ADD_FAILURE() << "no column " << column;
    return 0;
}

TEST(DisplayLayout, FontsLieInTheirColumnsMemberByMember) {
    // The members of this font get mostly different values, so that two columns swapped in the
    // mapping show up. The height is negative and must keep its sign.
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
    // Guards the test data: the face name has to be exactly as long as a font description can
    // hold, or the longest case would not be covered.
    ASSERT_EQ(list.lfFaceName.size(), 31);
    // Just three members are set. The others keep their defaults, which is why BFITALIC and
    // BFCHARSET are expected to be 0.
    LogFont report;
    report.lfHeight = 16;
    report.lfWeight = LogFont::FwNormal;
    report.lfFaceName = QStringLiteral("Serif");

    CDarstellung layout;
    layout.SetListFont(list);
    layout.SetReportFont(report);
    // The LF columns belong to the list font and the BF columns to the report font. Named
    // constants are checked by their stored numbers: bold is 700, normal is 400, and variable
    // pitch 2 with the Swiss family 0x20 gives 0x22.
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
    // The way back: a font built from the columns must equal the one that was stored, including
    // the members that the table above does not list.
    EXPECT_EQ(layout.ListFont(), list);
    EXPECT_EQ(layout.ReportFont(), report);

    // A face name of the column's full width is longer than a font description holds.
    layout.LFFACENAME = QString(32, QLatin1Char('F'));
    // The column has 32 characters and the font takes the first 31 of them.
    EXPECT_EQ(layout.ListFont().lfFaceName, QString(31, QLatin1Char('F')));
}

TEST(FilterRecords, ThirdSortKeyIsReadThroughItsAccessor) {
    // The three filters get different numbers, one of them negative, so the sign has to survive
    // the way through setter and getter.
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

// One of the two member pointers is set and the other is null. CheckAccessors looks at the number
// pointer first and takes the entry for a text if that is null. The bool of the text accessor
// decides whether backslashes are doubled as well as apostrophes.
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
    // The index runs through numbers and texts alike. Numbers start at 100, so the first is 100,
    // the next 101 and so on.
    int index = 0;
    for (const auto& field : fields.numbers)
        (record.*field.setter)(100 + index++);
    for (const auto& field : fields.texts) {
        // A field of width 1 has room for a letter only: index 12 gives M, and after Z the letters
        // start again. Wider fields get d'Arc, a backslash and the index, eight characters for
        // index 12.
        const QString value = field.width == 1 ? QString(QChar(u'A' + index % 26))
                                               : QStringLiteral("d'Arc\\%1").arg(index);
        // Stops if the setter refuses the value, because an accessor compared against an empty
        // field would prove little.
        ASSERT_TRUE((record.*field.setter)(value)) << field.name;
        ++index;
    }
    // A copy taken before any accessor runs. The loop at the end compares against it to show that
    // reading and quoting leave the record as it was.
    const Record stored = record;
    for (const Accessor<Record>& a : accessors) {
        SCOPED_TRACE(a.column);
        if (a.number) {
            // The name is compared as a string_view and so by its characters; comparing two plain
            // pointers would compare addresses.
            const auto field =
                std::find_if(fields.numbers.begin(), fields.numbers.end(),
                             [&](const auto& f) { return f.name == std::string_view(a.column); });
            // A column name missing from the record must stop the check here, since the end
            // iterator may not be dereferenced in the next line.
            ASSERT_NE(field, fields.numbers.end());
            EXPECT_EQ((record.*a.number)(), record.*field->field);
            continue;
        }
        const auto field =
            std::find_if(fields.texts.begin(), fields.texts.end(),
                         [&](const auto& f) { return f.name == std::string_view(a.column); });
        ASSERT_NE(field, fields.texts.end());
        // The expected text is built from the stored one. For index 12, d'Arc\12 becomes d''Arc\12
        // in the plain form and d''Arc\\12 in the escaped one, so apostrophes are doubled in both
        // and backslashes only in the second.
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
// Builds one entry from a column and a line number: FELDNR with 3 becomes "FELDNR3", joined from
// two adjacent literals, with the address of GetFeldNr3. The comma at the end belongs to the
// entry, so that expansions can simply follow one another in a list.
#define TES_NUMBER(R, COLUMN, Name, n) {COLUMN #n, &R::Get##Name##n, nullptr},
// The same for a text accessor, whose pointer goes into the third place while the number pointer
// stays null.
#define TES_QUOTED(R, COLUMN, Name, n) {COLUMN #n, nullptr, &R::Get##Name##n},
// One line of the range filter gives three entries: field number, lower text and upper text. With
// the ten lines of TES_TEN this makes thirty.
#define TES_BER(n) TES_NUMBER(CBerFilter, "FELDNR", FeldNr, n) \
    TES_QUOTED(CBerFilter, "VON", Von, n) TES_QUOTED(CBerFilter, "BIS", Bis, n)
// The search filter has the same shape with its own two text columns, again thirty entries for ten
// lines.
#define TES_SUCH(n) TES_NUMBER(CSuchFilter, "FELDNR", FeldNr, n) \
    TES_QUOTED(CSuchFilter, "KRIT", Krit, n) TES_QUOTED(CSuchFilter, "WIE", Wie, n)
// clang-format on

} // namespace filter_accessors

TEST(FilterRecords, EveryLineIsReadThroughItsOwnAccessorAndTextsComeQuoted) {
    using namespace filter_accessors;
    {
        SCOPED_TRACE("range filter");
        // The record type has to be written out, because the compiler cannot deduce it from nested
        // braces.
        CheckAccessors<CBerFilter>({TES_TEN(TES_BER)});
    }
    {
        SCOPED_TRACE("search filter");
        CheckAccessors<CSuchFilter>({TES_TEN(TES_SUCH)});
    }
    {
        SCOPED_TRACE("evaluation");
        // These entries are all numbers. The texts of this record are filled as well, but for them
        // only the final comparison applies, that nothing has changed.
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

namespace read_accessors {

// A read accessor and the column it must read: a number or a text getter.
template <class Record> struct Getter {
    // Two constructors let the compiler choose by the getter's return type, so an entry is just a
    // column and a getter. The pointer that is not given stays null, and CheckGetters branches on
    // that.
    Getter(const char* c, int32_t (Record::*n)() const) : column(c), number(n) {}
    Getter(const char* c, QString (Record::*t)() const) : column(c), text(t) {}
    const char* column;
    int32_t (Record::*number)() const = nullptr;
    QString (Record::*text)() const = nullptr;
};

// Finds a field description by its exact, case sensitive name. The result refers into the vector
// passed in, so that vector has to live as long as the result is used. The record type appears in
// no parameter and must be given by the caller.
template <class Record, class Field>
const Field& Named(const std::vector<Field>& fields, const char* column) {
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) {
        return f.name == std::string_view(column);
    });
    // Throws because the function returns a reference and GoogleTest's ASSERT macros work only in
    // functions that return nothing. The exception fails the test and carries the unknown column
    // name.
    if (field == fields.end())
        throw std::invalid_argument(column);
    return *field;
}

// Every field holds a value of its own, so that a getter that reads a neighbour shows; then
// every text holds one blank, which its getter reads as empty without emptying the field.
template <class Record> void CheckGetters(std::initializer_list<Getter<Record>> getters) {
    Record record;
    // Writes the fields directly, so a getter is compared with what is in the record and not with
    // what a setter made of it.
    FillEveryField(record);
    const auto& fields = Record::Fields();
    // The first pass checks numbers and texts together. The later two passes are about blanks and
    // skip the number getters.
    for (const Getter<Record>& g : getters) {
        SCOPED_TRACE(g.column);
        if (g.number)
            EXPECT_EQ((record.*g.number)(), record.*Named<Record>(fields.numbers, g.column).field);
        else
            EXPECT_EQ((record.*g.text)(), record.*Named<Record>(fields.texts, g.column).field);
    }
    for (const auto& field : fields.texts)
        record.*field.field = QStringLiteral(" ");
    for (const Getter<Record>& g : getters) {
        if (!g.text)
            continue;
        SCOPED_TRACE(g.column);
        // The getter returns empty for a single blank, and the next check makes sure that it did
        // so without changing the field, which must still hold the blank when the record is
        // written back.
        EXPECT_EQ((record.*g.text)(), QString());
        EXPECT_EQ(record.*Named<Record>(fields.texts, g.column).field, QStringLiteral(" "));
    }
    // Only a single blank counts as empty.
    for (const auto& field : fields.texts)
        record.*field.field = QStringLiteral("  ");
    for (const Getter<Record>& g : getters) {
        if (g.text) {
            // Two blanks come back unchanged, so a getter that trimmed its text would fail here.
            EXPECT_EQ((record.*g.text)(), QStringLiteral("  ")) << g.column;
        }
    }
}

} // namespace read_accessors

TEST(RecordGetters, EachReadsItsOwnFieldAndASingleBlankAsEmpty) {
    using read_accessors::CheckGetters;
    {
        SCOPED_TRACE("address");
        using A = CAdresse;
        // The entries are found by column name, so their order does not matter. Number and text
        // getters may be mixed.
        CheckGetters<A>({{"TESNR", &A::GetTesNr},
                         {"VARIANTE", &A::GetVariante},
                         {"ADRESSE", &A::GetAdresse},
                         {"FIRMA", &A::GetFirma},
                         {"FIRMA2", &A::GetFirma2},
                         {"FIRMA3", &A::GetFirma3},
                         {"ABTEILUNG", &A::GetAbteilung},
                         {"GEBAEUDE", &A::GetGebaeude},
                         {"BANREDE", &A::GetBAnrede},
                         {"ANREDE", &A::GetAnrede},
                         {"POSITION", &A::GetPosition},
                         {"TITEL", &A::GetTitel},
                         {"TITEL2", &A::GetTitel2},
                         {"VORNAME", &A::GetVorname},
                         {"NAME", &A::GetName},
                         {"LANDKENNUNG", &A::GetLandkennung},
                         {"LAND", &A::GetLand},
                         {"STRASSE", &A::GetStrasse},
                         {"PLZ", &A::GetPLZ},
                         {"ORT", &A::GetOrt},
                         {"POSTFACH", &A::GetPostfach},
                         {"PPLZ", &A::GetPPLZ},
                         {"PFORT", &A::GetPFOrt},
                         {"GPLZ", &A::GetGPLZ},
                         {"GKORT", &A::GetGKOrt},
                         {"DATUM1", &A::GetDatum1},
                         {"DATUM2", &A::GetDatum2},
                         {"DATUM3", &A::GetDatum3},
                         {"DATUM4", &A::GetDatum4},
                         {"MODIFYUSER", &A::GetModifyUser},
                         {"CREATEDATE", &A::GetCreateDate},
                         {"MODIFYDATE", &A::GetModifyDate},
                         {"APLZ", &A::GetAPLZ},
                         {"FILIALEVON", &A::GetFilialeVon},
                         {"BANK1", &A::GetBank1},
                         {"KONTO1", &A::GetKonto1},
                         {"BLZ1", &A::GetBLZ1},
                         {"BANK2", &A::GetBank2},
                         {"KONTO2", &A::GetKonto2},
                         {"BLZ2", &A::GetBLZ2},
                         {"IDNUMMERF", &A::GetIdNummerF},
                         {"IDNUMMERV", &A::GetIdNummerV},
                         {"ATTRNR1", &A::GetAttrNr1},
                         {"ATTRNR2", &A::GetAttrNr2}});
    }
    {
        SCOPED_TRACE("note");
        using N = CNotiz;
        // The names must be spelt as the record lists them: the note's user and date fields are in
        // mixed case, those of the address in capitals.
        CheckGetters<N>({{"NOTIZ1", &N::GetNotiz1},
                         {"NOTIZ2", &N::GetNotiz2},
                         {"NOTIZ3", &N::GetNotiz3},
                         {"NOTIZ4", &N::GetNotiz4},
                         {"TAGDATUM", &N::GetTagDatum},
                         {"VORLAGE", &N::GetVorlage},
                         {"WVENDE", &N::GetWvEnde},
                         {"CreateUser", &N::GetCreateUser},
                         {"ModifyUser", &N::GetModifyUser},
                         {"CreateDate", &N::GetCreateDate},
                         {"ModifyDate", &N::GetModifyDate}});
    }
    {
        SCOPED_TRACE("sort filter");
        using S = CSortFilter;
        CheckGetters<S>({{"NAME", &S::GetName},
                         {"FELDNR1", &S::GetFeldNr1},
                         {"FELDNR3", &S::GetFeldNr3},
                         {"CREATEDATE", &S::GetCreateDate},
                         {"MODIFYDATE", &S::GetModifyDate}});
    }
    {
        SCOPED_TRACE("attribute filter");
        using F = CAttrFilter;
        CheckGetters<F>({{"NAME", &F::GetName},
                         {"ATTRNR1", &F::GetAttrNr1},
                         {"ATTRNR2", &F::GetAttrNr2},
                         {"CREATEDATE", &F::GetCreateDate},
                         {"MODIFYDATE", &F::GetModifyDate}});
    }
    {
        SCOPED_TRACE("login record");
        // The login is checked by hand, through its setter, with the same rule: a country code of
        // one blank is stored without complaint and read as empty.
        CLogIn login;
        ASSERT_TRUE(login.SetLandkennung(QStringLiteral("DEU")));
        EXPECT_EQ(login.GetLandkennung(), QStringLiteral("DEU"));
        ASSERT_TRUE(login.SetLandkennung(QStringLiteral(" ")));
        EXPECT_EQ(login.GetLandkennung(), QString());
    }
}

// The pool entry's two numbers each go to their own field; the token lines replace the whole
// definition.
TEST(RecordSetters, PoolNumbersAndFormatLines) {
    // Two numbers of very different size show at once if they were swapped. 400000000 still fits a
    // signed 32 bit field, whose limit is 2147483647.
    CSammelpool entry;
    EXPECT_TRUE(entry.SetUserNr(7));
    EXPECT_TRUE(entry.SetTesNr(400000000));
    EXPECT_EQ(entry.USERNR, 7);
    EXPECT_EQ(entry.TESNR, 400000000);

    CAFormat format;
    // An old definition is put in first, so the comparison below shows that SetZeilen replaces it
    // and does not append.
    format.SetDefinition(QStringLiteral("alt"));
    // The lines contain tabs and one is empty. They must come back one for one, with the empty
    // line in the middle still in its place.
    const QStringList lines = {QStringLiteral("g\t2\t< DIN 5008 >\t"), QString(),
                               QStringLiteral("f\t995\tNeue Zeile\t")};
    EXPECT_TRUE(format.SetZeilen(lines));
    EXPECT_EQ(format.Definition, lines);
    // An empty list is a valid definition: it is accepted, removes all lines, and the joined text
    // is then empty too.
    EXPECT_TRUE(format.SetZeilen({}));
    EXPECT_TRUE(format.Definition.isEmpty());
    EXPECT_EQ(format.DefinitionText(), QString());
}

TEST(GiftCampaign, RunsFromItsFirstToItsLastDay) {
    // Both end days belong to the campaign. The cases take the day before the start, the start
    // itself, a day between, the last day and the day after it. Dates are written yyyyMMdd, a form
    // whose order as text is also the order in time.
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
    // A new sender has an address from the start, so callers may use the pointer without setting
    // one first. Two senders must not share it, or a change to one would show in the other.
    ASSERT_TRUE(first.address);
    ASSERT_TRUE(second.address);
    EXPECT_NE(first.address.get(), second.address.get());
}

TEST(Sender, CopyGetsACopyOfTheAddress) {
    // Declared first and therefore destroyed last, after every record of this test.
    ScopedTestServices services;
    CPellform first;
    first.SetName(QStringLiteral("Zentrale"));
    CAdresse address;
    address.Reset();
    address.SetOrt(QStringLiteral("Köln"));
    ASSERT_TRUE(first.SetAdresse(address));
    EXPECT_EQ(first.address->ORT, QStringLiteral("Köln"));

    // One copy is constructed and one assigned, since each way has to duplicate the address by
    // itself. Copying only the pointer would satisfy the text checks but not the comparison of
    // addresses in the loop.
    CPellform second(first);
    CPellform third;
    third = first;
    for (const CPellform* copy : {&second, &third}) {
        EXPECT_EQ(copy->name, QStringLiteral("Zentrale"));
        EXPECT_EQ(copy->address->ORT, QStringLiteral("Köln"));
        EXPECT_NE(copy->address.get(), first.address.get());
    }
    // Changing the source afterwards is the second proof of separate addresses: both copies must
    // still say Köln.
    first.address->SetOrt(QStringLiteral("Bonn"));
    EXPECT_EQ(second.address->ORT, QStringLiteral("Köln"));
    EXPECT_EQ(third.address->ORT, QStringLiteral("Köln"));
}

// The user name that a transfer stamps on a gift record belongs to that record: an assignment
// from another record leaves it.
TEST(GiftRecords, TransferUserIsNotCopied) {
    // 40 characters is the longest user name that fits. One more is refused and leaves the field
    // empty.
    const QString name40(40, QLatin1Char('u'));
    CGVArtikel article;
    EXPECT_FALSE(article.SetModifyUser(name40 + QLatin1Char('x')));
    EXPECT_EQ(article.GetModifyUser(), QString());
    ASSERT_TRUE(article.SetModifyUser(QStringLiteral("Anna Admin")));
    CGVArtikel source;
    source.SetBez(QStringLiteral("Kalender"));
    source.SetModifyUser(QStringLiteral("Bert Busy"));
    // The assignment takes over the description, but the target keeps Anna Admin instead of
    // receiving the source's Bert Busy.
    article = source;
    EXPECT_EQ(article.Bez, QStringLiteral("Kalender"));
    EXPECT_EQ(article.GetModifyUser(), QStringLiteral("Anna Admin"));
    // A newly constructed copy has no user of its own yet, so the field starts empty rather than
    // with the source's name.
    EXPECT_EQ(CGVArtikel(source).GetModifyUser(), QString());

    // The same rule for the other gift record, here with a name of full width: the quantity 3 is
    // copied and the name stays.
    CGVTesArtikel gift;
    ASSERT_TRUE(gift.SetModifyUser(name40));
    CGVTesArtikel other;
    other.SetMenge(3);
    gift = other;
    EXPECT_EQ(gift.menge, 3);
    EXPECT_EQ(gift.GetModifyUser(), name40);
}

TEST(FunctionGroup, NumberIsTheSecondOne) {
    CFunktionsGruppe group;
    // SetNr writes the second number and leaves the first at 0, so code that reads Nr1 after it
    // does not see the 17.
    EXPECT_TRUE(group.SetNr(17));
    EXPECT_EQ(group.Nr1, 0);
    EXPECT_EQ(group.Nr2, 17);
    EXPECT_TRUE(group.SetText(QString(60, QLatin1Char('t'))));
    // 61 characters are refused as a whole; the size check after it shows that the earlier 60 are
    // still there.
    EXPECT_FALSE(group.SetText(QString(61, QLatin1Char('t'))));
    EXPECT_EQ(group.Text.size(), 60);
}

// A note that tells when it is destroyed.
class TracedNote : public CNotiz {
public:
    // The log is borrowed, not owned. It must outlive the note, because the destructor writes to
    // it, so the tests declare their log before the address that holds the notes.
    TracedNote(QStringList* log, QString name) : m_log(log), m_name(std::move(name)) {}
    // Runs even though the address holds the note as a CNotiz, because the base destructor is
    // virtual.
    ~TracedNote() override { m_log->append(m_name); }

private:
    QStringList* m_log;
    QString m_name;
};

class TracedDocument : public CDokument {
public:
    // Documents write to the same kind of log as notes, so one list can show the order across both
    // arrays.
    TracedDocument(QStringList* log, QString name) : m_log(log), m_name(std::move(name)) {}
    ~TracedDocument() override { m_log->append(m_name); }

private:
    QStringList* m_log;
    QString m_name;
};

TEST(MetaAddress, DestroysItsElementsLastFirst) {
    QStringList log;
    {
        // The inner block ends the life of the address before the log is read; the log itself lies
        // outside and survives.
        CMetaAdresse meta;
        for (const char* name : {"n1", "n2", "n3"})
            meta.m_Notizen.push_back(std::make_unique<TracedNote>(&log, QString::fromLatin1(name)));
        meta.m_Dokumente.push_back(std::make_unique<TracedDocument>(&log, QStringLiteral("d1")));
        meta.m_Dokumente.push_back(nullptr); // an empty slot is dropped, nothing deleted
        meta.DeleteTesLinks();               // nothing there: nothing happens
    }
    // Notes go before documents, and each array is emptied from its back. A std::vector promises
    // no order in which its elements are destroyed, so this order cannot be left to the vector.
    EXPECT_EQ(log, QStringList({"n3", "n2", "n1", "d1"}));
}

TEST(MetaAddress, DeleteEmptiesOneArrayOnly) {
    QStringList log;
    CMetaAdresse meta;
    meta.m_Notizen.push_back(std::make_unique<TracedNote>(&log, QStringLiteral("n1")));
    meta.m_Dokumente.push_back(std::make_unique<TracedDocument>(&log, QStringLiteral("d1")));
    meta.m_TesLinks.push_back(std::make_unique<CTesLink>());
    meta.DeleteNotizen();
    // Only the note has gone at this point. The document is destroyed when the test ends, which
    // the log, declared before the address, still outlives.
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
    // The right side is a plain address without any notes. The assignment must replace the address
    // fields alone; going through a temporary CMetaAdresse would also bring its empty arrays and
    // lose the note.
    meta = address;
    EXPECT_EQ(meta.FIRMA, QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(meta.m_Notizen.size(), 1u);
}

// Appends a note and returns a pointer that the address still owns. The pointer stays valid when
// more notes are added, since the vector moves its smart pointers and not the notes themselves,
// and ends when the note is removed.
CNotiz* AddNote(CMetaAdresse& meta, const QString& one, const QString& two = QString()) {
    meta.m_Notizen.push_back(std::make_unique<CNotiz>());
    CNotiz* note = meta.m_Notizen.back().get();
    // Taken after the note was added, so numbers start at 1: the note at index 0 gets number 1.
    note->NOTIZNR = int32_t(meta.m_Notizen.size());
    note->NOTIZ1 = one;
    note->NOTIZ2 = two;
    // A lone blank stands in the third part, so every joined text built from such a note also
    // checks that the blank is left out.
    note->NOTIZ3 = QStringLiteral(" ");
    note->CreateUser = QStringLiteral("Carl Creator");
    return note;
}

TEST(MetaAddress, NoteTextsJoinTheirFourParts) {
    CMetaAdresse meta;
    // The blank at the end of the first part belongs to the text and has to survive the joining,
    // since it separates the two words.
    AddNote(meta, QStringLiteral("Anruf "), QStringLiteral("von O'Neil"));
    AddNote(meta, QStringLiteral(" "), QStringLiteral("zweite"));
    AddNote(meta, QStringLiteral("dritte"));
    // No note is current until one has been read.
    EXPECT_EQ(meta.CurrentNotiz(), nullptr);
    // A lone blank in a part counts as empty.
    EXPECT_EQ(meta.GetNotizText(0), QStringLiteral("Anruf von O'Neil"));
    EXPECT_EQ(meta.CurrentNotiz(), meta.m_Notizen[0].get());
    EXPECT_EQ(meta.GetNotizText(1), QStringLiteral("zweite"));
    EXPECT_EQ(meta.CurrentNotiz(), meta.m_Notizen[1].get());
    // Index 3 is the first one past the end of three notes, 5 lies further out and -1 before the
    // start. None of them matches even an empty text, so the result cannot be mistaken for an
    // empty note.
    for (int outside : {5, 3, -1}) {
        EXPECT_EQ(meta.GetNotizText(outside), QString()) << outside;
        EXPECT_FALSE(meta.IsNotizText(outside, QString())) << outside;
    }
    // The failed reads above must not have moved the current note, which is still the one at index
    // 1.
    EXPECT_EQ(meta.CurrentNotiz(), meta.m_Notizen[1].get());
    EXPECT_TRUE(meta.IsNotizText(0, QStringLiteral("Anruf von O'Neil")));
    // The comparison is exact: one more blank at the end or a different case in the first letter
    // makes the texts unequal.
    EXPECT_FALSE(meta.IsNotizText(0, QStringLiteral("Anruf von O'Neil ")));
    EXPECT_FALSE(meta.IsNotizText(2, QStringLiteral("Dritte")));
}

TEST(MetaAddress, SetNotizTextSplitsIntoFourPartsAndStampsTheUser) {
    ScopedTestServices services;
    CLogIn login;
    login.SetVollerName(QStringLiteral("Anna Admin"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Characters outside the BMP count one each and are never cut in half.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString long1100;
    // Puts the emoji at position 249, as the 250th character, right at the first cut. It takes two
    // UTF-16 units, so 1100 characters make a string of 1101 units. A cut after 250 units would
    // split it.
    for (int i = 0; i < 1100; ++i)
        long1100 += i == 249 ? emoji : QString(QChar(u'a' + i % 26));
    // The last case follows from that extra unit. The first part has 250 characters in 251 units,
    // so the next ones start at 251, 501 and 751, each 250 units long, and everything from unit
    // 1001 on is dropped.
    const struct {
        const char* name;
        int index;
        QString text;
        QStringList parts;
    } cases[] = {
        {"short into the first note",
         0,
         QStringLiteral("Grüße ´ \\"),
         {QStringLiteral("Grüße ´ \\"), "", "", ""}},
        {"300 characters empty the third and fourth part",
         1,
         QString(300, QLatin1Char('x')),
         {QString(250, QLatin1Char('x')), QString(50, QLatin1Char('x')), "", ""}},
        {"beyond 1000 characters is dropped",
         1,
         long1100,
         {LeftCodePoints(long1100, 250), long1100.mid(251, 250), long1100.mid(501, 250),
          long1100.mid(751, 250)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMetaAdresse meta;
        AddNote(meta, QStringLiteral("alt"), QStringLiteral("alt"));
        // The second note gets a real third part in place of the blank, so that the 300 character
        // case has something to clear there.
        AddNote(meta, QStringLiteral("alt"), QStringLiteral("alt"))->NOTIZ3 =
            QStringLiteral("drei");
        meta.SetNotizText(&login, c.index, c.text);
        // An index within the list rewrites the note in place and adds none.
        ASSERT_EQ(meta.m_Notizen.size(), 2u);
        const CNotiz& note = *meta.m_Notizen[size_t(c.index)];
        EXPECT_EQ(QStringList({note.NOTIZ1, note.NOTIZ2, note.NOTIZ3, note.NOTIZ4}), c.parts);
        // The note keeps its number and its creator; only the texts and the modification stamps
        // are new.
        EXPECT_EQ(note.NOTIZNR, c.index + 1);
        EXPECT_EQ(note.CreateUser, QStringLiteral("Carl Creator"));
        EXPECT_EQ(note.ModifyUser, QStringLiteral("Anna Admin"));
        // Parsing the stamp checks its layout without depending on the time at which the test
        // runs.
        EXPECT_TRUE(QDateTime::fromString(note.ModifyDate, QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                        .isValid());
    }
    // Checks the expected value itself, since it was made with a helper: the first part must count
    // 250 characters and end with the whole emoji.
    EXPECT_EQ(CodePointCount(cases[2].parts[0]), 250);
    EXPECT_TRUE(cases[2].parts[0].endsWith(emoji));

    // An index outside the notes appends a new note of this address.
    CMetaAdresse meta;
    // A number on the address, so that the new note can be seen to take it over.
    meta.TESNR = 4711;
    AddNote(meta, QStringLiteral("eins"));
    AddNote(meta, QStringLiteral("zwei"));
    meta.SetNotizText(&login, -1, QStringLiteral("neu"));
    ASSERT_EQ(meta.m_Notizen.size(), 3u);
    const CNotiz& added = *meta.m_Notizen[2];
    // An appended note does not continue the count, which would give 3. Its number is -1.
    EXPECT_EQ(added.NOTIZNR, -1);
    EXPECT_EQ(added.TESNR, 4711);
    EXPECT_EQ(added.STUFE, 5);
    EXPECT_EQ(added.PRIVAT, 0);
    EXPECT_EQ(added.WVUSERNR, 0);
    EXPECT_EQ(added.TAGDATUM, today);
    // Both dates are set to the last day of the year 9999, the largest date of this form.
    EXPECT_EQ(added.VORLAGE, QStringLiteral("99991231"));
    EXPECT_EQ(added.WVENDE, QStringLiteral("99991231"));
    EXPECT_EQ(added.CreateUser, QStringLiteral("Anna Admin"));
    // Both stamps are the same text, so a new note counts as created and modified at one moment.
    EXPECT_EQ(added.CreateDate, added.ModifyDate);
    EXPECT_TRUE(meta.IsNotizText(2, QStringLiteral("neu")));
    // The last existing note stays as it was, so index -1 is not taken as counting from the end.
    EXPECT_EQ(meta.m_Notizen[1]->NOTIZ1, QStringLiteral("zwei"));
}

// Under AddressSanitizer a child shared by two records would be freed twice, or read after
// the first record freed it.
TEST(MetaAddress, CopyHasChildrenOfItsOwn) {
    ScopedTestServices services;
    auto original = std::make_unique<CMetaAdresse>();
    original->Reset();
    original->SetName(QStringLiteral("Weiß"));
    AddNote(*original, QStringLiteral("eins"));
    AddNote(*original, QStringLiteral("zwei"));
    original->m_Dokumente.push_back(std::make_unique<CDokument>());
    original->m_Dokumente.back()->NOTIZ = QStringLiteral("Brief");
    // An empty slot among the documents. Copying must not dereference it and must keep it, so that
    // the positions in the copy match those in the source.
    original->m_Dokumente.push_back(nullptr);
    original->m_TesLinks.push_back(std::make_unique<CTesLink>());
    original->m_TesLinks.back()->LTESNR = 12;
    // Gives the source a current note, which a copy may not simply take over as a pointer, because
    // that note is freed with the source.
    original->GetNotizText(1);

    CMetaAdresse constructed(*original);
    CMetaAdresse assigned;
    // The note to be replaced: with it left in place the assigned record would have three notes
    // instead of two.
    AddNote(assigned, QStringLiteral("verworfen"));
    assigned = *original;
    // Frees the source before either copy is read.
    original.reset();

    for (CMetaAdresse* copy : {&constructed, &assigned}) {
        EXPECT_EQ(copy->NAME, QStringLiteral("Weiß"));
        ASSERT_EQ(copy->m_Notizen.size(), 2u);
        // Besides checking the text this makes note 0 current in each copy, which the check after
        // the loop builds on.
        EXPECT_EQ(copy->GetNotizText(0), QStringLiteral("eins"));
        ASSERT_EQ(copy->m_Dokumente.size(), 2u);
        EXPECT_EQ(copy->m_Dokumente[0]->NOTIZ, QStringLiteral("Brief"));
        EXPECT_EQ(copy->m_Dokumente[1], nullptr);
        ASSERT_EQ(copy->m_TesLinks.size(), 1u);
        EXPECT_EQ(copy->m_TesLinks[0]->LTESNR, 12);
    }
    // The current note of a copy is its own copy of that note.
    CMetaAdresse again(constructed);
    EXPECT_EQ(again.CurrentNotiz(), again.m_Notizen[0].get());
    // A change in the new copy must not reach the record it was made from.
    again.m_Notizen[0]->NOTIZ1 = QStringLiteral("geändert");
    EXPECT_EQ(constructed.GetNotizText(0), QStringLiteral("eins"));
}

} // namespace
