#pragma once
// A failure of the report engine with the host's error code (api/ErrorCodes.h) and text.
// The service turns it into an error on the stack at its boundary.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace paradox::report {

class ReportFailure : public std::runtime_error {
public:
    ReportFailure(std::int16_t code, const std::string& text)
        : std::runtime_error(text), code_(code) {}
    std::int16_t Code() const { return code_; }

private:
    std::int16_t code_;
};

} // namespace paradox::report
