/*
 * Keeps one process-wide observer in a function-local static, built on first use; Note calls it
 * directly on the caller's thread.
 */
#include "SqlTrace.h"

#include <utility>

namespace SqlTrace {

namespace {

Observer& Current() {
    static Observer observer;
    return observer;
}

} // namespace

void SetObserver(Observer observer) {
    Current() = std::move(observer);
}

bool Observed() {
    return bool(Current());
}

void Note(const QByteArray& sql) {
    if (const Observer& observer = Current())
        observer(sql);
}

} // namespace SqlTrace
