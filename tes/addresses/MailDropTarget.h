#pragma once
// What the documents list does with things dragged onto it. A mail item that a mail program
// drags (RFC 822 data) is first stored as a message file (.eml) in the filing folder, and the
// file becomes a new document; dropped files become new documents as they are. Both only pend
// changes on the documents page: the sheet's save writes them.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class CDropListCtrl;
class QMimeData;

class CMailDropTarget {
public:
    // The data a mail program offers for one dragged message.
    static QString MailFormat() { return QStringLiteral("message/rfc822"); }
    // The longest subject in a file name, in UTF-8 bytes: name, time stamp, a counter and the
    // extension stay below the file system's limit of 255 bytes and the column's 250
    // characters.
    static constexpr int MaxSubjectBytes = 200;

    CDropListCtrl* m_pList = nullptr;

    // Whether the data holds something the list takes: a mail item or local files.
    static bool Accepts(const QMimeData* data);
    // The effect offered while entering: Move, or Copy while Ctrl is held.
    Qt::DropAction OnDragEnter(Qt::KeyboardModifiers modifiers) const;
    Qt::DropAction OnDragOver() const { return Qt::CopyAction; }
    void OnDragLeave() {}
    // Mail items first, else dropped files; true when the data was taken.
    bool OnDrop(const QMimeData* data);

    // Writes the mail into the folder, or the temporary folder when that is no folder, under a
    // name of its own, and appends the folder used and the name to the two lists. False (and
    // "Datei konnte nicht geschrieben werden!" shown, the lists unchanged) when it could not be
    // written whole.
    bool SaveMessage(const QByteArray& message, QStringList* folders, QStringList* files,
                     const QString& folder);

    // The subject of an RFC 822 message with its encoded words decoded; empty without one.
    static QString MessageSubject(const QByteArray& message);
    // "<subject><yyyyMMddHHmmss>.eml" with the characters that no file name of the desktop
    // takes replaced by "_"; the subject shortened to MaxSubjectBytes.
    static QString MessageFileName(const QString& subject, const QDateTime& time);

    // The clock of the time stamps (tests set a fixed one).
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};
