/*
 * Supplies the gift article side of the shared editor: the table calls, two masked amount fields,
 * and the conversion between text and whole hundredths. Amounts stay integers in the record;
 * ListAmount and FieldAmount turn them into text, and TypedAmount reads them back. A click loads
 * the article into m_record. Changing works on a copy of it and deleting passes it on, so both
 * need ShowClicked to have run first. Open has to create m_table before any other table call.
 */
#include "DlgGeschenkartikel.h"

#include "LogIn.h"
#include "MaskEdit.h"
#include "OdbcResult.h"
#include "TesCommonStruct.h"
#include "address/IOGVArtikel.h"
#include "templates/GeschenkTemplates.h"

#include <cmath>

namespace GT = GeschenkTemplates;

namespace {

// Mask, places to type and first text of the two amount fields.
struct AmountMask {
    int id;
    const char* mask;
    const char* literal;
    const char* start;
    int digits; // places before the comma
};
// ShowClicked picks these entries by position, 0 for the net value and 1 for the rate, so their
// order has to stay.
constexpr AmountMask kAmountMasks[] = {
    {GT::IDC_NETTO, "000,00", "___,__", "000,00", 3},
    {GT::IDC_UST, "00,00", "__,__", "00,00", 2},
};

} // namespace

// The numbers fill EditorTexts by position: the caption, the four buttons, three columns of
// message, width and alignment, and last the question before deleting.
CDlgGeschenkartikel::CDlgGeschenkartikel(QWidget* parent)
    : CDlgGeschenkEditor(
          GT::kArtikel,
          {13,
           14,
           15,
           16,
           17,
           {{178, 292, Qt::AlignLeft}, {518, 76, Qt::AlignRight}, {661, 58, Qt::AlignRight}},
           262},
          parent) {
    setObjectName(QStringLiteral("CDlgGeschenkartikel"));
}

CDlgGeschenkartikel::~CDlgGeschenkartikel() = default;

QString CDlgGeschenkartikel::ListAmount(int hundredths) {
    // The sign is kept apart because the whole part may be 0: -50 gives "-0.50", while -50 / 100
    // alone would lose the minus.
    const bool negative = hundredths < 0;
    const int value = std::abs(hundredths);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(value / 100) +
           QLatin1Char('.') + QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

QString CDlgGeschenkartikel::FieldAmount(int hundredths, int digits) {
    // The mask has no place for a sign, so it is dropped. In three places 123456 first gives
    // "1234", then "234", and is shown as "234,56".
    const int value = std::abs(hundredths);
    QString whole = QString::number(value / 100).rightJustified(digits, QLatin1Char('0'));
    whole = whole.right(digits);
    return whole + QLatin1Char(',') +
           QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

// Stops at the first character that does not fit. "012,5_" is collected as "012.5" and gives 1250;
// "___,__" collects nothing, fails to convert and gives 0.
int CDlgGeschenkartikel::TypedAmount(const QString& text) {
    QString number;
    bool point = false;
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (point)
                break;
            point = true;
            number += QLatin1Char('.');
        } else if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Rounding is needed because binary fractions miss the exact value: 0.29 * 100 lies just below
    // 29, and a plain cast would give 28.
    return ok ? int(std::llround(value * 100)) : 0;
}

QWidget* CDlgGeschenkartikel::CreateControl(const ControlTemplate& control) {
    // The two amount fields have to be made as CMaskEdit, since Field later fetches them as that
    // type; other controls are left to the base class.
    if (control.id == GT::IDC_NETTO || control.id == GT::IDC_UST) {
        auto* edit = new CMaskEdit(this);
        edit->setFrame(true);
        return edit;
    }
    return CDlgGeschenkEditor::CreateControl(control);
}

CMaskEdit* CDlgGeschenkartikel::Field(int id) const {
    return Item<CMaskEdit>(id);
}

// Sets the edit's own m_str together with the visible text, so the two do not drift apart.
void CDlgGeschenkartikel::SetField(int id, const QString& text) {
    CMaskEdit* edit = Field(id);
    edit->m_str = text;
    edit->setText(text);
}

bool CDlgGeschenkartikel::Open() {
    m_table = std::make_unique<CIOGVArtikel>(DB1());
    return true;
}

int CDlgGeschenkartikel::Lock() {
    return m_table->Lock(Me());
}

void CDlgGeschenkartikel::Unlock() {
    m_table->Unlock(Me());
}

void CDlgGeschenkartikel::ListKeys(QList<uint32_t>* keys) {
    m_table->ListNr(keys);
}

bool CDlgGeschenkartikel::ReadRow(int key, QStringList* columns) {
    CGVArtikel row;
    // A failed read returns false, and FillList then shows no line for this key.
    if (!OdbcResult::Success(m_table->Read(key, &row)))
        return false;
    *columns = {StripBlanked(row.Bez), ListAmount(row.netto), ListAmount(row.ust)};
    return true;
}

void CDlgGeschenkartikel::ShowClicked(int key) {
    m_table->Read(key, &m_record);
    SetDlgItemText(GT::IDC_NAME, StripBlanked(m_record.Bez));
    SetField(GT::IDC_NETTO, FieldAmount(m_record.netto, kAmountMasks[0].digits));
    SetField(GT::IDC_UST, FieldAmount(m_record.ust, kAmountMasks[1].digits));
}

void CDlgGeschenkartikel::PrepareFields(bool opening) {
    for (const AmountMask& mask : kAmountMasks) {
        CMaskEdit* edit = Field(mask.id);
        // The mask is set once at opening. Later calls only replace the text by the literal, which
        // TypedAmount reads as 0 if nothing is typed.
        if (opening) {
            edit->m_strMask = QLatin1String(mask.mask);
            edit->m_strLiteral = QLatin1String(mask.literal);
            edit->m_bUseMask = true;
            edit->m_bDate = false;
            edit->m_bTime = false;
        }
        // Every refill leaves the places to type empty.
        SetField(mask.id, QLatin1String(opening ? mask.start : mask.literal));
    }
}

void CDlgGeschenkartikel::Take(const QString& name, CGVArtikel* record) const {
    record->SetBez(name);
    record->SetNetto(TypedAmount(GetDlgItemText(GT::IDC_NETTO)));
    record->SetUst(TypedAmount(GetDlgItemText(GT::IDC_UST)));
}

void CDlgGeschenkartikel::AddTyped(const QString& name) {
    // A new article has no stock of its own yet.
    CGVArtikel record;
    Take(name, &record);
    m_table->Add(*m_pLogIn, &record);
}

void CDlgGeschenkartikel::ModifyTyped(const QString& name) {
    // The copy carries along what the fields do not show, such as the stock, and leaves m_record
    // as it was read.
    CGVArtikel record = m_record;
    Take(name, &record);
    m_table->Modify(*m_pLogIn, record);
}

void CDlgGeschenkartikel::DeleteClicked() {
    m_table->Delete(*m_pLogIn, m_record);
}
