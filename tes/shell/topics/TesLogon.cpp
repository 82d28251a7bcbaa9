/*
 * Makes and drops the objects of one logon and reads its lists into m_fieldCaptions, m_lookups and
 * the formatter's document. CreateTableObjects comes first, as LoadFieldLists does nothing without
 * m_pIOFeldnamen. LoadAttributeLists must follow LoadFieldLists, because it writes attribute names
 * over captions that are already there. AddFieldLists can put both lists into a batch, whose rows
 * the two loaders then take instead of reading for themselves. The loaders ask the host for the
 * login record and procedure at each call, so they keep no pointer over a logoff.
 */
#include "TesLogon.h"

#include "FTesInfo.h"
#include "LogIn.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/Attribut.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "address/IOSammelpool.h"
#include "address/Sammelpool.h"
#include "admin/Feldname.h"
#include "admin/IOFeldnamen.h"
#include "admin/IOUserLogs.h"
#include "admin/UserLog.h"
#include "format/AdressFormatierer.h"
#include "format/FormatterDocument.h"
#include "history/Dokument.h"
#include "history/IOAkten.h"
#include "history/IODatenschutz.h"
#include "history/IOInfoData.h"
#include "history/IOVorgaenge.h"
#include "history/Notiz.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

#include <QLocale>

#include <iterator>

namespace TesLogonLocal {

constexpr int kFilesLimit = 5000;
constexpr int kProcessLimit = 5000;
constexpr int kHistoryLimit = 40000000;
constexpr int kPrivacyLimit = 400000000;
// Field code of the first attribute in the field lists.
constexpr int kFirstAttributeCode = 250;

// The attribute names that give an address its own postal block order, in the order of the
// formatter's priority list.
const char* const kPriorityNames[] = {"PLZPrio.PGS", "PLZPrio.PSG", "PLZPrio.SPG",
                                      "PLZPrio.SGP", "PLZPrio.GSP", "PLZPrio.GPS"};

} // namespace TesLogonLocal

CTesLogon::CTesLogon(std::unique_ptr<CLogonHost> host, CFormatterDocument& formatterDocument)
    : m_pHost(std::move(host)), m_formatterDocument(formatterDocument) {}

// Defined here, where the types that the header only declares are complete, as unique_ptr needs
// that to delete them. The formatter is declared last and so goes first; the host goes after all
// the objects.
CTesLogon::~CTesLogon() = default;

// Needs somebody logged on: the login procedure is used here without a null check. The table
// objects are bound to the connection of this logon, so a new logon needs new ones.
void CTesLogon::CreateTableObjects() {
    using namespace TesLogonLocal;
    CLogIn* login = m_pHost->LogIn();
    CIOLogIn* logon = m_pHost->IOLogIn();
    CExDatabase* db1 = logon->GetDB1();
    m_pDatenschutz =
        std::make_unique<CIODatenschutz>(login, logon, CTesCommonObj::NoRowLocks, kPrivacyLimit);
    m_pFeldname = std::make_unique<CFeldname>();
    m_pIOFeldnamen = std::make_unique<CIOFeldnamen>(db1);
    m_pSammelpool = std::make_unique<CSammelpool>();
    m_pIOSammelpool = std::make_unique<CIOSammelpool>(db1);
    m_pAdresse1 = std::make_unique<CAdresse>();
    m_pAdresse2 = std::make_unique<CAdresse>();
    m_pIOAdressen = std::make_unique<CIOAdressen>(db1);
    m_pCache = std::make_unique<CAdressCache>(db1);
    m_pUserLog = std::make_unique<CUserLog>();
    m_pIOUserLogs = std::make_unique<CIOUserLogs>(db1, login);
    m_pHost->CreateFilterObjects(db1);
    m_pAFormat = std::make_unique<CAFormat>();
    m_pIOAFormate = std::make_unique<CIOAFormate>(db1, login);
    m_pIOAkten = std::make_unique<CIOAkten>(login, logon, CTesCommonObj::LockRows,
                                            TesLogonLocal::kFilesLimit);
    m_pIOVorgang = std::make_unique<CIOVorgang>(login, logon, CTesCommonObj::LockRows,
                                                TesLogonLocal::kProcessLimit);
    m_pInfoData =
        std::make_unique<CInfoData>(login, logon, CTesCommonObj::NoRowLocks, kHistoryLimit);
    m_pHost->StartAutomationLogon(db1);
}

