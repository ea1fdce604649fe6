#pragma once
// Exceptions, conversions and file tests with the class library's rules and texts.

#include "platform/bde/ErrorKind.h"
#include "platform/vcl/ShortString.h"
#include "platform/vcl/Types.h"

#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(ShortString message) : message_(std::move(message)) {}
    const ShortString& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ShortString message_;
};

class EConvertError : public Exception {
    using Exception::Exception;
};
// A failure of a table: its message, and what went wrong as the table engine names it.
class EDatabaseError : public Exception {
public:
    EDatabaseError(ShortString message, bde::ErrorKind kind)
        : Exception(std::move(message)), kind_(kind) {}
    bde::ErrorKind Kind() const { return kind_; }

private:
    bde::ErrorKind kind_;
};
class EInvalidCast : public Exception {
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
class EOutOfResources : public Exception {
    using Exception::Exception;
};

// "%s" and "%d" placeholders, as the library's messages use them.
ShortString Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// Leading blanks skipped, an optional sign, then decimal digits or "$" and hexadecimal
// digits, nothing after, within the signed 32-bit range. Anything else raises
// EConvertError "'%s' is not a valid integer value".
Longint StrToInt(const ShortString& text);
ShortString IntToStr(Longint value);

// True when `fileName` (a DOS path) names an existing file; a directory does not count.
bool FileExists(const ShortString& fileName);

} // namespace vcl
