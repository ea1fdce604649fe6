#pragma once
// The one bounded wait of tests for what another process does: polls `condition` until it
// holds or `limit` has passed, and says which. The limit only keeps a broken test from
// hanging; a passing test never comes near it.

#include <chrono>
#include <thread>

namespace quillon::test {

template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds interval = std::chrono::milliseconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

} // namespace quillon::test
