#include "import/ContactImport.h"

#include "Desktop.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Services.h"
#include "VCardReader.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "import/ContactFieldMapping.h"
#include "import/ImportBatchWriter.h"
#include "import/ImportNumbering.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ContactImportLocal {

enum Msg {
    kMsgImported = 32,
    kMsgChecked = 34,
    kMsgNoEnd = 1220,
    kMsgNotAProperty = 1221,
    kMsgUnreadable = 1222,
    kMsgNoYear = 1223,
    kMsgNoDate = 1229,
    kMsgSkipped = 1226,
    kMsgNotWritten = 1227,
};

// The switches of the contacts dialog.
enum Option {
    kBusiness = 0,
    kPrivate = 1,
    kOther = 2,
    kVariants = 3,
    kNotes = 4,
    kCategories = 5,
    kPrivateMark = 6,
};

QString Joined(const QString& a, const QString& b, QChar between = QLatin1Char(' ')) {
    if (a.isEmpty())
        return b;
    return b.isEmpty() ? a : a + between + b;
}

// A label of an address book ("_$!<Home>!$_", "Home") as a plain lower-case word.
QString PlainLabel(QString label) {
    label.remove(QLatin1String("_$!<"));
    label.remove(QLatin1String(">!$_"));
    return label.trimmed().toLower();
}

// A date of a card (1970-05-17, 19700517, with a time or not). A date without a year
// (--0517, --05-17) or one that is no date gives an invalid date and the problem.
QDate CardDate(const CVCardProperty& property, bool modern, CContactItem* item) {
    static const QRegularExpression full(QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})(T.*)?$"));
    static const QRegularExpression noYear(QStringLiteral("^--(\\d{2})-?(\\d{2})(T.*)?$"));
    const QString text = property.Parts(modern).value(0).trimmed();
    if (text.isEmpty())
        return QDate();
    const QRegularExpressionMatch match = full.match(text);
    if (match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                         match.captured(3).toInt());
        if (date.isValid())
            return date;
    }
    item->problems.append({property.line, text, noYear.match(text).hasMatch()});
    return QDate();
}

// Which address of the contact an ADR is: the label of its group, else its types (one
// without home or work counts as work).
CContactItem::Block* BlockOf(const CVCardEntry& card, const CVCardProperty& adr,
                             CContactItem* item) {
    const QString label = PlainLabel(card.GroupLabel(adr.group));
    if (label == QLatin1String("home"))
        return &item->home;
    if (label == QLatin1String("work"))
        return &item->business;
    if (label == QLatin1String("other"))
        return &item->other;
    if (adr.HasType("HOME"))
        return &item->home;
    if (adr.HasType("OTHER"))
        return &item->other;
    return &item->business;
}

QString Number(const QString& value) {
    return value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive) ? value.mid(4) : value;
}

} // namespace ContactImportLocal

bool CContactItem::Block::IsEmpty() const {
    return street.isEmpty() && poBox.isEmpty() && city.isEmpty() && state.isEmpty() &&
           postcode.isEmpty() && country.isEmpty();
}

