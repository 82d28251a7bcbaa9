#include "import/ContactImport.h"

#include "Desktop.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Services.h"
#include "TextWidth.h"
#include "VCardReader.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "admin/IOUEinst.h"
#include "admin/RightsStrings.h"
#include "history/IODokumente.h"
#include "import/ContactFieldMapping.h"
#include "import/ImportBatchWriter.h"
#include "import/ImportNumbering.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "import/TextImportEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace ContactImportLocal {

enum Msg {
    kMsgImported = 32,
    kMsgChecked = 34,
    kMsgImportedAll = 31,
    kMsgCheckedAll = 33,
    kMsgNoEnd = 1220,
    kMsgUnreadable = 1222,
    kMsgNoYear = 1223,
    kMsgNoDate = 1229,
    kMsgSkipped = 1226,
    kMsgNotWritten = 1227,
    kMsgUnplaced = 1239,
    kMsgUnknownCountry = 1240,
    kMsgNoSalutation = 1600,
    kMsgFieldCut = 1241,
    kMsgFieldsChanged = 1244,
    kMsgLinePassedOver = 1245,
    kMsgNoContact = 1360,
    kMsgNotTaken = 1362,
    kMsgStoredAsDocument = 1363,
};

// The rights to add documents to a new address.
enum Right { kRightChangeAddresses = 70, kRightDocuments = 97 };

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

// A number as the card writes it, a tel: URI without its scheme (its ";ext=" stays).
QString Number(const QString& value) {
    return value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive) ? value.mid(4) : value;
}

// The properties taken into fields, or left out as the file's own bookkeeping.
bool IsTaken(const QString& name) {
    static const QStringList taken = {
        "BEGIN", "END",       "VERSION",   "PRODID",      "REV",           "UID",        "N",
        "FN",    "ORG",       "TITLE",     "ROLE",        "GENDER",        "ADR",        "TEL",
        "EMAIL", "URL",       "BDAY",      "ANNIVERSARY", "X-ANNIVERSARY", "CATEGORIES", "NOTE",
        "CLASS", "X-ABLABEL", "X-ABSHOWAS"};
    return taken.contains(name);
}

// The messenger fields of address books and the scheme their entry is written with.
struct MessengerField {
    const char* name;
    const char* scheme;
};
const MessengerField kMessengerFields[] = {{"X-AIM", "aim"},
                                           {"X-ICQ", "icq"},
                                           {"X-JABBER", "xmpp"},
                                           {"X-SKYPE", "skype"},
                                           {"X-SKYPE-USERNAME", "skype"},
                                           {"X-MSN", "msnim"},
                                           {"X-YAHOO", "ymsgr"},
                                           {"X-GADUGADU", "gg"},
                                           {"X-QQ", "qq"},
                                           {"X-GOOGLE-TALK", "xmpp"},
                                           {"X-GTALK", "xmpp"},
                                           {"X-TWITTER", "twitter"}};

// The line of the note for a property: its name, its types and the label of its group, and
// its value ("TEL (HOME, PAGER): 0171 1", "X-ABRELATEDNAMES (Mutter): Erika").
QString NoteLine(const CVCardEntry& card, const CVCardProperty& property, const QString& value) {
    QStringList qualifiers;
    for (const QString& type : property.types) {
        if (type != QLatin1String("PREF") && type != QLatin1String("INTERNET"))
            qualifiers << type;
    }
    const QString label = PlainLabel(card.GroupLabel(property.group));
    if (!label.isEmpty())
        qualifiers << card.GroupLabel(property.group)
                          .remove(QLatin1String("_$!<"))
                          .remove(QLatin1String(">!$_"));
    QString name = property.name;
    if (!qualifiers.isEmpty())
        name += QStringLiteral(" (%1)").arg(qualifiers.join(QStringLiteral(", ")));
    return name + QStringLiteral(": ") + value;
}

// The value of a property as the note keeps it: its parts as the card joins them.
QString NoteValue(const CVCardProperty& property, bool modern) {
    return property.Parts(modern).join(QLatin1Char(';')).trimmed();
}

