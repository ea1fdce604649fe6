#pragma once
// Abandoning a method. Host::Errors().Fail() throws Failure after an error was pushed on
// the error stack; it unwinds to the nearest `catch (const pal::Failure&)` in the object,
// which is that method's failure handler. A Failure (or any other exception) that leaves a
// method the host itself called (an event, a script's run) is caught by the host, which
// shows its error dialog; Paradox goes on.

#include <exception>

namespace pal {

class Failure : public std::exception {
public:
    const char* what() const noexcept override { return "Paradox failure"; }
};

} // namespace pal
