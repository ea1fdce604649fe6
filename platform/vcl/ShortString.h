#pragma once
// A counted string: at most 255 characters. Longer text is cut at 255 on the way in, so
// the limit is kept by the type and not by each caller.

// moc cannot parse <compare> (it pulls in <concepts>), and needs nothing from it.
#ifndef Q_MOC_RUN
#include <compare>
#endif
#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

class ShortString {
public:
    static constexpr std::size_t MaxLength = 255;

    ShortString() = default;
    ShortString(const char* text) : ShortString(std::string_view(text ? text : "")) {}
    ShortString(std::string_view text) : text_(text.substr(0, MaxLength)) {}
    ShortString(const std::string& text) : ShortString(std::string_view(text)) {}

    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    std::size_t Length() const { return text_.size(); }
    bool IsEmpty() const { return text_.empty(); }
    operator std::string_view() const { return text_; }

    // Concatenation keeps the limit: the result is cut at 255.
    friend ShortString operator+(const ShortString& a, std::string_view b) {
        return ShortString(a.text_ + std::string(b));
    }
    friend ShortString operator+(std::string_view a, const ShortString& b) {
        return ShortString(std::string(a) + b.text_);
    }
    friend ShortString operator+(const ShortString& a, const ShortString& b) {
        return ShortString(a.text_ + b.text_);
    }
    friend ShortString operator+(const ShortString& a, const char* b) {
        return a + std::string_view(b);
    }
    friend ShortString operator+(const char* a, const ShortString& b) {
        return std::string_view(a) + b;
    }

    friend bool operator==(const ShortString& a, const ShortString& b) = default;
    friend auto operator<=>(const ShortString& a, const ShortString& b) = default;
    friend bool operator==(const ShortString& a, const char* b) { return a.text_ == b; }

private:
    std::string text_;
};

using String = ShortString;

} // namespace vcl
