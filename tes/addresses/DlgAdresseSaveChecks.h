#pragma once
// What the address sheet's save checks before it writes: the mandatory fields of the user's
// group and whether there is an address at all; the texts that tell the user and the
// clipboard what was refused.

#include <QList>
#include <QString>
#include <QStringList>

class CAdresse;
class CAdressFormatierer;
class CLogIn;

namespace DlgAdresseSaveChecks {

// The captions, each followed by a line feed, of the fields the group's field rights make
// mandatory ('2') and that the record leaves empty; some fields count only for some kinds.
QString MissingFields(const CAdresse& record, const QString& fieldRights,
                      const QStringList& captions);

// Whether the record holds more than what the sheet fills in for a new address (code, country,
// kind, level, salutation): a name, a company, a place or an entry of communication.
bool HasContent(const CAdresse& record);

// One part of the write dump: the heading (with its two numbers, the code and the block to
// fill in) filled for the record, whose DIN 5008 block the formatter makes.
QString DumpPart(const QString& heading, long first, long second, const CAdresse& record,
                 CAdressFormatierer* formatter, const CLogIn* login);

// The refusal of a save because someone stored the address after this sheet loaded it
// (language 2 English, otherwise German).
QString ChangedMeanwhileText(int language, const QString& user, const QString& when);
// The sentence added to the warning about unequal numbers: nothing was written.
QString NotSavedText(int language);

// The 25 marks (1 private) of the communication entries from the sheet's privacy marks,
// which hold either the marks themselves or the field codes 201 to 225 of the marked entries.
QList<int> KommMarks(const QList<int>& privacy);

} // namespace DlgAdresseSaveChecks