// Afterwards the getters of these objects answer null, GetSchutz answers 0 and AddFieldLists adds
// nothing. The lists already read are not touched.
void CTesLogon::DeleteTableObjects() {
    m_pFeldname.reset();
    m_pIOFeldnamen.reset();
    m_pSammelpool.reset();
    m_pIOSammelpool.reset();
    m_pAdresse1.reset();
    m_pAdresse2.reset();
    m_pIOAdressen.reset();
    m_pCache.reset();
    m_pUserLog.reset();
    m_pIOUserLogs.reset();
    m_pHost->ResetFilterObjects();
    m_pAFormat.reset();
    m_pIOAFormate.reset();
    m_pIOAkten.reset();
    m_pIOVorgang.reset();
    m_pInfoData.reset();
    m_pDatenschutz.reset();
    m_pHost->EndAutomationLogon();
}

void CTesLogon::CreateSheetRecords() {
    m_pSheetAdresse = std::make_unique<CAdresse>();
    m_pSheetAttribut = std::make_unique<CAttribut>();
    m_pSheetNotiz = std::make_unique<CNotiz>();
    m_pSheetDokument = std::make_unique<CDokument>();
    m_pFormatierer = std::make_unique<CAdressFormatierer>(m_pHost->IOLogIn());
    // The formatter points at the same document the loaders write to, so lists loaded later reach
    // it without being handed over again.
    m_pFormatierer->m_pDoc = &m_formatterDocument;
    m_pFormatierer->m_pLogIn = m_pHost->LogIn();
}

void CTesLogon::DeleteSheetRecords() {
    m_pSheetAdresse.reset();
    m_pSheetAttribut.reset();
    m_pSheetNotiz.reset();
    m_pSheetDokument.reset();
    // The formatter points at the login record: it goes first.
    m_pFormatierer.reset();
}

// Text that is no hexadecimal number, or is too large for 32 bits, is skipped. The answer is true
// even then, so one bad entry does not end the enumeration. For example " 1f " appends 31.
bool CTesLogon::AddSystemLocale(const QString& text) {
    bool ok = false;
    const uint32_t id = text.trimmed().toUInt(&ok, 16);
    if (ok && m_pHost->LogIn())
        m_pHost->LogIn()->Locales.append(id);
    return true;
}

void CTesLogon::EnumerateSystemLocales() {
    CLogIn* login = m_pHost->LogIn();
    if (!login)
        return;
    // Emptied first, so that a second run does not add every locale twice.
    login->Locales.clear();
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        // Without a territory the low 16 bits would be 0 and the number would name a language
        // alone.
        if (locale.territory() == QLocale::AnyTerritory)
            continue;
        // Language 75 with territory 82 gives 0x4b0052, passed on as the text "4b0052". The script
        // is not part of the number, so locales that differ only in script give the same one.
        const uint32_t id = (uint32_t(locale.language()) << 16) | uint32_t(locale.territory());
        if (!AddSystemLocale(QString::number(id, 16)))
            break;
    }
}

// The answer is the batch's size before adding. With 3 entries in it the field list goes to 3 and
// the attribute list to 4; LoadAttributeLists counts on that by looking at first + 1. Without a
// logon nothing is added, and the answer is the same size.
int CTesLogon::AddFieldLists(CListBatch& batch) const {
    const int first = int(batch.Size());
    CIOLogIn* logon = m_pHost->IOLogIn();
    CLogIn* login = m_pHost->LogIn();
    if (!m_pIOFeldnamen || !logon || !login)
        return first;
    batch.Add(CIOFeldnamen::FieldInfoList(login->Sprache));
    batch.Add(CIOAttribute(logon->GetDB1()).BulkListPart());
    return first;
}

