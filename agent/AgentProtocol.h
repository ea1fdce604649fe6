#pragma once
// What the agent's objects share: the messages they post to the component's window and
// the numbering of their own errors.

#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"

#include <cstdint>
#include <string_view>

namespace agent {

// Component messages are WM_USER plus an offset; callers of SendQuillonMessage pass the
// bare offset.
constexpr std::uint16_t WmUser = 1024;
namespace offset {
constexpr std::int16_t ParadoxOpen = 0;
constexpr std::int16_t ParadoxClose = 2;
constexpr std::int16_t ReportChange = 10;
constexpr std::int16_t ReportOpen = 11;
constexpr std::int16_t ReportClose = 12;
constexpr std::int16_t ParadoxError = 20;
} // namespace offset

// The agent's own errors go on the error stack as ErrorBase + their number and are
// reported as the newest code minus ErrorBase: so its own failures arrive with their
// number and the host's with the host's code minus 1.
constexpr std::int16_t ErrorBase = 1;

// Abandons the method into its failure handler, with the newest error on the stack.
[[noreturn]] inline void Abandon(pal::Host& host) {
    host.GetErrors().Fail();
    throw pal::Failure(); // not reached: says to the compiler what Fail promises
}

// Records one of the agent's own errors, numbered as reported, and abandons the method.
[[noreturn]] inline void FailWith(pal::Host& host, std::int16_t number, std::string_view text) {
    host.GetErrors().Push(static_cast<std::int16_t>(ErrorBase + number), text);
    Abandon(host);
}

// The reported code of the newest error on the stack.
inline std::int16_t ReportedCode(pal::Host& host) {
    return static_cast<std::int16_t>(host.GetErrors().Code() - ErrorBase);
}

// A window handle carried in a 16-bit signed parameter, bit for bit, as Paradox code
// carries it.
inline std::int16_t HandleParameter(pal::WindowHandle window) {
    return static_cast<std::int16_t>(window);
}

} // namespace agent
