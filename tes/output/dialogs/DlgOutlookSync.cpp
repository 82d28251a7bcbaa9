// The run of the appointments and contacts export: the address list, the cards, the
// appointments, both files replaced.

#include "DlgOutlook.h"

#include "CalendarFile.h"
#include "ContactFile.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OutlookDocument.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "VCard.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "history/IONotizen.h"
#include "logon/IOLogIn.h"
#include "lookup/KommRole.h"
#include "postal/IOLandDaten.h"

#include <QDir>
#include <QSet>

namespace DlgOutlookSyncLocal {

enum {
    kMsgAddressList = 873,
    kMsgReadContacts = 874,
    kMsgContacts = 875,
    kMsgFollowUpList = 876,
    kMsgReadAppointments = 877,
    kMsgAppointments = 878,
    kMsgDone = 879,
    kMsgCounts = 880,
};

constexpr int kFirstDateField = 45;
constexpr int kFirstKommField = 200;

QString Stripped(const QString& text) {
    return StripBlanked(text).trimmed();
}

QString FirstNonEmpty(std::initializer_list<QString> texts) {
    for (const QString& text : texts)
        if (!text.isEmpty())
            return text;
    return QString();
}

// A date field's text "DD.MM.YYYY"; any other text gives no date.
QDate DateOf(const QString& text) {
    return text.size() == 10 ? QDate::fromString(text, QStringLiteral("dd.MM.yyyy")) : QDate();
}

} // namespace DlgOutlookSyncLocal

void CDlgOutlook::Synchronise() {
    using namespace DlgOutlookSyncLocal;
    m_nAppointments = 0;
    m_nContacts = 0;
    const bool contacts = IsDlgButtonChecked(IDC_KEIN_ABGLEICH) != 1;
    bool appointments = false;
    for (int id : {int(IDC_NOTIZEN_EIGENE), int(IDC_NOTIZEN_ALLE), int(IDC_DOKUMENTE_EIGENE),
                   int(IDC_DOKUMENTE_ALLE)})
        appointments = appointments || IsDlgButtonChecked(id) == 1;
    if (!m_pDoc || !m_pLogIn || !m_pIOLogIn)
        return;

    const QList<uint32_t> addresses = AddressList();
    // A run that stops leaves no text of a step behind in the status line.
    const auto stop = [this] { m_pDoc->SetStatusText(QString()); };
    // The default documents folder does not exist in a fresh home; a folder that cannot be
    // made is reported by the file's save.
    QDir().mkpath(Folder());
    // Both files are read before either is written: a file that cannot be read stops the run
    // with nothing changed, so that no foreign card or event is lost.
    CContactFile contactFile;
    CCalendarFile calendar;
    QString error;
    if (contacts && !contactFile.Load(ContactsPath(), &error)) {
        ShowFileError(ContactsPath(), error, true);
        stop();
        return;
    }
    if (appointments && !calendar.Load(CalendarPath(), &error)) {
        ShowFileError(CalendarPath(), error, true);
        stop();
        return;
    }
    if (contacts &&
        !ExportContacts(contactFile, addresses, IsDlgButtonChecked(IDC_ALLE_ADRESSEN) == 1)) {
        stop();
        return;
    }
    if (appointments && !ExportAppointments(calendar)) {
        stop();
        return;
    }
    Status(kMsgDone);
    CServices::Messages().Show(CTextTable::Format(
        Msg(kMsgCounts), {QString::number(m_nAppointments), QString::number(m_nContacts)}));
}

QList<uint32_t> CDlgOutlook::AddressList() {
    using namespace DlgOutlookSyncLocal;
    QList<uint32_t> numbers;
    if (IsDlgButtonChecked(IDC_KEIN_ABGLEICH) == 1)
        return numbers;
    Status(kMsgAddressList);
    if (CAdressFormatierer* formatter = m_pDoc->Formatter())
        formatter->GetMarkedAddressNumbers(numbers);
    if (IsDlgButtonChecked(IDC_ALLE_ADRESSEN) == 1)
        numbers = m_pDoc->AllAddresses();
    return numbers;
}

