/*
 * Turns an address into text in which a line break ends a row and a tab parts the two columns of a
 * half, and pours that text into the grid. BuildReport and BuildMultiReport read an address into
 * the one shared buffer, HalfText joins the sections its layout names, and AddHalf sizes and fills
 * the grid. The sections describe whatever address the buffer holds, so reading comes first. The
 * lists of kinds and attributes are cached until ReadAddress or BuildMultiReport resets them.
 * Without a document or connection a section still gives its heading or labels and leaves out what
 * it cannot fetch.
 */
#include "BerichtInhalt.h"

#include "BerichtDocument.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "format/AdressFormatierer.h"
#include "format/FormatterDocument.h"
#include "history/IODokumente.h"
#include "history/IONotizen.h"
#include "lookup/IOKommMedien.h"

#include <QStringList>

namespace BerichtInhaltLocal {

const QString kNl = QStringLiteral("\n");
const QString kTab = QStringLiteral("\t");
const QLatin1String kSep(" / ");

// Removes leading tabs and line breaks too, which would otherwise shift the text into another
// column or row. Trailing blanks stay.
QString LeftTrimmed(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return text.mid(at);
}

// A stored text as the report shows it: a single blank is empty.
QString Stored(const QString& text) {
    return StripBlanked(text);
}

// YYYYMMDD as DD.MM.YYYY; any other text as it is.
QString DayDate(const QString& text) {
    // Only the length is checked, not the characters: "12345678" becomes "78.56.1234".
    if (text.size() != 8)
        return text;
    return text.mid(6, 2) + QLatin1Char('.') + text.mid(4, 2) + QLatin1Char('.') + text.left(4);
}

} // namespace BerichtInhaltLocal

using namespace BerichtInhaltLocal;

// The buffer exists from the start, so Address() and the sections have an object to work on even
// before the first read. The document is not owned and may be null.
CBerichtInhalt::CBerichtInhalt(CBerichtDocument* pDoc)
    : m_pDoc(pDoc), m_pAdresse(std::make_unique<CAdresse>()) {}

// Defined here because the header only declares CAdresse, and unique_ptr needs the complete type
// to delete it.
CBerichtInhalt::~CBerichtInhalt() = default;

bool CBerichtInhalt::ReadAddress(long tesNr) {
    m_lookups = Lookups();
    return Read(tesNr);
}

// Leaves the lookups alone, so that BuildMultiReport can call it for each address without losing
// them. Without a connection the buffer keeps the previous address.
bool CBerichtInhalt::Read(long tesNr) {
    CExDatabase* db = m_pDoc ? m_pDoc->ReportDatabase() : nullptr;
    if (!db)
        return false;
    CIOAdressen addresses(db);
    return addresses.Read(tesNr, m_pAdresse.get());
}

const CBerichtInhalt::Lookups& CBerichtInhalt::Lists() {
    if (m_lookups.loaded)
        return m_lookups;
    // Set before the connection is checked: a missing connection also counts as loaded, and the
    // lists then stay empty until the next reset.
    m_lookups.loaded = true;
    CExDatabase* db = m_pDoc ? m_pDoc->ReportDatabase() : nullptr;
    if (!db)
        return m_lookups;
    CIOKommMedien(db).ListIds(&m_lookups.kinds);
    // The document's attribute list when it has one, otherwise the table's.
    m_pDoc->ReportAttributes(&m_lookups.attributeNumbers, &m_lookups.attributeNames);
    if (m_lookups.attributeNumbers.isEmpty()) {
        // Names belong to numbers by index, so names delivered without numbers must not mix with
        // those of the table.
        m_lookups.attributeNames.clear();
        QList<int32_t> levels, onceOnly;
        CIOAttribute(db).BulkList(&m_lookups.attributeNumbers, &levels, &onceOnly,
                                  &m_lookups.attributeNames);
    }
    return m_lookups;
}

QString CBerichtInhalt::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->ReportTexts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

// Any link of the chain may be null, and a code without a name gives an empty string too.
QString CBerichtInhalt::FieldName(int code) const {
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->ReportFormatter() : nullptr;
    const CFormatterDocument* doc = formatter ? formatter->m_pDoc : nullptr;
    return doc ? doc->fieldNames.value(code) : QString();
}

QString CBerichtInhalt::HalfText(const QString& layout) {
    QString text;
    // With the layout "1302" sections 1 and 3 are used, '0' stops the loop and 2 is not reached.
    // The line break before each section leaves an empty row above its heading, also at the top of
    // the half.
    for (const QChar c : layout) {
        if (c == QLatin1Char('0'))
            break;
        if (c < QLatin1Char('1') || c > QLatin1Char('7'))
            continue;
        text += kNl + SectionText(c.digitValue());
    }
    return text;
}

