#pragma once
// An exact decimal number, for sums and comparisons that must not drift: a BCD field holds
// up to 32 digits, more than a double keeps, and adding up currency as doubles gathers
// errors a total in cents would show.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace paradox::report {

class Decimal {
public:
    Decimal() = default; // zero

    // A number in C form ("12.5", "-0.250", "+3", "1e+300", "4.9e-324"); nothing for
    // anything else, or an exponent beyond what any double or BCD value needs.
    static std::optional<Decimal> Parse(std::string_view text);

    Decimal& operator+=(const Decimal& other);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }

    bool Negative() const { return negative_; }
    // The magnitude with exactly `decimals` digits after the point (none for 0), rounded
    // half away from zero; decimals < 0: every digit it has, trailing zeros dropped.
    std::string Magnitude(int decimals) const;
    // Magnitude with a "-" before a negative number that does not round to zero.
    std::string Text(int decimals) const;
    // The nearest double.
    double ToDouble() const;

private:
    void Normalize();

    bool negative_ = false;
    std::string digits_ = "0"; // the magnitude times 10^scale_, no leading zeros
    int scale_ = 0;            // digits after the point
};

} // namespace paradox::report
