/*
 * Imports an update file of version 4.02 into the open stock. ImportUpdateFormat opens the file,
 * refuses a damaged one and then runs the steps in a fixed order: lookup data first, addresses
 * last. Early steps leave translation maps from the file's numbers to the stock's, some in members
 * and some in State, which later steps read: users need groups and attributes, attribute filters
 * need attributes, addresses need media, attributes and users. Most steps hand Section a callback
 * for one record, while Addresses walks its six-line records itself. A test run takes the same
 * path and logs the same way but skips the inserts, so maps stay incomplete for rows that are not
 * yet in the stock.
 */
#include "import/UpdateFormatImport.h"

#include "Clipboard.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Services.h"
#include "WriteTransaction.h"
#include "address/IOAdressen.h"
#include "address/IOAttribute.h"
#include "admin/AdminGruppen.h"
#include "admin/IOAdminUser.h"
#include "admin/IOFeldnamen.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOImportFilter.h"
#include "filters/IOSortFilter.h"
#include "filters/ImportDate.h"
#include "history/IONotizen.h"
#include "import/ImportBatchWriter.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOKommMedien.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "postal/IOLandDaten.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace UpdateFormatImportLocal {

using Image = CImportProtocol::Image;
// Written as the creating user of the rows this import adds, and into notes whose user fields are
// empty in the file. Addresses keep the users named in the file.
const QString kImportUser = QStringLiteral("Import 4.02");

// Numbers for State::Msg. The bare numbers in the Headings calls go through the same lookup.
enum Msg {
    kMsgNotFound = 106,
    kMsgDone = 31,
    kMsgDoneChecked = 33,
    kMsgProgress = 32,
    kMsgProgressChecked = 34,
    kMsgInvalidSort = 13,
    kMsgTableInClipboard = 340,
    kMsgDamaged = 1230,
    kMsgMediumOutside = 1231,
    kMsgAttributePast = 1232,
    kMsgCut = 1233,
    kMsgGroupOutside = 1234,
    kMsgNoPasswords = 1235,
    kMsgAdministrators = 1236,
    kMsgTableFile = 1237,
    kMsgCannotOpen = 1238,
    kMsgHeldStock = 1247,
    kMsgSameKind = 1475,
    kMsgNoKind = 1476,
};

// Field-number table F: the field code of each field number 1 to 46 of version 4.02.
constexpr int kFieldCodes[47] = {0,  2,  5,  6,  8,  9,  10, 12, 17, 20, 19, 25, 32, 22, 23, 27,
                                 33, 35, 0,  29, 0,  39, 40, 41, 42, 43, 44, 37, 53, 82, 49, 50,
                                 51, 52, 54, 55, 45, 46, 47, 48, 0,  0,  0,  4,  7,  18, 15};
// Sort-field table S: the field code of each position 1 to 30 of a sort definition.
constexpr int kSortCodes[31] = {0, 2,  5,  20, 19, 25, 22, 27, 29, 45, 46, 6,  15, 32, 33, 35,
                                0, 17, 12, 10, 23, 76, 47, 48, 4,  8,  9,  39, 41, 42, 44};

// The heading lines of the blocks: message and image.
struct Heading {
    // Number of the text, fetched by State::Msg when the heading is logged.
    int message;
    // Image shown beside the line in the protocol, with 0 as the default that Log uses too.
    int image;
};

// The stamp is text, day first. State takes it once at the start, so rows added in one run carry
// the same time however long the run lasts.
QString Now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace UpdateFormatImportLocal

// What the steps of one run share. ImportUpdateFormat makes a new one per call, so nothing here
// carries over to the next run, unlike the maps kept as members of the import. It holds the
// context by reference and must not outlive it.
struct CUpdateFormatImport::State {
    State(CImportContext& c, bool test)
        : context(c), testRun(test), user(c.login->GetVollerName()),
          now(UpdateFormatImportLocal::Now()) {}

    CImportContext& context;
    bool testRun;
    QString user;
    QString now;
    int line = 0; // of the record being read
    bool notFoundShown = false;
    // New group number by old number less GroupBase; 0 where the group is missing from the file or
    // could not be inserted.
    int groupMap[GroupCount] = {};
    // True once the file has a record for the group, whether or not its insert worked.
    bool groupKnown[GroupCount] = {};
    // Runs parallel to userNames: the same index means the same user. Users fills both at its end,
    // and Addresses uses them to turn a user name in a note into a number.
    QList<uint32_t> userNumbers;
    QStringList userNames;
    // Runs parallel to attrNames. Attributes reads both lists again after its inserts, so Users
    // also finds attributes that came with this file.
    QList<int32_t> attrNumbers;
    QStringList attrNames;
    // Logon names of the users taken in this run whose translated group is 1; they are listed in
    // one warning at the end of Users.
    QStringList administrators;

    CExDatabase* db() const { return context.current; }
    QString Msg(int number, const QStringList& args = {}) const {
        return CIODBInfo::MessageText(context.current, number, args);
    }
    void Log(const QString& text, int image = 0) const {
        context.protocol->AddLogLine(text, image);
    }
    // Logs an empty line and then one line for each heading, so two calls in a row make two blocks
    // with a gap between them.
    void Headings(std::initializer_list<UpdateFormatImportLocal::Heading> headings) const {
        Log(QString());
        for (const auto& h : headings)
            Log(Msg(h.message), h.image);
    }
    // Message 106 for a missing section: once a run, since every section behind the first
    // missing one is missing too.
    void NotFound() {
        if (notFoundShown)
            return;
        notFoundShown = true;
        CIODBInfo::ShowMessage(Msg(UpdateFormatImportLocal::kMsgNotFound));
    }
    // The text cut to the width, reported with the record's line when it was longer.
    QString Cut(const QString& text, int width) const {
        if (text.size() <= width)
            return text;
        // The warning quotes at most the first 40 characters, enough to find the value in the file
        // without flooding the protocol.
        Log(Msg(UpdateFormatImportLocal::kMsgCut,
                {QString::number(line), text.left(40), QString::number(width)}),
            CImportProtocol::Warning);
        return text.left(width);
    }
};