QString CBerichtInhalt::SectionText(int digit) {
    switch (digit) {
    case 1:
        return DinSection();
    case 2:
        return AddressFieldsSection();
    case 3:
        return CommunicationSection();
    case 4:
        return AttributeSection();
    case 5:
        return NotesSection();
    case 6:
        return BankSection();
    case 7:
        return DocumentsSection();
    default:
        return QString();
    }
}

QString CBerichtInhalt::DinSection() {
    QString text = QStringLiteral("DIN 5008:") + kNl;
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->ReportFormatter() : nullptr;
    if (formatter)
        text += formatter->FormatAddress(m_pDoc->ReportLogIn(), *m_pAdresse,
                                         QStringLiteral("INTERNES AF"));
    // The block's last line has no line break of its own; without one the last section of a
    // half would lose it, since the text after the last line break is never shown.
    if (!text.endsWith(kNl))
        text += kNl;
    return text;
}

QString CBerichtInhalt::KindText() const {
    // The document names the kinds it knows; a kind beyond them shows its number.
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->ReportFormatter() : nullptr;
    const CFormatterDocument* doc = formatter ? formatter->m_pDoc : nullptr;
    const int kind = m_pAdresse->ART;
    // Checks both ends, since a negative kind would be as bad an index as one past the names.
    if (doc && kind >= 0 && kind < doc->kindNames.size())
        return doc->kindNames.at(kind);
    return QString::number(kind);
}

QString CBerichtInhalt::AddressFieldsSection() {
    const CAdresse& a = *m_pAdresse;
    // Codes and texts are matched only by their position, and nothing compares the two counts, so
    // a new field needs its entry at the same place in both lists. For two fields a row reads
    // "name / name", a tab, then "value / value".
    const auto names = [this](std::initializer_list<int> codes) {
        QStringList parts;
        for (int code : codes)
            parts << FieldName(code);
        return parts.join(kSep);
    };
    // An empty value keeps its separators, so the values stay in step with the names: "a", "" and
    // "c" give "a /  / c".
    const auto values = [](std::initializer_list<QString> texts) {
        QStringList parts;
        for (const QString& text : texts)
            parts << Stored(text);
        return parts.join(kSep);
    };
    const auto line = [&](std::initializer_list<int> codes, std::initializer_list<QString> texts) {
        return names(codes) + kTab + values(texts) + kNl;
    };

    QString text = Msg(170) + kNl + kNl;
    text += names({2, 3}) + kTab + LeftTrimmed(Stored(a.ADRESSE)) + kSep + KindText() + kNl;
    // The row is written even when neither flag is set, so the rows below keep their places. It
    // has no tab and so stands in the left column.
    text += (a.LOKAL != 0 ? Msg(490) : QString()) + (a.PRIVAT != 0 ? Msg(577) : QString()) + kNl;
    // The level is stored from 0 and shown from 1.
    text += FieldName(4) + kTab + QString::number(a.STUFE + 1) + kNl;
    text += line({5}, {a.FIRMA});
    text += line({6}, {a.FIRMA2});
    text += line({7}, {a.FIRMA3});
    text += line({8, 9}, {a.ABTEILUNG, a.GEBAEUDE});
    text += line({10, 12, 14}, {a.BANREDE, a.ANREDE, a.BERUF});
    text += line({15, 17, 18}, {a.POSITION, a.TITEL, a.TITEL2});
    text += line({19, 20, 21}, {a.VORNAME, a.NAME, a.ZUSATZ});
    text += line({56, 58, 60}, {a.BANREDE2, a.ANREDE2, a.BERUF2});
    text += line({61, 63, 64}, {a.POSITION2, a.TITEL21, a.TITEL22});
    text += line({65, 66, 67}, {a.VORNAME2, a.NAME2, a.ZUSATZ2});
    text += line({22, 23, 24}, {a.LANDKENNUNG, a.LAND, a.STAAT});
    text += line({25, 27, 29}, {a.STRASSE, a.PLZ, a.ORT});
    text += line({31}, {a.STRZUSATZ});
    text += line({32, 33, 34}, {a.POSTFACH, a.PPLZ, a.PFORT});
    text += line({35, 36}, {a.GPLZ, a.GKORT});
    return text;
}

