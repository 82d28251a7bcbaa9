#include "import/TextImportEngine.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextWidth.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "address/IOSammelpool.h"
#include "filters/IOImportFilter.h"
#include "import/ImportBatchWriter.h"
#include "import/ImportNumbering.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "import/TextImportReader.h"
#include "postal/CountryResolver.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

constexpr int kNotePiece = 1000;
constexpr int kNotePart = 250;
constexpr int kMaxAttributes = CIOAttribute::MaxAttributes;

// Texts of this engine beside the ones it shares with the other engines.
constexpr int kUnclosedLine = 1180;
constexpr int kAttributesLocked = 1181;
constexpr int kNotSaved = 1182;
constexpr int kLine = 1183;
// "<field>, Zeile <n>: "<text>" ist kein Datum und wird nicht übernommen"
constexpr int kMsgNoDate = 1229;
// "<field>: NUL-Zeichen entfernt", "<field>: ungültiges UTF-8 durch U+FFFD ersetzt"
constexpr int kMsgNulRemoved = 1260;
constexpr int kMsgBytesReplaced = 1261;
// Field code of the kind of address (ART).
constexpr int kArtCode = 3;
constexpr int kUnknownCountry = 1246;

// A date and time in the forms a text file brings them; the text stays when none fits.
QString CompactStamp(const QString& text) {
    static const char* const formats[] = {"dd.MM.yyyy HH:mm:ss",
                                          "d.M.yyyy H:mm:ss",
                                          "dd.MM.yyyy HH:mm",
                                          "d.M.yyyy H:mm",
                                          "yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss",
                                          "yyyyMMddHHmmss",
                                          "dd.MM.yyyy",
                                          "d.M.yyyy",
                                          "yyyy-MM-dd",
                                          "yyyyMMdd"};
    const QString t = text.trimmed();
    for (const char* format : formats) {
        const QDateTime parsed = QDateTime::fromString(t, QLatin1String(format));
        if (parsed.isValid())
            return parsed.toString(QStringLiteral("yyyyMMddHHmmss"));
    }
    return text;
}

// The text in pieces of at most `width` characters, never half of one.
QStringList Pieces(const QString& text, int width) {
    QStringList pieces;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        for (int taken = 0; taken < width && end < text.size(); ++taken)
            end += TextWidth::StartsPair(text, end) ? 2 : 1;
        pieces << text.mid(at, end - at);
        at = end;
    }
    return pieces;
}

// The entries of an attribute cell: a list such as "Kunde, VIP; Presse" gives each of its
// entries; blanks around them go, and an entry that repeats counts once.
QStringList AttributeEntries(const QString& cell) {
    QStringList entries;
    for (QString entry : cell.split(QRegularExpression(QStringLiteral("[,;\\n]")))) {
        entry = entry.trimmed();
        if (!entry.isEmpty() && !entries.contains(entry))
            entries << entry;
    }
    return entries;
}

} // namespace

