#pragma once
// The dialogs that operations of the data classes open. data/ shows no window itself: the
// programs install the real dialogs at start, tests install doubles. Without an installed
// dialog the question before an attribute that addresses carry is cleared goes through the
// message service (Yes/No, no note for the addresses). The logon's dialogs are in
// logon/LogonDialogs.h.

#include <QString>
#include <functional>

class CExDatabase;

namespace DataDialogs {

// Asked before an attribute that `count` addresses carry is deleted. True: go on; *note then
// holds the text to be written as a note on each of those addresses (may be empty).
using AttributeDeletePrompt = std::function<bool(long count, CExDatabase* pDB, QString* note)>;

// An empty function installs the default again.
void SetAttributeDeletePrompt(AttributeDeletePrompt prompt);
bool AskAttributeDelete(long count, CExDatabase* pDB, QString* note);

} // namespace DataDialogs