// Passes on the result of the file class. On false the reason can still be empty, namely for a
// file of a stock that is held open; ImportUpdateFormat then puts in its own text.
bool CUpdateFormatImport::Open(CImportContext& context, QString* reason) {
    return m_file.Open(StripBlanked(context.settings->m_pFilter->DATEI), reason);
}

// Lists the attribute names of section 8 in file order without importing anything. The result only
// tells whether the file could be opened: a damaged file, or one without this section, gives true
// and an empty list.
bool CUpdateFormatImport::SourceAttributes(CImportContext& context, QStringList* names) {
    names->clear();
    if (!Open(context))
        return false;
    // A missing section gives -1, and the loop below then does not run.
    const int n = m_file.ReadSection(8);
    for (int k = 1; k <= n; ++k)
        names->append(CUpdateFormatFile::Field(CUpdateFormatFile::Fields(m_file.ReadLine()), 2));
    return true;
}

// Walks the one-line records of a section and hands each to the callback, split into fields, with
// its number counted from 1. The callback must not read from m_file, since that would move the
// position this loop relies on.
void CUpdateFormatImport::Section(State& run, int section,
                                  const std::function<void(const QStringList&, int)>& record) {
    using namespace UpdateFormatImportLocal;
    const int n = m_file.ReadSection(section);
    if (n < 0) {
        run.NotFound();
        return;
    }
    for (int k = 1; k <= n; ++k) {
        // A cancel ends only this section. The caller goes on, unlocks its table, and the next
        // step asks again.
        if (run.context.protocol->CheckCancel())
            break;
        run.line = m_file.LineNumber();
        record(CUpdateFormatFile::Fields(m_file.ReadLine()), k);
    }
}

// Brings in the communication media and fills m_arrKommNrNeu, which maps a medium number of the
// file to the kind number in this stock. Media are matched by name, because the numbers on the two
// sides need not agree. Addresses depends on this map.
void CUpdateFormatImport::Media(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{462, 0}, {62, 4}});
    // The map is a member and would otherwise keep entries of an earlier run. 0 means that the
    // medium has no kind here.
    for (int& m : m_arrKommNrNeu)
        m = 0;
    CIOKommMedien table(run.db());
    table.Lock(run.user);
    // Keys and names are parallel lists, so the index of a name found in one gives the number in
    // the other.
    QList<uint32_t> keys;
    QStringList names;
    table.List(&keys, &names);
    Section(run, 9, [&](const QStringList& f, int) {
        const long m = CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 1));
        const QString name = CUpdateFormatFile::Field(f, 2);
        // The number becomes an array index below, so anything outside 0 to MediaCount - 1 is
        // reported and left out.
        if (m < 0 || m >= MediaCount) {
            run.Log(run.Msg(kMsgMediumOutside, {QString::number(run.line), QString::number(m)}),
                    CImportProtocol::Warning);
            return;
        }
        if (const qsizetype i = names.indexOf(name); i >= 0) {
            m_arrKommNrNeu[m] = int(keys.at(i));
            run.Log(name, CImportProtocol::Present);
            return;
        }
        CKommMedium record;
        table.Read(0, &record);
        record.KommBez = run.Cut(name, CKommMedium::KommBezWidth);
        record.KommStatus = int(CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 3)));
        record.CreateUser = kImportUser;
        record.ModifyUser = run.user;
        record.CreateDate = record.ModifyDate = run.now;
        // Stays 0 in a test run. The map then has no kind for a medium that is still to be
        // inserted, which Addresses allows for.
        int number = 0;
        if (!run.testRun)
            number = table.Add(&record, true);
        m_arrKommNrNeu[m] = number > 0 ? number : 0;
        run.Log(name,
                run.testRun || number > 0 ? CImportProtocol::Passed : CImportProtocol::Failed);
    });
    table.Unlock(run.user);
}

// Brings in the attributes and fills two parallel lists: m_arrAttrNrAlt holds the file's number
// and m_arrAttrNrNeu the stock's number at the same index. If record 3 has number 7 and is stored
// as 52, index 2 holds 7 and 52. Attribute filters and addresses look up 7 in the first list and
// read 52 from the second.
void CUpdateFormatImport::Attributes(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{185, 0}, {65, 0}});
    // Created at full length and padded with 0, while the other list grows by one per record.
    // Lookups must therefore skip the number 0, or they would hit the padding.
    m_arrAttrNrAlt = QList<uint32_t>(MaxAttributes, 0);
    m_arrAttrNrNeu.clear();
    CIOAttribute table(run.db());
    table.Lock(run.user);
    QList<int32_t> numbers;
    QStringList names;
    table.BulkListNames(&numbers, &names);
    Section(run, 8, [&](const QStringList& f, int k) {
        const QString name = CUpdateFormatFile::Field(f, 2);
        // Without this check the assignment below would write past the end of the list.
        if (k > MaxAttributes) {
            run.Log(run.Msg(kMsgAttributePast, {QString::number(run.line), name}),
                    CImportProtocol::Warning);
            return;
        }
        m_arrAttrNrAlt[k - 1] = uint32_t(CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 1)));
        // A present attribute keeps its settings in the stock; only its number is taken over, so
        // that the file's references lead to it.
        if (const qsizetype i = names.indexOf(name); i >= 0) {
            m_arrAttrNrNeu.append(uint32_t(numbers.at(i)));
            run.Log(name, CImportProtocol::Present);
            return;
        }
        CAttribut record;
        table.Read(0, &record);
        record.AttrBez = run.Cut(name, CAttribut::AttrBezWidth);
        record.ATTRLEVEL = int(CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 3)));
        // The two flags are written differently in the file: this one as the number 1, the one in
        // field 6 as text beginning with a small j. Anything else, including an empty field, gives
        // "n".
        record.AttrEinmalig =
            CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 4)) == 1 ? "j" : "n";
        record.AttrWarntext = run.Cut(CUpdateFormatFile::Field(f, 5), CAttribut::AttrWarntextWidth);
        record.AttrWarnDel =
            CUpdateFormatFile::Field(f, 6).startsWith(QLatin1Char('j')) ? "j" : "n";
        record.CreateUser = kImportUser;
        record.ModifyUser = run.user;
        record.CreateDate = record.ModifyDate = run.now;
        int number = 0;
        if (!run.testRun)
            number = table.Add(&record, true);
        // An entry is appended even when there is no new number, as after a failed insert or in a
        // test run. Leaving it out would shift every later attribute by one place.
        m_arrAttrNrNeu.append(number > 0 ? uint32_t(number) : 0);
        run.Log(name,
                run.testRun || number > 0 ? CImportProtocol::Passed : CImportProtocol::Failed);
    });
    // Read again after the inserts and before the unlock, so that Users can find the new
    // attributes by name. In a test run the lists hold only what the stock already had.
    run.attrNumbers.clear();
    run.attrNames.clear();
    table.BulkListNames(&run.attrNumbers, &run.attrNames);
    table.Unlock(run.user);
}

