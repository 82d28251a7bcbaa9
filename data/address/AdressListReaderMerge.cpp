// The merge of duplicates into one kept address.

#include "address/AdressListReader.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "WriteTransaction.h"
#include "history/IODatenschutz.h"

#include <algorithm>

namespace AdressListReaderMergeLocal {

// "column not in (the column of the kept number's rows)": the kept row wins. The inner select
// is wrapped once more because MariaDB refuses an UPDATE whose subquery reads the updated
// table directly.
QString NotKept(const QString& table, const QString& column, const QString& kept) {
    return QStringLiteral("%2 not in (select %2 from (select %2 from %1 where TESNR = %3 and %2 "
                          "is not null) KEPT)")
        .arg(table, column, kept);
}

// A value as the merge compares it: without a lone blank and the blanks around it; a number
// of 0 counts as empty.
QString Compared(const QString& text) {
    return StripBlanked(text).trimmed();
}

// A stored date ("yyyyMMdd") as the sheet shows it; the stored "no date" is none.
QString DateShown(const QString& stored) {
    if (stored.isEmpty() || stored == QLatin1String("99991231"))
        return QString();
    if (stored.size() != 8)
        return stored;
    return stored.mid(6, 2) + QLatin1Char('.') + stored.mid(4, 2) + QLatin1Char('.') +
           stored.left(4);
}

// The fields a merge compares besides the communication entries: every field of one column
// that a field code names, but the number and code of the address, the stamps of who made and
// changed it, and the numbers that describe the record rather than hold data of the person
// (kind, level, status, local, private, variant).
struct ComparedField {
    int code;
    QString column;
    const RecordTextField<CAdresse>* text;
    const RecordNumberField<CAdresse>* number;

    QString Value(const CAdresse& a) const {
        if (text && code >= AdressFieldCode::Datum1 && code <= AdressFieldCode::Datum4)
            return DateShown(Compared(a.*(text->field)));
        if (text)
            return Compared(a.*(text->field));
        const int32_t value = a.*(number->field);
        return value == 0 ? QString() : QString::number(value);
    }
};

const QList<ComparedField>& ComparedFields() {
    using namespace AdressFieldCode;
    static const QList<ComparedField> fields = [] {
        const QList<int> left = {TesNr,      Adresse,    Art,    Stufe, CreateUser, ModifyUser,
                                 CreateDate, ModifyDate, Status, Lokal, Privat,     Variante};
        QList<ComparedField> list;
        QStringList seen;
        for (const CAdresseFieldCode& entry : AdresseFieldCodes()) {
            // The computed forms read a column a code before them reads as well.
            if (entry.code >= FirstKomm || entry.columns.size() != 1 || left.contains(entry.code) ||
                seen.contains(entry.columns.first()))
                continue;
            const auto* text = AdresseTextFieldOf(entry.code);
            const auto* number = AdresseNumberFieldOf(entry.code);
            if (!text && !number)
                continue;
            seen << entry.columns.first();
            list.append({entry.code, entry.columns.first(), text, number});
        }
        return list;
    }();
    return fields;
}

// The texts of the notes: the heading, then a line per value; where the next line would
// overflow the 1000 characters of a note it starts another one with the heading.
QStringList NoteTexts(const CMergeNote& note, const QList<CMergeClash>& clashes) {
    const qsizetype capacity = 4 * CNotiz::NOTIZ1Width;
    // What the notes page's edit writes for a line break.
    const QString lineBreak = QStringLiteral("\r\n");
    QStringList texts;
    QString text;
    for (const CMergeClash& clash : clashes) {
        const QString line = note.line(clash);
        if (!text.isEmpty() && text.size() + lineBreak.size() + line.size() > capacity) {
            texts << text;
            text.clear();
        }
        if (text.isEmpty())
            text = note.heading;
        text += lineBreak + line;
    }
    if (!text.isEmpty())
        texts << text;
    return texts;
}

} // namespace AdressListReaderMergeLocal

