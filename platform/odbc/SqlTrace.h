#pragma once
// Every statement text that the programs hand to the driver passes here first. Nothing listens
// in the programs; tests and benchmarks count or record the statements behind an operation.

#include <QByteArray>

#include <functional>

namespace SqlTrace {

using Observer = std::function<void(const QByteArray& sql)>;

// Replaces the observer; an empty one stops the tracing.
void SetObserver(Observer observer);
// Called by each place that executes or prepares a statement.
void Note(const QByteArray& sql);
// Whether an observer listens: a text made only to be noted need not be made otherwise.
bool Observed();

} // namespace SqlTrace