namespace UpdateFormatImportLocal {

// One of the lookup tables whose rows are a name (and for titles a long form): the present
// names, a new row's fields, and its insert.
template <class Table, class Record>
void LookupSection(
    CUpdateFormatImport::State& run, CUpdateFormatFile& file, int section, QString Record::*name,
    int width, QString Record::*second, int secondWidth,
    const std::function<void(CUpdateFormatFile&, int,
                             const std::function<void(const QStringList&, int)>&)>& walk) {
    // The members to fill come in as pointers to members, so one body serves all four tables.
    // Section is a member of the import class and is not reachable from here by itself, hence the
    // function passed in as walk.
    Table table(run.db());
    table.Lock(run.user);
    QList<uint32_t> keys;
    QStringList names;
    table.List(&keys, &names);
    walk(file, section, [&](const QStringList& f, int) {
        const QString text = CUpdateFormatFile::Field(f, 2);
        // Tables without a long form pass a null second, and then only the name is shown.
        const QString shown =
            second ? text + QLatin1Char(' ') + CUpdateFormatFile::Field(f, 3) : text;
        // The name alone decides. A title whose short form exists counts as present even if its
        // long form differs.
        if (names.contains(text)) {
            run.Log(shown, CImportProtocol::Present);
            return;
        }
        Record record;
        table.Read(0, &record);
        record.*name = run.Cut(text, width);
        if (second)
            record.*second = run.Cut(CUpdateFormatFile::Field(f, 3), secondWidth);
        record.CreateUser = kImportUser;
        record.ModifyUser = run.user;
        record.CreateDate = record.ModifyDate = run.now;
        int number = 0;
        if (!run.testRun)
            number = table.Add(&record, true);
        run.Log(shown,
                run.testRun || number > 0 ? CImportProtocol::Passed : CImportProtocol::Failed);
    });
    table.Unlock(run.user);
}

// A filter of the file under its name: taken when the stock has none of that name, as a
// global filter of the import, filled by `fill`, stamped and stored (not in a test run).
template <class Record, class Table, class Run, class Fill>
void AddNewFilter(Run& run, Table& table, const QString& name, Fill fill) {
    // An empty NAME after the read means that the stock has no filter of this name. A present one
    // is left as it is, even if its definition differs.
    Record record;
    table.Read(-1, name, &record);
    if (!record.NAME.isEmpty()) {
        run.Log(name, CImportProtocol::Present);
        return;
    }
    record.NAME = name;
    record.USERNR = -1;
    record.FILTERNR = -1;
    record.MAKEGLOBAL = 0;
    // Runs after the basic values are set and before the stamps, and in a test run too. The
    // callbacks must therefore not depend on maps that a test run leaves incomplete.
    fill(record);
    record.CREATEUSER = kImportUser;
    record.MODIFYUSER = run.user;
    record.CREATEDATE = record.MODIFYDATE = run.now;
    // Here 0 means success, unlike the lookup tables, whose Add returns the new number. The
    // starting value thus makes a test run log the filter as passed.
    int stored = 0;
    if (!run.testRun)
        stored = table.Add(record);
    run.Log(name, stored == 0 ? CImportProtocol::Passed : CImportProtocol::Failed);
}

} // namespace UpdateFormatImportLocal

void CUpdateFormatImport::Lookups(State& run) {
    using namespace UpdateFormatImportLocal;
    // Adapts the member function to the plain function that the template expects.
    const auto walk = [this, &run](CUpdateFormatFile&, int section,
                                   const std::function<void(const QStringList&, int)>& record) {
        Section(run, section, record);
    };
    run.Headings({{168, 0}, {61, 4}});
    // The sections are read in the order 7, 4, 5, 6 and not in file order. That works because the
    // file is indexed, so ReadSection can jump to any of them.
    LookupSection<CIOAnreden, CAnrede>(run, m_file, 7, &CAnrede::AnredeBez, CAnrede::AnredeBezWidth,
                                       nullptr, 0, walk);
    run.Headings({{247, 0}, {61, 4}});
    LookupSection<CIOBAnreden, CBAnrede>(run, m_file, 4, &CBAnrede::BABez, CBAnrede::BABezWidth,
                                         nullptr, 0, walk);
    run.Headings({{575, 0}, {61, 4}});
    LookupSection<CIOPositionen, CPosition>(run, m_file, 5, &CPosition::PositionBez,
                                            CPosition::PositionBezWidth, nullptr, 0, walk);
    run.Headings({{651, 0}, {61, 4}});
    LookupSection<CIOTitel, CTitel>(run, m_file, 6, &CTitel::TitelKurzBez,
                                    CTitel::TitelKurzBezWidth, &CTitel::TitelLangBez,
                                    CTitel::TitelLangBezWidth, walk);
}

