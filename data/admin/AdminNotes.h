#pragma once
// The two notes the administration dialogs show for users and groups: who created and last
// changed a row, and what was cut from a name that did not fit its column.

#include <QString>

class CExDatabase;

namespace AdminNotes {

// Message 358: creator and creation date, a line break, last modifier and modification date,
// the dates as stored.
QString CreatedText(CExDatabase* pDB, const QString& createUser, const QString& createDate,
                    const QString& modifyUser, const QString& modifyDate);

// A name longer than `width` becomes its first width - 1 characters and "*"; the answer is
// message 812 with the uncut name and the number of characters too many, and a further line
// break. A name that fits stays whole and the answer is empty.
QString CutName(CExDatabase* pDB, QString* name, int width);

} // namespace AdminNotes