QList<CMergeClash> CAdressListReader::TakeValues(CAdresse* pTarget, const CAdresse& duplicate,
                                                 QList<int>* taken) {
    using namespace AdressListReaderMergeLocal;
    QList<CMergeClash> clashes;
    const auto clash = [&](int code, const QString& column, const QString& kept,
                           const QString& value) {
        clashes.append({uint32_t(duplicate.TESNR), StripBlanked(duplicate.ADRESSE).trimmed(), code,
                        column, kept, value});
    };
    for (const ComparedField& field : ComparedFields()) {
        const QString value = field.Value(duplicate);
        const QString kept = field.Value(*pTarget);
        if (!value.isEmpty() && value != kept)
            clash(field.code, field.column, kept, value);
    }
    for (int n = 1; n <= CAdresse::KommCount; ++n) {
        const QString* value = duplicate.Komm(n);
        if (StripBlanked(*value).isEmpty())
            continue;
        if (StripBlanked(*pTarget->Komm(n)).isEmpty()) {
            *pTarget->Komm(n) = *value;
            taken->append(n);
        } else if (Compared(*value) != Compared(*pTarget->Komm(n)) && !Compared(*value).isEmpty()) {
            clash(AdressFieldCode::FirstKomm + n - 1, QStringLiteral("KOMM%1").arg(n),
                  Compared(*pTarget->Komm(n)), Compared(*value));
        }
    }
    return clashes;
}

QList<CMergeClash> CAdressListReader::MergeClashes(long keptNr, const QList<uint32_t>& duplicates) {
    CAdresse target;
    if (!Read(keptNr, &target))
        return {};
    QList<CMergeClash> clashes;
    QList<uint32_t> done;
    for (const uint32_t nr : duplicates) {
        if (nr < 1 || long(nr) == keptNr || done.contains(nr))
            continue;
        done.append(nr);
        CAdresse duplicate;
        if (!Read(long(nr), &duplicate))
            return {};
        QList<int> taken;
        clashes += TakeValues(&target, duplicate, &taken);
    }
    return clashes;
}

bool CAdressListReader::Visible(CLogIn* pLogIn, long tesNr) {
    QString sql =
        QStringLiteral("select count(*) from ADRESSEN where TESNR = ") + QString::number(tesNr);
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    if (!visible.isEmpty())
        sql += QStringLiteral(" and (") + visible + QLatin1Char(')');
    int32_t count = 0;
    return m_pConnection->SQL_FetchLong(sql, &count) && count > 0;
}