// The properties whose value may be a file held in the card.
bool MayHoldFile(const QString& name) {
    return name == QLatin1String("PHOTO") || name == QLatin1String("LOGO") ||
           name == QLatin1String("KEY") || name == QLatin1String("SOUND");
}

// A value held in the card: base64 of 2.1 and 3.0, or a data URI of 4.0 (base64 or percent-
// encoded). False for a reference such as an http URI, which stays a line of the note.
bool HeldValue(const CVCardProperty& property, QString* mediaType, QByteArray* data,
               bool* decoded) {
    QString value = property.value;
    QByteArray encoded;
    bool base64 = property.base64;
    if (base64) {
        encoded = value.toLatin1();
    } else if (value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        // Some writers escape the separators of the URI as those of a text value.
        value.remove(QLatin1Char('\\'));
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        if (comma < 0) {
            *decoded = false;
            return true;
        }
        QString header = value.mid(5, comma - 5).trimmed();
        base64 = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
        if (base64)
            header.chop(7);
        *mediaType = header.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
        encoded = value.mid(comma + 1).toLatin1();
    } else {
        return false;
    }
    if (base64) {
        encoded = encoded.simplified().replace(' ', QByteArray());
        auto result =
            QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        *decoded = bool(result) && !result.decoded.isEmpty();
        if (*decoded)
            *data = result.decoded;
    } else {
        *data = QByteArray::fromPercentEncoding(encoded);
        *decoded = !data->isEmpty();
    }
    return true;
}

// A value that is empty, also as a data URI without data ("data:image/jpeg;base64,").
bool HoldsNothing(const CVCardProperty& property) {
    const QString value = property.value.trimmed();
    if (value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return value.section(QLatin1Char(','), 1).trimmed().isEmpty();
    return value.isEmpty();
}

// A name as part of a file name: letters and digits, every other run of characters one "_".
QString FileNamePart(const QString& text) {
    QString part;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            part += c;
        else if (!part.endsWith(QLatin1Char('_')))
            part += QLatin1Char('_');
    }
    while (part.startsWith(QLatin1Char('_')))
        part.remove(0, 1);
    while (part.endsWith(QLatin1Char('_')))
        part.chop(1);
    return part.left(80);
}

// The folder of the stock's documents: the filing folder of the global settings, where the
// documents page also stores dropped mail; without one the user's data folder.
QString DocumentsFolder(CExDatabase* db, CLogIn* login) {
    CUEinst global;
    if (CIOUEinst(db, login).Read(CUEinst::GlobalRow, &global)) {
        const QString folder = StripBlanked(global.FilingFolder());
        if (!folder.isEmpty())
            return QDir::cleanPath(folder);
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("tes/Dokumente"));
}

// Writes the bytes as a new file of that name in the folder, with a counter where the name is
// taken; the file's name, empty when none could be written.
QString WriteNewFile(const QString& folder, const QString& base, const QString& suffix,
                     const QByteArray& data) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    for (int n = 1; n <= 999; ++n) {
        const QString name = (n == 1 ? base : base + QLatin1Char('_') + QString::number(n)) +
                             QLatin1Char('.') + suffix;
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.write(data) == data.size() && file.flush())
                return name;
            file.remove();
            return QString();
        }
        if (!file.exists())
            return QString();
    }
    return QString();
}

} // namespace ContactImportLocal

