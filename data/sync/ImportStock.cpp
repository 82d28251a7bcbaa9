// The import of another stock into the logged-on one (inward): the referring tables with their
// references translated before they are written, the gifts, and the addresses under new numbers
// with the address map that later steps translate through.

#include "sync/MobileSyncRecord.h"

#include "TextTable.h"

namespace {
// Protocol lines of the import.
constexpr int kMsgNoPartner = 1201;
constexpr int kMsgGiftLeftOut = 1203;

// The numbers count in one stock's numbering only, so a source gift has to be translated before
// its key can be compared with keys of the current stock. The separators keep 1 and 23 apart from
// 12 and 3.
QString Key(const CGVTesArtikel& g) {
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(QString::number(g.artnr), QString::number(g.aktionnr), QString::number(g.stesnr),
             QString::number(g.etesnr), g.datum);
}
} // namespace

// Gives the number under which the referred row stands in the current stock. A reference without a
// partner is named in the protocol with its row and field and becomes 0, so that no source number
// gets into the stock, where it could belong to another row.
int32_t CMobileSyncRecord::Reference(const CSyncKeyMap& map, int32_t number, const QString& row,
                                     const QString& field) {
    // Zero and negative values refer to no row: they go through unchanged and without a protocol
    // line.
    if (number <= 0)
        return number;
    const int32_t target = m_maps.IndexOf(map).Translate(number);
    if (target > 0)
        return target;
    m_protocol << CTextTable::Format(Msg(kMsgNoPartner), {row, field, QString::number(number)});
    return 0;
}

// True when there was no attribute to translate or a partner was found; false only where a
// reference was lost and is now 0.
bool CMobileSyncRecord::UebersetzeAttributRef(CAdminUser* pUser) {
    const int32_t before = pUser->BENUTZERATTRIBUT;
    pUser->BENUTZERATTRIBUT =
        Reference(m_maps.attribute, before, pUser->VollerName, QStringLiteral("BENUTZERATTRIBUT"));
    return before <= 0 || pUser->BENUTZERATTRIBUT > 0;
}

// The BeforeWrite overloads change a record only while Translated has m_bTranslate set; otherwise
// the references stay as read.
void CMobileSyncRecord::BeforeWrite(CAdminUser* pUser) {
    if (!m_bTranslate)
        return;
    pUser->GRUPPENR = Reference(m_maps.admingruppe, pUser->GRUPPENR, pUser->VollerName,
                                QStringLiteral("GRUPPENR"));
    UebersetzeAttributRef(pUser);
}

void CMobileSyncRecord::BeforeWrite(CEtikett* pLabel) {
    // A label of all users (-1) stays one.
    if (m_bTranslate)
        pLabel->USERNR =
            Reference(m_maps.user, pLabel->USERNR, pLabel->BEZ, QStringLiteral("USERNR"));
}

void CMobileSyncRecord::BeforeWrite(CAFormat* pFormat) {
    if (m_bTranslate)
        pFormat->FORMATLABELNR = Reference(m_maps.labels, pFormat->FORMATLABELNR,
                                           pFormat->FORMATBEZ, QStringLiteral("FORMATLABELNR"));
}

void CMobileSyncRecord::BeforeWrite(CAnrede* pAnrede) {
    if (m_bTranslate)
        pAnrede->BANr = Reference(m_maps.briefanreden, pAnrede->BANr, pAnrede->AnredeBez,
                                  QStringLiteral("BANR"));
}

// --- referring tables ------------------------------------------------------------------------

namespace {
// Runs the referring table's Sync with its references translated; the referred table is
// written first unless `written` says this import has done so. The counters are the referring
// table's.
template <class Referred, class Main>
QString Translated(CMobileSyncRecord* r, bool countOnly, const QString& referredName,
                   Referred referred, Main main) {
    // Counting writes nothing, so the referred table is not brought in first either.
    if (countOnly)
        return main(true);
    QString result;
    if (!r->m_written.contains(referredName))
        result = referred();
    // An index built before the referred table was written would lack the numbers that table has
    // just got.
    r->m_maps.indexes.clear();
    // Set only after referred() has run: that call may itself go through Translated, which leaves
    // the flag false at its end.
    r->m_bTranslate = true;
    const QString own = main(false);
    r->m_bTranslate = false;
    // The referring table's message goes first; that of the referred table is returned only when
    // the former is empty.
    return own.isEmpty() ? result : own;
}
} // namespace