CContactItem CContactItem::FromCard(const CVCardEntry& card) {
    using namespace ContactImportLocal;
    CContactItem item;
    const bool modern = card.modern;
    const auto text = [&](const CVCardProperty* p, int part = 0) {
        return p ? p->Parts(modern).value(part).trimmed() : QString();
    };
    if (const CVCardProperty* n = card.First("N")) {
        const QStringList parts = n->Parts(modern);
        item.lastName = parts.value(0).trimmed();
        item.firstName = Joined(parts.value(1).trimmed(), parts.value(2).trimmed());
        item.title = parts.value(3).trimmed();
    }
    const QString company = text(card.First("ORG"));
    if (item.lastName.isEmpty() && item.firstName.isEmpty()) {
        // A company's own card names the company as its FN: no person then.
        const QString fn = text(card.First("FN"));
        if (fn != company)
            item.lastName = fn;
    }
    item.company = company;
    item.department = text(card.First("ORG"), 1);
    item.jobTitle = text(card.First("TITLE"));
    item.profession = text(card.First("ROLE"));
    const QString gender = text(card.First("GENDER")).left(1).toUpper();
    item.gender = gender == QLatin1String("M") ? 2 : gender == QLatin1String("F") ? 1 : 0;

    // The first address of each kind, a preferred one before the others.
    bool preferred[3] = {false, false, false};
    for (const CVCardProperty* adr : card.All("ADR")) {
        Block* block = BlockOf(card, *adr, &item);
        const int index = block == &item.home ? 0 : block == &item.other ? 1 : 2;
        const bool pref = adr->HasType("PREF");
        if (!block->IsEmpty() && (preferred[index] || !pref))
            continue;
        const QStringList parts = adr->Parts(modern);
        Block read;
        read.poBox = parts.value(0).trimmed();
        read.street = Joined(parts.value(2).trimmed(), parts.value(1).trimmed(), QLatin1Char('\n'));
        read.city = parts.value(3).trimmed();
        read.state = parts.value(4).trimmed();
        read.postcode = parts.value(5).trimmed();
        read.country = parts.value(6).trimmed();
        if (read.IsEmpty())
            continue;
        *block = read;
        preferred[index] = pref;
    }

    for (const CVCardProperty* tel : card.All("TEL")) {
        int kind = -1;
        if (tel->HasType("CELL"))
            kind = Mobile;
        else if (tel->HasType("FAX"))
            kind = tel->HasType("HOME") && !tel->HasType("WORK") ? HomeFax : BusinessFax;
        else if (tel->HasType("VOICE") && tel->HasType("PREF") && item.media[Primary].isEmpty())
            kind = Primary;
        else if (tel->HasType("VOICE"))
            kind = tel->HasType("HOME") && !tel->HasType("WORK") ? Home : Business;
        const QString number = Number(text(tel));
        if (kind >= 0 && item.media[kind].isEmpty())
            item.media[kind] = number;
    }
    for (const CVCardProperty* email : card.All("EMAIL")) {
        if (item.media[Email].isEmpty() || email->HasType("PREF")) {
            item.media[Email] = text(email);
            if (email->HasType("PREF"))
                break;
        }
    }
    item.media[Web] = text(card.First("URL"));

    if (const CVCardProperty* bday = card.First("BDAY"))
        item.birthday = CardDate(*bday, modern, &item);
    const CVCardProperty* anniversary = card.First("ANNIVERSARY");
    if (!anniversary)
        anniversary = card.First("X-ANNIVERSARY");
    if (anniversary)
        item.anniversary = CardDate(*anniversary, modern, &item);

    for (const CVCardProperty* categories : card.All("CATEGORIES"))
        item.categories += categories->List(modern);
    QStringList notes;
    for (const CVCardProperty* note : card.All("NOTE"))
        notes << note->Parts(modern).join(QLatin1Char(';'));
    item.body = notes.join(QLatin1Char('\n'));
    item.sensitivity =
        text(card.First("CLASS")).compare(QLatin1String("PRIVATE"), Qt::CaseInsensitive) == 0;
    return item;
}