QString BinarySuffix(const QString& mediaType, const QByteArray& data, const QStringList& types) {
    static const struct {
        const char* media;
        const char* suffix;
    } kMedia[] = {{"image/jpeg", "jpg"},
                  {"image/jpg", "jpg"},
                  {"image/png", "png"},
                  {"image/gif", "gif"},
                  {"image/bmp", "bmp"},
                  {"image/tiff", "tif"},
                  {"image/webp", "webp"},
                  {"image/heic", "heic"},
                  {"audio/wav", "wav"},
                  {"audio/x-wav", "wav"},
                  {"audio/mpeg", "mp3"},
                  {"audio/ogg", "ogg"},
                  {"application/pgp-keys", "asc"},
                  {"application/pkix-cert", "cer"},
                  {"application/x-x509-ca-cert", "cer"}};
    for (const auto& m : kMedia) {
        if (mediaType == QLatin1String(m.media))
            return QLatin1String(m.suffix);
    }
    static const struct {
        int at;
        QByteArray bytes;
        const char* suffix;
    } kMagic[] = {{0, QByteArray("\xFF\xD8\xFF"), "jpg"},
                  {0, QByteArray("\x89PNG"), "png"},
                  {0, QByteArray("GIF8"), "gif"},
                  {0, QByteArray("BM"), "bmp"},
                  {0, QByteArray("II*\0", 4), "tif"},
                  {0, QByteArray("MM\0*", 4), "tif"},
                  {8, QByteArray("WEBP"), "webp"},
                  {8, QByteArray("WAVE"), "wav"},
                  {0, QByteArray("ID3"), "mp3"},
                  {0, QByteArray("OggS"), "ogg"},
                  {0, QByteArray("-----BEGIN PGP"), "asc"},
                  {0, QByteArray("-----BEGIN CERTIFICATE"), "pem"}};
    for (const auto& m : kMagic) {
        if (data.mid(m.at, m.bytes.size()) == m.bytes)
            return QLatin1String(m.suffix);
    }
    static const struct {
        const char* type;
        const char* suffix;
    } kTypes[] = {{"JPEG", "jpg"}, {"JPG", "jpg"},  {"PNG", "png"},  {"GIF", "gif"},
                  {"BMP", "bmp"},  {"TIFF", "tif"}, {"WAVE", "wav"}, {"WAV", "wav"},
                  {"MP3", "mp3"},  {"PGP", "pgp"},  {"X509", "cer"}};
    for (const auto& t : kTypes) {
        if (types.contains(QLatin1String(t.type)))
            return QLatin1String(t.suffix);
    }
    return QStringLiteral("bin");
}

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
    const auto keep = [&](const CVCardProperty& p) {
        const QString value = NoteValue(p, modern);
        if (!value.isEmpty())
            item.noteLines << NoteLine(card, p, value);
    };
    if (const CVCardProperty* n = card.First("N")) {
        const QStringList parts = n->Parts(modern);
        item.lastName = parts.value(0).trimmed();
        item.firstName = parts.value(1).trimmed();
        item.title = parts.value(3).trimmed();
        item.suffix = parts.value(4).trimmed();
        // Middle names are no part of the first name the letters greet.
        if (const QString more = parts.value(2).trimmed(); !more.isEmpty())
            item.noteLines << QStringLiteral("N (weitere Namen): ") + more;
    }
    const CVCardProperty* org = card.First("ORG");
    item.organisation =
        text(card.First("KIND")).compare(QLatin1String("org"), Qt::CaseInsensitive) == 0;
    QString company = text(org);
    // An organisation's card may name it by its FN alone.
    if (company.isEmpty() && item.organisation)
        company = text(card.First("FN"));
    if (item.lastName.isEmpty() && item.firstName.isEmpty()) {
        // A company's own card names the company as its FN: no person then.
        const QString fn = text(card.First("FN"));
        if (fn != company)
            item.fullName = fn;
    }
    item.company = company;
    if (org) {
        QStringList units = org->Parts(modern).mid(1);
        for (QString& unit : units)
            unit = unit.trimmed();
        units.removeAll(QString());
        item.department = units.join(QStringLiteral(", "));
    }
    item.jobTitle = text(card.First("TITLE"));
    item.profession = text(card.First("ROLE"));
    const QString gender = text(card.First("GENDER")).left(1).toUpper();
    item.gender = gender == QLatin1String("M") ? 2 : gender == QLatin1String("F") ? 1 : 0;

    // The first address of each kind, a preferred one before the others; the others go into
    // the note.
    QList<const CVCardProperty*> addresses[3];
    for (const CVCardProperty* adr : card.All("ADR")) {
        Block* block = BlockOf(card, *adr, &item);
        auto& list = addresses[block == &item.home ? 0 : block == &item.other ? 1 : 2];
        if (adr->HasType("PREF"))
            list.prepend(adr);
        else
            list.append(adr);
    }
    Block* blocks[3] = {&item.home, &item.other, &item.business};
    for (int k = 0; k < 3; ++k) {
        for (const CVCardProperty* adr : addresses[k]) {
            const QStringList parts = adr->Parts(modern);
            Block read;
            read.poBox = parts.value(0).trimmed();
            read.street =
                Joined(parts.value(2).trimmed(), parts.value(1).trimmed(), QLatin1Char('\n'));
            read.city = parts.value(3).trimmed();
            read.state = parts.value(4).trimmed();
            read.postcode = parts.value(5).trimmed();
            read.country = parts.value(6).trimmed();
            if (read.IsEmpty())
                continue;
            if (blocks[k]->IsEmpty()) {
                *blocks[k] = read;
                continue;
            }
            QStringList pieces = parts;
            for (QString& piece : pieces)
                piece = piece.simplified();
            pieces.removeAll(QString());
            item.noteLines << NoteLine(card, *adr, pieces.join(QStringLiteral(", ")));
        }
    }

    // Communication entries by role; a preferred one first.
    QList<Medium> media;
    QList<Medium> preferred;
    const auto add = [&](const CVCardProperty& p, KommRole::Role role, bool home,
                         const QString& value) {
        if (value.isEmpty())
            return;
        Medium medium{role, home, value, NoteLine(card, p, NoteValue(p, modern))};
        (p.HasType("PREF") ? preferred : media).append(medium);
    };
    for (const CVCardProperty& p : card.properties) {
        const QString label = PlainLabel(card.GroupLabel(p.group));
        const bool home =
            (p.HasType("HOME") && !p.HasType("WORK")) || label == QLatin1String("home");
        if (p.name == QLatin1String("TEL")) {
            KommRole::Role role = KommRole::Phone;
            if (p.HasType("CELL") || label == QLatin1String("mobile") ||
                label == QLatin1String("iphone"))
                role = KommRole::Mobile;
            else if (p.HasType("FAX") || label.contains(QLatin1String("fax")))
                role = KommRole::Fax;
            else if (p.HasType("PAGER") || label == QLatin1String("pager"))
                role = KommRole::Pager;
            add(p, role, home, Number(p.Parts(modern).join(QLatin1Char(';')).trimmed()));
        } else if (p.name == QLatin1String("EMAIL")) {
            add(p, KommRole::Mail, home, text(&p));
        } else if (p.name == QLatin1String("URL")) {
            add(p, KommRole::Web, home, p.Parts(modern).join(QLatin1Char(';')).trimmed());
        } else if (p.name == QLatin1String("IMPP")) {
            add(p, KommRole::Messenger, home, p.Parts(modern).join(QLatin1Char(';')).trimmed());
        } else {
            for (const MessengerField& field : kMessengerFields) {
                if (p.name == QLatin1String(field.name) && !text(&p).isEmpty())
                    add(p, KommRole::Messenger, home,
                        QLatin1String(field.scheme) + QLatin1Char(':') + text(&p));
            }
        }
    }
    // Within a role the preferred entries lead; the roles keep their own order.
    item.media = preferred + media;

    if (const CVCardProperty* bday = card.First("BDAY")) {
        item.birthday = CardDate(*bday, modern, &item);
        if (!item.birthday.isValid())
            keep(*bday);
    }
    const CVCardProperty* anniversary = card.First("ANNIVERSARY");
    if (!anniversary)
        anniversary = card.First("X-ANNIVERSARY");
    if (anniversary) {
        item.anniversary = CardDate(*anniversary, modern, &item);
        if (!item.anniversary.isValid())
            keep(*anniversary);
    }

    for (const CVCardProperty* categories : card.All("CATEGORIES"))
        item.categories += categories->List(modern);
    QStringList notes;
    for (const CVCardProperty* note : card.All("NOTE"))
        notes << note->Parts(modern).join(QLatin1Char(';'));
    item.body = notes.join(QLatin1Char('\n'));
    item.sensitivity =
        text(card.First("CLASS")).compare(QLatin1String("PRIVATE"), Qt::CaseInsensitive) == 0;

    // Everything else the card holds: a nickname, a photo, a label, a position, relations,
    // the fields of other programs.
    for (const CVCardProperty& p : card.properties) {
        bool messenger = p.name == QLatin1String("IMPP");
        for (const MessengerField& field : kMessengerFields)
            messenger = messenger || p.name == QLatin1String(field.name);
        // The kinds of a person and of an organisation are taken into ART.
        const bool kindTaken =
            p.name == QLatin1String("KIND") &&
            (text(&p).compare(QLatin1String("individual"), Qt::CaseInsensitive) == 0 ||
             text(&p).compare(QLatin1String("org"), Qt::CaseInsensitive) == 0);
        if (IsTaken(p.name) || messenger || kindTaken)
            continue;
        // A picture or key property without a value ("PHOTO:") holds nothing to take or name.
        if (MayHoldFile(p.name) && HoldsNothing(p))
            continue;
        QString mediaType;
        QByteArray data;
        bool decoded = false;
        if (MayHoldFile(p.name) && HeldValue(p, &mediaType, &data, &decoded)) {
            if (decoded)
                item.binaries.append({p.name, data, BinarySuffix(mediaType, data, p.types)});
            else
                item.undecoded << p.name;
            continue;
        }
        // Raw bytes of a 2.1 card do not survive its reading as text: named, never a note.
        if (MayHoldFile(p.name) && !p.value.contains(QLatin1String("://")) &&
            !p.value.startsWith(QLatin1String("cid:"), Qt::CaseInsensitive)) {
            item.undecoded << p.name;
            continue;
        }
        keep(p);
    }
    for (const char* name : {"FN", "ORG", "TITLE", "ROLE", "GENDER", "CLASS"}) {
        const QList<const CVCardProperty*> all = card.All(name);
        for (qsizetype i = 1; i < all.size(); ++i)
            keep(*all.at(i));
    }
    return item;
}

