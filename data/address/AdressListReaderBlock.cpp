/*
 * Reads many addresses at once by splitting the requested numbers into blocks and running one
 * query per child table for each block, instead of a round of queries per address. In each block
 * the address rows come first and create the map entries; notes, documents and links are then
 * attached to the entry of their number, so this order has to stay. The child queries share one
 * helper that binds a single reused record and copies it out after each fetch. The first failure
 * ends the run with false, and the map keeps what was read until then.
 */
#include "address/AdressListReader.h"

#include "ExDatabase.h"
#include "core/BoundStatement.h"

#include <QDateTime>
#include <algorithm>
#include <utility>

namespace {

// Numbers per statement: well below every server's limit of a statement's length and of an
// IN list.
constexpr qsizetype kReadBlock = 500;

// The order of an address's documents as CIODokumente::ListForAdresse gives it: by the time
// their creation text names (day first, so not by its text), one that names none first.
QDateTime DocumentTime(const QString& text) {
    // Compared as text, "02.01.2024 08:00:00" would come before "15.12.2023 08:00:00"; parsed, it
    // comes after it. The format must match completely, so a text with a date but no time counts
    // as naming none.
    const QDateTime time =
        QDateTime::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return time.isValid() ? time : QDateTime::fromMSecsSinceEpoch(0);
}

// Runs the statement and hands every row to `row` after the fetch filled the bound targets;
// false when the statement or a fetch failed (reported with the context).
template <class Bind, class Row>
bool ReadRows(CExDatabase* pDB, const QString& sql, Bind bind, Row row) {
    // The statement lives only for this call, while the bound targets belong to the caller and
    // therefore outlive it.
    CBoundStatement statement(pDB);
    if (!SQL_SUCCEEDED(statement.Execute(sql, QStringLiteral("CAdressListReader::ReadMetaBlock"))))
        return false;
    // The binders name no columns, so their calls must follow the order of the select list
    // exactly; a column added to one has to be added at the same place in the other.
    bind(statement);
    SQLRETURN rc;
    while (SQL_SUCCEEDED(rc = statement.Fetch()))
        row();
    // The loop ends on any code that is not a success. Only SQL_NO_DATA means that all rows were
    // seen; another code is a broken read, even if rows were already handed out.
    return rc == SQL_NO_DATA;
}

} // namespace

