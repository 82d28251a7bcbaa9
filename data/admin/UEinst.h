#pragma once
// One row of UEINST: a user's personal settings, or (USERNR -1) the global settings. Each row
// carries two complete font descriptions, the list font (LF...) and the report font (BLF...).
//
// Encoded values of a personal row: MAILCODE is the list behaviour plus 10 times the DIN 5008
// mode; MAPI holds four reminder lead times of three characters each; BROWSER the telephony
// line device. Of the global row: MAPI is the mail transport ('M' or 'S') followed by the mail
// server; BROWSER six service texts separated by tabs, then "###" and the filing folder.

#include "TesCommonStruct.h"

#include <QList>
#include <QStringList>

class CUEinst : public CTesCommonStruct {
public:
    static constexpr int GlobalRow = -1;

    TES_INT_FIELD(USERNR, 0)
    TES_INT_FIELD(MAILCODE, 0)
    TES_INT_FIELD(LfHeight, 0)
    TES_INT_FIELD(LfWidth, 0)
    TES_INT_FIELD(LfEscapement, 0)
    TES_INT_FIELD(LfOrientation, 0)
    TES_INT_FIELD(LfWeight, 0)
    TES_INT_FIELD(LfItalic, 0)
    TES_INT_FIELD(LfUnderline, 0)
    TES_INT_FIELD(LfStrikeOut, 0)
    TES_INT_FIELD(LfCharSet, 0)
    TES_INT_FIELD(LfOutPrecision, 0)
    TES_INT_FIELD(LfClipPrecision, 0)
    TES_INT_FIELD(LfQuality, 0)
    TES_INT_FIELD(LfPitchAndFamily, 0)
    TES_INT_FIELD(LfColor, 0)
    TES_INT_FIELD(BLfHeight, 0)
    TES_INT_FIELD(BLfWidth, 0)
    TES_INT_FIELD(BLfEscapement, 0)
    TES_INT_FIELD(BLfOrientation, 0)
    TES_INT_FIELD(BLfWeight, 0)
    TES_INT_FIELD(BLfItalic, 0)
    TES_INT_FIELD(BLfUnderline, 0)
    TES_INT_FIELD(BLfStrikeOut, 0)
    TES_INT_FIELD(BLfCharSet, 0)
    TES_INT_FIELD(BLfOutPrecision, 0)
    TES_INT_FIELD(BLfClipPrecision, 0)
    TES_INT_FIELD(BLfQuality, 0)
    TES_INT_FIELD(BLfPitchAndFamily, 0)
    TES_INT_FIELD(BLfColor, 0)
    TES_INT_FIELD(Sprache, 1)
    TES_TEXT_FIELD(Browser, 128)
    TES_TEXT_FIELD(MAPI, 52)
    TES_TEXT_FIELD(LfFaceName, 32)
    TES_TEXT_FIELD(BLfFaceName, 32)
    TES_TEXT_FIELD(CreateUser, 40)
    TES_TEXT_FIELD(ModifyUser, 40)
    TES_TEXT_FIELD(CreateDate, 20)
    TES_TEXT_FIELD(ModifyDate, 20)

    // MAILCODE: 1 when the overview list behaves like the desktop's lists; the DIN 5008 mode
    // 0 as given in the address, 1 always personal, 2 always business.
    int ListBehaviour() const { return MAILCODE % 10; }
    int DinMode() const { return MAILCODE / 10; }
    void SetMailCode(int listBehaviour, int dinMode) { MAILCODE = listBehaviour + 10 * dinMode; }

    // The lead times in days of the reminders of DATUM1 to DATUM4, -1 for none. A MAPI text
    // that is not twelve characters long means no reminders.
    QList<int> ReminderDays() const;
    // Formats four lead times into MAPI; false for another count or a value that does not fit.
    bool SetReminderDays(const QList<int>& days);

    // The telephony line device of incoming calls; -1 when switched off (also for an empty or
    // unreadable text).
    int LineDevice() const;
    void SetLineDevice(int device) { Browser = QString::number(device); }

    // Global row: 'M' through the local mail transport, 'S' through SMTP; an empty MAPI is 'M'.
    QChar MailTransport() const;
    QString MailServer() const;
    bool SetMailTransport(QChar transport, const QString& server);

    // Global row: the text before and after the number of faxes, text messages and WAP
    // messages, in that order: six texts, all empty unless BROWSER holds exactly five tabs.
    QStringList ServiceTexts() const;
    // Global row: the filing folder, the text after "###".
    QString FilingFolder() const;
    // False (BROWSER unchanged) for another count than six, a tab in a text, or a result
    // longer than the column.
    bool SetServiceTexts(const QStringList& texts, const QString& folder);
};