int CTextImportEngine::ImportAdressen(CImportContext& context, bool testRun) {
    CImportSettings& settings = *context.settings;
    CImportProtocol& p = *context.protocol;
    CExDatabase* db = context.current;
    CLogIn& login = *context.login;
    const QString user = login.GetVollerName();
    const auto msg = [db](int number, const QStringList& args = {}) {
        return CIODBInfo::MessageText(db, number, args);
    };
    const auto option = [&settings](int i) { return settings.m_arrOptionen.value(i); };

    // Start: the attribute lock and catalogue. Without the lock no attribute is made.
    CIOAttribute attributes(db);
    const bool attributesLocked = attributes.Lock(user) == 1;
    QList<int32_t> attrNumbers;
    QStringList attrNames;
    attributes.BulkListNames(&attrNumbers, &attrNames);
    QHash<QString, int32_t> catalogue;
    for (qsizetype i = 0; i < attrNames.size(); ++i)
        catalogue.insert(StripBlanked(attrNames.at(i)), attrNumbers.value(i));
    qsizetype catalogueSize = attrNames.size();

    p.AddLogLine(QString());
    p.AddLogLine(QString());
    p.AddLogLine(msg(425));
    const unsigned o0 = option(0), o1 = option(1), o2 = option(2), o3 = option(3), o4 = option(4);
    p.AddLogLine(msg(143) + settings.m_arrTexteNummer.value(int(o0)), CImportProtocol::Warning);
    p.AddLogLine(msg(386) + settings.m_arrTexteLaenge.value(int(o1)), CImportProtocol::Warning);
    p.AddLogLine(msg(379) + settings.m_arrTexteLand.value(int(o2)), CImportProtocol::Warning);
    p.AddLogLine(msg(244) + settings.m_arrTexteAnrede.value(int(o3)), CImportProtocol::Warning);
    p.AddLogLine(msg(506) + settings.m_arrTexteSammelpool.value(int(o4)), CImportProtocol::Warning);
    if (!attributesLocked && !testRun)
        p.AddLogLine(msg(kAttributesLocked), CImportProtocol::Failed);
    if (o4 == 1) {
        if (testRun) {
            p.AddLogLine(msg(588));
        } else {
            const bool cleared = CIOSammelpool(db).Clear(login);
            p.AddLogLine(msg(cleared ? 589 : 585),
                         cleared ? CImportProtocol::Plain : CImportProtocol::Failed);
        }
    }
    p.AddLogLine(QString());
    p.AddLogLine(msg(139));
    p.AddLogLine(msg(138), CImportProtocol::Warning);
    p.AddProgressLine(QString());

    const QString digits = settings.OptionDigits();
    const CImportFilter& filter = *settings.m_pFilter;
    CTextImportReader reader;
    QStringList problems;
    QList<CTextImportReader::Record> records;
    if (reader.Open(StripBlanked(filter.DATEI))) {
        reader.SetEncoding(settings.m_encoding);
        reader.SetSeparator(QChar(filter.FELDTRENNER));
        // The quotation mark joins lines and keeps separators when the filter names none.
        const QChar delimiter = CTextImportReader::DelimiterOf(filter.TEXTZEICHEN);
        reader.SetDelimiter(delimiter.isNull() ? QChar(u'"') : delimiter);
        records = reader.Records();
        if (filter.TYP < 0 && !records.isEmpty() && records.first().line == 1)
            records.removeFirst();
        for (int line : reader.UnclosedLines()) {
            const QString text = msg(kUnclosedLine, {QString::number(line)});
            p.AddLogLine(text, CImportProtocol::Warning);
            problems << text + QLatin1Char('\n');
        }
    } else {
        p.AddLogLine(msg(299), CImportProtocol::Failed);
    }
    const int total = int(records.size());

    CImportNumbering numbering(db, settings);
    numbering.m_strLetzteNr.clear();
    if (!settings.m_strStartwert.isEmpty())
        numbering.m_strLetzteNr =
            settings.m_strPraefix + QString::number(settings.m_strStartwert.toLong());
    numbering.Load();

    int unclean = 0; // records that the field setter or the numbering refused in part
    int changed = 0; // records with a field cut, cleaned or replaced, or refused in part
    int skipped = 0;
    int created = 0;
    CImportBatchWriter writer(db, &login, &p);
    writer.SetDone([&](const CImportAddress& a, int tesNr, const QString& reason) {
        if (tesNr > 0)
            return;
        const QString text = msg(kNotSaved, {StripBlanked(a.adresse.ADRESSE), reason});
        p.AddLogLine(text, CImportProtocol::Failed);
        problems << text + QLatin1Char('\n');
    });
    if (m_personGuess)
        m_personGuess->Begin(db, &login);
    const bool kindAssigned = [&] {
        for (int assignment : settings.m_arrZuordnung)
            if (assignment >= 0 && int(settings.m_arrZielFeldNr.value(assignment)) == kArtCode)
                return true;
        return false;
    }();

    CCountryResolver countries;
    countries.Load(db, &login);
    int recordNumber = 1;
    // "k of n" with the number of the last record; the protocol makes it when it is shown.
    int shownRecord = 0;
    QString shownCode;
    p.SetProgressMaker([&] {
        return msg(testRun ? 34 : 32,
                   {QString::number(shownRecord), QString::number(total), shownCode});
    });
    const auto makerCleared = qScopeGuard([&p] { p.SetProgressMaker({}); });
    for (const CTextImportReader::Record& record : records) {
        if (p.CheckCancel())
            break;
        m_bSatzOk = 1;
        QString problem;
        QString flags(kMaxAttributes, QLatin1Char('0'));
        CImportAddress item;
        CAdresse& a = item.adresse;
        a.Reset();
        a.LANDKENNUNG = login.Landkennung;
        int noteNumber = 2; // notes are numbered on across the note columns of a record
        for (qsizetype i = 0; i < settings.m_arrZuordnung.size(); ++i) {
            const int assignment = settings.m_arrZuordnung.at(i);
            if (assignment == CImportSettings::None)
                continue;
            QString text = record.fields.value(i);
            const QString fieldName = assignment >= 0
                                          ? settings.m_arrZielFeldNamen.value(assignment)
                                          : settings.m_arrQuellFelder.value(i);
            // Every writer ends a text at a NUL; the rest of the field is kept without it.
            if (text.contains(QChar(0))) {
                text.remove(QChar(0));
                problem += QLatin1Char('\t') + msg(kMsgNulRemoved, {fieldName});
            }
            if (record.replaced.contains(int(i)))
                problem += QLatin1Char('\t') + msg(kMsgBytesReplaced, {fieldName});
            // A line break of a quoted field stays in a note, separates the entries of an
            // attribute cell and is a blank in an address field.
            if (assignment >= 0)
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (assignment >= 0) {
                const int r = CIOImportFilter::SetFieldValue(
                    &a, login, int(settings.m_arrZielFeldNr.value(assignment)), text, digits);
                if (r != 0)
                    m_bSatzOk = 0;
                if (r > 0)
                    problem += QStringLiteral("\t%1 > %2").arg(fieldName, QString::number(r));
                else if (r < 0)
                    problem +=
                        QLatin1Char('\t') +
                        msg(kMsgNoDate, {fieldName, QString::number(record.line), text.trimmed()});
            } else if (assignment == CImportSettings::Attributes) {
                for (const QString& entry : AttributeEntries(text)) {
                    QString name = entry;
                    const QString source = settings.m_arrQuellFelder.value(i);
                    if (!source.isEmpty())
                        name = source + QLatin1Char('.') + name;
                    if (const qsizetype length = CodePointCount(name);
                        length > CAttribut::AttrBezWidth) {
                        // The message ends with a line end of its own; the problem text has one
                        // per record.
                        problem +=
                            QLatin1Char('\t') +
                            msg(812, {name, QString::number(length - CAttribut::AttrBezWidth)})
                                .trimmed();
                        name = LeftCodePoints(name, CAttribut::AttrBezWidth - 1) + QLatin1Char('*');
                    }
                    auto found = catalogue.constFind(name);
                    int32_t number = found == catalogue.cend() ? -1 : found.value();
                    if (number < 0) {
                        CAttribut attribute;
                        attributes.Read(0, &attribute);
                        attribute.AttrBez = name;
                        attribute.AttrEinmalig = attribute.AttrWarnDel = QStringLiteral("n");
                        attribute.ATTRLEVEL = 5;
                        attribute.CreateDate = attribute.ModifyDate = TimeStamp::Now();
                        attribute.CreateUser = attribute.ModifyUser = user;
                        number = 0;
                        // A refused lock makes nothing: the attribute has no number and no flag.
                        if (!testRun && attributesLocked)
                            number = qMax(attributes.Add(&attribute, true), 0);
                        catalogue.insert(name, number);
                        ++catalogueSize;
                        ++created;
                    }
                    if (!testRun && number >= 1 && number <= kMaxAttributes)
                        flags[number - 1] = QLatin1Char('1');
                }
            } else if (assignment == CImportSettings::Notes && !text.isEmpty()) {
                QString note = text;
                note.replace(QLatin1Char('|'), QLatin1Char('\n'));
                for (const QString& piece : Pieces(note, kNotePiece)) {
                    CNotiz n;
                    n.STUFE = 5;
                    n.CreateDate = n.ModifyDate = TimeStamp::Now();
                    n.CreateUser = n.ModifyUser = user;
                    n.VORLAGE = n.WVENDE = QStringLiteral("99991231");
                    n.TAGDATUM = TimeStamp::Compact().left(8);
                    n.WVUSERNR = 0;
                    const QStringList parts = Pieces(piece, kNotePart);
                    n.NOTIZ1 = parts.value(0);
                    n.NOTIZ2 = parts.value(1);
                    n.NOTIZ3 = parts.value(2);
                    n.NOTIZ4 = parts.value(3);
                    n.NOTIZNR = noteNumber++;
                    item.notes << n;
                }
            }
        }
        CompletePerson(&a, option(3) == 0, kindAssigned);
        // A country named by its text takes its own code, never the user's: unknown, it has none.
        if (const QString land = a.LAND.trimmed();
            !land.isEmpty() && StripBlanked(a.LANDKENNUNG) == StripBlanked(login.Landkennung)) {
            a.LANDKENNUNG = countries.Resolve(land);
            if (a.LANDKENNUNG.isEmpty())
                problem +=
                    QLatin1Char('\t') + msg(kUnknownCountry, {QString::number(record.line), land});
        }
        for (QString* stamp : {&a.CREATEDATE, &a.MODIFYDATE}) {
            if (StripBlanked(*stamp).isEmpty())
                *stamp = TimeStamp::Compact();
            else
                *stamp = CompactStamp(*stamp);
        }
        for (QString* who : {&a.CREATEUSER, &a.MODIFYUSER})
            if (StripBlanked(*who).isEmpty())
                *who = user;
        bool skip = false;
        a.ADRESSE = numbering.NewImportNumber(&a, a.ADRESSE, recordNumber, &skip);
        if (skip)
            m_bSatzOk = 0;

        if (!testRun) {
            a.ATTRNR1 = flags.left(CIOAttribute::FlagsPerColumn);
            a.ATTRNR2 = flags.mid(CIOAttribute::FlagsPerColumn);
            // A record that "skip" removes is never written.
            if (m_bSatzOk == 0 && (o0 == 1 || o1 == 1)) {
                ++skipped;
            } else {
                item.pool = o4 != 0;
                item.tag = recordNumber;
                numbering.Taken(a.ADRESSE);
                writer.Add(std::move(item));
            }
        }
        if (m_bSatzOk == 0)
            ++unclean;
        if (m_bSatzOk == 0 || !problem.isEmpty())
            ++changed;
        const QString code = numbering.m_strLetzteNr.trimmed();
        shownRecord = recordNumber;
        shownCode = code;
        p.ProgressMoved();
        if (!problem.isEmpty()) {
            const QString where = msg(kLine, {QString::number(record.line)});
            p.AddLogLine(where + problem, CImportProtocol::Warning);
            problems << (testRun ? msg(803, {QString::number(recordNumber), where + problem})
                                 : msg(804, {code, where + problem}));
        }
        ++recordNumber;
    }
    writer.Flush();

    if (o1 == 1) {
        p.AddLogLine(msg(36, {QString::number(unclean)}));
        // Cut attribute names and cleaned texts are listed, but do not skip their address.
        if (changed > unclean)
            p.AddLogLine(msg(211, {QString::number(changed - unclean)}));
    } else {
        p.AddLogLine(msg(211, {QString::number(changed)}));
    }
    if (skipped > 0)
        p.AddLogLine(msg(430, {QString::number(skipped)}));
    if (!problems.isEmpty())
        CIOAdressen::PutClipboardText(problems.join(QString()), true);
    p.AddLogLine(QString());
    p.AddLogLine(msg(48, {QString::number(created)}));
    if (attributesLocked)
        attributes.Unlock(user);
    p.Flush();
    if (testRun && catalogueSize > kMaxAttributes) {
        p.AddLogLine(msg(263, {QString::number(kMaxAttributes)}));
        p.AddLogLine(msg(422, {QString::number(kMaxAttributes)}));
        return 0;
    }
    return 1;
}

void CTextImportEngine::CompletePerson(CAdresse* a, bool check, bool kindAssigned) const {
    bool personal = false;
    if (m_personGuess) {
        if (check) {
            personal = m_personGuess->CompletePerson(a);
        } else {
            // Taken over as they stand; the guess only tells whether the row is a person.
            CAdresse probe = *a;
            personal = m_personGuess->CompletePerson(&probe);
        }
    }
    // A first name or a personal salutation makes a person; with a company the address stays
    // the company's, its person the contact, since a person's address prints no company line.
    if (!kindAssigned && StripBlanked(a->FIRMA).isEmpty() &&
        (personal || !StripBlanked(a->VORNAME).isEmpty()))
        a->ART = 1;
}
