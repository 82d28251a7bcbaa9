/*
 * Supplies the table access and the date handling behind the base class's list editor. Open()
 * creates the table object that the lock, list, read and write overrides use, so it has to run
 * before them. ShowClicked() keeps the clicked record in m_record, and changing or deleting later
 * works on that record. Both ways of writing typed data go through Take(), which turns the two
 * date fields into stored strings.
 */
#include "DlgAktionen.h"

#include "DateTimeEditCtrl.h"
#include "LogIn.h"
#include "OdbcResult.h"
#include "TesCommonStruct.h"
#include "address/IOGVAktionen.h"
#include "logon/IOLogIn.h"
#include "templates/GeschenkTemplates.h"

#include <QDate>

namespace GT = GeschenkTemplates;

namespace {

const QDate kNoCampaignDate(9999, 12, 31);

} // namespace

CDlgAktionen::CDlgAktionen(QWidget* parent)
    : CDlgGeschenkEditor(
          GT::kAktionen,
          {3,
           4,
           5,
           6,
           7,
           {{146, 272, Qt::AlignLeft}, {673, 76, Qt::AlignHCenter}, {241, 76, Qt::AlignHCenter}},
           260},
          parent) {
    setObjectName(QStringLiteral("CDlgAktionen"));
}

CDlgAktionen::~CDlgAktionen() = default;

QString CDlgAktionen::ShownDate(const QString& stored) {
    if (stored.size() != 8)
        return QString();
    // "20240315" is cut into "15", "03" and "2024" and shown as 15.03.2024.
    return stored.mid(6, 2) + QLatin1Char('.') + stored.mid(4, 2) + QLatin1Char('.') +
           stored.left(4);
}

QWidget* CDlgAktionen::CreateControl(const ControlTemplate& control) {
    if (control.id == GT::IDC_VON || control.id == GT::IDC_BIS)
        return CDateTimeEditCtrl::FromTemplate(control, this);
    return CDlgGeschenkEditor::CreateControl(control);
}

CDateTimeEditCtrl* CDlgAktionen::DateField(int id) const {
    return Item<CDateTimeEditCtrl>(id);
}

bool CDlgAktionen::Open() {
    m_table = std::make_unique<CIOGVAktionen>(DB1());
    CDateTimeEditCtrl::SetFormat(QStringLiteral("dd.MM.yyy"));
    return true;
}

int CDlgAktionen::Lock() {
    return m_table->Lock(Me());
}

void CDlgAktionen::Unlock() {
    m_table->Unlock(Me());
}

void CDlgAktionen::ListKeys(QList<uint32_t>* keys) {
    m_table->List(keys, QString());
}

bool CDlgAktionen::ReadRow(int key, QStringList* columns) {
    CGVAktion row;
    if (!OdbcResult::Success(m_table->Read(key, &row)))
        return false;
    *columns = {StripBlanked(row.Bez), ShownDate(row.von), ShownDate(row.bis)};
    return true;
}

void CDlgAktionen::ShowClicked(int key) {
    m_table->Read(key, &m_record);
    SetDlgItemText(GT::IDC_NAME, StripBlanked(m_record.Bez));
    for (const auto& [id, stored] :
         {std::pair{int(GT::IDC_VON), m_record.von}, std::pair{int(GT::IDC_BIS), m_record.bis}}) {
        // The size check and isValid() send an empty, short or impossible date such as "20240231"
        // to the sentinel.
        const QDate date =
            stored.size() == 8 ? QDate::fromString(stored, QStringLiteral("yyyyMMdd")) : QDate();
        DateField(id)->SetTime(date.isValid() ? date : kNoCampaignDate);
    }
}

void CDlgAktionen::PrepareFields(bool) {
    DateField(GT::IDC_VON)->SetTime();
    DateField(GT::IDC_BIS)->SetTime();
}

// An emptied field gives an empty string and so clears the stored date, whereas the sentinel or
// any other state of the field hands back `unchanged`.
QString CDlgAktionen::TakenDate(int id, const QString& unchanged) const {
    QDate date;
    switch (DateField(id)->GetTime(&date)) {
    case CDateTimeEditCtrl::GDT_NONE:
        return QString();
    case CDateTimeEditCtrl::GDT_VALID:
        return date == kNoCampaignDate ? unchanged : date.toString(QStringLiteral("yyyyMMdd"));
    default:
        return unchanged;
    }
}

void CDlgAktionen::Take(const QString& name, const CGVAktion& from, CGVAktion* record) const {
    record->SetBez(name);
    record->SetVon(TakenDate(GT::IDC_VON, from.von));
    record->SetBis(TakenDate(GT::IDC_BIS, from.bis));
    // Dates written as yyyyMMdd sort as text in calendar order. An empty last day sorts before any
    // date, so "20240501" with no end is stored as a one-day campaign.
    if (StripBlanked(record->von) > StripBlanked(record->bis))
        record->SetBis(record->von);
}

void CDlgAktionen::AddTyped(const QString& name) {
    // A new campaign starts from nothing: no date shown is no date stored.
    CGVAktion record;
    Take(name, CGVAktion(), &record);
    m_table->Add(*m_pLogIn, &record);
}

void CDlgAktionen::ModifyTyped(const QString& name) {
    // Working on a copy leaves m_record as it was read, while the fields not shown in the dialog
    // are carried along.
    CGVAktion record = m_record;
    Take(name, m_record, &record);
    m_table->Modify(*m_pLogIn, record);
}

void CDlgAktionen::DeleteClicked() {
    m_table->Delete(*m_pLogIn, m_record);
}