void SplitFullName(const QString& name, QString* firstName, QString* lastName) {
    firstName->clear();
    lastName->clear();
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma > 0) {
        *lastName = name.left(comma).simplified();
        *firstName = name.mid(comma + 1).simplified();
        return;
    }
    QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    static const QStringList particles = {"von", "vom", "zu",  "zum",   "zur", "van", "der",
                                          "den", "de",  "del", "della", "di",  "da",  "du",
                                          "la",  "le",  "ten", "ter",   "op"};
    qsizetype surname = words.size() - 1;
    while (surname > 1 && particles.contains(words.at(surname - 1)))
        --surname;
    *lastName = words.mid(surname).join(QLatin1Char(' '));
    *firstName = words.mid(0, surname).join(QLatin1Char(' '));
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
                           : error.fault == CVCardReader::Fault::NotAProperty ? kMsgLinePassedOver
                                                                              : kMsgUnreadable;
        // A line passed over leaves its card imported: a warning, not a failure.
        protocol.AddLogLine(msg(number, {error.file, QString::number(error.line)}),
                            number == kMsgLinePassedOver ? CImportProtocol::Warning
                                                         : CImportProtocol::Failed);
    }
    // An empty file or folder, or one of no cards, is said to be so.
    if (reader.Cards().isEmpty())
        protocol.AddLogLine(msg(kMsgNoContact, {path}), CImportProtocol::Warning);
    if (!read || reader.Cards().isEmpty())
        return 1;

    const QString user = login->GetVollerName();
    // Option 3 at 0 is "Überprüfen und ggf. ändern", as in the text import.
    IPersonGuess* guess = settings.m_arrOptionen.value(3) == 0 ? m_personGuess : nullptr;
    if (guess)
        guess->Begin(db, login);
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
    // Per queued address its contact; the contacts of which an address was stored.
    QList<int> contactOf;
    QSet<int> storedContacts;
    // The files of the cards' pictures, keys and sounds, written as their contact's first
    // address is queued; each address written gets them as its documents, a file no address
    // took is removed again.
    struct StoredFile {
        QString file;
        QString property;
        QString shownName;
        bool used = false;
    };
    QList<StoredFile> files;
    QHash<int, QList<int>> filesOfTag;
    QList<QPair<int, int>> documented; // TESNR and tag of each address written with files
    const bool mayAddDocuments =
        login->Admin != 0 ||
        (CRightsStrings::IsFunctionAllowed(login->Funktionen, kRightDocuments) &&
         CRightsStrings::IsFunctionAllowed(login->Funktionen, kRightChangeAddresses));
    const QString documentsFolder = mayAddDocuments ? DocumentsFolder(db, login) : QString();
    writer.SetDone([&](const CImportAddress& a, int tesNr, const QString&, bool held) {
        if (tesNr <= 0) {
            protocol.AddLogLine(held ? CImportBatchWriter::HeldLine(db, a.adresse)
                                     : msg(kMsgNotWritten, {names.value(a.tag)}),
                                CImportProtocol::Failed);
            return;
        }
        storedContacts.insert(contactOf.value(a.tag));
        if (filesOfTag.contains(a.tag))
            documented.append({tesNr, a.tag});
    });
    int checked = 0;
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));

    for (int j = 1; j <= total; ++j) {
        const int r = total - j + 1;
        if (protocol.CheckCancel())
            break;
        const CVCardEntry& card = cards.at(r - 1);
        CContactItem item = CContactItem::FromCard(card);
        for (const CContactItem::Problem& problem : item.problems)
            protocol.AddLogLine(msg(problem.noYear ? kMsgNoYear : kMsgNoDate,
                                    {card.file, QString::number(problem.line), problem.value}),
                                CImportProtocol::Warning);

        CAdresse record;
        table.Read(0, &record);
        mapping.m_changedFields.clear();
        if (option(kCategories)) {
            mapping.CategoriesToAttributes(item.categories, testRun);
            record.ATTRNR1 = mapping.m_strAttributFlags.left(CAdresse::AttributesPerColumn);
            record.ATTRNR2 = mapping.m_strAttributFlags.mid(CAdresse::AttributesPerColumn);
        }
        // A card with a formatted name alone: its salutation and titles in front, the name
        // split as one typed into a single field.
        CContactFieldMapping::Title title;
        if (!item.fullName.isEmpty()) {
            title = mapping.SplitTitle(item.fullName, item.gender);
            SplitFullName(title.rest, &item.firstName, &item.lastName);
            title.rest.clear();
        } else {
            title = mapping.SplitTitle(item.title, item.gender);
        }
        if (!title.rest.isEmpty())
            item.noteLines.prepend(QStringLiteral("N: ") + title.rest);
        const auto set = [&](int code, const QString& value) {
            mapping.SetContactField(&record, code, value);
        };
        set(AdressFieldCode::BAnrede, title.letterSalutation);
        set(AdressFieldCode::Anrede, title.salutation);
        set(AdressFieldCode::Titel, title.title1);
        set(AdressFieldCode::Titel2, title.title2);
        set(AdressFieldCode::Vorname, item.firstName);
        set(AdressFieldCode::Name, item.lastName);
        set(AdressFieldCode::Zusatz, item.suffix);
        if (guess)
            guess->CompletePerson(&record);
        // The protocol names the contact as it is stored, its names freed of control characters.
        const QString name = Joined(record.NAME.trimmed(), record.VORNAME.trimmed());
        const QString shownName = name.isEmpty() ? LeftCodePoints(item.company, 40) : name;
        if (guess && !record.VORNAME.trimmed().isEmpty() && record.ANREDE.trimmed().isEmpty())
            protocol.AddLogLine(msg(kMsgNoSalutation, {shownName, record.VORNAME.trimmed()}),
                                CImportProtocol::Warning);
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
        // Each entry in the first kind of its role still free; a second phone takes the
        // second phone kind. What finds no kind is kept in the note and named.
        QList<int> used;
        QStringList unplaced;
        for (const CContactItem::Medium& medium : item.media) {
            const int kind = mapping.KindFor(medium.role, medium.home, used);
            if (kind > 0) {
                set(AdressFieldCode::FirstKomm - 1 + kind, medium.value);
                used << kind;
            } else {
                unplaced << medium.noteLine;
            }
        }
        item.noteLines += unplaced;
        if (!unplaced.isEmpty())
            protocol.AddLogLine(msg(kMsgUnplaced, {shownName, unplaced.join(QStringLiteral("; "))}),
                                CImportProtocol::Warning);
        QString noteText = option(kNotes) ? item.body : QString();
        if (!item.noteLines.isEmpty())
            noteText = Joined(noteText, item.noteLines.join(QLatin1Char('\n')), QLatin1Char('\n'));

        // What the card holds as files: not taken without the right to add documents.
        for (const QString& property : item.undecoded)
            protocol.AddLogLine(msg(kMsgNotTaken, {shownName, property}), CImportProtocol::Warning);
        if (!mayAddDocuments) {
            for (const CContactItem::Binary& binary : item.binaries)
                protocol.AddLogLine(msg(kMsgNotTaken, {shownName, binary.property}),
                                    CImportProtocol::Warning);
            item.binaries.clear();
        }
        QList<int> contactFiles;
        bool filesWritten = false;
        bool written = false;
        QStringList unknownCountries;
        const auto block = [&](const CContactItem::Block& b, bool keepCode) {
            // Each address its own: nothing of an earlier one stays in the postal fields.
            for (QString* field :
                 {&record.LANDKENNUNG, &record.LAND, &record.STRASSE, &record.POSTFACH,
                  &record.STAAT, &record.PLZ, &record.ORT, &record.STRZUSATZ, &record.PPLZ,
                  &record.PFORT, &record.GPLZ, &record.GKORT})
                field->clear();
            CContactFieldMapping::Postal postal;
            QString city = b.city;
            if (!b.state.isEmpty())
                city.remove(QStringLiteral(", ") + b.state);
            if (!b.IsEmpty())
                mapping.SplitPostalAddress(b.street, b.country, b.postcode, city, &postal, b.poBox);
            if (postal.unknownCountry && !unknownCountries.contains(b.country)) {
                unknownCountries << b.country;
                protocol.AddLogLine(msg(kMsgUnknownCountry, {shownName, b.country}),
                                    CImportProtocol::Warning);
            }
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
            if (skip) {
                protocol.AddLogLine(msg(kMsgSkipped, {record.ADRESSE.trimmed(), name}),
                                    CImportProtocol::Present);
                return;
            }
            CImportAddress queued;
            queued.adresse = record;
            queued.notes = mapping.ContactNotes(0, noteText);
            queued.tag = int(names.size());
            names << name;
            contactOf << j;
            if (!filesWritten) {
                filesWritten = true;
                const QString base =
                    FileNamePart(shownName) + QLatin1Char('_') + FileNamePart(record.ADRESSE);
                for (const CContactItem::Binary& binary : item.binaries) {
                    const QString file =
                        WriteNewFile(documentsFolder, base + QLatin1Char('_') + binary.property,
                                     binary.suffix, binary.data);
                    if (file.isEmpty()) {
                        protocol.AddLogLine(msg(kMsgNotTaken, {shownName, binary.property}),
                                            CImportProtocol::Warning);
                        continue;
                    }
                    contactFiles << int(files.size());
                    files.append({file, binary.property, shownName});
                }
            }
            if (!contactFiles.isEmpty())
                filesOfTag.insert(queued.tag, contactFiles);
            writer.Add(std::move(queued));
            numbering.Taken(record.ADRESSE);
            written = true;
        };
        // A company with a home address alone: the company stays on the person's address,
        // which no business address of its own repeats.
        const bool companyAtHome =
            item.business.IsEmpty() && ((!item.home.IsEmpty() && option(kPrivate)) ||
                                        (!item.other.IsEmpty() && option(kOther)));
        const auto company = [&] {
            // Cut in characters, never between the halves of one.
            const QString firma = LeftCodePoints(item.company, 40);
            const QString firma2 = LeftCodePoints(item.company.mid(firma.size()), 40);
            const QString firma3 =
                LeftCodePoints(item.company.mid(firma.size() + firma2.size()), 40);
            if (CodePointCount(item.company) > 120)
                mapping.m_changedFields.append(
                    msg(kMsgFieldCut, {QStringLiteral("FIRMA3"),
                                       QString::number(CodePointCount(item.company) - 120)}));
            set(AdressFieldCode::Firma, firma);
            set(AdressFieldCode::Firma2, firma2);
            set(AdressFieldCode::Firma3, firma3);
            set(AdressFieldCode::Abteilung, item.department);
            set(AdressFieldCode::Beruf, item.profession);
            set(AdressFieldCode::Position, item.jobTitle);
        };
        if (companyAtHome)
            company();
        if (!item.home.IsEmpty() && option(kPrivate))
            block(item.home, true);
        if (!item.other.IsEmpty() && option(kOther))
            block(item.other, option(kVariants));
        if (!written || (!item.business.IsEmpty() && option(kBusiness)) ||
            (!item.company.isEmpty() && !companyAtHome && option(kBusiness))) {
            company();
            // A person's card without a company stays a person's address, as in the text
            // import: its business address alone makes no company.
            if (item.organisation || !item.company.isEmpty())
                set(AdressFieldCode::Art, QStringLiteral("0"));
            block(item.business, option(kVariants));
        }
        // Every contact moves the progress on, whichever of its addresses were written.
        const QString progress =
            msg(testRun ? kMsgChecked : kMsgImported,
                {QString::number(j), QString::number(total),
                 record.NAME.trimmed() + QLatin1Char(' ') + record.VORNAME.trimmed()});
        if (!progressShown)
            protocol.AddProgressLine(progress);
        else
            protocol.SetProgressLine(progress);
        progressShown = true;
        mapping.m_changedFields.removeDuplicates();
        if (!mapping.m_changedFields.isEmpty())
            protocol.AddLogLine(msg(kMsgFieldsChanged, {shownName, mapping.m_changedFields.join(
                                                                       QStringLiteral("; "))}),
                                CImportProtocol::Warning);
        checked = j;
    }
    writer.Flush();
    // The documents of the addresses written, each file on every address of its contact.
    CIODokumente documents(db);
    const QString folder = documentsFolder + QLatin1Char('/');
    for (const auto& [tesNr, tag] : documented) {
        int number = 0;
        for (int index : filesOfTag.value(tag)) {
            StoredFile& stored = files[index];
            CDokument document;
            document.TESNR = tesNr;
            document.DOKNR = ++number;
            document.STUFE = 5;
            document.PRIVAT = 0;
            document.WVUSERNR = 0;
            document.NOTIZ = stored.property;
            document.PATH = folder;
            document.FILENAME = stored.file;
            document.VORLAGE = QStringLiteral("99991231");
            document.CreateUser = document.ModifyUser = user;
            document.CreateDate = document.ModifyDate = now;
            if (!documents.Add(document, true)) {
                protocol.AddLogLine(msg(kMsgNotTaken, {stored.shownName, stored.property}),
                                    CImportProtocol::Failed);
                continue;
            }
            if (!stored.used)
                protocol.AddLogLine(
                    msg(kMsgStoredAsDocument, {stored.shownName, stored.property, stored.file}));
            stored.used = true;
        }
    }
    for (const StoredFile& stored : files) {
        if (!stored.used)
            QFile::remove(QDir(documentsFolder).filePath(stored.file));
    }
    // The line ends with what was done, as the stock holds it: the contacts stored (one the
    // database refused is not) or those checked. No name: the cards are worked through from
    // the last, so it would be the first card's.
    if (progressShown)
        protocol.SetProgressLine(msg(
            testRun ? kMsgCheckedAll : kMsgImportedAll,
            {QString::number(testRun ? checked : storedContacts.size()), QString::number(total)}));
    attributes.Unlock(user);
    CServices::Desktop().EndWaitCursor();
    return 1;
}
