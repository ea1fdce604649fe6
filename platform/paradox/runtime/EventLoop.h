#pragma once
// Letting events flow while a delivered object's code runs: window messages of the
// station (read on Qt's event loop) and Qt's own events.

#include <cstdint>

namespace paradox {

// Hands the events pending now to their handlers, once.
void YieldToEvents();

// Waits the milliseconds while events keep flowing; 0 or less only yields.
void SleepWithEvents(std::int32_t milliseconds);

} // namespace paradox
