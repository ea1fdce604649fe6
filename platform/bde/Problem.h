#pragma once
// Inside the engine, a failure is said without the table's name; Table adds the name when
// it turns the Problem into a DatabaseError. Each carries its kind.

#include "platform/bde/ErrorKind.h"

#include <stdexcept>
#include <string>

namespace bde {

class Problem : public std::runtime_error {
public:
    Problem(ErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    ErrorKind Kind() const { return kind_; }

private:
    ErrorKind kind_;
};

} // namespace bde