// With a batch given, the field rows must really be at `first`, as it is not checked here. An
// early return leaves the lists and their remembered language as they were.
void CTesLogon::LoadFieldLists(const CListBatch* read, int first) {
    CIOLogIn* logon = m_pHost->IOLogIn();
    CLogIn* login = m_pHost->LogIn();
    if (!m_pIOFeldnamen || !logon || !login)
        return;
    // The seven preferred fields: e-mail, internet, telephone, telefax, SMS, WAP, mobile.
    int preferred[7] = {0, 0, 0, 0, 0, 0, 0};
    QList<uint32_t> flags;
    // The login record's language: the relabel sets it before the document's own.
    m_pIOFeldnamen->ListFieldInfo(logon->GetDB3(), login->Sprache, m_fieldCaptions, m_fieldUsages,
                                  flags, &preferred[0], &preferred[1], &preferred[2], &preferred[3],
                                  &preferred[4], &preferred[5], &preferred[6],
                                  read ? &read->Rows(first) : nullptr);
    m_fieldFlags.clear();
    m_fieldFlags.reserve(flags.size());
    for (const uint32_t flag : flags)
        m_fieldFlags << int(flag);
    m_preferredKommFields = QList<int>(std::begin(preferred), std::end(preferred));
    // The indexes follow the order of `preferred`: 0 is e-mail, 2 telephone, 3 telefax. The other
    // four reach callers only through m_preferredKommFields.
    m_formatterDocument.mailField = preferred[0];
    m_formatterDocument.phoneField = preferred[2];
    m_formatterDocument.faxField = preferred[3];
    m_formatterDocument.fieldNames = m_fieldCaptions;
    // RelabelLists compares with this to tell whether the captions are in another language.
    m_nListsLanguage = login->Sprache;
}

void CTesLogon::LoadAttributeLists(bool priorities, const CListBatch* read, int first) {
    using namespace TesLogonLocal;
    CIOLogIn* logon = m_pHost->IOLogIn();
    if (!logon)
        return;
    QList<int>& blockOrderAttributes = m_formatterDocument.blockOrderAttributes;
    // Starts from six zeros, so an order that no attribute names any more ends at 0. Without
    // `priorities` the earlier numbers stay.
    if (priorities)
        blockOrderAttributes = QList<int>(6, 0);
    // The batch holds the list when AddFieldLists put it there.
    const bool batched = read && first + 1 < read->Size();
    m_lookups.ReadAttributes(logon->GetDB2(), batched ? &read->Rows(first + 1) : nullptr);
    const QList<CSheetLookups::Attribute>& attributes = m_lookups.attributes;
    for (int i = 0; i < attributes.size(); ++i) {
        // An attribute's code comes from its position in the list, not from its number. With 751
        // captions, position 0 gets code 250 and position 500 gets 750; position 501 has no
        // caption to replace, but its name is still compared with the priorities.
        const int code = kFirstAttributeCode + i;
        if (code < m_fieldCaptions.size()) {
            m_fieldCaptions[code] = attributes.at(i).name;
            if (code < m_fieldUsages.size())
                m_fieldUsages[code] = QStringLiteral("a");
        }
        if (!priorities)
            continue;
        // Works on a copy, so the caption keeps its spelling. Both "PLZPrio\PGS" and "PLZPrio-PGS"
        // become "PLZPrio.PGS" and set order 0; the comparison is case-sensitive.
        QString name = attributes.at(i).name;
        name.replace(QLatin1Char('\\'), QLatin1Char('.'))
            .replace(QLatin1Char('-'), QLatin1Char('.'));
        for (int order = 0; order < 6; ++order) {
            // The later of two attributes of one order wins.
            if (name == QLatin1String(kPriorityNames[order]))
                blockOrderAttributes[order] = attributes.at(i).number;
        }
    }
    const QList<int32_t> numbers = m_lookups.AttributeNumbers();
    m_formatterDocument.attributeNumbers = QList<int>(numbers.begin(), numbers.end());
    // Handed over again, because LoadFieldLists gave the formatter the captions before the
    // attribute names were in them.
    m_formatterDocument.fieldNames = m_fieldCaptions;
}

