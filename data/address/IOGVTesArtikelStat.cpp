// The three statistics of a gift campaign: tab-separated text for a spreadsheet, on the
// clipboard.
//
// Money is counted in whole numbers: per gift the net value MENGE x NETTO in hundredths and the
// VAT MENGE x NETTO x UST in millionths of the currency unit (UST is in hundredths of a per
// cent), summed in 64 bits, so that no cent is lost to rounding however many gifts a campaign
// has. The columns come from the database as they are stored; the products are formed here, so
// that no server computes them in 32 bits.

#include "address/IOGVTesArtikel.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "TextTable.h"
#include "TextTrim.h"

#include <QDate>
#include <sqlext.h>

namespace {

// "37,500000": the currency units with six decimals and a decimal comma.
QString GiftStatMoney(int64_t millionths) {
    const bool negative = millionths < 0;
    const uint64_t value = negative ? 0 - uint64_t(millionths) : uint64_t(millionths);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(value / 1000000) +
           QLatin1Char(',') + QStringLiteral("%1").arg(value % 1000000, 6, 10, QLatin1Char('0'));
}

// A message's "%f" places filled with money texts.
QString GiftStatTotals(const QString& message, int64_t net, int64_t vat) {
    QString format = message;
    format.replace(QLatin1String("%f"), QLatin1String("%s"));
    return CTextTable::Format(format, {GiftStatMoney(net * 10000), GiftStatMoney(vat)});
}

// The text of one statistics, kept below the clipboard limit in UTF-8 bytes. A line needs room
// for a terminating zero as the clipboard's text block has one; a piece that does not fit is
// left out and counted, and the pieces after it are still tried.
class GiftStatText {
public:
    explicit GiftStatText(qsizetype limit) : m_limit(limit) {}
    void AppendLine(const QString& line) { Append(line, 1); }
    void AppendBlock(const QString& block) { Append(block, 0); }
    const QString& Text() const { return m_text; }
    int LeftOut() const { return m_leftOut; }

private:
    void Append(const QString& piece, qsizetype terminator) {
        const qsizetype bytes = piece.toUtf8().size();
        if (m_bytes + bytes + terminator < m_limit) {
            m_text += piece;
            m_bytes += bytes;
        } else {
            ++m_leftOut;
        }
    }
    qsizetype m_limit;
    QString m_text;
    qsizetype m_bytes = 0;
    int m_leftOut = 0;
};

// Two blanks become one, twice, as the lines of the per-address statistics are written.
void GiftStatSingleBlanks(QString& line) {
    line.replace(QLatin1String("  "), QLatin1String(" "));
    line.replace(QLatin1String("  "), QLatin1String(" "));
}

// A gift's day ("%Y%m%d") as "%d.%m.%Y".
QString GiftStatDay(const QString& datum) {
    if (datum.size() != 8)
        return QStringLiteral("??.??.????");
    return datum.mid(6, 2) + QLatin1Char('.') + datum.mid(4, 2) + QLatin1Char('.') + datum.left(4);
}

// The report's date.
QString GiftStatToday() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

int CIOGVTesArtikel::HandOver(const QString& text, int leftOut) {
    m_leftOut = leftOut;
    if (m_leftOut > 0)
        CIODBInfo::ShowMessage(Message(1109, {QString::number(m_leftOut)}));
    m_pDB->CopyToClipboard(text);
    return m_nRetCode;
}

int CIOGVTesArtikel::StatArtCost(int campaign, const QString& campaignName) {
    GiftStatText text(StatisticsLimit);
    text.AppendBlock(Message(203, {GiftStatToday(), campaignName}) + Message(177));
    // The rows of one article follow each other; grouping by the name as the report lists it.
    SetSQL(Format(QStringLiteral("select gvartikel.bez, menge, gvartikel.netto, gvartikel.ust "
                                 "from gvartikel, gvtesartikel where gvartikel.artnr = "
                                 "gvtesartikel.artnr and gvtesartikel.aktionnr = %d order by "
                                 "gvartikel.bez"),
                  {QString::number(campaign)}));
    // A statement that fails leaves the header alone on the clipboard.
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOGVTesArtikel::StatArtCost"))))
        return HandOver(text.Text(), text.LeftOut());
    int64_t netTotal = 0;
    int64_t vatTotal = 0;
    QString bez;
    int32_t menge = 0, netto = 0, ust = 0;
    Bind({Column(&bez, 50), Column(&menge), Column(&netto), Column(&ust)});
    QString current;
    int64_t pieces = 0, net = 0, vat = 0;
    bool any = false;
    const auto flush = [&] {
        if (any)
            text.AppendLine(Format(QStringLiteral("%s\t%d\t%s\t%s\n"),
                                   {current, QString::number(pieces), GiftStatMoney(net * 10000),
                                    GiftStatMoney(vat)}));
    };
    while (FetchInto() == SQL_SUCCESS) {
        if (!any || bez != current) {
            flush();
            current = bez;
            pieces = net = vat = 0;
            any = true;
        }
        const int64_t value = int64_t(menge) * netto;
        pieces += menge;
        net += value;
        vat += value * ust;
        netTotal += value;
        vatTotal += value * ust;
    }
    flush();
    DropStatement();
    text.AppendLine(GiftStatTotals(Message(82), netTotal, vatTotal));
    return HandOver(text.Text(), text.LeftOut());
}

int CIOGVTesArtikel::StatWhoToWhom(int campaign, const QString& campaignName,
                                   const QList<uint32_t>& senders, const QStringList& senderTexts) {
    return StatPerAddress(campaign, campaignName, senders, senderTexts, true);
}

int CIOGVTesArtikel::StatWhombyWho(int campaign, const QString& campaignName,
                                   const QList<uint32_t>& recipients,
                                   const QStringList& recipientTexts) {
    return StatPerAddress(campaign, campaignName, recipients, recipientTexts, false);
}

int CIOGVTesArtikel::StatPerAddress(int campaign, const QString& campaignName,
                                    const QList<uint32_t>& addresses, const QStringList& texts,
                                    bool bySender) {
    GiftStatText text(StatisticsLimit);
    text.AppendBlock(Message(203, {GiftStatToday(), campaignName}));
    const QString context = bySender ? QStringLiteral("CIOGVTesArtikel::StatWhoToWhom")
                                     : QStringLiteral("CIOGVTesArtikel::StatWhombyWho");
    // The addresses listed are those at the other end of each gift: the recipients of a
    // sender's gifts, the senders of a recipient's (a gift without a sender has none).
    const QString sql = QStringLiteral(
        "select ADRESSEN.anrede, ADRESSEN.name, ADRESSEN.vorname, ADRESSEN.titel, "
        "ADRESSEN.abteilung, ADRESSEN.FIRMA, ADRESSEN.FIRMA2, ADRESSEN.FIRMA3, ADRESSEN.STRASSE, "
        "ADRESSEN.PLZ, ADRESSEN.ORT, ADRESSEN.adresse, tesnr, etesnr, datum, gvartikel.bez, "
        "menge, gvartikel.netto, gvartikel.ust from ADRESSEN, gvartikel, gvtesartikel where "
        "gvartikel.artnr = gvtesartikel.artnr and gvtesartikel.aktionnr = %d and %s = %d and %s "
        "= ADRESSEN.tesnr order by ADRESSEN.name, ADRESSEN.vorname");
    const QString own = bySender ? QStringLiteral("stesnr") : QStringLiteral("etesnr");
    const QString other = bySender ? QStringLiteral("etesnr") : QStringLiteral("stesnr");
    const QString header = bySender ? Message(107) : Message(353);
    const QString columns = bySender ? Message(159) : Message(674);
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QString nr = QString::number(addresses.at(i));
        const QString addressText = texts.value(i);
        if (bySender) {
            int32_t count = 0;
            m_pDB->SQL_FetchLong(Format(QStringLiteral("select count(etesnr) from gvtesartikel "
                                                       "where gvtesartikel.aktionnr = %d and "
                                                       "stesnr = %d"),
                                        {QString::number(campaign), nr}),
                                 &count);
            if (count == 0)
                continue;
        }
        // Each block's totals are the sums of its own lines.
        int64_t netTotal = 0;
        int64_t vatTotal = 0;
        SetSQL(Format(sql, {QString::number(campaign), own, nr, other}));
        text.AppendBlock(header + addressText + QLatin1Char('\n') + columns);
        if (!SQL_SUCCEEDED(Execute(context)))
            continue;
        QString anrede, name, vorname, titel, abteilung, firma, firma2, firma3, strasse, plz, ort,
            adresse, datum, bez;
        int32_t tesnr = 0, etesnr = 0, menge = 0, netto = 0, ust = 0;
        Bind({Column(&anrede, 40), Column(&name, 40), Column(&vorname, 40), Column(&titel, 40),
              Column(&abteilung, 40), Column(&firma, 40), Column(&firma2, 40), Column(&firma3, 40),
              Column(&strasse, 55), Column(&plz, 16), Column(&ort, 40), Column(&adresse, 18),
              Column(&tesnr), Column(&etesnr), Column(&datum, 8), Column(&bez, 50), Column(&menge),
              Column(&netto), Column(&ust)});
        while (FetchInto() == SQL_SUCCESS) {
            const int64_t net = int64_t(menge) * netto;
            const int64_t vat = net * ust;
            netTotal += net;
            vatTotal += vat;
            QString line = Format(
                QStringLiteral("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%d\t%s\t%s"
                               "\t%s\n"),
                {anrede, name, vorname, titel, firma, firma2, firma3, abteilung, strasse, plz, ort,
                 WithoutLeadingBlanks(adresse), GiftStatDay(datum), bez, QString::number(menge),
                 GiftStatMoney(net * 10000), GiftStatMoney(vat), addressText});
            GiftStatSingleBlanks(line);
            text.AppendLine(line);
        }
        DropStatement();
        text.AppendLine(GiftStatTotals(Message(83), netTotal, vatTotal));
    }
    return HandOver(text.Text(), text.LeftOut());
}