// Brings in the user groups and fills groupMap, through which Users translates the group of each
// user. It must run before Users.
void CUpdateFormatImport::Groups(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{641, 0}, {511, 4}, {214, 0}, {520, 0}});
    run.Headings({{224, 0}, {668, 0}, {297, 0}, {309, 4}, {315, 0}, {551, 0}});
    for (int i = 0; i < GroupCount; ++i) {
        run.groupMap[i] = 0;
        run.groupKnown[i] = false;
    }
    CAdminGruppen table(run.db(), run.context.login);
    table.Lock(run.user);
    QList<uint32_t> numbers;
    QStringList names;
    table.List(&numbers, &names);
    Section(run, 1, [&](const QStringList& f, int) {
        const long old = CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 1));
        const QString name = CUpdateFormatFile::Field(f, 2);
        // The group numbered GroupBase lands in slot 0 and the next one in slot 1. The check below
        // keeps the index inside both arrays.
        const long i = old - GroupBase;
        if (i < 0 || i >= GroupCount) {
            run.Log(run.Msg(kMsgGroupOutside, {QString::number(run.line), QString::number(old)}),
                    CImportProtocol::Warning);
            return;
        }
        run.groupKnown[i] = true;
        // A group of a present name is that group.
        if (const qsizetype present = names.indexOf(name); present >= 0) {
            run.groupMap[i] = int(numbers.at(present));
            run.Log(name, CImportProtocol::Present);
            return;
        }
        CAdminGruppe record;
        // The new group starts from what is read under number 3, so fields not set below keep that
        // content. GRUPPENR goes back to 0 so that the record does not carry the 3 itself.
        table.Read(3, &record);
        record.GRUPPENR = 0;
        record.GruppeBez = run.Cut(name, CAdminGruppe::GruppeBezWidth);
        record.CreateUser = kImportUser;
        record.ModifyUser = run.user;
        record.CreateDate = record.ModifyDate = run.now;
        // A test run inserts nothing, and a new group then stands as 3 in the map. That counts as
        // passed, and since it is not 1, its users are not listed as administrators.
        int number = 3;
        if (!run.testRun)
            number = table.Add(&record, true);
        run.groupMap[i] = number > 0 ? number : 0;
        run.Log(name, number > 0 ? CImportProtocol::Passed : CImportProtocol::Failed);
    });
    table.Unlock(run.user);
}

// Brings in the users whose logon name is new to the stock, with their group and attribute
// translated. At the end it reads the stock's users again for Addresses. Groups and Attributes
// must have run before.
void CUpdateFormatImport::Users(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{219, 0}, {667, 0}, {441, 0}, {710, 4}, {521, 0}, {314, 4}});
    CIOAdminUser table(run.db(), run.context.login);
    table.Lock(run.user);
    QList<uint32_t> numbers;
    // This list gives numbers only, so each user is read singly to get the logon name.
    table.List3(2, &numbers);
    QStringList names;
    for (const uint32_t number : numbers) {
        CAdminUser user;
        table.ReadByNr(int(number), &user);
        names.append(user.Name);
    }
    QStringList fullNames; // of the users this run inserts, for the test run's count
    int imported = 0;
    Section(run, 2, [&](const QStringList& f, int) {
        // Cut before the comparison, because the stock holds names no longer than the column.
        const QString name = run.Cut(CUpdateFormatFile::Field(f, 2), CAdminUser::NameWidth);
        if (names.contains(name)) {
            run.Log(name, CImportProtocol::Present);
            return;
        }
        CAdminUser user;
        user.Name = name;
        // A taken full name gets "1", "11", ... appended; at the column's width the ones take
        // the place of its last characters, since a name cut back to itself never ends.
        const int width = CAdminUser::VollerNameWidth;
        QString full = name.left(width);
        // With a width of 5 and "Meier" taken, the next tries are "Meie1" and "Mei11"; with room
        // to spare they are "Meier1" and "Meier11". The stock is asked, and also the list of this
        // run, since a test run stores nothing the query could find. The count of ones bounds the
        // loop.
        for (int ones = 1;
             ones <= width && (table.CountNames(full, QString()) > 0 || fullNames.contains(full));
             ++ones)
            full = name.left(width - ones) + QString(ones, QLatin1Char('1'));
        user.VollerName = full;
        user.STUFE = int(CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 4)));
        const long i = CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 5)) - GroupBase;
        // A group number out of range, or a group that the file does not define, leaves the user
        // with group 0. The range is tested first because i is used as an index.
        user.GRUPPENR = i >= 0 && i < GroupCount && run.groupKnown[i] ? run.groupMap[i] : 0;
        const QString attribute = CUpdateFormatFile::Field(f, 6);
        // An empty field means no attribute and is not looked up.
        const qsizetype a = attribute.isEmpty() ? -1 : run.attrNames.indexOf(attribute);
        const int attrNr = a >= 0 ? run.attrNumbers.at(a) : 0;
        if (attrNr >= 1 && attrNr <= MaxAttributes) {
            user.BENUTZERATTRIBUT = attrNr;
            user.BATTRART = 1;
        }
        user.AktivIn = QString(10, QLatin1Char('_'));
        user.CreateUser = kImportUser;
        user.ModifyUser = run.user;
        user.CreateDate = user.ModifyDate = run.now;
        // A test run counts the user as imported, so that the warnings below appear there as well.
        int number = 1;
        if (!run.testRun)
            number = table.Add(&user, true);
        fullNames.append(full);
        // A logon name is the stock's once: a later record of it is present.
        names.append(name);
        if (number > 0) {
            ++imported;
            // Tests the translated number, that is, the group in this stock and not the one named
            // in the file.
            if (user.GRUPPENR == 1)
                run.administrators.append(name);
        }
        run.Log(name, number > 0 ? CImportProtocol::Passed : CImportProtocol::Failed);
    });
    // These warnings concern new users only. When every user of the file was already present,
    // neither is logged.
    if (imported > 0) {
        run.Log(run.Msg(kMsgNoPasswords), CImportProtocol::Warning);
        if (!run.administrators.isEmpty())
            run.Log(run.Msg(kMsgAdministrators, {run.administrators.join(QStringLiteral(", "))}),
                    CImportProtocol::Warning);
    }
    // Read again so that users inserted above are included with their new numbers.
    run.userNumbers.clear();
    run.userNames.clear();
    table.List3(2, &run.userNumbers);
    for (const uint32_t number : run.userNumbers) {
        CAdminUser user;
        table.ReadByNr(int(number), &user);
        run.userNames.append(user.Name);
    }
    table.Unlock(run.user);
}

