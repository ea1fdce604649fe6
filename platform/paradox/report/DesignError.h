#pragma once
// A fault of a report design, with the line of the .RSL file it lies on (0 when it
// belongs to no line, such as an unreadable file).

#include <stdexcept>
#include <string>

namespace paradox::report {

class DesignError : public std::runtime_error {
public:
    DesignError(int line, const std::string& problem) : std::runtime_error(problem), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

} // namespace paradox::report
