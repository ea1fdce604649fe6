/*
 * Converts property values to and from their Pascal-like text, such as 'It''s', [a,b] or clNavy.
 * ParsePropertyValue and FormatPropertyValue each pick a helper by the property's Qt meta type,
 * testing enums and ShortString before the built-in types. The parsing helpers report bad text or
 * a number out of range as nullopt, which reaches the caller as an invalid QVariant; none of them
 * throws for it. No state is kept between calls.
 */
#include "platform/vcl/PropertyValue.h"

#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/AsciiCase.h"

#include <QMetaEnum>
#include <QStringList>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace vcl {

namespace {

struct ColourName {
    const char* name;
    TColor value;
};

// The first name of a value is the one written.
constexpr std::array kColourNames{
    ColourName{"clBlack", clBlack},
    ColourName{"clMaroon", clMaroon},
    ColourName{"clGreen", clGreen},
    ColourName{"clOlive", 0x008080},
    ColourName{"clNavy", clNavy},
    ColourName{"clPurple", 0x800080},
    ColourName{"clTeal", 0x808000},
    ColourName{"clGray", clGray},
    ColourName{"clSilver", clSilver},
    ColourName{"clRed", 0x0000FF},
    ColourName{"clLime", 0x00FF00},
    ColourName{"clYellow", 0x00FFFF},
    ColourName{"clBlue", clBlue},
    ColourName{"clFuchsia", 0xFF00FF},
    ColourName{"clAqua", 0xFFFF00},
    ColourName{"clWhite", clWhite},
    ColourName{"clBtnFace", clBtnFace},
    ColourName{"clWindow", clWindow},
    ColourName{"clWindowText", clWindowText},
};

// The space and the control characters below it. Without the cast, bytes from 0x80 up would be
// negative where char is signed, and would count as blanks.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The result is a view into the caller's text, not a copy; text of blanks alone gives an empty
// view.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "12", "-5", "$1F", "-$1F".
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    // Catches empty text as well as a sign or "$" with no digits after it.
    if (text.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The whole text must be digits, so "12a" fails, and so does "--5", because from_chars takes
    // no sign for an unsigned type. The limit on the magnitude keeps both the cast and the
    // negation below from overflowing; it also refuses the lowest 64-bit value, whose magnitude is
    // one above the maximum.
    if (error != std::errc() || end != text.data() + text.size() ||
        magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

// Passes a value on only if T can hold it; nullopt stays nullopt, so a parser's result can be
// handed in directly. The assertion matters because the limits of an unsigned 64-bit T would not
// survive the cast to a signed one.
template <class T> std::optional<std::int64_t> InRange(std::optional<std::int64_t> value) {
    static_assert(sizeof(T) < sizeof(std::int64_t), "the range must fit a 64-bit value");
    if (value && *value >= std::int64_t(std::numeric_limits<T>::min()) &&
        *value <= std::int64_t(std::numeric_limits<T>::max()))
        return value;
    return std::nullopt;
}

// One string item at the start of `text`: quoted pieces ('It''s') and character codes
// (#13, #$0D) that follow each other directly or are joined by "+"; the bytes as they stand.
// Gives the item and how much of `text` it took.
std::optional<std::pair<std::string, std::size_t>> ParseStringItem(std::string_view text) {
    std::string result;
    std::size_t i = 0;
    bool joined = true; // at the start, or after a "+": a piece may follow
    bool any = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\'') {
            // Starts after the opening quote. In 'It''s' the quote after "It" is followed by
            // another, so one quote is added and the second is skipped; the quote after "s" has no
            // partner and ends the piece, with i just past it.
            for (++i;; ++i) {
                if (i == text.size())
                    return std::nullopt; // unterminated
                if (text[i] == '\'') {
                    if (i + 1 < text.size() && text[i + 1] == '\'') {
                        result += '\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                result += text[i];
            }
        } else if (c == '#') {
            const std::size_t start = ++i;
            // Gathers hex digits and "$" loosely and leaves the judgement to ParseInteger: "#13"
            // and "#$0D" both give 13, while "#1F" fails because 1F without "$" is not decimal.
            // "#256" fails the range check.
            while (i < text.size() &&
                   (std::isxdigit(static_cast<unsigned char>(text[i])) || text[i] == '$'))
                ++i;
            auto code = InRange<unsigned char>(ParseInteger(text.substr(start, i - start)));
            if (!code)
                return std::nullopt;
            result += static_cast<char>(*code);
        } else {
            break;
        }
        any = true;
        joined = false;
        // Blanks, a "+" and blanks again join the next piece; a blank alone ends the item.
        std::size_t next = i;
        // Looks ahead without moving i, which advances only when a "+" is found. Blanks after the
        // last piece therefore stay out of the count, and ParseStringList can see them as a
        // separator. "'A' + #66" gives "AB" with 9 characters taken.
        while (next < text.size() && IsBlank(text[next]))
            ++next;
        if (next < text.size() && text[next] == '+') {
            i = next + 1;
            while (i < text.size() && IsBlank(text[i]))
                ++i;
            joined = true;
        }
    }
    if (!any || joined)
        return std::nullopt; // nothing, or a "+" with nothing after it
    return std::pair{result, i};
}

std::optional<std::string> ParseString(std::string_view text) {
    auto item = ParseStringItem(text);
    // Anything left over after the item makes the text invalid; outer blanks were trimmed by
    // ParsePropertyValue.
    if (!item || item->second != text.size())
        return std::nullopt;
    return item->first;
}

// ('One' 'Two'): string items separated by blanks.
std::optional<QStringList> ParseStringList(std::string_view text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        return std::nullopt;
    text = Trimmed(text.substr(1, text.size() - 2));
    QStringList items;
    while (!text.empty()) {
        auto item = ParseStringItem(text);
        // An item must end at a blank or at the end of the list, so "('One'x)" is refused. A
        // parsed item has taken at least one piece, so each round shortens the text and the loop
        // ends.
        if (!item || (item->second < text.size() && !IsBlank(text[item->second])))
            return std::nullopt;
        items.append(QString::fromStdString(item->first));
        text = Trimmed(text.substr(item->second));
    }
    return items;
}

// Printable bytes in quotes, control characters as #<code>.
std::string FormatString(std::string_view text) {
    // The loop below would write nothing for empty text, and ParseStringItem does not accept
    // nothing as a string.
    if (text.empty())
        return "''";
    std::string result;
    bool inQuotes = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < ' ' || byte == 0x7F;
        // True when a printable byte comes outside quotes or a control character inside them, the
        // two moments that need a quote. "A", CR, LF, "B" becomes 'A'#13#10'B': the quote closes
        // before #13, stays closed for #10 and opens again before B.
        if (control == inQuotes)
            result += '\''; // opens or closes a quoted run
        inQuotes = !control;
        if (control)
            result += '#' + std::to_string(byte);
        else
            result += c == '\'' ? "''" : std::string(1, c);
    }
    if (inQuotes)
        result += '\'';
    return result;
}

// Matches in any case and returns the key's value, not its index.
std::optional<int> ParseEnumName(const QMetaEnum& enumerator, std::string_view name) {
    for (int i = 0; i < enumerator.keyCount(); ++i)
        if (win::EqualsIgnoringCase(enumerator.key(i), name))
            return enumerator.value(i);
    return std::nullopt;
}

// [a,b] or [].
std::optional<int> ParseSet(const QMetaEnum& enumerator, std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    int value = 0;
    if (Trimmed(text).empty())
        return value;
    while (true) {
        std::size_t comma = text.find(',');
        // At the last member comma is npos and substr takes the rest. An empty member, as in
        // "[a,]", matches no key and fails the whole set.
        auto member = ParseEnumName(enumerator, Trimmed(text.substr(0, comma)));
        if (!member)
            return std::nullopt;
        // Members are bit masks, so their order does not matter and a repeated one changes
        // nothing.
        value |= *member;
        if (comma == std::string_view::npos)
            return value;
        text.remove_prefix(comma + 1);
    }
}

std::string FormatSet(const QMetaEnum& enumerator, std::int64_t value) {
    std::string result = "[";
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        int member = enumerator.value(i);
        // A key of value 0 would match every set, so it is left out; a key of several bits is
        // written only if all of them are set. With a = 1 and b = 2, the value 3 gives [a,b] and 0
        // gives [].
        if (member != 0 && (value & member) == member) {
            if (result.size() > 1)
                result += ',';
            result += enumerator.key(i);
        }
    }
    return result + "]";
}

std::optional<std::int64_t> ParseColour(std::string_view text) {
    for (const ColourName& colour : kColourNames)
        if (win::EqualsIgnoringCase(colour.name, text))
            return colour.value;
    // Text that is no colour name may be a decimal or "$" number that fits 32 unsigned bits, so
    // "$FF" gives 255 and "-1" is refused.
    return InRange<TColor>(ParseInteger(text));
}

std::string FormatColour(std::int64_t value) {
    // clBtnFace, clWindow and clWindowText share their values with clSilver, clWhite and clBlack,
    // which stand earlier in the table. They can be read but are not written: clWindow comes back
    // as clWhite.
    for (const ColourName& colour : kColourNames)
        if (colour.value == value)
            return colour.name;
    // Decimal, which ParseColour reads back: 0x123456 is written as 1193046.
    return std::to_string(value);
}

QVariant OrdinalOf(QMetaType type, std::optional<std::int64_t> value) {
    if (!value)
        return {};
    QVariant result = QVariant::fromValue<qlonglong>(*value);
    // Turns the 64-bit number into the property's own type, enum types included, so the caller
    // gets a variant of exactly that type or an invalid one.
    if (!result.convert(type))
        return {};
    return result;
}

// Checks the number against the range of the property's type before OrdinalOf converts it: "256"
// for an unsigned char is refused, not cut to 0. A type without a case here has no integer form
// and gives nullopt.
std::optional<std::int64_t> ParseIntegerOf(QMetaType type, std::string_view text) {
    std::optional<std::int64_t> value = ParseInteger(text);
    switch (type.id()) {
    case QMetaType::Int:
        return InRange<std::int32_t>(value);
    case QMetaType::UShort:
        return InRange<std::uint16_t>(value);
    case QMetaType::Short:
        return InRange<std::int16_t>(value);
    case QMetaType::UChar:
        return InRange<std::uint8_t>(value);
    case QMetaType::Char:
    case QMetaType::SChar:
        return InRange<std::int8_t>(value);
    default:
        return std::nullopt;
    }
}

} // namespace