// Takes over the field captions. Unlike the other lookup steps it does not keep what is present:
// the caption of a known field is replaced by the one in the file.
void CUpdateFormatImport::FieldCaptions(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{387, 0}, {66, 0}});
    CIOFeldnamen table(run.db());
    table.Lock(run.user);
    Section(run, 3, [&](const QStringList& f, int) {
        const long k = CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 1));
        // Numbers without a counterpart are passed over without a log line. For example, field
        // number 3 becomes code 6, while 18 has code 0 and is skipped.
        if (k < 1 || k > 46 || kFieldCodes[k] == 0)
            return;
        CFeldname record;
        table.Read(1, kFieldCodes[k], &record);
        record.FeldNr = kFieldCodes[k];
        record.Language = 1;
        record.FeldBez = run.Cut(CUpdateFormatFile::Field(f, 2), CFeldname::FeldBezWidth);
        record.FeldKurz = run.Cut(CUpdateFormatFile::Field(f, 3), CFeldname::FeldKurzWidth);
        record.CreateUser = kImportUser;
        record.ModifyUser = run.user;
        record.CreateDate = record.ModifyDate = run.now;
        // Save reports success with 1, so the starting value makes a test run log the caption as
        // passed.
        int stored = 1;
        if (!run.testRun)
            stored = table.Save(&record, true);
        run.Log(CUpdateFormatFile::Field(f, 2) + QLatin1Char(' ') + CUpdateFormatFile::Field(f, 3),
                stored == 1 ? CImportProtocol::Passed : CImportProtocol::Failed);
    });
    table.Unlock(run.user);
}

// Converts sort definitions. A definition has 41 characters: the first 30 each stand for a field
// and hold that field's rank in the sort, and the last one is a switch for the first key.
void CUpdateFormatImport::SortFilters(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{629, 0}, {59, 4}, {60, 4}, {64, 0}});
    CIOSortFilter table(run.db());
    table.Lock(run.user);
    Section(run, 10, [&](const QStringList& f, int) {
        const QString name = run.Cut(CUpdateFormatFile::Field(f, 2), CSortFilter::NAMEWidth);
        // Everything from field 3 on belongs to the definition. Joining with tabs undoes the
        // split, so that the length test sees the text as it stands in the file.
        const QString definition = f.mid(2).join(QLatin1Char('\t'));
        // The fixed length is what makes the character accesses in the callback valid.
        if (definition.size() != 41) {
            run.Log(name + run.Msg(kMsgInvalidSort), CImportProtocol::Failed);
            return;
        }
        // With '1' at position 6 and '2' at position 3, FELDNR1 becomes kSortCodes[6] = 22 and
        // FELDNR2 becomes kSortCodes[3] = 20.
        AddNewFilter<CSortFilter>(run, table, name, [&](CSortFilter& record) {
            int32_t* keys[5] = {&record.FELDNR1, &record.FELDNR2, &record.FELDNR3, &record.FELDNR4,
                                &record.FELDNR5};
            int taken = 0;
            for (int pos = 1; pos <= 30 && taken < 5; ++pos) {
                const QChar c = definition.at(pos - 1);
                if (c == QLatin1Char('0'))
                    continue;
                // Every character other than '0' counts as taken, even one that is no rank from 1
                // to 5. The loop stops after five of them.
                ++taken;
                if (c >= QLatin1Char('1') && c <= QLatin1Char('5'))
                    *keys[c.unicode() - '1'] = kSortCodes[pos];
            }
            // A '1' in the last place is kept as the sign of the first key: code 22 is stored as
            // -22. This has to follow the loop, which sets the key.
            if (definition.at(40) == QLatin1Char('1'))
                record.FELDNR1 = -record.FELDNR1;
        });
    });
    table.Unlock(run.user);
}

// Converts attribute filters by translating their attribute numbers through the two lists that
// Attributes filled, so it must run after that step.
void CUpdateFormatImport::AttributeFilters(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{187, 0}, {59, 4}, {64, 0}});
    CIOAttrFilter table(run.db());
    table.Lock(run.user);
    Section(run, 12, [&](const QStringList& f, int) {
        const QString name = run.Cut(CUpdateFormatFile::Field(f, 2), CAttrFilter::NAMEWidth);
        AddNewFilter<CAttrFilter>(run, table, name, [&](CAttrFilter& record) {
            record.ANDMIT = int(CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 3)));
            record.ANDOHNE = int(CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, 4)));
            // One character per attribute, with attribute number 1 at index 0. It stays all '0' in
            // a test run, where new attributes have no number yet.
            QString mask(MaxAttributes, QLatin1Char('0'));
            if (!run.testRun) {
                for (int field = 5; field <= 44; ++field) {
                    const long a = CUpdateFormatFile::Number(CUpdateFormatFile::Field(f, field));
                    // The test for a positive number keeps an empty field, which reads as 0, from
                    // matching the padding of the list.
                    const qsizetype k = a > 0 ? m_arrAttrNrAlt.indexOf(uint32_t(a)) : -1;
                    const uint32_t now = k >= 0 ? m_arrAttrNrNeu.value(k) : 0;
                    // Fields 5 to 24 mark an attribute with '1' and fields 25 to 44 with '2'. If
                    // one appears in both ranges, the later '2' stays. An attribute that was not
                    // stored has number 0 and is passed over.
                    if (now >= 1 && now <= MaxAttributes)
                        mask[now - 1] = field <= 24 ? QLatin1Char('1') : QLatin1Char('2');
                }
            }
            // The mask is spread over two columns of the record: attribute 250 is the last
            // character of the first, attribute 251 the first of the second.
            record.ATTRNR1 = mask.left(250);
            record.ATTRNR2 = mask.mid(250);
        });
    });
    table.Unlock(run.user);
}

