#pragma once
// Every failure of the table engine. The message names the table by its file name:
// "Table C:\WINDOWS\__VANDRL.DB: field 'Foo' does not exist".

#include <stdexcept>
#include <string>
#include <string_view>

namespace bde {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(std::string_view table, std::string_view problem)
        : std::runtime_error("Table " + std::string(table) + ": " + std::string(problem)) {}
};

} // namespace bde