QString CBerichtInhalt::CommunicationSection() {
    QString text = Msg(462) + kNl + kNl;
    CExDatabase* db = m_pDoc ? m_pDoc->ReportDatabase() : nullptr;
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->ReportFormatter() : nullptr;
    // The heading with its empty row is still returned, so the half keeps its form.
    if (!db || !formatter)
        return text;
    const QList<uint32_t>& kinds = Lists().kinds;
    // Takes at most the first 25 kinds, in the order in which Lists holds them.
    for (int i = 0; i < kinds.size() && i < MaxKommKinds; ++i) {
        const int kind = int(kinds.at(i));
        // The formatter and the field names both know a communication kind by the code 200 + kind,
        // so kind 5 is field 205. Kinds without a value get no row.
        const QString value = LeftTrimmed(formatter->GetFieldText(*m_pAdresse, 200 + kind));
        if (value.isEmpty())
            continue;
        // A kind without a name of its own gets message 658 with its number filled in.
        QString label = FieldName(200 + kind);
        if (label.isEmpty())
            label = CTextTable::Format(Msg(658), {QString::number(kind)});
        text += label + kTab + value + kNl;
    }
    return text;
}

QString CBerichtInhalt::AttributeSection() {
    QString text = Msg(185) + kNl;
    // Both references point into the cached lookups. The second call finds them loaded and changes
    // nothing, so the first reference stays valid.
    const QList<int32_t>& numbers = Lists().attributeNumbers;
    const QStringList& names = Lists().attributeNames;
    for (int i = 0; i < numbers.size() && i < names.size(); ++i) {
        // Any character other than '0' counts as set. The line break goes before the name, so one
        // more is needed at the end to make the last name visible.
        if (m_pAdresse->GetAttribute(numbers.at(i)) != QLatin1Char('0'))
            text += kNl + names.at(i);
    }
    return text + kNl;
}

QString CBerichtInhalt::NotesSection() {
    QString text = Msg(544);
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->ReportFormatter() : nullptr;
    const CFormatterDocument* doc = formatter ? formatter->m_pDoc : nullptr;
    // The right is asked of the formatter's document and before any note is read. Without that
    // document the section is locked as well.
    if (!doc || !doc->IsFunctionAllowed(RightNotes))
        return text + kNl + kNl + Msg(2) + kNl;
    CExDatabase* db = m_pDoc->ReportDatabase();
    CLogIn* login = m_pDoc->ReportLogIn();
    if (db && login) {
        QStringList entries;
        CIONotizen(db).QDListBericht(*login, m_pAdresse->TESNR, &entries);
        // Two line breaks put an empty row before each note. The one added at the end closes the
        // last note, which FillHalf would otherwise drop.
        for (const QString& entry : entries)
            text += kNl + kNl + entry;
    }
    return text + kNl;
}

QString CBerichtInhalt::BankSection() {
    const CAdresse& a = *m_pAdresse;
    QString text = Msg(210) + kNl + kNl;
    // Appends straight to text, so the order of the calls is the order of the rows. Every row is
    // kept, even with an empty value.
    const auto line = [&](int code, const QString& value) {
        text += FieldName(code) + QLatin1Char(':') + kTab + value + kNl;
    };
    line(37, Stored(a.FILIALEVON));
    line(38, Stored(a.SONSTIGES));
    line(39, Stored(a.BANK1));
    line(40, Stored(a.KONTO1));
    line(41, Stored(a.BLZ1));
    line(42, Stored(a.BANK2));
    line(43, Stored(a.KONTO2));
    line(44, Stored(a.BLZ2));
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->ReportFormatter() : nullptr;
    // These four fields come as text from the formatter, and DayDate rearranges those of eight
    // characters.
    for (int code = 45; code <= 48; ++code)
        line(code, formatter ? DayDate(formatter->GetFieldText(a, code)) : QString());
    line(49, Amount(a.SKONTOF));
    line(50, Amount(a.SKONTOV));
    line(51, Amount(a.RABATTF));
    line(52, Amount(a.RABATTV));
    line(53, Stored(a.IDNUMMERF));
    line(54, QString::number(a.ZIELF));
    line(55, QString::number(a.ZIELV));
    line(82, Stored(a.IDNUMMERV));
    return text;
}

QString CBerichtInhalt::DocumentsSection() {
    QString text = Msg(548);
    CExDatabase* db = m_pDoc ? m_pDoc->ReportDatabase() : nullptr;
    CLogIn* login = m_pDoc ? m_pDoc->ReportLogIn() : nullptr;
    if (db && login) {
        QStringList entries;
        CIODokumente(db).QDListBericht(*login, m_pAdresse->TESNR, &entries);
        for (const QString& entry : entries)
            text += kNl + kNl + entry;
    }
    return text + kNl;
}

