#pragma once
// Passwords stay out of the error report and the feedback mail: the string literals of an SQL
// text that carry a password or a password hash are replaced by '***'.

#include <QString>

namespace SqlPasswordMask {

// The statement with every such literal replaced by '***'.
QString WithoutPasswords(const QString& sql);
// A driver's message about `sql` with the statement's secrets cut out wherever they stand.
QString MessageWithoutPasswords(const QString& message, const QString& sql);

} // namespace SqlPasswordMask
