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
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "postal/CountryResolver.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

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
constexpr int kMsgNoSalutation = 1600;
// "Zeile <n>: <k> Felder statt <m>, nicht importiert"
constexpr int kWrongFieldCount = 1361;
// "Zeichensatz der Datei erkannt: <name>", with the names of the source dialog's list.
constexpr int kEncodingDetected = 1364;
constexpr int kUnclosedField = 1570;
constexpr int kEncodingAnsi = 171;
constexpr int kEncodingUtf8 = 1175;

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

// A record's address as its file's fields set it: the part of a record that needs no
// connection, no message text, no protocol and no numbering. The rest of the record (its
// attributes and notes, the person guess, the country, the code, and every line it causes) is
// made on the connection's thread from what this holds.
struct MadeRecord {
    // What the field of the file's column (by index) gave, for the columns of address fields.
    struct Field {
        bool nul = false; // it held NUL characters, removed
        int result = 0;   // the field setter's answer
        QString date;     // the text that is no date (result < 0)
    };
    CTextImportReader::Record record;
    CImportAddress item;
    std::vector<Field> fields;
};

// Makes the records' addresses in a worker thread, in the file's order and at most a bounded
// number ahead of the one taken, while this thread writes the batches before them. The worker
// reads only the reader it was handed, the assignment and its own copy of the login; it calls
// no connection and writes nothing that the caller reads but through Next. A run that stops
// takes no further record: the ones made ahead are dropped with the maker.
//
// What a run is done with goes where it came from: the worker frees the records taken and,
// once it has made the last one, the file's lines and records. Freeing the 100,000 records of
// a file cost this thread about a tenth of its time.
class RecordMaker {
public:
    // The `count` records from `first` on (a header line before it).
    RecordMaker(CTextImportReader reader, qsizetype first, qsizetype count,
                const CImportSettings& settings, const CLogIn& login, const QString& digits,
                const QString& noFlags)
        : m_reader(std::move(reader)), m_first(first), m_end(first + count),
          m_assignment(settings.m_arrZuordnung), m_codes(settings.m_arrZielFeldNr), m_login(login),
          m_digits(digits), m_noFlags(noFlags) {
        if (count > 0)
            m_thread = std::thread([this] { Run(); });
    }
    ~RecordMaker() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_space.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    RecordMaker(const RecordMaker&) = delete;
    RecordMaker& operator=(const RecordMaker&) = delete;

    // The next record with its address; the caller takes exactly one per record, in order, and
    // may move the address away.
    MadeRecord& Next() {
        if (m_at == m_taken.size()) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_made.wait(lock, [this] { return !m_chunks.empty(); });
            m_spent.push_back(std::move(m_taken));
            m_taken = std::move(m_chunks.front());
            m_chunks.pop_front();
            lock.unlock();
            m_space.notify_one();
            m_at = 0;
        }
        return m_taken[m_at++];
    }

