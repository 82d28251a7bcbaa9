// Setting fields from text: which field each code writes, the round trip of the plain text
// fields, the number conversions, refused texts, codes without a field, and cutting texts
// at a separator.

#include "FormatterFixture.h"

#include <limits>

namespace {
namespace setfieldtext {

class SetFieldTextTest : public FormatterTest {
protected:
    // Every field of the record by column name, as text, to see exactly what a call changed.
    static QMap<QString, QString> Snapshot(const CAdresse& a) {
        QMap<QString, QString> fields;
        for (const auto& field : CAdresse::Fields().texts)
            fields.insert(QString::fromLatin1(field.name), a.*field.field);
        for (const auto& field : CAdresse::Fields().numbers)
            fields.insert(QString::fromLatin1(field.name), QString::number(a.*field.field));
        return fields;
    }
    // The fields in which the two snapshots differ.
    static QStringList Changed(const QMap<QString, QString>& before,
                               const QMap<QString, QString>& after) {
        QStringList names;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (after.value(it.key()) != it.value())
                names << it.key();
        }
        return names;
    }
    static int Width(const QString& column) {
        for (const auto& field : CAdresse::Fields().texts) {
            if (column == QLatin1String(field.name))
                return field.width;
        }
        return -1;
    }

    // A record whose fields all hold something, so that a write to the wrong field shows.
    static CAdresse Filled() {
        CAdresse a = Address();
        a.TESNR = 9;
        a.STUFE = 1;
        a.ART = 1;
        a.SKONTOF = a.SKONTOV = a.RABATTF = a.RABATTV = a.ZIELF = a.ZIELV = 11;
        a.STATUS = a.LOKAL = a.PRIVAT = 1;
        for (const auto& field : CAdresse::Fields().texts) {
            QString& text = a.*field.field;
            if (text.isEmpty())
                text = QStringLiteral("o");
        }
        return a;
    }
};

struct TextRow {
    int code;
    const char* column;
    // Field text and stored text are the same.
    bool roundTrip;
};

const TextRow kTextRows[] = {
    {2, "ADRESSE", true},      {5, "FIRMA", true},       {6, "FIRMA2", true},
    {7, "FIRMA3", true},       {8, "ABTEILUNG", true},   {9, "GEBAEUDE", true},
    {10, "BANREDE", false},    {12, "ANREDE", true},     {14, "BERUF", true},
    {15, "POSITION", true},    {17, "TITEL", true},      {18, "TITEL2", true},
    {19, "VORNAME", true},     {20, "NAME", true},       {21, "ZUSATZ", false},
    {22, "LANDKENNUNG", true}, {23, "LAND", true},       {24, "STAAT", true},
    {25, "STRASSE", true},     {27, "PLZ", true},        {29, "ORT", true},
    {31, "STRZUSATZ", true},   {33, "PPLZ", true},       {34, "PFORT", true},
    {35, "GPLZ", true},        {36, "GKORT", true},      {37, "SONSTIGES", true},
    {38, "FILIALEVON", true},  {39, "BANK1", true},      {40, "KONTO1", true},
    {41, "BLZ1", true},        {42, "BANK2", true},      {43, "KONTO2", true},
    {44, "BLZ2", true},        {45, "DATUM1", false},    {46, "DATUM2", false},
    {47, "DATUM3", false},     {48, "DATUM4", false},    {53, "IDNUMMERF", true},
    {56, "BANREDE2", false},   {58, "ANREDE2", true},    {60, "BERUF2", true},
    {61, "POSITION2", true},   {63, "TITEL21", true},    {64, "TITEL22", true},
    {65, "VORNAME2", true},    {66, "NAME2", true},      {67, "ZUSATZ2", false},
    {74, "CREATEUSER", true},  {75, "MODIFYUSER", true}, {82, "IDNUMMERV", true},
};

TEST_F(SetFieldTextTest, EachTextCodeWritesItsOwnFieldOnly) {
    for (const TextRow& row : kTextRows) {
        CAdresse a = Filled();
        const QString column = QString::fromLatin1(row.column);
        const int width = Width(column);
        ASSERT_GT(width, 2) << row.column;
        // As long as the field takes: the longest text still fits.
        const QString text = (QStringLiteral("w") + QString::number(row.code))
                                 .leftJustified(width, QLatin1Char('x'));
        const auto before = Snapshot(a);
        EXPECT_TRUE(formatter.SetFieldText(a, row.code, text)) << row.code;
        EXPECT_EQ(Changed(before, Snapshot(a)), QStringList{column}) << row.code;
        EXPECT_EQ(Snapshot(a).value(column), text) << row.code;
        if (row.roundTrip) {
            EXPECT_EQ(formatter.GetFieldText(a, row.code), text) << row.code;
        }

        // One character more is refused by the field; the code still counts as set.
        const auto kept = Snapshot(a);
        EXPECT_TRUE(formatter.SetFieldText(a, row.code, text + QLatin1Char('x'))) << row.code;
        EXPECT_EQ(Snapshot(a), kept) << row.code;
    }
}

TEST_F(SetFieldTextTest, CommunicationEntriesRoundTrip) {
    CAdresse a = Filled();
    for (int n = 1; n <= CAdresse::KommCount; ++n) {
        const auto before = Snapshot(a);
        const QString text = QStringLiteral("eintrag %1").arg(n);
        EXPECT_TRUE(formatter.SetFieldText(a, 200 + n, text)) << n;
        EXPECT_EQ(Changed(before, Snapshot(a)), QStringList{QStringLiteral("KOMM%1").arg(n)});
        EXPECT_EQ(formatter.GetFieldText(a, 200 + n), text) << n;
    }
    const auto kept = Snapshot(a);
    EXPECT_TRUE(formatter.SetFieldText(a, 201, QString(151, QLatin1Char('1'))));
    EXPECT_EQ(Snapshot(a), kept);
}

TEST_F(SetFieldTextTest, NumbersAreStoredAsTheTextGivesThem) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Row {
        int code;
        const char* text;
        const char* column;
        int32_t stored;
    };
    const Row rows[] = {
        {1, "4711.9", "TESNR", 4711},
        {1, "99999999999", "TESNR", kMax},
        {1, "-99999999999999999999", "TESNR", kMin},
        {3, "7", "ART", 7},
        {4, "3", "STUFE", 3},
        {4, "-2147483648", "STUFE", kMin},
        {4, "2147483648", "STUFE", kMax},
        {49, " \t12.7x", "SKONTOF", 12},
        {50, "", "SKONTOV", 0},
        {51, "2,50", "RABATTF", 2},
        {51, "2.99", "RABATTF", 2},
        {51, "-1.5", "RABATTF", -1},
        {52, "-0.5", "RABATTV", 0},
        {52, ".75", "RABATTV", 0},
        {52, "abc", "RABATTV", 0},
        {54, "1500", "ZIELF", 1500},
        {55, "15.00", "ZIELV", 15},
        {55, "+8", "ZIELV", 8},
        {55, "- 8", "ZIELV", 0},
        {78, "j", "STATUS", 0},
        {79, "n", "LOKAL", 0},
        {80, "1", "PRIVAT", 1},
        {80, "  42abc", "PRIVAT", 42},
    };
    for (const Row& row : rows) {
        CAdresse a = Filled();
        const auto before = Snapshot(a);
        EXPECT_TRUE(formatter.SetFieldText(a, row.code, QString::fromLatin1(row.text)))
            << row.code << " " << row.text;
        const QString column = QString::fromLatin1(row.column);
        const QStringList changed = Changed(before, Snapshot(a));
        EXPECT_TRUE(changed.isEmpty() || changed == QStringList{column})
            << row.code << " " << changed.join(",").toStdString();
        EXPECT_EQ(Snapshot(a).value(column), QString::number(row.stored))
            << row.code << " " << row.text;
    }

