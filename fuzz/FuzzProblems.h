#pragma once
// What the harness bodies share: each input starts from a clean error
// service and notice list, and an error that escapes a call is told as the
// property it broke.

#include <QString>
#include <functional>

namespace fuzzing {

// Clears what the last input left in the error service, the notices and
// the message boxes shown.
void startInput();

// Runs the call; the text of a runtime error that escapes it, named by
// what, or empty.
QString escaped(const QString& what, const std::function<void()>& call);

}  // namespace fuzzing
