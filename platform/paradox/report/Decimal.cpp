#include "platform/paradox/report/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace paradox::report {
namespace {

// Doubles reach 1e308 and 4.9e-324; BCD values have no exponent.
constexpr int kLargestExponent = 400;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Aligned magnitudes (same length): which is larger.
std::strong_ordering CompareAligned(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return a.size() <=> b.size();
    // At equal lengths the order of the characters is the order of the numbers.
    const int order = a.compare(b);
    return order <=> 0;
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    // Works from the last digit and builds the sum in reverse. The lengths may differ, and a last
    // carry gets a turn of its own: "99" and "1" give "100".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int digit = da + db + carry;
        sum.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// a - b for a >= b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit =
            a[a.size() - 1 - i] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        // A digit below zero borrows ten from the next: "100" less "001" gives "099", whose
        // leading zero Normalize drops. Were a smaller than b, the last borrow would be lost.
        borrow = digit < 0;
        difference.push_back(static_cast<char>('0' + digit + 10 * borrow));
    }
    std::reverse(difference.begin(), difference.end());
    return difference;
}

// Both magnitudes widened to the larger scale and padded to one length.
struct Aligned {
    std::string a, b;
};
// For 12.5 and 0.25, "125" at scale 1 and "25" at scale 2 become "1250" and "0025".
Aligned Align(const std::string& a, int scaleA, const std::string& b, int scaleB) {
    const int scale = std::max(scaleA, scaleB);
    Aligned aligned{a + std::string(static_cast<std::size_t>(scale - scaleA), '0'),
                    b + std::string(static_cast<std::size_t>(scale - scaleB), '0')};
    const std::size_t length = std::max(aligned.a.size(), aligned.b.size());
    aligned.a.insert(0, length - aligned.a.size(), '0');
    aligned.b.insert(0, length - aligned.b.size(), '0');
    return aligned;
}

} // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    Decimal value;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        value.negative_ = text[at++] == '-';
    std::string digits;
    int fraction = 0;
    bool point = false;
    for (; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
        if (text[at] == '.') {
            point = true;
            continue;
        }
        digits.push_back(text[at]);
        fraction += point;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (digits.empty())
        return std::nullopt;
    int exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '+' || negative))
            ++at;
        // from_chars takes a minus sign itself, so without this check "1e+-5" would pass.
        if (at >= text.size() || !IsDigit(text[at]))
            return std::nullopt;
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + text.size(), exponent);
        if (error != std::errc() || end == text.data() + at || exponent > kLargestExponent)
            return std::nullopt;
        at = static_cast<std::size_t>(end - text.data());
        exponent = negative ? -exponent : exponent;
    }
    if (at != text.size())
        return std::nullopt;
    value.digits_ = std::move(digits);
    // The scale may be negative for a moment: "1.5e3" has the digits "15" and scale 1 - 3 = -2, so
    // two zeros make it "1500" at scale 0. "1.5e-3" keeps "15" at scale 4.
    value.scale_ = fraction - exponent;
    if (value.scale_ < 0) {
        value.digits_.append(static_cast<std::size_t>(-value.scale_), '0');
        value.scale_ = 0;
    }
    value.Normalize();
    return value;
}

void Decimal::Normalize() {
    // Only zeros after the point may go; those of 1500 count. "0250" at scale 3 becomes "025" at
    // scale 2, and then "25" below.
    while (scale_ > 0 && digits_.size() > 1 && digits_.back() == '0') {
        digits_.pop_back();
        --scale_;
    }
    const std::size_t first = digits_.find_first_not_of('0');
    digits_.erase(0, first == std::string::npos ? digits_.size() - 1 : first);
    // Zero has no sign, or -0 would compare as less than 0, since operator<=> looks at the signs
    // first.
    if (digits_ == "0") {
        negative_ = false;
        scale_ = 0;
    }
}

Decimal& Decimal::operator+=(const Decimal& other) {
    Aligned aligned = Align(digits_, scale_, other.digits_, other.scale_);
    scale_ = std::max(scale_, other.scale_);
    if (negative_ == other.negative_) {
        digits_ = AddMagnitudes(aligned.a, aligned.b);
    } else if (CompareAligned(aligned.a, aligned.b) >= 0) {
        digits_ = SubtractMagnitudes(aligned.a, aligned.b);
    } else {
        // The larger magnitude gives the sign: 2.5 + -4 compares "25" with "40", leaving "15" at
        // scale 1, so -1.5.
        digits_ = SubtractMagnitudes(aligned.b, aligned.a);
        negative_ = other.negative_;
    }
    Normalize();
    return *this;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.negative_ != b.negative_)
        return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    const Aligned aligned = Align(a.digits_, a.scale_, b.digits_, b.scale_);
    const std::strong_ordering magnitude = CompareAligned(aligned.a, aligned.b);
    // Of two negative numbers the one with the larger magnitude is the lesser, so the order is
    // turned round.
    return a.negative_ ? 0 <=> magnitude : magnitude;
}

std::string Decimal::Magnitude(int decimals) const {
    std::string digits = digits_;
    int scale = scale_;
    if (decimals >= 0 && scale > decimals) {
        const auto dropped = static_cast<std::size_t>(scale - decimals);
        // Keeps a digit in front of the dropped ones. For 0.005 at two decimals, "5" becomes "05",
        // the dropped 5 rounds "0" up to "1", and the padding further down makes it "0.01".
        digits.insert(0, dropped + 1 > digits.size() ? dropped + 1 - digits.size() : 0, '0');
        const bool roundUp = digits[digits.size() - dropped] >= '5';
        digits.erase(digits.size() - dropped);
        if (roundUp)
            digits = AddMagnitudes(digits, "1");
        scale = decimals;
    }
    if (decimals > scale) {
        digits.append(static_cast<std::size_t>(decimals - scale), '0');
        scale = decimals;
    }
    const auto point = static_cast<std::size_t>(scale);
    digits.insert(0, digits.size() <= point ? point + 1 - digits.size() : 0, '0');
    if (point > 0)
        digits.insert(digits.size() - point, 1, '.');
    return digits;
}

std::string Decimal::Text(int decimals) const {
    std::string magnitude = Magnitude(decimals);
    // -0.004 at two decimals is "0.00", without a sign.
    if (negative_ && magnitude.find_first_not_of("0.") != std::string::npos)
        magnitude.insert(0, 1, '-');
    return magnitude;
}

double Decimal::ToDouble() const {
    // The text has every digit, so the only rounding is the one in from_chars.
    const std::string text = Text(-1);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
        std::errc::result_out_of_range)
        return negative_ ? -HUGE_VAL : HUGE_VAL; // tiny sums never get here: they are 0
    return value;
}

} // namespace paradox::report