QString CMobileSyncRecord::SyncAdminuserUebersetzt(bool countOnly, int mode) {
    (void)mode; // users are always translated (group and attribute)
    auto groups = [this] {
        const QString text =
            SyncAdmingruppe(false, m_pLogIn, &m_first->adminGruppen, &m_second->adminGruppen,
                            &m_maps.admingruppe, &m_buffers.adminGruppe);
        // Noted whatever the text says, so a later step of this import does not write the groups
        // again.
        m_written << QStringLiteral("ADMINGRUPPE");
        return text;
    };
    auto users = [this](bool count) {
        return SyncAdminuser(count, m_pLogIn, &m_first->adminUser, &m_second->adminUser,
                             &m_maps.user, &m_buffers.adminUser);
    };
    const QString text = Translated(this, countOnly, QStringLiteral("ADMINGRUPPE"), groups, users);
    if (!countOnly)
        m_written << QStringLiteral("ADMINUSER");
    return text;
}

QString CMobileSyncRecord::SyncLabelsUebersetzt(bool countOnly) {
    auto labels = [this](bool count) {
        return SyncLabels(count, m_pLogIn, &m_first->etiketten, &m_second->etiketten,
                          &m_maps.labels, &m_buffers.etikett);
    };
    const QString text = Translated(
        this, countOnly, QStringLiteral("ADMINUSER"),
        [this] { return SyncAdminuserUebersetzt(false, 1); }, labels);
    if (!countOnly)
        m_written << QStringLiteral("LABELS");
    return text;
}

QString CMobileSyncRecord::SyncAusformateUebersetzt(bool countOnly) {
    auto formats = [this](bool count) {
        return SyncAusformate(count, m_pLogIn, &m_first->aFormate, &m_second->aFormate,
                              &m_maps.ausformate, &m_buffers.aFormat);
    };
    // Each step pulls in the one it refers to. With nothing written yet, the order is ADMINGRUPPE,
    // ADMINUSER, LABELS and then the formats; with LABELS already in m_written, the formats run
    // alone.
    return Translated(
        this, countOnly, QStringLiteral("LABELS"), [this] { return SyncLabelsUebersetzt(false); },
        formats);
}

QString CMobileSyncRecord::SyncAnredenUebersetzt(bool countOnly) {
    auto anreden = [this](bool count) {
        return SyncAnreden(count, m_pLogIn, &m_first->anreden, &m_second->anreden, &m_maps.anreden,
                           &m_buffers.anrede);
    };
    return Translated(
        this, countOnly, QStringLiteral("VGBRIEFANREDEN"),
        [this] {
            return SyncBriefanreden(false, m_pLogIn, &m_first->bAnreden, &m_second->bAnreden,
                                    &m_maps.briefanreden, &m_buffers.bAnrede);
        },
        anreden);
}

// --- gifts --------------------------------------------------------------------------------------

bool CMobileSyncRecord::UebersetzeAdressRefs(CGVTesArtikel* pGift) {
    // Needs m_adressIndex, which ImportAdressenListe builds at its end. An address left out there
    // has 0 as its new number and so counts as missing here.
    const int32_t e = m_adressIndex.Translate(pGift->etesnr);
    const int32_t s = m_adressIndex.Translate(pGift->stesnr);
    // A 0 means that no address is named and is accepted. With sender 0 and recipient 12, only 12
    // needs a partner; if it has none, the recipient becomes 0 and the result is false.
    const bool ok = (pGift->etesnr == 0 || e > 0) && (pGift->stesnr == 0 || s > 0);
    pGift->etesnr = e > 0 ? e : 0;
    pGift->stesnr = s > 0 ? s : 0;
    return ok;
}