// Reads the addresses, six lines each, translates media, attributes and users through the maps of
// the earlier steps, and writes each address with its notes. Old and new numbers are collected
// side by side for NumberTable. Media, Attributes and Users must have run before.
void CUpdateFormatImport::Addresses(State& run) {
    using namespace UpdateFormatImportLocal;
    run.Headings({{139, 0}, {63, 4}});
    run.Log(QString());
    CImportProtocol& p = *run.context.protocol;
    p.AddProgressLine(QString());
    m_arrNrAlt.clear();
    m_arrNrNeu.clear();
    CIOAdressen table(run.db());
    CIOLandDaten countries(run.db(), run.context.login);
    CIONotizen notes(run.db());
    // New numbers follow the highest one in the stock by position in the file: with 500 as the
    // highest, the third record gets 503. A record that is refused leaves a gap, and the later
    // numbers do not move up.
    const long base = table.MaxTesNr();
    const int n = m_file.ReadSection(13);
    // With -1 the loop below does not run, the closing line counts 0 records, and the number table
    // comes out empty.
    if (n < 0)
        run.NotFound();
    const QString home = StripBlanked(run.context.login->Landkennung);
    int k = 1;
    int written = 0;
    for (; k <= n; ++k) {
        // On a cancel k still points to the record not yet handled, so k - 1 in the closing line
        // is the number checked, just as after a full pass.
        if (p.CheckCancel())
            break;
        run.line = m_file.LineNumber();
        // All six lines are read before anything is evaluated, so the position stands at the next
        // address whatever happens to this one.
        QStringList lines[6];
        for (QStringList& line : lines)
            line = CUpdateFormatFile::Fields(m_file.ReadLine());
        // Line and field are both counted from 1; a field the line does not have comes back empty.
        const auto field = [&](int line, int f) {
            return CUpdateFormatFile::Field(lines[line - 1], f);
        };
        const auto number = [&](int line, int f) {
            return CUpdateFormatFile::Number(field(line, f));
        };
        CAdresse a;
        a.Reset();
        a.TESNR = 0;
        // Appended here while the new number follows further down. Nothing in between leaves the
        // loop round, so the two lists stay in step.
        m_arrNrAlt.append(number(1, 1));
        a.VARIANTE = int(qMax(0L, number(1, 2)));
        a.STUFE = int(number(1, 4));
        a.ADRESSE = run.Cut(field(1, 5), CAdresse::ADRESSEWidth);
        // When the stock already yields a number for this address name, a record marked 0 is
        // stored as variant 1.
        if (a.VARIANTE == 0 && table.FindOrgTesNr(a.ADRESSE) > 0)
            a.VARIANTE = 1;
        a.FIRMA = run.Cut(field(1, 6), CAdresse::FIRMAWidth);
        a.ART = a.FIRMA.isEmpty() ? 1 : 0;
        QString* texts[] = {&a.FIRMA2,  &a.FIRMA3,  &a.ABTEILUNG, &a.GEBAEUDE, &a.BANREDE,
                            &a.ANREDE,  &a.TITEL,   &a.TITEL2,    &a.POSITION, &a.NAME,
                            &a.VORNAME, &a.STRASSE, &a.POSTFACH};
        const int widths[] = {
            CAdresse::FIRMA2Width,   CAdresse::FIRMA3Width,  CAdresse::ABTEILUNGWidth,
            CAdresse::GEBAEUDEWidth, CAdresse::BANREDEWidth, CAdresse::ANREDEWidth,
            CAdresse::TITELWidth,    CAdresse::TITEL2Width,  CAdresse::POSITIONWidth,
            CAdresse::NAMEWidth,     CAdresse::VORNAMEWidth, CAdresse::STRASSEWidth,
            CAdresse::POSTFACHWidth};
        for (int i = 0; i < 13; ++i)
            *texts[i] = run.Cut(field(1, 7 + i), widths[i]);
        // An empty country takes the one of the logged-in user. A code known to the country table
        // is replaced by its ID, and an unknown one stays as written.
        QString code = field(1, 20);
        if (code.isEmpty()) {
            code = home;
        } else if (const QString id = countries.ReadID(code); !id.isEmpty()) {
            code = id;
        }
        a.LANDKENNUNG = run.Cut(code, CAdresse::LANDKENNUNGWidth);
        QString* postal[] = {&a.LAND, &a.PLZ, &a.PPLZ, &a.GPLZ, &a.APLZ, &a.ORT};
        const int postalWidths[] = {CAdresse::LANDWidth, CAdresse::PLZWidth,  CAdresse::PPLZWidth,
                                    CAdresse::GPLZWidth, CAdresse::APLZWidth, CAdresse::ORTWidth};
        for (int i = 0; i < 6; ++i)
            *postal[i] = run.Cut(field(1, 21 + i), postalWidths[i]);
        QString* dates[] = {&a.DATUM1, &a.DATUM2, &a.DATUM3, &a.DATUM4};
        for (int i = 0; i < 4; ++i) {
            // A date that cannot be converted is kept as the file has it, so its content is not
            // lost.
            const QString date = ImportDate::Date(field(1, 27 + i));
            *dates[i] = run.Cut(date.isEmpty() ? field(1, 27 + i) : date, CAdresse::DATUM1Width);
        }
        for (const auto& [column, f] :
             {std::pair{&a.CREATEDATE, 31}, std::pair{&a.MODIFYDATE, 32}}) {
            const QString stamp = ImportDate::Stamp(field(1, f));
            *column = run.Cut(stamp.isEmpty() ? field(1, f) : stamp, CAdresse::CREATEDATEWidth);
        }
        a.CREATEUSER = run.Cut(field(1, 33), CAdresse::CREATEUSERWidth);
        a.MODIFYUSER = run.Cut(field(1, 34), CAdresse::MODIFYUSERWidth);
        QString* bank[] = {&a.BANK1, &a.BLZ1, &a.KONTO1, &a.BANK2, &a.BLZ2, &a.KONTO2};
        const int bankWidths[] = {CAdresse::BANK1Width, CAdresse::BLZ1Width, CAdresse::KONTO1Width,
                                  CAdresse::BANK2Width, CAdresse::BLZ2Width, CAdresse::KONTO2Width};
        for (int i = 0; i < 6; ++i)
            *bank[i] = run.Cut(field(2, 2 + i), bankWidths[i]);
        a.FILIALEVON = run.Cut(field(3, 2), CAdresse::FILIALEVONWidth);
        a.IDNUMMERF = run.Cut(field(3, 9), CAdresse::IDNUMMERFWidth);
        a.IDNUMMERV = run.Cut(field(3, 10), CAdresse::IDNUMMERVWidth);

        // The communication row holds one entry per kind (KOMMn is kind n), so two entries of
        // the file that land on one kind cannot both stay: the later one does, and the earlier
        // value is named in the protocol, as is a value whose medium got no kind here; neither
        // goes into the slot of another kind, where it would read as something it is not.
        QString fromFile[MediaCount + 1];
        const long entries = number(4, 2);
        const QString commLine = QString::number(run.line + 3);
        for (long e = 0; e < entries; ++e) {
            const QString entry = field(4, 3 + int(e));
            const qsizetype semicolon = entry.indexOf(QLatin1Char(';'));
            // An entry is written as medium, semicolon, value: "3;abc" is medium 3 with the value
            // "abc". Without a semicolon the whole entry is the value and the medium is 0.
            const long m = semicolon < 0 ? 0 : CUpdateFormatFile::Number(entry.left(semicolon));
            if (m < 0 || m >= MediaCount) {
                run.Log(run.Msg(kMsgMediumOutside, {commLine, QString::number(m)}),
                        CImportProtocol::Warning);
                continue;
            }
            const QString value = semicolon < 0 ? entry : entry.mid(semicolon + 1);
            const int kind = m_arrKommNrNeu[m];
            if (kind < 1 || kind > MediaCount) {
                // In the test run a medium still to be inserted has no kind yet either.
                if (!run.testRun && !value.isEmpty())
                    run.Log(run.Msg(kMsgNoKind, {commLine, value, QString::number(m)}),
                            CImportProtocol::Warning);
                continue;
            }
            // Equal values cause no message, since nothing is lost when the second replaces the
            // first.
            if (!fromFile[kind].isEmpty() && fromFile[kind] != value)
                run.Log(run.Msg(kMsgSameKind, {commLine, fromFile[kind], QString::number(kind)}),
                        CImportProtocol::Warning);
            fromFile[kind] = value;
            // Communication kinds are addressed as field codes from 201 on, so kind 3 is field
            // 203.
            CIOImportFilter::SetFieldValue(&a, *run.context.login, 200 + kind, value, QString());
        }
        QString mask(MaxAttributes, QLatin1Char('0'));
        const long attributes = number(5, 2);
        // Skipped in a test run, because Attributes has no numbers then for attributes still to be
        // inserted.
        for (long e = 0; e < attributes && !run.testRun; ++e) {
            const long old = CUpdateFormatFile::Number(field(5, 3 + int(e)));
            const qsizetype pos = old > 0 ? m_arrAttrNrAlt.indexOf(uint32_t(old)) : -1;
            const uint32_t now = pos >= 0 ? m_arrAttrNrNeu.value(pos) : 0;
            if (now >= 1 && now <= MaxAttributes)
                mask[now - 1] = QLatin1Char('1');
        }
        a.ATTRNR1 = mask.left(250);
        a.ATTRNR2 = mask.mid(250);

        const long tesNr = base + k;
        m_arrNrNeu.append(tesNr);
        const long noteCount = number(6, 2);
        QList<CNotiz> addressNotes;
        for (long j = 1; j <= noteCount; ++j) {
            // Each note takes nine fields, starting at field 3. The second note begins at field
            // 12, and its text, nf(6), is field 17.
            const int at = 3 + int(j - 1) * 9;
            const auto nf = [&](int i) { return field(6, at + i - 1); };
            CNotiz note;
            notes.Read(0, 0, &note);
            note.STUFE = int(CUpdateFormatFile::Number(nf(1)));
            // Brings a recognised stamp into the form that Now gives: 20010203040506 becomes
            // 03.02.2001 04:05:06. Other text passes unchanged.
            const auto stamp = [](const QString& text) {
                const QString s = ImportDate::Stamp(text);
                return s.isEmpty() ? text
                                   : QDateTime::fromString(s, QStringLiteral("yyyyMMddHHmmss"))
                                         .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            };
            note.CreateDate = stamp(nf(2)).left(CNotiz::CreateDateWidth);
            note.CreateUser = (nf(3).isEmpty() ? kImportUser : nf(3)).left(CNotiz::CreateUserWidth);
            note.ModifyDate = stamp(nf(4)).left(CNotiz::ModifyDateWidth);
            note.ModifyUser = (nf(5).isEmpty() ? kImportUser : nf(5)).left(CNotiz::ModifyUserWidth);
            QString text = nf(6);
            text.replace(QLatin1Char('|'), QLatin1Char('\n'));
            // Four columns of 250 characters hold the text, so what lies beyond 1000 is dropped.
            // This is logged directly and not through Cut, because the note stands on the sixth
            // line of the record and Cut would name the first.
            if (text.size() > 1000)
                run.Log(run.Msg(kMsgCut, {QString::number(run.line + 5), text.left(40),
                                          QStringLiteral("1000")}),
                        CImportProtocol::Warning);
            note.NOTIZ1 = text.mid(0, 250);
            note.NOTIZ2 = text.mid(250, 250);
            note.NOTIZ3 = text.mid(500, 250);
            note.NOTIZ4 = text.mid(750, 250);
            const QString followUp = ImportDate::Date(nf(7));
            // Without a follow-up date the note gets the far date 99991231. TAGDATUM falls back on
            // this value, so it has to be set first.
            note.VORLAGE = followUp.isEmpty() ? QStringLiteral("99991231") : followUp;
            const QString created = ImportDate::Date(nf(2));
            note.TAGDATUM = created.isEmpty() ? note.VORLAGE : created;
            const QString end = ImportDate::Date(nf(8));
            note.WVENDE = end.isEmpty() ? QStringLiteral("99991231") : end;
            const qsizetype u = run.userNames.indexOf(nf(9));
            // A user name that the stock does not know gives 0.
            note.WVUSERNR = u >= 0 ? int32_t(run.userNumbers.at(u)) : 0;
            // Blank notes are dropped but keep their number: if the second of three is blank, the
            // others are stored as 1 and 3.
            if (text.trimmed().isEmpty())
                continue;
            note.TESNR = int32_t(tesNr);
            note.NOTIZNR = int32_t(j);
            addressNotes.append(note);
        }
        if (!run.testRun) {
            // The result is not used here. The call clears a mark left by an earlier write, so
            // that the query after a failure speaks of this address alone.
            run.db()->TakeLastWriteHeld();
            if (WriteAddress(run, &a, tesNr, &addressNotes)) {
                ++written;
            } else {
                // Tells an address held by another session from one refused for another reason,
                // and words the line accordingly.
                run.Log(run.db()->TakeLastWriteHeld()
                            ? CImportBatchWriter::HeldLine(run.db(), a)
                            : run.Msg(893) + QLatin1Char(' ') + a.ADRESSE.trimmed(),
                        CImportProtocol::Failed);
                // The number stays free: the table of numbers names no address under it.
                m_arrNrAlt.removeLast();
                // Both lists must lose their last entry together, or the table would pair old
                // numbers with the wrong new ones.
                m_arrNrNeu.removeLast();
            }
        }
        p.SetProgressLine(run.Msg(run.testRun ? kMsgProgressChecked : kMsgProgress,
                                  {QString::number(k), QString::number(n), a.ADRESSE.trimmed()}));
    }
    // An address left out (refused, or held by another session) is not counted as imported.
    p.SetProgressLine(
        run.Msg(run.testRun ? kMsgDoneChecked : kMsgDone,
                {QString::number(run.testRun ? k - 1 : written), QString::number(qMax(n, 0))}));
    // Also reached after a cancel, so the numbers of the addresses already written are still
    // handed over.
    NumberTable(run);
}