bool CAdressListReader::MoveDuplicateRows(int32_t kept, int32_t duplicate,
                                          const QStringList& merged, const QList<int>& kommFields) {
    using AdressListReaderMergeLocal::NotKept;
    const QString k = QString::number(kept);
    const QString d = QString::number(duplicate);
    const QString others = merged.join(QStringLiteral(", "));
    QStringList statements;
    // Pool memberships once per user, a sender record per user, a file and a contact event
    // (whose rows share NR) once per address.
    for (const auto& [table, column] : {std::pair{"SAMMELPOOL", "USERNR"},
                                        {"PELLFORM", "USERNR"},
                                        {"AKTEN", "NR"},
                                        {"INFODATA", "NR"}}) {
        const QString t = QString::fromLatin1(table);
        statements
            << QStringLiteral("update %1 set TESNR = %2 where TESNR = %3 and ").arg(t, k, d) +
                   NotKept(t, QString::fromLatin1(column), k);
    }
    statements << QStringLiteral("update TEMPPOOL set TESNR = %1 where TESNR = %2").arg(k, d)
               << QStringLiteral("update GVTESARTIKEL set ETESNR = %1 where ETESNR = %2").arg(k, d)
               << QStringLiteral("update GVTESARTIKEL set STESNR = %1 where STESNR = %2").arg(k, d);
    // Privacy releases: an entry taken from this duplicate brings its releases in place of the
    // kept one's; the releases of every other communication entry belong to an entry the kept
    // address does not take from here. Other fields: the kept release wins.
    QStringList taken;
    for (const int field : kommFields)
        taken << QString::number(field);
    if (!taken.isEmpty())
        statements << QStringLiteral("delete from DATENSCHUTZ where TESNR = %1 and FELDNR in (%2)")
                          .arg(k, taken.join(QStringLiteral(", ")));
    QString privacy =
        QStringLiteral("update DATENSCHUTZ set TESNR = %1 where TESNR = %2 and not exists (select "
                       "1 from (select NR, FELDNR from DATENSCHUTZ where TESNR = %1) KEPT where "
                       "KEPT.NR = DATENSCHUTZ.NR and KEPT.FELDNR = DATENSCHUTZ.FELDNR) and ")
            .arg(k, d);
    const int first = CIODatenschutz::FirstKommField;
    const int last = first + CIODatenschutz::KommFields - 1;
    privacy += taken.isEmpty() ? QStringLiteral("(FELDNR < %1 or FELDNR > %2)")
                                     .arg(QString::number(first), QString::number(last))
                               : QStringLiteral("(FELDNR < %1 or FELDNR > %2 or FELDNR in (%3))")
                                     .arg(QString::number(first), QString::number(last),
                                          taken.join(QStringLiteral(", ")));
    // What stays under the duplicate lost against the kept address; the delete of an address
    // removes releases only while privacy is switched on.
    statements << privacy << QStringLiteral("delete from DATENSCHUTZ where TESNR = ") + d;
    // Links in both directions; one to the kept address or another merged one goes with the
    // duplicate, as does one to an address the kept one links already.
    statements << QStringLiteral("update TESLINKS set NR = %1 where NR = %2 and LTESNR not in (%3) "
                                 "and LTESNR not in (select LTESNR from (select LTESNR from "
                                 "TESLINKS where NR = %1) KEPT)")
                      .arg(k, d, others)
               << QStringLiteral("update TESLINKS set LTESNR = %1 where LTESNR = %2 and NR not in "
                                 "(%3) and NR not in (select NR from (select NR from TESLINKS "
                                 "where LTESNR = %1) KEPT)")
                      .arg(k, d, others);
    for (const QString& sql : statements) {
        m_szSQL = sql;
        if (!m_pConnection->SQL_Execute(sql))
            return false;
    }
    return true;
}

