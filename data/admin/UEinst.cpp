/*
 * Packs and unpacks the values that share the MAPI and BROWSER columns of a settings row. What a
 * column means depends on the row, personal or global, and nothing here checks USERNR, so the
 * caller must pick the methods that suit the row.
 */
#include "admin/UEinst.h"

namespace {

const QLatin1String kFolderMark("###");
constexpr int kReminders = 4;
constexpr int kReminderWidth = 3;
constexpr int kServiceTexts = 6;

} // namespace

QList<int> CUEinst::ReminderDays() const {
    QList<int> days(kReminders, -1);
    if (MAPI.size() != kReminders * kReminderWidth)
        return days;
    for (int i = 0; i < kReminders; ++i) {
        bool ok = false;
        // "  7 14 -1 30" gives 7, 14, -1 and 30. A blank or unreadable piece leaves its entry at
        // -1 without disturbing the others.
        const int value = MAPI.mid(i * kReminderWidth, kReminderWidth).trimmed().toInt(&ok);
        if (ok)
            days[i] = value;
    }
    return days;
}

bool CUEinst::SetReminderDays(const QList<int>& days) {
    if (days.size() != kReminders)
        return false;
    QString text;
    for (int value : days) {
        const QString piece = QStringLiteral("%1").arg(value, kReminderWidth);
        // The width pads but never cuts: 7 becomes "  7", while 1000 keeps four characters and is
        // refused. MAPI is assigned only after all four fit.
        if (piece.size() != kReminderWidth)
            return false;
        text += piece;
    }
    MAPI = text;
    return true;
}

int CUEinst::LineDevice() const {
    bool ok = false;
    const int device = Browser.trimmed().toInt(&ok);
    return ok ? device : -1;
}

QChar CUEinst::MailTransport() const {
    return MAPI.isEmpty() ? QLatin1Char('M') : MAPI.at(0);
}

QString CUEinst::MailServer() const {
    return MAPI.mid(1);
}

bool CUEinst::SetMailTransport(QChar transport, const QString& server) {
    return SetMAPI(QString(transport) + server);
}

QStringList CUEinst::ServiceTexts() const {
    const qsizetype mark = Browser.indexOf(kFolderMark);
    const QString texts = mark < 0 ? Browser : Browser.left(mark);
    const QStringList parts = texts.split(QLatin1Char('\t'));
    // Six texts need exactly five tabs; any other count gives six empty texts, so callers can
    // index without checking.
    if (parts.size() != kServiceTexts)
        return QStringList(kServiceTexts, QString());
    return parts;
}

QString CUEinst::FilingFolder() const {
    const qsizetype mark = Browser.indexOf(kFolderMark);
    return mark < 0 ? QString() : Browser.mid(mark + kFolderMark.size());
}

bool CUEinst::SetServiceTexts(const QStringList& texts, const QString& folder) {
    if (texts.size() != kServiceTexts)
        return false;
    // A tab inside a text would raise the number of parts, and ServiceTexts would then answer only
    // empty texts.
    for (const QString& text : texts)
        if (text.contains(QLatin1Char('\t')) || text.contains(kFolderMark))
            return false;
    return SetBrowser(texts.join(QLatin1Char('\t')) + kFolderMark + folder);
}