int CContactImport::Run(CImportContext& context, bool testRun) {
    using namespace ContactImportLocal;
    CImportSettings& settings = *context.settings;
    CImportProtocol& protocol = *context.protocol;
    CExDatabase* db = context.current;
    CLogIn* login = context.login;
    const auto msg = [db](int number, const QStringList& args = {}) {
        return CIODBInfo::MessageText(db, number, args);
    };
    const auto option = [&settings](int n) { return settings.m_arrOutlookOptionen.value(n) != 0; };

    const QString path = settings.m_strKontaktOrdner;
    if (path.isEmpty())
        return 1;
    CVCardReader reader;
    const bool read = reader.Read(path);
    for (const CVCardReader::Error& error : reader.Errors()) {
        const int number = error.fault == CVCardReader::Fault::NoEnd          ? kMsgNoEnd
                           : error.fault == CVCardReader::Fault::NotAProperty ? kMsgNotAProperty
                                                                              : kMsgUnreadable;
        protocol.AddLogLine(msg(number, {error.file, QString::number(error.line)}),
                            CImportProtocol::Failed);
    }
    if (!read)
        return 1;

    const QString user = login->GetVollerName();
    CServices::Desktop().BeginWaitCursor();
    CIOAttribute attributes(db);
    attributes.Lock(user);
    CContactFieldMapping mapping(db, login, &protocol);
    mapping.Load();
    mapping.m_targetCodes = settings.m_arrZielFeldNr;
    mapping.m_targetNames = settings.m_arrZielFeldNamen;
    const QList<CVCardEntry>& cards = reader.Cards();
    const int total = int(cards.size());
    if (total > 0)
        mapping.MapContactMedia(testRun);

    CIOAdressen table(db);
    CImportNumbering numbering(db, settings);
    if (!testRun)
        numbering.Load();
    bool progressShown = false;
    // The addresses go in by batches; one refused is named when its batch has been written.
    CImportBatchWriter writer(db, login, &protocol);
    QStringList names;
    writer.SetDone([&](const CImportAddress& a, int tesNr, const QString&) {
        if (tesNr <= 0)
            protocol.AddLogLine(msg(kMsgNotWritten, {names.value(a.tag)}), CImportProtocol::Failed);
    });
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));

    for (int j = 1; j <= total; ++j) {
        const int r = total - j + 1;
        if (protocol.CheckCancel())
            break;
        const CVCardEntry& card = cards.at(r - 1);
        const CContactItem item = CContactItem::FromCard(card);
        for (const CContactItem::Problem& problem : item.problems)
            protocol.AddLogLine(msg(problem.noYear ? kMsgNoYear : kMsgNoDate,
                                    {card.file, QString::number(problem.line), problem.value}),
                                CImportProtocol::Warning);

        CAdresse record;
        table.Read(0, &record);
        if (option(kCategories)) {
            mapping.CategoriesToAttributes(item.categories, testRun);
            record.ATTRNR1 = mapping.m_strAttributFlags.left(CAdresse::AttributesPerColumn);
            record.ATTRNR2 = mapping.m_strAttributFlags.mid(CAdresse::AttributesPerColumn);
        }
        const CContactFieldMapping::Title title = mapping.SplitTitle(item.title, item.gender);
        const auto set = [&](int code, const QString& value) {
            mapping.SetContactField(&record, code, value);
        };
        set(AdressFieldCode::BAnrede, title.letterSalutation);
        set(AdressFieldCode::Anrede, title.salutation);
        set(AdressFieldCode::Titel, title.title1);
        set(AdressFieldCode::Titel2, title.title2);
        set(AdressFieldCode::Vorname, item.firstName);
        set(AdressFieldCode::Name, item.lastName);
        set(AdressFieldCode::Art, QStringLiteral("1"));
        // The setter reads dates in its explicit forms only.
        set(AdressFieldCode::Datum1, item.birthday.toString(Qt::ISODate));
        set(AdressFieldCode::Datum2, item.anniversary.toString(Qt::ISODate));
        set(AdressFieldCode::CreateUser, user);
        set(AdressFieldCode::ModifyUser, user);
        set(AdressFieldCode::CreateDate, now);
        set(AdressFieldCode::ModifyDate, now);
        if (option(kPrivateMark))
            record.PRIVAT = item.sensitivity == 1 ? 1 : 0;
        for (int k = 0; k < CContactFieldMapping::KindCount; ++k) {
            if (mapping.m_arrKontaktMedien[k] > 0)
                set(AdressFieldCode::FirstKomm - 1 + mapping.m_arrKontaktMedien[k], item.media[k]);
        }

        CContactFieldMapping::Postal postal;
        bool written = false;
        const auto block = [&](const CContactItem::Block& b, bool keepCode) {
            QString city = b.city;
            if (!b.state.isEmpty())
                city.remove(QStringLiteral(", ") + b.state);
            mapping.SplitPostalAddress(Joined(b.street, b.poBox), b.country, b.postcode, city,
                                       &postal);
            set(AdressFieldCode::Landkennung, postal.LANDKENNUNG);
            set(AdressFieldCode::Land, postal.LAND);
            set(AdressFieldCode::Strasse, postal.STRASSE);
            set(AdressFieldCode::Postfach, postal.POSTFACH);
            set(AdressFieldCode::Staat, b.state);
            set(AdressFieldCode::PLZ, postal.PLZ);
            set(AdressFieldCode::Ort, postal.ORT);
            set(AdressFieldCode::StrZusatz, postal.STRZUSATZ);
            set(AdressFieldCode::PPLZ, postal.PPLZ);
            set(AdressFieldCode::PFOrt, postal.PFORT);
            set(AdressFieldCode::GPLZ, postal.GPLZ);
            set(AdressFieldCode::GKOrt, postal.GKORT);
            if (testRun)
                return;
            if (!keepCode)
                record.ADRESSE.clear();
            bool skip = false;
            record.VARIANTE = 0;
            record.ADRESSE = numbering.NewImportNumber(&record, record.ADRESSE, r, &skip);
            const QString name = Joined(item.lastName, item.firstName);
            if (skip) {
                protocol.AddLogLine(msg(kMsgSkipped, {record.ADRESSE.trimmed(), name}),
                                    CImportProtocol::Present);
                return;
            }
            CImportAddress queued;
            queued.adresse = record;
            if (option(kNotes))
                queued.notes = mapping.ContactNotes(0, item.body);
            queued.tag = int(names.size());
            names << name;
            writer.Add(std::move(queued));
            numbering.Taken(record.ADRESSE);
            written = true;
        };
        if (!item.home.IsEmpty() && option(kPrivate))
            block(item.home, true);
        if (!item.other.IsEmpty() && option(kOther))
            block(item.other, option(kVariants));
        if (!written ||
            ((!item.company.isEmpty() || !item.business.IsEmpty()) && option(kBusiness))) {
            set(AdressFieldCode::Firma, item.company.mid(0, 40));
            set(AdressFieldCode::Firma2, item.company.mid(40, 40));
            set(AdressFieldCode::Firma3, item.company.mid(80, 40));
            set(AdressFieldCode::Art, QStringLiteral("0"));
            set(AdressFieldCode::Abteilung, item.department);
            set(AdressFieldCode::Beruf, item.profession);
            set(AdressFieldCode::Zusatz, item.jobTitle);
            block(item.business, option(kVariants));
            const QString progress = msg(testRun ? kMsgChecked : kMsgImported,
                                         {QString::number(j), QString::number(total),
                                          item.lastName + QLatin1Char(' ') + item.firstName});
            if (!progressShown)
                protocol.AddProgressLine(progress);
            else
                protocol.SetProgressLine(progress);
            progressShown = true;
        }
    }
    writer.Flush();
    attributes.Unlock(user);
    CServices::Desktop().EndWaitCursor();
    return 1;
}