private:
    // Records per hand-over, and hand-overs made ahead: more than a batch of the writer, so
    // that the worker goes on while this thread waits for a batch's statements.
    static constexpr qsizetype Chunk = 1000;
    static constexpr size_t ChunksAhead = 8;

    void Run() {
        const QList<CTextImportReader::Record>& records = m_reader.Records();
        for (qsizetype first = m_first; first < m_end; first += Chunk) {
            const qsizetype end = qMin(first + Chunk, m_end);
            std::vector<MadeRecord> chunk(size_t(end - first));
            for (qsizetype r = first; r < end; ++r)
                Make(records.at(r), &chunk[size_t(r - first)]);
            std::deque<std::vector<MadeRecord>> spent;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_space.wait(lock, [this] { return m_stop || m_chunks.size() < ChunksAhead; });
                if (m_stop)
                    return;
                m_chunks.push_back(std::move(chunk));
                spent.swap(m_spent);
            }
            m_made.notify_one();
        }
        m_reader = CTextImportReader();
    }

    void Make(const CTextImportReader::Record& record, MadeRecord* made) const {
        made->record = record;
        CAdresse& a = made->item.adresse;
        // As Reset, the flag columns shared with every record that sets no attribute.
        a.ResetStamm();
        a.ResetZusatz();
        a.ResetKomm();
        a.ATTRNR1 = a.ATTRNR2 = m_noFlags;
        a.LANDKENNUNG = m_login.Landkennung;
        made->fields.resize(size_t(m_assignment.size()));
        for (qsizetype i = 0; i < m_assignment.size(); ++i) {
            const int assignment = m_assignment.at(i);
            if (assignment < 0)
                continue;
            MadeRecord::Field& field = made->fields[size_t(i)];
            QString text = record.fields.value(i);
            // Every writer ends a text at a NUL; the rest of the field is kept without it.
            if (text.contains(QChar(0))) {
                text.remove(QChar(0));
                field.nul = true;
            }
            // A line break of a quoted field is a blank in an address field.
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            field.result = CIOImportFilter::SetFieldValue(
                &a, m_login, int(m_codes.value(assignment)), text, m_digits);
            if (field.result < 0)
                field.date = text.trimmed();
        }
    }

    CTextImportReader m_reader; // the worker's alone once handed over
    const qsizetype m_first;
    const qsizetype m_end;
    const QList<int> m_assignment;
    const QList<unsigned> m_codes;
    const CLogIn m_login;
    const QString m_digits;
    const QString m_noFlags;
    std::mutex m_mutex;
    std::condition_variable m_made;  // a chunk was handed over
    std::condition_variable m_space; // a chunk was taken, or the run stops
    std::deque<std::vector<MadeRecord>> m_chunks;
    std::deque<std::vector<MadeRecord>> m_spent; // taken, for the worker to free
    bool m_stop = false;
    std::vector<MadeRecord> m_taken; // the chunk being taken, on the caller's thread
    size_t m_at = 0;
    std::thread m_thread;
};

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
    // An encoding that no dialog showed was detected from the whole file: the protocol says
    // which one was taken.
    if (settings.m_bEncodingGuessed)
        p.AddLogLine(
            msg(kEncodingDetected,
                {msg(settings.m_encoding == CTextImportReader::Encoding::Utf8 ? kEncodingUtf8
                                                                              : kEncodingAnsi)}),
            CImportProtocol::Warning);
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
    qsizetype firstRecord = 0; // behind a header line
    int records = 0;           // the records read, behind a header line
    // The data lines of the file: the records and the lines left out for a quotation never
    // closed, which count as skipped.
    int total = 0;
    int unreadable = 0;
    if (reader.Open(StripBlanked(filter.DATEI))) {
        reader.SetEncoding(settings.m_encoding);
        reader.SetSeparator(QChar(filter.FELDTRENNER));
        // The quotation mark joins lines and keeps separators when the filter names none.
        const QChar delimiter = CTextImportReader::DelimiterOf(filter.TEXTZEICHEN);
        reader.SetDelimiter(delimiter.isNull() ? QChar(u'"') : delimiter);
        const QList<CTextImportReader::Record>& read = reader.Records();
        if (filter.TYP < 0 && !read.isEmpty() && read.first().line == 1)
            firstRecord = 1;
        records = int(read.size() - firstRecord);
        for (const CTextImportReader::Unclosed& unclosed : reader.UnclosedLines()) {
            // A header line left out is no address.
            if (filter.TYP < 0 && unclosed.line == 1)
                continue;
            ++unreadable;
            const QString text =
                msg(kUnclosedLine, {QString::number(unclosed.line),
                                    settings.m_arrQuellFelder.value(unclosed.field)});
            p.AddLogLine(text, CImportProtocol::Failed);
            problems << text + QLatin1Char('\n');
        }
        total = records + unreadable;
    } else {
        p.AddLogLine(msg(299), CImportProtocol::Failed);
    }

    CImportNumbering numbering(db, settings);
    numbering.m_strLetzteNr.clear();
    if (!settings.m_strStartwert.isEmpty())
        numbering.m_strLetzteNr =
            settings.m_strPraefix + QString::number(settings.m_strStartwert.toLong());
    numbering.Load();

    int unclean = 0; // records that the field setter or the numbering refused in part
    int changed = 0; // records with a field cut, cleaned or replaced, or refused in part
    int skipped = unreadable;
    int created = 0;
    CImportBatchWriter writer(db, &login, &p);
    int stored = 0;
    writer.SetDone([&](const CImportAddress& a, int tesNr, const QString& reason, bool held) {
        if (tesNr > 0) {
            ++stored;
            return;
        }
        const QString text = held ? CImportBatchWriter::HeldLine(db, a.adresse)
                                  : msg(kNotSaved, {StripBlanked(a.adresse.ADRESSE), reason});
        p.AddLogLine(text, CImportProtocol::Failed);
        problems << text + QLatin1Char('\n');
    });
    if (m_personGuess)
        m_personGuess->Begin(db, &login);
    m_linkedLetterSalutations.clear();
    if (!m_personGuess && option(3) == 0) {
        QList<int32_t> numbers, letterNumbers;
        QStringList salutations;
        CIOAnreden(db).BulkList(&numbers, &letterNumbers, &salutations);
        QList<CBAnrede> letters;
        CIOBAnreden(db).ReadAll(&letters);
        QHash<int32_t, QString> letterOf;
        for (const CBAnrede& letter : letters)
            letterOf.insert(letter.BANr, StripBlanked(letter.BABez));
        for (qsizetype i = 0; i < salutations.size(); ++i) {
            const QString letter = letterOf.value(letterNumbers.value(i));
            if (!letter.isEmpty() &&
                !m_linkedLetterSalutations.contains(StripBlanked(salutations.at(i))))
                m_linkedLetterSalutations.insert(StripBlanked(salutations.at(i)), letter);
        }
    }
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
    static_assert(kMaxAttributes == 2 * CIOAttribute::FlagsPerColumn);
    const QString noFlags(CIOAttribute::FlagsPerColumn, QLatin1Char('0'));
    RecordMaker maker(std::move(reader), firstRecord, records, settings, login, digits, noFlags);
    for (int taken = 0; taken < records; ++taken) {
        if (p.CheckCancel())
            break;
        m_bSatzOk = 1;
        QString problem;
        QString flags; // made with the record's first attribute
        MadeRecord& made = maker.Next();
        const CTextImportReader::Record& record = made.record;
        CImportAddress& item = made.item;
        CAdresse& a = item.adresse;
        // A line with more or fewer fields than the file's columns would put its values into
        // the wrong address fields: it is named and nothing of it is written.
        if (const qsizetype columns = settings.m_arrZuordnung.size();
            record.fields.size() != columns) {
            p.AddLogLine(msg(kWrongFieldCount,
                             {QString::number(record.line), QString::number(record.fields.size()),
                              QString::number(columns)}),
                         CImportProtocol::Failed);
            ++skipped;
            ++recordNumber;
            p.ProgressMoved();
            continue;
        }
        // A quotation opened inside a field and never closed is taken as it stands, but
        // named: the mark and what follows it may belong elsewhere.
        for (int i : record.unclosed)
            problem +=
                QLatin1Char('\t') + msg(kUnclosedField, {settings.m_arrQuellFelder.value(i)});
        int noteNumber = 2; // notes are numbered on across the note columns of a record
        for (qsizetype i = 0; i < settings.m_arrZuordnung.size(); ++i) {
            const int assignment = settings.m_arrZuordnung.at(i);
            if (assignment == CImportSettings::None)
                continue;
            const QString fieldName = assignment >= 0
                                          ? settings.m_arrZielFeldNamen.value(assignment)
                                          : settings.m_arrQuellFelder.value(i);
            if (assignment >= 0) {
                // Set by the maker; its lines follow here in the order of the fields.
                const MadeRecord::Field& field = made.fields[size_t(i)];
                if (field.nul)
                    problem += QLatin1Char('\t') + msg(kMsgNulRemoved, {fieldName});
                if (record.replaced.contains(int(i)))
                    problem += QLatin1Char('\t') + msg(kMsgBytesReplaced, {fieldName});
                const int r = field.result;
                if (r != 0)
                    m_bSatzOk = 0;
                if (r > 0)
                    problem += QStringLiteral("\t%1 > %2").arg(fieldName, QString::number(r));
                else if (r < 0)
                    problem +=
                        QLatin1Char('\t') +
                        msg(kMsgNoDate, {fieldName, QString::number(record.line), field.date});
                continue;
            }
            QString text = record.fields.value(i);
            // Every writer ends a text at a NUL; the rest of the field is kept without it.
            if (text.contains(QChar(0))) {
                text.remove(QChar(0));
                problem += QLatin1Char('\t') + msg(kMsgNulRemoved, {fieldName});
            }
            if (record.replaced.contains(int(i)))
                problem += QLatin1Char('\t') + msg(kMsgBytesReplaced, {fieldName});
            // A line break of a quoted field stays in a note and separates the entries of an
            // attribute cell.
            if (assignment == CImportSettings::Attributes) {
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
                    if (!testRun && number >= 1 && number <= kMaxAttributes) {
                        if (flags.isEmpty())
                            flags = QString(kMaxAttributes, QLatin1Char('0'));
                        flags[number - 1] = QLatin1Char('1');
                    }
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
        // A person whose first name gave no salutation: the protocol names the record, which
        // is taken all the same (no field of it was changed).
        QString noSalutation;
        if (m_personGuess && option(3) == 0 && !StripBlanked(a.VORNAME).isEmpty() &&
            StripBlanked(a.ANREDE).isEmpty())
            noSalutation =
                msg(kMsgNoSalutation,
                    {(StripBlanked(a.VORNAME) + QLatin1Char(' ') + StripBlanked(a.NAME)).trimmed(),
                     StripBlanked(a.VORNAME)});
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
            if (!flags.isEmpty()) {
                a.ATTRNR1 = flags.left(CIOAttribute::FlagsPerColumn);
                a.ATTRNR2 = flags.mid(CIOAttribute::FlagsPerColumn);
            }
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
        // A record the options skip is not taken at all.
        if (!noSalutation.isEmpty() && !(m_bSatzOk == 0 && (o0 == 1 || o1 == 1)))
            p.AddLogLine(msg(kLine, {QString::number(record.line)}) + QLatin1Char('\t') +
                             noSalutation,
                         CImportProtocol::Warning);
        ++recordNumber;
    }
    writer.Flush();
    // The progress line ends with the records checked or the addresses stored, without the
    // code of the last record (in a test run only a proposal).
    p.SetProgressMaker({});
    p.SetProgressLine(msg(testRun ? 33 : 31, {QString::number(testRun ? recordNumber - 1 : stored),
                                              QString::number(total)}));

    if (o1 == 1) {
        p.AddLogLine(msg(36, {QString::number(unclean)}));
        // Cut attribute names and cleaned texts are listed, but do not skip their address.
        if (changed > unclean)
            p.AddLogLine(msg(211, {QString::number(changed - unclean)}));
    } else if (changed > 0) {
        // "Details stehen in der Zwischenablage": only where there are details.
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
    // Without the guess a salutation of the stock still gets the letter salutation it links to.
    if (check && !m_personGuess && StripBlanked(a->BANREDE).isEmpty()) {
        const QString letter = m_linkedLetterSalutations.value(StripBlanked(a->ANREDE));
        if (!letter.isEmpty())
            a->SetBAnrede(letter);
    }
    // A first name or a personal salutation makes a person; with a company the address stays
    // the company's, its person the contact, since a person's address prints no company line.
    if (!kindAssigned && StripBlanked(a->FIRMA).isEmpty() &&
        (personal || !StripBlanked(a->VORNAME).isEmpty()))
        a->ART = 1;
}