bool CAdressListReader::ReadMetaBlock(const QList<int32_t>& numbers,
                                      std::unordered_map<int32_t, CMetaAdresse>* read) {
    read->clear();
    // With 1200 numbers this runs three times: for the indexes 0 to 499, 500 to 999 and 1000 to
    // 1199.
    for (qsizetype first = 0; first < numbers.size(); first += kReadBlock) {
        QList<long> wanted;
        QStringList texts;
        for (qsizetype i = first; i < qMin(numbers.size(), first + kReadBlock); ++i) {
            if (numbers.at(i) < 1)
                continue;
            wanted << numbers.at(i);
            texts << QString::number(numbers.at(i));
        }
        // A block left without a usable number is skipped, because "IN ()" with nothing in it is
        // not valid SQL.
        if (wanted.isEmpty())
            continue;
        const QString in = texts.join(QLatin1Char(','));
        QList<CAdresse> addresses;
        if (!ReadBlock(wanted, &addresses))
            return false;
        read->reserve(read->size() + addresses.size());
        // Only the address part of the entry is assigned; its note, document and link lists are
        // untouched and get filled below. Those lists are appended to, so a number must not recur
        // in a later block.
        for (CAdresse& adresse : addresses)
            static_cast<CAdresse&>((*read)[adresse.TESNR]) = std::move(adresse);
        // Gives null for a child row whose address was not read, and such a row is then dropped.
        // Using find instead of the index operator keeps it from creating an empty address in the
        // map.
        auto owner = [read](int32_t nr) -> CMetaAdresse* {
            const auto found = read->find(nr);
            return found == read->end() ? nullptr : &found->second;
        };

        CNotiz n;
        if (!ReadRows(
                m_pConnection,
                QStringLiteral("SELECT TESNR, NOTIZNR, STUFE, PRIVAT, WVUSERNR, NOTIZ1, NOTIZ2, "
                               "NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVENDE, CreateUser, ModifyUser, "
                               "CreateDate, ModifyDate FROM TESNOTIZ WHERE TESNR IN (%1) ORDER BY "
                               "TESNR, TAGDATUM, NOTIZNR")
                    .arg(in),
                [&n](CBoundStatement& s) {
                    s.BindInt(&n.TESNR);
                    s.BindInt(&n.NOTIZNR);
                    s.BindInt(&n.STUFE);
                    s.BindInt(&n.PRIVAT);
                    s.BindInt(&n.WVUSERNR);
                    s.BindText(&n.NOTIZ1, CNotiz::NOTIZ1Width);
                    s.BindText(&n.NOTIZ2, CNotiz::NOTIZ2Width);
                    s.BindText(&n.NOTIZ3, CNotiz::NOTIZ3Width);
                    s.BindText(&n.NOTIZ4, CNotiz::NOTIZ4Width);
                    s.BindText(&n.TAGDATUM, CNotiz::TAGDATUMWidth);
                    s.BindText(&n.VORLAGE, CNotiz::VORLAGEWidth);
                    s.BindText(&n.WVENDE, CNotiz::WVENDEWidth);
                    s.BindText(&n.CreateUser, CNotiz::CreateUserWidth);
                    s.BindText(&n.ModifyUser, CNotiz::ModifyUserWidth);
                    s.BindText(&n.CreateDate, CNotiz::CreateDateWidth);
                    s.BindText(&n.ModifyDate, CNotiz::ModifyDateWidth);
                },
                [&] {
                    // Each fetch overwrites n, so the list needs a copy of its own.
                    if (CMetaAdresse* meta = owner(n.TESNR))
                        meta->m_Notizen.push_back(std::make_unique<CNotiz>(n));
                }))
            return false;

        CDokument d;
        // Documents are gathered first because their order depends on the parsed creation time,
        // which the query does not sort by.
        std::vector<std::unique_ptr<CDokument>> documents;
        if (!ReadRows(
                m_pConnection,
                QStringLiteral("SELECT TESNR, DOKNR, STUFE, PRIVAT, WVUSERNR, NOTIZ, PATH, "
                               "FILENAME, VORLAGE, CreateUser, ModifyUser, CreateDate, ModifyDate "
                               "FROM TESDOKS WHERE TESNR IN (%1)")
                    .arg(in),
                [&d](CBoundStatement& s) {
                    s.BindInt(&d.TESNR);
                    s.BindInt(&d.DOKNR);
                    s.BindInt(&d.STUFE);
                    s.BindInt(&d.PRIVAT);
                    s.BindInt(&d.WVUSERNR);
                    s.BindText(&d.NOTIZ, CDokument::NOTIZWidth);
                    s.BindText(&d.PATH, CDokument::PATHWidth);
                    s.BindText(&d.FILENAME, CDokument::FILENAMEWidth);
                    s.BindText(&d.VORLAGE, CDokument::VORLAGEWidth);
                    s.BindText(&d.CreateUser, CDokument::CreateUserWidth);
                    s.BindText(&d.ModifyUser, CDokument::ModifyUserWidth);
                    s.BindText(&d.CreateDate, CDokument::CreateDateWidth);
                    s.BindText(&d.ModifyDate, CDokument::ModifyDateWidth);
                },
                [&] { documents.push_back(std::make_unique<CDokument>(d)); }))
            return false;
        // The time is parsed once per document here rather than in every comparison. The pointers
        // refer to objects owned by `documents`, which must stay unchanged while `order` is in
        // use.
        std::vector<std::pair<QDateTime, CDokument*>> order;
        order.reserve(documents.size());
        for (const auto& document : documents)
            order.emplace_back(DocumentTime(document->CreateDate), document.get());
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            if (a.second->TESNR != b.second->TESNR)
                return a.second->TESNR < b.second->TESNR;
            // Documents of one address with the same time, including all those without a readable
            // one, fall back to their number.
            return a.first != b.first ? a.first < b.first : a.second->DOKNR < b.second->DOKNR;
        });
        for (const auto& entry : order)
            if (CMetaAdresse* meta = owner(entry.second->TESNR))
                meta->m_Dokumente.push_back(std::make_unique<CDokument>(*entry.second));

        CTesLink l;
        if (!ReadRows(
                m_pConnection,
                QStringLiteral("SELECT NR, LTESNR, KOMMENT, CreateUser, CreateDate, ModifyUser, "
                               "ModifyDate, INUSE, SEMAPHORE FROM TESLINKS WHERE NR IN (%1) ORDER "
                               "BY NR, LTESNR")
                    .arg(in),
                [&l](CBoundStatement& s) {
                    s.BindInt(&l.NR);
                    s.BindInt(&l.LTESNR);
                    s.BindText(&l.KOMMENT, CTesLink::KOMMENTWidth);
                    s.BindText(&l.CreateUser, CTesLink::CreateUserWidth);
                    s.BindText(&l.CreateDate, CTesLink::CreateDateWidth);
                    s.BindText(&l.ModifyUser, CTesLink::ModifyUserWidth);
                    s.BindText(&l.ModifyDate, CTesLink::ModifyDateWidth);
                    s.BindText(&l.INUSE, CTesLink::INUSEWidth);
                    s.BindText(&l.SEMAPHORE, CTesLink::SEMAPHOREWidth);
                },
                [&] {
                    // A link to no address is not read by the single read either.
                    if (l.LTESNR == 0)
                        return;
                    if (CMetaAdresse* meta = owner(l.NR))
                        meta->m_TesLinks.push_back(std::make_unique<CTesLink>(l));
                }))
            return false;
    }
    return true;
}