bool CDlgOutlook::ExportContacts(CContactFile& file, const QList<uint32_t>& addresses,
                                 bool replaceAll) {
    using namespace DlgOutlookSyncLocal;
    const QString path = ContactsPath();
    const bool diagnostic = m_pIOLogIn->IsDiagnostic();
    if (diagnostic)
        CServices::Messages().Show(QDir::toNativeSeparators(path));
    Status(kMsgContacts);
    const QString stock = m_pDoc->StockKey();
    QSet<QString> listed;
    for (uint32_t nr : addresses)
        listed.insert(ContactUid(stock, int32_t(nr)));
    if (diagnostic)
        CServices::Messages().Show(
            CTextTable::Format(QStringLiteral("%s %d"),
                               {QDir::toNativeSeparators(path), QString::number(file.Count())}));
    Status(kMsgReadContacts);
    // Ours by the UID alone: a card made by hand, whatever its name or street, stays.
    const QString prefix = ContactUid(stock, 0).chopped(1);
    file.RemoveIf([&](const QString& uid) {
        return replaceAll ? uid.startsWith(prefix) : listed.contains(uid);
    });

    CIOAdressen io(m_pIOLogIn->GetDB1());
    for (uint32_t nr : addresses) {
        CAdresse address;
        if (!io.Read(long(nr), &address))
            continue;
        CVCard card = CardOf(address);
        card.uid = ContactUid(stock, int32_t(nr));
        file.Add(card);
        ++m_nContacts;
    }
    QString error;
    if (!file.Save(path, &error)) {
        ShowFileError(path, error, false);
        return false;
    }
    // The history records the cards only once they are in the file.
    if (!replaceAll) {
        QList<int32_t> tesNrs;
        for (uint32_t nr : addresses)
            tesNrs << int32_t(nr);
        m_pDoc->AddEvent(tesNrs, m_pDoc->CurrentProcess(), EventContactsExport,
                         QDir::toNativeSeparators(path));
    }
    return true;
}

CVCard CDlgOutlook::CardOf(CAdresse& a) {
    using namespace DlgOutlookSyncLocal;
    CVCard card;
    card.givenName = Stripped(a.VORNAME);
    card.familyName = Stripped(a.NAME);
    card.honorificPrefix = Stripped(a.TITEL);
    card.organisation = Stripped(a.FIRMA);
    card.department = Stripped(a.ABTEILUNG);
    card.jobTitle = Stripped(a.POSITION);
    // A card must have a formatted name: a company alone is named by the company.
    card.fullName = FirstNonEmpty({(card.givenName + QLatin1Char(' ') + card.familyName).trimmed(),
                                   card.organisation, Stripped(a.ADRESSE)});
    // A company without a contact person is the organisation's own card; one with a contact
    // person stays his card at the company, so that his name is not lost.
    card.organisationCard = a.ART == 0 && !card.organisation.isEmpty() &&
                            card.givenName.isEmpty() && card.familyName.isEmpty();
    card.customerId = Stripped(a.ADRESSE);
    card.street = Stripped(a.STRASSE);
    card.poBox = Stripped(a.POSTFACH);
    card.postalCode = FirstNonEmpty({Stripped(a.PLZ), Stripped(a.PPLZ), Stripped(a.GPLZ)});
    card.city = FirstNonEmpty({Stripped(a.ORT), Stripped(a.PFORT), Stripped(a.GKORT)});
    card.region = Stripped(a.STAAT);
    // A private person (ART 1) lives at the address.
    card.home = a.ART == 1;
    // The country is written for domestic addresses too, which store only their code.
    card.country = Stripped(a.LAND);
    if (card.country.isEmpty() && m_pDoc->Formatter()) {
        CLandDaten country;
        m_pDoc->Formatter()->CountryTable().LookUp(StripBlanked(a.LANDKENNUNG), &country);
        card.country = Stripped(country.LAND);
    }
    const int birthday = Item<CTesComboBox>(IDC_GEBURTSTAG)->GetCurSel();
    if (birthday >= 0)
        card.birthday = DateOf(FieldValue(a, kFirstDateField + birthday));
    const int anniversary = Item<CTesComboBox>(IDC_JAHRESTAG)->GetCurSel();
    if (anniversary >= 0)
        card.anniversary = DateOf(FieldValue(a, kFirstDateField + anniversary));
    card.workPhone = FieldValue(a, KindField(IDC_TELEFON));
    card.workFax = FieldValue(a, KindField(IDC_TELEFAX));
    card.email = FieldValue(a, KindField(IDC_EMAIL));
    card.cellPhone = FieldValue(a, KindField(IDC_MOBIL));
    const int internet = m_pDoc->InternetField();
    if (internet > 0)
        card.url = FieldValue(a, internet);
    AddPrivateEntries(a, card);
    return card;
}