// Stores one address and its notes in a single transaction, so that no address stands in the stock
// with only part of its notes. The notes must already carry tesNr.
bool CUpdateFormatImport::WriteAddress(State& run, CAdresse* adresse, long tesNr,
                                       QList<CNotiz>* notes) {
    CExDatabase* db = run.db();
    CWriteTransaction transaction(db);
    // Add is not tried when the transaction is not usable. A result below 1 counts as a failure.
    bool ok = transaction.Usable() && CIOAdressen(db).Add(adresse, run.context.login, tesNr) >= 1;
    CIONotizen table(db);
    for (CNotiz& note : *notes) {
        // After the first failure the remaining notes are not tried.
        if (ok)
            ok = table.AddNew(&note);
    }
    CIODBInfo dbInfo(db, QString());
    // End is called on success and failure alike, and its result, not ok alone, tells the caller
    // whether the address was stored.
    return transaction.End(dbInfo, ok);
}

// Hands over the pairs of old and new address numbers, one per line with a tab between, for
// example 17 and 503. They go to the clipboard, replacing its content, and into a file when the
// protocol has one. A test run lists the numbers the addresses would get.
void CUpdateFormatImport::NumberTable(State& run) {
    using namespace UpdateFormatImportLocal;
    QString table;
    for (qsizetype k = 0; k < m_arrNrNeu.size(); ++k)
        table += QStringLiteral("%1\t%2\n")
                     .arg(QString::number(m_arrNrAlt.value(k)), QString::number(m_arrNrNeu.at(k)));
    CServices::Clipboard().SetText(table);
    run.Log(QString());
    run.Log(run.Msg(kMsgTableInClipboard), CImportProtocol::Warning);
    // The clipboard empties when the program ends: the table also goes beside the protocol.
    const QString protocol = run.context.protocol->FilePath();
    // Without a protocol file there is no place to put the table, and the clipboard stays the only
    // copy.
    if (protocol.isEmpty())
        return;
    const QFileInfo info(protocol);
    // Only the last extension is taken off: a protocol "a.b.txt" gives "a.b-nummern.txt" in the
    // same folder.
    const QString path =
        info.dir().filePath(info.completeBaseName() + QStringLiteral("-nummern.txt"));
    QFile file(path);
    // A table from an earlier run under the same name is replaced. The path is logged only if the
    // file could be opened.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(table.toUtf8());
        run.Log(run.Msg(kMsgTableFile, {path}));
    }
}

