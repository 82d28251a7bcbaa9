// The codes the formatter reads and writes through the field-code table: each code that gave a
// text or took one before still does, and no other.

#include "FormatterFixture.h"

#include <set>

namespace {
namespace fieldcodes {

std::set<int> Range(int first, int last) {
    std::set<int> codes;
    for (int code = first; code <= last; ++code)
        codes.insert(code);
    return codes;
}

std::set<int> Joined(std::initializer_list<std::set<int>> parts) {
    std::set<int> codes;
    for (const std::set<int>& part : parts)
        codes.insert(part.begin(), part.end());
    return codes;
}

class FieldCodesTest : public FormatterTest {
protected:
    // Every field holds something that shows, every attribute flag is set.
    static CAdresse Filled() {
        CAdresse a = Address();
        a.TESNR = 9;
        a.STUFE = 1;
        a.ART = 1;
        a.SKONTOF = a.SKONTOV = a.RABATTF = a.RABATTV = a.ZIELF = a.ZIELV = 11;
        for (const auto& field : CAdresse::Fields().texts)
            a.*field.field = QStringLiteral("o");
        a.DATUM1 = a.DATUM2 = a.DATUM3 = a.DATUM4 = QStringLiteral("20240102");
        for (int n = 1; n <= CAdresse::AttributeCount; ++n)
            a.SetAttribute(n, QLatin1Char('1'));
        return a;
    }
};

TEST_F(FieldCodesTest, GettersAndSettersKeepTheirCodes) {
    // The codes the switches handled before the table; 86 (the file number) needs a database
    // and is left out.
    const std::set<int> shown =
        Joined({Range(1, 80), Range(82, 85), Range(201, 225),
                Range(AdressFieldCode::FirstAttribute, AdressFieldCode::LastAttribute)});
    const std::set<int> set = Joined({{1, 2, 3, 4},
                                      Range(5, 10),
                                      {12, 14, 15},
                                      Range(17, 25),
                                      {27, 29, 31},
                                      Range(33, 55),
                                      {56, 58, 60, 61},
                                      Range(63, 67),
                                      {74, 75},
                                      Range(78, 80),
                                      {82},
                                      Range(201, 225)});
    doc.processName = QStringLiteral("Vorgang");
    // Attribute code 250 + i shows the i-th attribute of the list.
    for (int n = 1; n <= CAdresse::AttributeCount; ++n)
        doc.attributeNumbers << n;
    const CAdresse a = Filled();
    for (int code = -2; code <= AdressFieldCode::LastAttribute; ++code) {
        if (code == AdressFieldCode::Aktenzeichen)
            continue;
        EXPECT_EQ(!formatter.GetFieldText(a, code).isEmpty(), shown.count(code) == 1) << code;
        CAdresse written = a;
        EXPECT_EQ(formatter.SetFieldText(written, code, QStringLiteral("1")), set.count(code) == 1)
            << code;
    }
}

} // namespace fieldcodes
} // namespace