void CDlgOutlook::AddPrivateEntries(const CAdresse& a, CVCard& card) {
    using namespace DlgOutlookSyncLocal;
    // The kinds chosen for the business properties are written there only.
    QSet<int> chosen{KindField(IDC_TELEFON), KindField(IDC_TELEFAX), KindField(IDC_EMAIL),
                     KindField(IDC_MOBIL), m_pDoc->InternetField()};
    for (int i = 0; i < m_kommNrs.size(); ++i) {
        const KommRole::Kind kind = KommRole::Of(m_kommNames.value(i));
        const int code = kFirstKommField + int(m_kommNrs[i]);
        if (kind.side != KommRole::Private || chosen.contains(code))
            continue;
        QString* target = nullptr;
        switch (kind.role) {
        case KommRole::Phone:
            target = &card.homePhone;
            break;
        case KommRole::Fax:
            target = &card.homeFax;
            break;
        case KommRole::Mobile:
            target = &card.homeCell;
            break;
        case KommRole::Mail:
            target = &card.homeEmail;
            break;
        case KommRole::Web:
            target = &card.homeUrl;
            break;
        default:
            break;
        }
        // The first kind of a role with an entry fills it, in the kinds' order.
        if (target && target->isEmpty())
            *target = FieldValue(a, code);
    }
}

QString CDlgOutlook::FieldValue(const CAdresse& address, int code) {
    CAdressFormatierer* formatter = m_pDoc->Formatter();
    if (code <= 0 || !formatter)
        return QString();
    // A field privacy hides reads differently with the guard on: it is left out, never
    // written as the placeholder the screen shows.
    const QString plain = formatter->GetFieldTextEx(address, code, false);
    if (formatter->GetFieldTextEx(address, code, true) != plain)
        return QString();
    return plain.trimmed();
}

int CDlgOutlook::KindField(int listId) const {
    const int index = Item<CTesComboBox>(listId)->GetCurSel();
    if (index < 0 || index >= m_kommNrs.size())
        return 0;
    return DlgOutlookSyncLocal::kFirstKommField + int(m_kommNrs[index]);
}

bool CDlgOutlook::ExportAppointments(CCalendarFile& file) {
    using namespace DlgOutlookSyncLocal;
    Status(kMsgFollowUpList);
    CTerminAuswahl choice;
    choice.notesOwn = IsDlgButtonChecked(IDC_NOTIZEN_EIGENE) == 1;
    choice.notesAll = IsDlgButtonChecked(IDC_NOTIZEN_ALLE) == 1;
    choice.docsOwn = IsDlgButtonChecked(IDC_DOKUMENTE_EIGENE) == 1;
    choice.docsAll = IsDlgButtonChecked(IDC_DOKUMENTE_ALLE) == 1;
    CIONotizen notes(m_pIOLogIn->GetDB3());
    QList<CTermin> rows;
    notes.ListTermine(*m_pLogIn, choice, &rows);
    Status(kMsgReadAppointments);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString stock = m_pDoc->StockKey();
    Status(kMsgAppointments);
    CIOAdressen io(m_pIOLogIn->GetDB1());
    for (const CTermin& row : rows) {
        // A follow-up that is past makes no appointment, and what an earlier run made for it
        // stays in the calendar.
        const QDate day = QDate::fromString(row.datum, QStringLiteral("yyyyMMdd"));
        if (row.datum.size() != 8 || row.datum < today || !day.isValid())
            continue;
        const QString uid = AppointmentUid(stock, row.tesNr, row.nr, row.document);
        file.Remove(uid);
        CAdresse address;
        const QString head =
            io.Read(row.tesNr, &address)
                ? CTextTable::Format(QStringLiteral("%s %s\n%s %s\n\n"),
                                     {Stripped(address.ADRESSE), Stripped(address.FIRMA),
                                      Stripped(address.VORNAME), Stripped(address.NAME)})
                : QString();
        CAppointment appointment;
        appointment.uid = uid;
        appointment.summary = row.titel;
        appointment.description = head + row.text;
        appointment.start = QDateTime(day, QTime(0, 0));
        appointment.reminderMinutes = 1;
        file.Add(appointment);
        ++m_nAppointments;
    }
    QString error;
    if (!file.Save(CalendarPath(), &error)) {
        ShowFileError(CalendarPath(), error, false);
        return false;
    }
    return true;
}
