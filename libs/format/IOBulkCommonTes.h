#pragma once
// Turns a list of address numbers into text of an output format in one pass over the database:
// the numbers go into the user's rows of TEMPPOOL, one block fetch reads the whole addresses
// of those rows, the formatter renders each, and the texts go to the clipboard or a file.

#include "IOBulkCommon.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CAdressFormatierer;
class CAFormat;
class CLogIn;
class QIODevice;

class CIOBulkCommonTes : public CIOBulkCommon {
public:
    // How the rendered texts are delivered.
    enum Mode {
        ToClipboard = 1,     // the head (when not empty) and one line per address
        ToFile = 2,          // each text, cut to kMaxFileText characters, into the file
        ToClipboardCrLf = 3, // as ToClipboard, each line feed of a text written as CR LF
    };
    // A text written to a file is cut to this many characters.
    static constexpr int kMaxFileText = 2500;

    explicit CIOBulkCommonTes(CExDatabase* database);

    // The output format as the formatter loaded it (LoadOutputFormat).
    struct LoadedFormat {
        const QStringList& definitions;
        const QList<int>& numbers;
        const QStringList& countryCodes;
        const QList<int>& countryIndexes;
        const CAFormat& format;
    };

    // Renders the addresses of the numbers, in the order of the user's list (the login
    // record's order clause), and delivers them by the mode; `file` is the open file of
    // ToFile, `head` the first line of the clipboard text. False when the numbers could not be
    // stored or the addresses not read (reported by the connection); nothing is delivered then.
    bool BulkReadList(const CLogIn& login, const QList<uint32_t>& tesNrs, Mode mode,
                      CAdressFormatierer& formatter, const LoadedFormat& loaded, QIODevice* file,
                      const QString& head);

    // The statement that reads the addresses of the user's TEMPPOOL rows.
    static QString AddressStatement(int32_t userNr, const QString& order);
    // The columns of that statement, in their order.
    static const QStringList& Columns();
};
