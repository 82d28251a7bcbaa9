#pragma once
// The proposal of a field assignment by names: each address field takes the source field whose
// name equals its caption, compared in capitals, or else equal once both are normalised. The
// proposal never uses the attributes or the notes.

#include <QList>
#include <QString>
#include <QStringList>

namespace FieldAssignment {

// Per source field the index of its address field, -1 for none. A source field that several
// address fields match goes to the last of them; the earlier ones stay empty.
QList<int> AutoAssign(const QStringList& captions, const QStringList& sourceNames);
// A name without blanks, "-", "/", "_" and ".", in capitals, with the umlauts spelt out and
// the usual abbreviations; some replacements apply to captions only or to source names only.
QString Normalised(const QString& name, bool caption);

} // namespace FieldAssignment
