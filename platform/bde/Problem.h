#pragma once
// Inside the engine, a failure is said without the table's name; Table adds the name when
// it turns the Problem into a DatabaseError.

#include <stdexcept>

namespace bde {

class Problem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bde