QString CBerichtInhalt::Amount(int32_t hundredths) {
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    const int64_t value = hundredths;
    const int64_t magnitude = value < 0 ? -value : value;
    // The sign is written on its own, since the whole part loses it for small amounts: -5 has the
    // whole part 0 and must become "-0,05". 1205 gives 12 and a padded "05", so "12,05".
    const QString digits = QStringLiteral("%1%2,%3").arg(
        value < 0 ? QStringLiteral("-") : QString(), QString::number(magnitude / 100),
        QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0')));
    // Pads to 8 characters but does not cut, so a longer amount keeps all its digits.
    return digits.rightJustified(8, QLatin1Char(' '));
}

std::array<bool, CBerichtInhalt::Sections> CBerichtInhalt::SectionStates(const QString& left,
                                                                         const QString& right) {
    std::array<bool, Sections> states{};
    for (int d = 1; d <= Sections; ++d) {
        const QChar digit(QLatin1Char(char('0' + d)));
        // Looks at the whole string, so a digit behind a '0' counts here although HalfText stops
        // there.
        states[d - 1] = left.contains(digit) || right.contains(digit);
    }
    return states;
}

void CBerichtInhalt::AddHalf(CBerichtGrid& grid, int half, const QString& layout, int start,
                             int rowsPerPage) {
    QString text = HalfText(layout);
    // 0 means no padding, which also keeps the modulo below from dividing by zero.
    if (rowsPerPage > 0) {
        const int lines = CBerichtGrid::LineBreaks(text);
        // With 50 rows a page, 120 lines get 50 - 20 = 30 more and end at 150. The outer modulo
        // matters for a full page: 100 lines would get 50 more, an empty page, but 50 % 50 adds
        // none.
        text += QString((rowsPerPage - lines % rowsPerPage) % rowsPerPage, QLatin1Char('\n'));
    }
    const int end = start + CBerichtGrid::LineBreaks(text);
    // Only ever grows the grid, since a shorter right half must not cut off rows of the left one.
    // It has to happen before FillHalf, which skips rows that do not exist.
    if (end > grid.RowCount())
        grid.SetRowCount(end);
    grid.FillHalf(half, text, start);
}

void CBerichtInhalt::BuildReport(long tesNr, CBerichtGrid& grid) {
    grid.Clear();
    if (tesNr <= 0 || !m_pDoc)
        return;
    grid.SetBorderColumn(2);
    ReadAddress(tesNr);
    // Both halves start at row 0 and so stand side by side, with no padding to pages.
    AddHalf(grid, 1, m_pDoc->ReportLeft(), 0, 0);
    AddHalf(grid, 2, m_pDoc->ReportRight(), 0, 0);
}

void CBerichtInhalt::BuildMultiReport(const QList<uint32_t>& tesNrs, int rowsPerPage,
                                      CBerichtGrid& grid) {
    grid.Clear();
    if (!m_pDoc)
        return;
    grid.SetBorderColumn(2);
    // Reset once before the loop, which then calls Read and not ReadAddress, so the lists are
    // fetched once for all addresses.
    m_lookups = Lookups();
    for (uint32_t tesNr : tesNrs) {
        // Taken before either half is added, because the first AddHalf already moves the row
        // count. With 50 rows a page, a left half padded to 100 and a right half padded to 50 let
        // the next address start after row 100, on a new page.
        const int start = grid.RowCount();
        Read(long(tesNr));
        AddHalf(grid, 1, m_pDoc->ReportLeft(), start, rowsPerPage);
        AddHalf(grid, 2, m_pDoc->ReportRight(), start, rowsPerPage);
    }
}

void CBerichtInhalt::BuildAttributeList(CBerichtGrid& grid) {
    grid.Clear();
    QList<int32_t> numbers, levels, onceOnly;
    QStringList names;
    // Asks the attribute table directly, past the document's list and the cached lookups, and
    // leaves the address buffer as it is.
    if (CExDatabase* db = m_pDoc ? m_pDoc->ReportDatabase() : nullptr)
        CIOAttribute(db).BulkList(&numbers, &levels, &onceOnly, &names);
    QString text = Msg(188) + kNl;
    for (const QString& name : names)
        text += name + kNl;
    // Each line ends in a line break, so the breaks give the rows: a heading and three names make
    // four.
    grid.SetRowCount(CBerichtGrid::LineBreaks(text));
    grid.FillHalf(1, text, 0);
    grid.SetBorderColumn(1);
}