// Runs the whole import or its test. It returns 0 when the file cannot be opened or is damaged,
// else 1, even if single records failed or the user cancelled; those show in the protocol only.
int CUpdateFormatImport::ImportUpdateFormat(CImportContext& context, bool testRun) {
    using namespace UpdateFormatImportLocal;
    State run(context, testRun);
    // Nothing is read from a file that cannot be opened or is damaged: the run fails, and
    // after a test run "Importieren" stays disabled.
    QString reason;
    if (!Open(context, &reason)) {
        // An empty reason means that the path belongs to a stock this program holds open, the one
        // case in which the file class names none.
        if (reason.isEmpty())
            reason = run.Msg(kMsgHeldStock);
        run.Log(run.Msg(kMsgCannotOpen, {StripBlanked(context.settings->m_pFilter->DATEI), reason}),
                CImportProtocol::Failed);
        return 0;
    }
    // Has to be asked before the first step. In a damaged file every section would look merely
    // missing, and the run would end as if it had succeeded.
    if (const CUpdateFormatFile::Damage& damage = m_file.Damaged(); damage.line > 0) {
        run.Log(run.Msg(kMsgDamaged, {QString::number(damage.line), damage.named,
                                      QString::number(damage.present)}),
                CImportProtocol::Failed);
        return 0;
    }
    // The order from here on follows the maps: Groups and Attributes before Users, Attributes
    // before AttributeFilters, and Media, Attributes and Users before Addresses.
    Media(run);
    Attributes(run);
    Lookups(run);
    Groups(run);
    Users(run);
    FieldCaptions(run);
    SortFilters(run);
    AttributeFilters(run);
    // These blocks consist of headings alone; no section of the file is read for them.
    run.Headings({{228, 4}, {112, 0}, {251, 0}, {440, 0}});
    run.Headings({{653, 4}, {115, 0}, {665, 0}, {659, 0}});
    run.Headings({{197, 4}, {110, 0}, {666, 0}, {296, 0}, {256, 0}});
    run.Headings(
        {{199, 0}, {111, 4}, {114, 4}, {664, 0}, {505, 0}, {316, 0}, {136, 0}, {325, 0}, {198, 0}});
    Addresses(run);
    return 1;
}