    // Not the inverse of the field texts: the level is shown one higher, amounts in units.
    CAdresse a = Address();
    formatter.SetFieldText(a, 4, "3");
    EXPECT_EQ(formatter.GetFieldText(a, 4), "4");
    a.RABATTF = 250;
    formatter.SetFieldText(a, 51, formatter.GetFieldText(a, 51));
    EXPECT_EQ(a.RABATTF, 2);
    a.ZIELF = 1500;
    formatter.SetFieldText(a, 54, formatter.GetFieldText(a, 54));
    EXPECT_EQ(a.ZIELF, 15);
    a.STATUS = 1;
    formatter.SetFieldText(a, 78, formatter.GetFieldText(a, 78));
    EXPECT_EQ(a.STATUS, 0);
}

TEST_F(SetFieldTextTest, DatesAreTakenInTheirStoredFormOnly) {
    CAdresse a = Address();
    EXPECT_TRUE(formatter.SetFieldText(a, 45, "20091231"));
    EXPECT_EQ(a.DATUM1, "20091231");
    EXPECT_EQ(formatter.GetFieldText(a, 45), "31.12.2009");
    // The shown form does not fit the field and is refused.
    EXPECT_TRUE(formatter.SetFieldText(a, 45, formatter.GetFieldText(a, 45)));
    EXPECT_EQ(a.DATUM1, "20091231");
    EXPECT_TRUE(formatter.SetFieldText(a, 48, "31.12.09"));
    EXPECT_EQ(a.DATUM4, "31.12.09");
}

