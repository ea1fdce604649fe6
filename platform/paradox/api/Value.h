#pragma once
// What Paradox code passes around. A Value is unassigned (a state of its own, neither 0
// nor empty text), or one of the kinds below. Strings hold at most 255 characters; longer
// text is cut when the value is made. Records keep their fields in order; arrays are
// 1-based in Paradox code and 0-based here. Handles name an object the host owns (an open
// library, form, report window or table cursor) by a small id; a handle whose object has
// closed is still a value, and using it is a host failure.
//
// Converting between kinds follows the host's rules and can fail, so it is a service of
// the host (Host::SmallInt and friends), never done by hand in a delivered object.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pal {

constexpr std::size_t MaxStringLength = 255;

enum class Kind : std::uint8_t {
    Unassigned,
    Logical,
    SmallInt, // 16-bit signed
    LongInt,  // 32-bit signed
    Number,   // double
    String,
    Point,
    Record,
    Array,
    Library,
    Form,
    Report,
    TCursor,
};

// A position; in forms, twips (1440 to the inch).
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Handle {
    Kind kind = Kind::Library;
    std::uint32_t id = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

class Value;

// Named fields in order; names compare case-insensitively, as Paradox names do.
class Record {
public:
    Record() = default;
    explicit Record(std::vector<std::string> fieldNames);

    // The field of that name; a new unassigned one is added when there is none.
    Value& operator[](std::string_view name);
    // Null when there is no such field.
    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);

    std::size_t Size() const { return names_.size(); }
    const std::string& NameAt(std::size_t i) const { return names_[i]; }
    // Defined below, where Value is complete: indexing a vector needs its element type.
    const Value& At(std::size_t i) const;
    Value& At(std::size_t i);

    friend bool operator==(const Record&, const Record&);

private:
    std::vector<std::string> names_;
    std::vector<Value> values_; // values_[i] belongs to names_[i]
};

using Array = std::vector<Value>;

class Value {
public:
    Value() = default; // unassigned
    Value(bool v) : data_(v) {}
    Value(std::int16_t v) : data_(v) {}
    Value(std::int32_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string_view v) : data_(std::string(v.substr(0, MaxStringLength))) {}
    Value(const char* v) : Value(std::string_view(v)) {}
    Value(const std::string& v) : Value(std::string_view(v)) {}
    Value(Point v) : data_(v) {}
    Value(Record v) : data_(std::move(v)) {}
    Value(Array v) : data_(std::move(v)) {}
    Value(Handle v) : data_(v) {}

    Kind GetKind() const;
    bool HasValue() const { return data_.index() != 0; }

    // Direct access for a value known to be of the kind; null otherwise. Use the host's
    // conversions for anything that may need converting.
    const bool* IfLogical() const { return std::get_if<bool>(&data_); }
    const std::int16_t* IfSmallInt() const { return std::get_if<std::int16_t>(&data_); }
    const std::int32_t* IfLongInt() const { return std::get_if<std::int32_t>(&data_); }
    const double* IfNumber() const { return std::get_if<double>(&data_); }
    const std::string* IfString() const { return std::get_if<std::string>(&data_); }
    const Point* IfPoint() const { return std::get_if<Point>(&data_); }
    const Record* IfRecord() const { return std::get_if<Record>(&data_); }
    Record* IfRecord() { return std::get_if<Record>(&data_); }
    const Array* IfArray() const { return std::get_if<Array>(&data_); }
    Array* IfArray() { return std::get_if<Array>(&data_); }
    const Handle* IfHandle() const { return std::get_if<Handle>(&data_); }

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, bool, std::int16_t, std::int32_t, double, std::string, Point,
                 Record, Array, Handle>
        data_;
};

// Paradox names compare without regard to case (ASCII).
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

inline Kind Value::GetKind() const {
    if (const Handle* h = IfHandle())
        return h->kind;
    static constexpr Kind kinds[] = {Kind::Unassigned, Kind::Logical, Kind::SmallInt,
                                     Kind::LongInt,    Kind::Number,  Kind::String,
                                     Kind::Point,      Kind::Record,  Kind::Array};
    return kinds[data_.index()];
}

inline Record::Record(std::vector<std::string> fieldNames)
    : names_(std::move(fieldNames)), values_(names_.size()) {}

inline const Value& Record::At(std::size_t i) const {
    return values_[i];
}

inline Value& Record::At(std::size_t i) {
    return values_[i];
}

inline const Value* Record::Find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (SameName(names_[i], name))
            return &values_[i];
    return nullptr;
}

inline Value* Record::Find(std::string_view name) {
    return const_cast<Value*>(static_cast<const Record*>(this)->Find(name));
}

inline Value& Record::operator[](std::string_view name) {
    if (Value* v = Find(name))
        return *v;
    names_.emplace_back(name);
    return values_.emplace_back();
}

inline bool operator==(const Record& a, const Record& b) {
    return a.names_ == b.names_ && a.values_ == b.values_;
}

} // namespace pal