// Without a logon the countries and their layouts are emptied, whereas LoadLookupLists leaves its
// lists alone then.
void CTesLogon::LoadCountryData() {
    CIOLogIn* logon = m_pHost->IOLogIn();
    if (!logon) {
        m_lookups.countries.clear();
        m_lookups.countryLayouts.clear();
        return;
    }
    m_lookups.ReadCountries(logon->GetDB1(), m_pHost->LogIn());
}

void CTesLogon::LoadKindNames() {
    const CLogonHost& host = *m_pHost;
    m_formatterDocument.kindNames = {host.Msg(391), host.Msg(579), host.Msg(342),
                                     host.Msg(376), host.Msg(714), host.Msg(375)};
}

// True in every case, also without a logon, so the answer does not tell whether anything was read.
bool CTesLogon::LoadLookupLists(bool quiet) {
    CIOLogIn* logon = m_pHost->IOLogIn();
    if (!logon)
        return true;
    // An empty table empties its list; the readers leave a list alone when they find no row.
    CExDatabase* db = logon->GetDB1();
    // The logon and F5 say in the status line what they read; a sheet opened anew reads quietly.
    const auto status = [this, quiet](int number) {
        if (!quiet)
            m_pHost->SetStatusMessage(number);
    };
    // Each number is shown before its read, so the status line names the list being read and not
    // the one just finished.
    status(245);
    m_lookups.ReadLetterSalutations(db);
    status(166);
    m_lookups.ReadSalutations(db);
    status(573);
    m_lookups.ReadPositions(db);
    status(231);
    m_lookups.ReadProfessions(db);
    status(649);
    m_lookups.ReadTitles(db);
    status(514);
    m_lookups.ReadAdditions(db);
    return true;
}

void CTesLogon::ReadLookupList(CSheetLookups::List list) {
    if (CIOLogIn* logon = m_pHost->IOLogIn())
        m_lookups.Read(list, logon->GetDB1(), m_pHost->LogIn());
}

// The lists are read in the login record's language, not in `language`, so the caller must set
// that record first. Lists read in 1 are read again for 2, and a second call with 2 then renews
// only the kind names. A remembered 0 reads nothing.
void CTesLogon::RelabelLists(int language) {
    if (m_nListsLanguage != 0 && m_nListsLanguage != language) {
        LoadFieldLists();
        LoadAttributeLists(false);
    }
    LoadKindNames();
}

CExDatabase* CTesLogon::FirstConnection() const {
    return m_pHost->IsLoggedOn() && m_pHost->IOLogIn() ? m_pHost->IOLogIn()->GetDB1() : nullptr;
}

// Without the privacy object the answer is 0, the same as for a free field. The flags come from
// LoadFieldLists.
int CTesLogon::GetSchutz(int field, const CAdresse& address) {
    if (!m_pDatenschutz)
        return 0;
    return m_pDatenschutz->GetSchutz(field, address.TESNR, int(m_fieldCaptions.size()),
                                     m_fieldFlags);
}

int CTesLogon::CurrentProcess() const {
    const CFTesInfo* info = m_pHost->InfoFrame();
    return info ? info->CurrentProcess() : -1;
}

// Empty while nobody is logged on, and also before CreateSheetRecords or after DeleteSheetRecords,
// when there is no formatter.
QString CTesLogon::FormatInternalAddress(const CAdresse& address) {
    if (!m_pHost->IsLoggedOn() || !m_pFormatierer)
        return {};
    return m_pFormatierer->FormatAddress(m_pHost->LogIn(), address, QStringLiteral("INTERNES AF"));
}

QStringList CTesLogon::AddressKindNames() const {
    return m_formatterDocument.kindNames;
}
