#pragma once
// Running a Qt event loop in a test, with a bound: a broken test fails instead of hanging.

#include <chrono>
#include <functional>

namespace quillon::test {

// Runs the event loop until `done` holds, for at most `limit`; whether it came to hold.
// The limit only keeps a broken test from hanging: a passing test never comes near it.
bool ProcessEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

// Runs the event loop for `period`, for what must not happen meanwhile.
void ProcessEventsFor(std::chrono::milliseconds period);

} // namespace quillon::test