CMergeAnswer CAdressListReader::MergeDuplicates(CLogIn* pLogIn, long keptNr,
                                                const QList<uint32_t>& duplicates,
                                                const CMergeNote& note) {
    CMergeAnswer answer;
    QList<uint32_t> numbers;
    for (const uint32_t nr : duplicates)
        if (nr > 0 && long(nr) != keptNr && !numbers.contains(nr))
            numbers.append(nr);
    if (keptNr < 1 || numbers.isEmpty()) {
        answer.result = CMergeAnswer::Result::Refused;
        answer.reason = CMergeAnswer::Reason::NoDuplicates;
        answer.tesNr = uint32_t(std::max(keptNr, 0L));
        return answer;
    }
    const QString holder = pLogIn->GetVollerName();
    QList<CAdresse> locked;
    const auto release = [&]() {
        for (CAdresse& a : locked)
            LockAdresse(&a, holder, false);
    };
    const auto refuse = [&](const CAdresse& a, CMergeAnswer::Reason reason, const QString& by) {
        release();
        answer.result = CMergeAnswer::Result::Refused;
        answer.reason = reason;
        answer.tesNr = uint32_t(a.TESNR);
        answer.adresse = StripBlanked(a.ADRESSE).trimmed();
        answer.vorname = StripBlanked(a.VORNAME);
        answer.name = StripBlanked(a.NAME);
        answer.holder = by;
        return answer;
    };

    // Every address is judged and locked before anything is written: one that could not be
    // deleted afterwards would leave its notes under both numbers.
    QList<long> all = {keptNr};
    for (const uint32_t nr : numbers)
        all.append(long(nr));
    for (const long nr : all) {
        CAdresse a;
        if (!Read(nr, &a))
            return refuse(a, CMergeAnswer::Reason::NotReadable, QString());
        if (!Visible(pLogIn, nr))
            return refuse(a, CMergeAnswer::Reason::NotVisible, QString());
        if (!StripBlanked(a.EXTLOCKS).trimmed().isEmpty())
            return refuse(a, CMergeAnswer::Reason::ExternalLock, QString());
        QString by;
        if (LockAdresse(&a, holder, true, &by) != 1)
            return refuse(a, CMergeAnswer::Reason::Locked, by);
        locked.append(a);
        if (CheckRights(pLogIn, a) != MayChange)
            return refuse(a, CMergeAnswer::Reason::NoRight, QString());
    }

    // The kept address as it is stored now, with the lock, and the duplicates merged in.
    CMetaAdresse target;
    if (!ReadMeta(keptNr, &target))
        return refuse(locked.first(), CMergeAnswer::Reason::NotReadable, QString());
    QStringList merged;
    for (const long nr : all)
        merged << QString::number(nr);
    QList<QList<int>> kommFields;
    QList<CMergeClash> clashes;
    for (const uint32_t nr : numbers) {
        CMetaAdresse duplicate;
        if (!ReadMeta(long(nr), &duplicate))
            return refuse(locked.at(kommFields.size() + 1), CMergeAnswer::Reason::NotReadable,
                          QString());
        MergeMeta(&target, duplicate);
        QList<int> taken;
        clashes += TakeValues(&target, duplicate, &taken);
        QList<int> fields;
        for (const int n : taken)
            fields.append(CIODatenschutz::FirstKommField + n - 1);
        kommFields.append(fields);
    }
    // What does not fit is kept in a note of the kept address, written with it.
    if (!clashes.isEmpty() && !note.line)
        return refuse(locked.first(), CMergeAnswer::Reason::Clashes, QString());
    // The note is for every user who reads the address: nothing in it that its writer may not
    // see (the question left such duplicates out; one that got such a value since refuses).
    for (const CMergeClash& clash : clashes)
        if (note.hidden && note.hidden(clash))
            return refuse(locked.at(qsizetype(numbers.indexOf(clash.tesNr)) + 1),
                          CMergeAnswer::Reason::Protected, QString());
    for (const QString& text : AdressListReaderMergeLocal::NoteTexts(note, clashes))
        target.SetNotizText(pLogIn, -1, text);
    // The kept address's links to the duplicates go with them.
    auto& links = target.m_TesLinks;
    links.erase(
        std::remove_if(links.begin(), links.end(),
                       [&](const auto& link) { return numbers.contains(uint32_t(link->LTESNR)); }),
        links.end());

    // The kept address is written and the rows moved before any duplicate goes; a failure
    // anywhere rolls everything back (on PostgreSQL a failed statement spoils the whole
    // transaction, so nothing may run on after it).
    CIODBInfo dbInfo(m_pConnection, QString());
    CWriteTransaction transaction(m_pConnection);
    bool ok = transaction.Usable() && ReplaceMeta(pLogIn, &target) == keptNr;
    for (int i = 0; ok && i < numbers.size(); ++i)
        ok = MoveDuplicateRows(int32_t(keptNr), int32_t(numbers.at(i)), merged, kommFields.at(i));
    if (ok && m_onPoint)
        m_onPoint("merge", int(numbers.size()));
    QList<uint32_t> deleted;
    ok = ok && DeleteList(pLogIn, numbers, true, &deleted) == 1 && deleted.size() == numbers.size();
    const bool written = transaction.End(dbInfo, ok);
    if (written)
        locked.erase(locked.begin() + 1, locked.end());
    // The replaced row carries the lock of the record it was written from.
    release();
    answer.result = written ? CMergeAnswer::Result::Merged : CMergeAnswer::Result::Failed;
    answer.tesNr = uint32_t(keptNr);
    if (written) {
        answer.merged = int(numbers.size());
        answer.noted = int(clashes.size());
    }
    return answer;
}
