#include "sync/MobileSyncRecord.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "history/IOInfoData.h"

#include <QDateTime>

namespace {

constexpr int kCodeWidth = 18;
constexpr int kMergedEvent = 17;

QString Field(const QString& text) {
    return StripBlanked(text);
}

QDateTime ReadStamp(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"yyyyMMddHHmmss", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm"}) {
        const QDateTime stamp = QDateTime::fromString(t, QLatin1String(format));
        if (stamp.isValid())
            return stamp;
    }
    return {};
}

// The tables whose rows hang on an address number by TESNR.
const char* const kNumberedTables[] = {"ADRESSEN", "TESKOMM",  "TESBANK",    "TESATTR",
                                       "TESNOTIZ", "TESDOKS",  "SAMMELPOOL", "TEMPPOOL",
                                       "PELLFORM", "INFODATA", "AKTEN",      "DATENSCHUTZ"};

} // namespace

QString CMobileSyncRecord::Msg(int number) const {
    CTextTable* texts = m_pFirst ? m_pFirst->m_pTexts : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

bool CMobileSyncRecord::MayChangeAddress(CLogIn* pLogIn, const CAdresse& adresse) {
    if (pLogIn->Admin != 0)
        return true;
    const QString me = pLogIn->GetVollerName();
    const QString holder = Field(adresse.SEMAPHORE);
    if (!holder.isEmpty() && holder != me && holder != pLogIn->GetMobilSemaphore())
        return false;
    const QString creator = Field(adresse.CREATEUSER);
    if (adresse.PRIVAT == 1 && creator != me)
        return false;
    if (adresse.STUFE < pLogIn->Stufe)
        return false;
    if (adresse.LOKAL == 1 && creator != me)
        return false;
    return true;
}

int CMobileSyncRecord::CompareTimestamps(const QString& a, const QString& b) {
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return 1;
    const QDateTime first = ReadStamp(a);
    const QDateTime second = ReadStamp(b);
    // A stamp that reads as no time counts as missing.
    if (!first.isValid() || !second.isValid())
        return 1;
    return first > second ? 1 : (first < second ? -1 : 0);
}

QString CMobileSyncRecord::RightAlignCode(const QString& code) {
    QString text = code;
    int start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    text = text.mid(start);
    return text.size() >= kCodeWidth ? text : text.rightJustified(kCodeWidth, QLatin1Char(' '));
}

QString CMobileSyncRecord::ReportLine(int tag, const CAdresse& adresse, bool colon) const {
    QString tagText = Field(Msg(tag));
    if (colon)
        tagText += QLatin1Char(':');
    return QStringList{tagText,
                       QString::number(adresse.TESNR),
                       Field(adresse.ADRESSE),
                       Field(adresse.FIRMA),
                       Field(adresse.NAME),
                       Field(adresse.CREATEDATE),
                       Field(adresse.CREATEUSER),
                       Field(adresse.MODIFYDATE),
                       Field(adresse.MODIFYUSER)}
        .join(QLatin1Char('\t'));
}

bool CMobileSyncRecord::ExportAddresses(CLogIn* pLogIn, CAdressListReader* pMain,
                                        CAdressListReader* pMobile, CMetaAdresse* pWork,
                                        const QList<int32_t>& numbers, int scheme,
                                        const std::function<void(const QString&)>& show) {
    const QString me = pLogIn->GetVollerName();
    const QString readOnly = Msg(10);
    int done = 0;
    for (const int32_t nr : numbers) {
        if (!pMain->ReadMeta(nr, pWork))
            continue;
        if (Field(pWork->SEMAPHORE) == me)
            pWork->SEMAPHORE.clear();
        pWork->AMT = pWork->TESNR;
        if (pMobile->AddMetaAs(pLogIn, nr, pWork) != nr)
            continue;
        const bool mayChange = MayChangeAddress(pLogIn, *pWork);
        bool handled = true;
        if (scheme == 1 || scheme == 2) {
            if (mayChange)
                handled = pMobile->LockAdresse(pWork, readOnly, true) == 1;
        } else if (scheme == 3) {
            if (mayChange && Field(pWork->CREATEUSER) == me) {
                pWork->SEMAPHORE.clear();
                handled = pMain->LockAdresseMobil(pWork, pLogIn, true) == 1;
            } else {
                handled = pMobile->LockAdresse(pWork, readOnly, true) == 1;
            }
        } else if (scheme == 4) {
            handled = mayChange && pMain->LockAdresseMobil(pWork, pLogIn, true) == 1;
        }
        if (show) {
            const QString line =
                CTextTable::Format(Msg(902), {Field(pWork->ADRESSE), Field(pWork->NAME)});
            show(handled ? line : QStringLiteral("* ") + line);
        }
        Point("export", ++done);
    }
    return true;
}

bool CMobileSyncRecord::RenumberInCopy(int32_t from, int32_t to) {
    const QString f = QString::number(from);
    const QString t = QString::number(to);
    QStringList statements;
    for (const char* table : kNumberedTables)
        statements << QStringLiteral("UPDATE %1 SET TESNR = %2 WHERE TESNR = %3")
                          .arg(QLatin1String(table), t, f);
    statements << QStringLiteral("UPDATE TESLINKS SET NR = %1 WHERE NR = %2").arg(t, f)
               << QStringLiteral("UPDATE TESLINKS SET LTESNR = %1 WHERE LTESNR = %2").arg(t, f)
               << QStringLiteral("UPDATE GVTESARTIKEL SET STESNR = %1 WHERE STESNR = %2").arg(t, f)
               << QStringLiteral("UPDATE GVTESARTIKEL SET ETESNR = %1 WHERE ETESNR = %2").arg(t, f);
    CIODBInfo dbInfo(m_pSecond, QString());
    CWriteTransaction transaction(m_pSecond);
    bool ok = transaction.Usable();
    for (const QString& sql : statements)
        ok = ok && m_pSecond->SQL_Execute(sql);
    return transaction.End(dbInfo, ok);
}

bool CMobileSyncRecord::InsertNew(CLogIn* pLogIn, CMetaAdresse* pMobile) {
    CAdressListReader& main = m_first->listReader;
    CIODBInfo dbInfo(m_pFirst, QString());
    CWriteTransaction transaction(m_pFirst);
    pMobile->AMT = 0;
    // The stock's copy carries no lock of the copy's.
    pMobile->SEMAPHORE.clear();
    pMobile->INUSE.clear();
    CAdresse there;
    // The number was given to it in the copy before the merge; it is taken only when the stock
    // still has no address on it.
    const long nr = main.Read(pMobile->TESNR, &there) ? 0 : pMobile->TESNR;
    // The address with its notes, documents and links, or nothing of it.
    const bool ok = transaction.Usable() && main.AddMetaAs(pLogIn, nr, pMobile) > 0;
    if (!transaction.End(dbInfo, ok))
        return false;
    m_mergeReport << ReportLine(907, *pMobile);
    return true;
}

int CMobileSyncRecord::ReplaceAddress(CLogIn* pLogIn, CAdressListReader* pMain,
                                      CMetaAdresse* pRecord) {
    pRecord->SEMAPHORE.clear();
    pRecord->INUSE.clear();
    return pMain->ReplaceMeta(pLogIn, pRecord);
}

bool CMobileSyncRecord::MergeAddress(CLogIn* pLogIn, CMetaAdresse* pMobile, CMetaAdresse* pMain,
                                     QList<uint32_t>* locked) {
    CAdressListReader& main = m_first->listReader;
    if (!MayChangeAddress(pLogIn, *pMobile)) {
        m_mergeReport << ReportLine(923, *pMobile);
        // The copy still holds it: it is not deleted as gone from the copy.
        locked->removeAll(uint32_t(pMobile->TESNR));
        return false;
    }
    if (pMobile->TESNR == pMain->TESNR && pMobile->TESNR != 0) {
        if (Field(pMobile->CREATEDATE) == Field(pMain->CREATEDATE)) {
            if (Field(pMobile->MODIFYDATE) == Field(pMain->MODIFYDATE)) {
                m_mergeReport << ReportLine(903, *pMobile);
            } else if (MayChangeAddress(pLogIn, *pMain)) {
                pMobile->AMT = 0;
                pMobile->ADRESSE = pMain->ADRESSE;
                const CMetaAdresse former = *pMain;
                ReplaceAddress(pLogIn, &main, pMobile);
                m_mergeReport << ReportLine(904, former, true);
                // Changed in the stock since the check-out: what the copy overwrote stays
                // readable in the report, field by field.
                if (CompareTimestamps(former.MODIFYDATE, pLogIn->MobilInUse2) == 1 &&
                    !pLogIn->MobilInUse2.trimmed().isEmpty())
                    m_mergeReport << WholeAddress(former);
                m_mergeReport << ReportLine(905, *pMobile);
            } else {
                m_mergeReport << ReportLine(923, *pMobile);
            }
            locked->removeAll(uint32_t(pMobile->TESNR));
            return true;
        }
        if (locked->contains(uint32_t(pMain->TESNR))) {
            locked->removeAll(uint32_t(pMain->TESNR));
            m_mergeReport << ReportLine(906, *pMain);
            // The old address goes only together with the new one coming in.
            CIODBInfo dbInfo(m_pFirst, QString());
            CWriteTransaction transaction(m_pFirst);
            QList<uint32_t> deleted;
            const bool ok = transaction.Usable() &&
                            main.DeleteList(pLogIn, {uint32_t(pMain->TESNR)}, true, &deleted) == 1;
            transaction.End(dbInfo, ok && InsertNew(pLogIn, pMobile));
        } else if (CompareTimestamps(pMobile->CREATEDATE, pLogIn->MobilInUse2) == 1) {
            InsertNew(pLogIn, pMobile);
        } else {
            CServices::Messages().Show(
                QStringLiteral("Interner Fehler: Freie interne Adresse extern geändert!"));
        }
        return true;
    }
    if (pMobile->TESNR == 0)
        CServices::Messages().Show(QStringLiteral("Interner Fehler: mobile AdrNr = 0!"));
    else if (pMain->TESNR == 0)
        InsertNew(pLogIn, pMobile);
    else
        CServices::Messages().Show(QStringLiteral("Interner Fehler: ungleiche AdrNummern!"));
    return true;
}

QStringList CMobileSyncRecord::WholeAddress(const CAdresse& adresse) {
    QStringList lines;
    for (const auto& field : CAdresse::Fields().numbers)
        lines << QStringLiteral("\t%1\t%2")
                     .arg(QLatin1String(field.name), QString::number(adresse.*field.field));
    for (const auto& field : CAdresse::Fields().texts) {
        const QString value = Field(adresse.*field.field);
        if (!value.isEmpty())
            lines << QStringLiteral("\t%1\t%2").arg(QLatin1String(field.name), value);
    }
    return lines;
}

bool CMobileSyncRecord::MergeMobileAddresses(CLogIn* pLogIn,
                                             const std::function<void(const QString&)>& show) {
    CAdressListReader& main = m_first->listReader;
    CAdressListReader& mobile = m_second->listReader;
    const QString me = pLogIn->GetVollerName();
    const QString key = pLogIn->GetMobilSemaphore();
    const QString readOnly = Msg(10).trimmed();
    mobile.Lock(me);
    main.Lock(me);

    QList<uint32_t> numbers;
    mobile.ListTesNr(&numbers);
    QList<uint32_t> locked;
    main.ListLocked(&locked, key);
    QList<uint32_t> rest = numbers;
    m_mergeReport << Field(Msg(912));

    // A code corrected in the copy is written there at once, marked with the user's name.
    auto setCode = [&](CAdresse* b, const QString& code) {
        b->ADRESSE = code;
        b->SEMAPHORE = me;
        m_pSecond->SQL_Execute(
            QStringLiteral("UPDATE ADRESSEN SET ADRESSE = %1, SEMAPHORE = %2 WHERE TESNR = %3")
                .arg(m_pSecond->Literal(code), m_pSecond->Literal(me), QString::number(b->TESNR)));
    };

    CAdresse b;
    CAdresse a;
    // The copy's address b takes the code of a, reported before and after (tag `after`).
    auto takeCode = [&](int after) {
        if (a.ADRESSE == b.ADRESSE)
            return;
        m_mergeReport << ReportLine(908, b);
        setCode(&b, a.ADRESSE);
        m_mergeReport << ReportLine(after, b);
    };
    // Exported addresses get their codes back.
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        const uint32_t n = rest.at(i);
        if (!mobile.Read(n, &b)) {
            rest.removeAt(i);
            continue;
        }
        if (b.SEMAPHORE.trimmed() == readOnly) {
            rest.removeAt(i);
            continue;
        }
        if (!main.Read(n, &a) || Field(a.CREATEDATE) != Field(b.CREATEDATE))
            continue;
        takeCode(909);
        rest.removeAt(i);
    }
    // New variants of an address take its code.
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        if (!mobile.Read(rest.at(i), &b) || b.AMT == 0 || b.VARIANTE == 0)
            continue;
        if (!main.Read(b.AMT, &a) && !mobile.Read(b.AMT, &a))
            continue;
        takeCode(910);
        rest.removeAt(i);
    }
    // The rest get new codes; addresses sharing a code keep sharing the new one.
    QString proposal;
    while (!rest.isEmpty()) {
        if (!mobile.Read(rest.first(), &b)) {
            rest.removeFirst();
            continue;
        }
        m_mergeReport << ReportLine(908, b);
        const QString old = b.ADRESSE;
        if (proposal.isEmpty())
            proposal = old;
        const QString code = RightAlignCode(main.FindNewAdresse(proposal, true));
        setCode(&b, code);
        m_mergeReport << ReportLine(911, b);
        proposal = RightAlignCode(QString::number(code.trimmed().toLongLong() + 1));
        for (qsizetype i = rest.size() - 1; i >= 1; --i) {
            CAdresse other;
            if (!mobile.Read(rest.at(i), &other) || other.ADRESSE != old)
                continue;
            m_mergeReport << ReportLine(908, other);
            setCode(&other, code);
            m_mergeReport << ReportLine(911, other);
            rest.removeAt(i);
        }
        rest.removeFirst();
    }

    // Each address that goes in new gets its number in the stock in the copy first, with
    // the links between new ones: a merge stopped later finds it there by number and stamp.
    int32_t next = qMax(main.MaxTesNr(), mobile.MaxTesNr());
    const int32_t mainMax = main.MaxTesNr();
    for (uint32_t& n : numbers) {
        if (!mobile.Read(n, &b) || b.SEMAPHORE.trimmed() == readOnly)
            continue;
        const bool inMain = main.Read(n, &a);
        if (inMain && Field(a.CREATEDATE) == Field(b.CREATEDATE))
            continue;
        if (!inMain && int32_t(n) > mainMax)
            continue;
        if (RenumberInCopy(int32_t(n), next + 1))
            n = uint32_t(++next);
    }

    m_mergeReport << Field(Msg(913));
    // The event's type text holds the pattern; the details fill it with the key alone.
    const QString eventText = key;
    QList<int32_t> merged;
    int done = 0;
    for (const uint32_t n : numbers) {
        if (!mobile.ReadMeta(n, &m_metaSecond))
            continue;
        if (!main.ReadMeta(n, &m_metaFirst))
            m_metaFirst.TESNR = 0;
        MergeAddress(pLogIn, &m_metaSecond, &m_metaFirst, &locked);
        merged << m_metaSecond.TESNR;
        if (show)
            show(CTextTable::Format(Msg(916),
                                    {Field(m_metaSecond.ADRESSE), Field(m_metaSecond.NAME)}));
        Point("merge", ++done);
    }
    if (!merged.isEmpty()) {
        CInfoData events(pLogIn, m_pFirst, CTesCommonObj::NoRowLocks, 40000000);
        // A merge stopped after its event and done again records it once.
        const QDateTime since = ReadStamp(pLogIn->MobilInUse2);
        if (since.isValid()) {
            for (const int32_t nr :
                 events.WithEventSince(merged, kMergedEvent, eventText,
                                       since.toString(QStringLiteral("yyyyMMddHHmmss"))))
                merged.removeAll(nr);
        }
        events.AddEvent(merged, -1, kMergedEvent, eventText);
    }

    // Checked out to the copy and gone there.
    int count = 0;
    for (const uint32_t n : locked) {
        if (main.Read(n, &a))
            m_mergeReport << ReportLine(906, a, true);
        Point("delete", ++count);
        QList<uint32_t> deleted;
        main.DeleteList(pLogIn, {n}, true, &deleted);
    }
    main.Unlock(me);
    mobile.Unlock(me);
    return true;
}