QVariant ParsePropertyValue(const QMetaProperty& property, std::string_view text) {
    text = Trimmed(text);
    const QMetaType type = property.metaType();
    // Enum and set types carry their own type ids, so the switch on built-in ids below would not
    // recognise them.
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        auto value =
            enumerator.isFlag() ? ParseSet(enumerator, text) : ParseEnumName(enumerator, text);
        return OrdinalOf(type, value ? std::optional<std::int64_t>(*value) : std::nullopt);
    }
    if (type == QMetaType::fromType<ShortString>()) {
        auto value = ParseString(text);
        return value ? QVariant::fromValue(ShortString(*value)) : QVariant();
    }
    switch (type.id()) {
    case QMetaType::Bool:
        if (win::EqualsIgnoringCase(text, "True"))
            return true;
        if (win::EqualsIgnoringCase(text, "False"))
            return false;
        return {};
    // TColor is only an alias of a 32-bit unsigned integer and cannot be told apart from it here,
    // so every unsigned int property is read as a colour; FormatPropertyValue treats it the same
    // way.
    case QMetaType::UInt:
        return OrdinalOf(type, ParseColour(text));
    case QMetaType::QStringList: {
        auto value = ParseStringList(text);
        return value ? QVariant(*value) : QVariant();
    }
    default:
        return OrdinalOf(type, ParseIntegerOf(type, text));
    }
}

std::string FormatPropertyValue(const QMetaProperty& property, const QVariant& value) {
    const QMetaType type = property.metaType();
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        const std::int64_t ordinal = value.toLongLong();
        if (enumerator.isFlag())
            return FormatSet(enumerator, ordinal);
        // valueToKey gives null for a value without a key; the number is written then.
        const char* name = enumerator.valueToKey(int(ordinal));
        return name ? name : std::to_string(ordinal);
    }
    if (type == QMetaType::fromType<ShortString>())
        return FormatString(value.value<ShortString>().str());
    switch (type.id()) {
    case QMetaType::Bool:
        return value.toBool() ? "True" : "False";
    case QMetaType::UInt:
        return FormatColour(value.toLongLong());
    case QMetaType::QStringList: {
        std::string result = "(";
        for (const QString& item : value.toStringList()) {
            // The result already holds "(", so a size above 1 means an item came before and a
            // separating blank is due.
            if (result.size() > 1)
                result += ' ';
            result += FormatString(item.toStdString());
        }
        return result + ")";
    }
    case QMetaType::Int:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
        return std::to_string(value.toLongLong());
    // A type without a text form gives an empty string, not an error.
    default:
        return {};
    }
}

} // namespace vcl