bool CMobileSyncRecord::UebersetzeAktionRef(CGVTesArtikel* pGift) {
    // Built from the campaign map as it stands now, not taken from the indexes kept in m_maps.
    const int32_t a =
        CSyncNumberIndex(m_maps.gvAktion.first, m_maps.gvAktion.second).Translate(pGift->aktionnr);
    const bool ok = pGift->aktionnr == 0 || a > 0;
    pGift->aktionnr = a > 0 ? a : 0;
    return ok;
}

QString CMobileSyncRecord::SyncGVTesArtikelUebersetzt(bool countOnly) {
    ResetCounters();
    CIOGVTesArtikel& current = m_first->gvTesArtikel;
    CIOGVTesArtikel& source = m_second->gvTesArtikel;
    QList<CGVGiftRow> currentRows, sourceRows;
    current.ListRows(0, 0, &currentRows);
    source.ListRows(0, 0, &sourceRows);
    m_nCount1 = int32_t(currentRows.size());
    m_nCount2 = int32_t(sourceRows.size());
    if (countOnly)
        return QString();
    // Put aside because the ResetCounters after the articles would lose them; the counters are to
    // speak of the gifts alone.
    const int32_t counts[2] = {m_nCount1, m_nCount2};
    if (!m_written.contains(QStringLiteral("GVARTIKEL")))
        SyncGVArtikel(false, m_pLogIn, &m_first->gvArtikel, &m_second->gvArtikel, &m_maps.gvArtikel,
                      &m_buffers.gvArtikel);
    ResetCounters();
    m_nCount1 = counts[0];
    m_nCount2 = counts[1];

    // A gift is the same gift when article, campaign, sender, recipient and day agree.
    QHash<QString, int32_t> present;
    // Where several gifts of the stock share a key, the last one listed stands for them and takes
    // the update.
    for (const CGVGiftRow& row : currentRows)
        present.insert(Key(row.gift), row.gift.Nr);
    // Built after the articles were written, so that it knows the numbers they got.
    const CSyncNumberIndex articles(m_maps.gvArtikel.first, m_maps.gvArtikel.second);
    QString last;
    for (const CGVGiftRow& row : sourceRows) {
        CGVTesArtikel gift = row.gift;
        const int32_t sourceNr = gift.Nr;
        const int32_t art = articles.Translate(gift.artnr);
        bool ok = art > 0;
        gift.artnr = art > 0 ? art : 0;
        // The call stands before the && so that it runs even when the article has failed already;
        // ok stays false once one reference is lost.
        ok = UebersetzeAdressRefs(&gift) && ok;
        ok = UebersetzeAktionRef(&gift) && ok;
        // Article and recipient are required, while a gift may come without sender or campaign. A
        // gift left out counts as refused and does not change the returned message.
        if (!ok || gift.etesnr == 0) {
            ++m_nRefused;
            m_protocol << CTextTable::Format(Msg(kMsgGiftLeftOut), {QString::number(sourceNr)});
            continue;
        }
        int result;
        // Looked up only now, with all references translated: if source article 4 is 9 here, the
        // key begins with 9.
        const auto found = present.constFind(Key(gift));
        if (found != present.constEnd()) {
            // The gift takes the number of the stock's own row, as the source's number may belong
            // to another gift here.
            gift.Nr = *found;
            result = current.Modify(gift) == 1 ? 0 : -1;
            m_nUpdated += result == 0 ? 1 : 0;
        } else {
            const int nr = current.Add(&gift, true);
            // Add's -1 is passed on as it is; 0 or any other negative number becomes -2.
            result = nr > 0 ? 0 : (nr == -1 ? -1 : -2);
            // A second source gift with the same key then updates this row instead of adding
            // another.
            if (nr > 0)
                present.insert(Key(gift), nr);
            m_nInserted += nr > 0 ? 1 : 0;
        }
        const QString message = Protocol(result, QString::number(sourceNr));
        if (!message.isEmpty())
            last = message;
    }
    // A failed gift does not stop the others; the last message that was not empty is returned.
    return last;
}