TEST_F(SetFieldTextTest, CodesWithoutAFieldChangeNothing) {
    QList<int> codes{0,
                     -1,
                     11,
                     13,
                     16,
                     26,
                     28,
                     30,
                     32,
                     57,
                     59,
                     62,
                     76,
                     77,
                     81,
                     226,
                     250,
                     251,
                     std::numeric_limits<int>::max(),
                     std::numeric_limits<int>::min()};
    for (int code = 68; code <= 73; ++code)
        codes << code;
    for (int code = 83; code <= 200; ++code)
        codes << code;
    CAdresse a = Filled();
    const auto before = Snapshot(a);
    for (int code : codes)
        EXPECT_FALSE(formatter.SetFieldText(a, code, "1")) << code;
    EXPECT_EQ(Snapshot(a), before);
}

TEST_F(SetFieldTextTest, LongTextsAreCutToTheWorkBuffer) {
    CAdresse a = Address();
    // The digit at position 500 is beyond what is read; the one at 499 is not.
    EXPECT_TRUE(formatter.SetFieldText(a, 54, QString(499, QLatin1Char(' ')) + "7"));
    EXPECT_EQ(a.ZIELF, 0);
    EXPECT_TRUE(formatter.SetFieldText(a, 54, QString(498, QLatin1Char(' ')) + "7"));
    EXPECT_EQ(a.ZIELF, 7);
    EXPECT_TRUE(formatter.SetFieldText(a, 54, QString(498, QLatin1Char(' ')) + "78"));
    EXPECT_EQ(a.ZIELF, 7);
    a.NAME = QStringLiteral("Muster");
    EXPECT_TRUE(formatter.SetFieldText(a, 20, QString(100000, QLatin1Char('x'))));
    EXPECT_EQ(a.NAME, "Muster");
}

TEST(SplitStringTest, EverySeparatorEndsAnEntry) {
    const QList<QPair<QString, QStringList>> cases{
        {"a;b;;c", {"a", "b", "", "c"}},
        {"", {""}},
        {"abc;", {"abc", ""}},
        {";", {"", ""}},
        {";a", {"", "a"}},
        {"abc", {"abc"}},
        {"a,b;c", {"a,b", "c"}},
    };
    for (const auto& [text, expected] : cases) {
        QStringList parts{"left over"};
        SplitString(text, ";", parts);
        EXPECT_EQ(parts, expected) << text.toStdString();
    }
    QStringList parts;
    SplitString("1\t2\t", "\t", parts);
    EXPECT_EQ(parts, (QStringList{"1", "2", ""}));
    // No separator to cut at: the whole text is the one entry.
    SplitString("a;b", "", parts);
    EXPECT_EQ(parts, QStringList{"a;b"});
}

} // namespace setfieldtext
} // namespace
