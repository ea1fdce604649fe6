#pragma once
// Every failure of the table engine: its kind, and a message that names the table by its
// file name ("Table C:\WINDOWS\__VANDRL.DB: field 'Foo' does not exist").

#include "platform/bde/ErrorKind.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace bde {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(ErrorKind kind, std::string_view table, std::string_view problem)
        : std::runtime_error("Table " + std::string(table) + ": " + std::string(problem)),
          kind_(kind) {}
    ErrorKind Kind() const { return kind_; }

private:
    ErrorKind kind_;
};

} // namespace bde
