/*
 * Turns form file text into tokens one at a time, on demand. Next skips blanks and picks a reader
 * by the first character, and that reader moves pos_ past what it takes. SkipBlanks alone counts
 * lines, which works because no token can cross a line end: a quoted string fails there. So line_
 * is still the token's own line when the token is built.
 */
#include "platform/vcl/FormFileLexer.h"

#include "platform/vcl/FormFile.h"

#include <string_view>

namespace vcl::formfile {

namespace {

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}
int HexDigit(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

constexpr std::string_view kSymbols = "=:[](),+-<>{};";

// Far beyond any property's range, low enough that digits can be added without overflow.
constexpr std::uint64_t kLargestNumber = 0xFFFFFFFFFFFFull;

} // namespace

void FailAtLine(int line, std::string_view message) {
    throw EFilerError("Line " + std::to_string(line) + ": " + std::string(message));
}

void Lexer::Fail(std::string_view message) const {
    FailAtLine(line_, message);
}

char Lexer::Peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void Lexer::SkipBlanks() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n')
            ++line_;
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
        ++pos_;
    }
}

Token Lexer::Next() {
    SkipBlanks();
    if (pos_ >= text_.size())
        return Token{TokenKind::End, {}, 0, line_};
    const char c = text_[pos_];
    if (IsIdentStart(c))
        return ReadIdentifier();
    if (IsDigit(c) || c == '$')
        return ReadNumber();
    if (c == '\'' || c == '#')
        return ReadString();
    if (c != '\0' && kSymbols.find(c) != std::string_view::npos) {
        ++pos_;
        return Token{TokenKind::Symbol, std::string(1, c), 0, line_};
    }
    if (static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F)
        Fail(std::string("invalid character '") + c + "'");
    Fail("invalid character #" + std::to_string(static_cast<unsigned char>(c)));
}

Token Lexer::ReadIdentifier() {
    const std::size_t start = pos_;
    // A dot belongs to the name only when the start of another identifier follows: "Font.Name" is
    // one token, while "Font." ends after "Font" and the dot then fails in Next as an invalid
    // character.
    while (IsIdentChar(Peek()) || (Peek() == '.' && IsIdentStart(Peek(1))))
        ++pos_;
    return Token{TokenKind::Identifier, std::string(text_.substr(start, pos_ - start)), 0, line_};
}

Token Lexer::ReadNumber() {
    const bool hex = Peek() == '$';
    if (hex)
        ++pos_;
    const unsigned base = hex ? 16 : 10;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    // HexDigit accepts letters in a decimal number too, so the second test ends it at the first
    // one. "12A" stops after 12 and the check below refuses it, as it does "1.5" and a lone "$".
    for (int digit; (digit = HexDigit(Peek())) >= 0 && (hex || IsDigit(Peek())); ++pos_) {
        value = value * base + static_cast<unsigned>(digit);
        // Tested after each digit, so value is below 2^48 before the next step and value * 16 + 15
        // stays below 2^52.
        if (value > kLargestNumber)
            Fail("number out of range");
        ++digits;
    }
    if (digits == 0 || IsIdentChar(Peek()) || Peek() == '.')
        Fail("invalid number");
    return Token{TokenKind::Integer, {}, value, line_};
}

Token Lexer::ReadString() {
    Token token{TokenKind::String, {}, 0, line_};
    while (Peek() == '\'' || Peek() == '#') {
        if (Peek() == '\'')
            ReadQuoted(token.text);
        else
            ReadCharacterCode(token.text);
    }
    return token;
}

void Lexer::ReadQuoted(std::string& out) {
    ++pos_; // the opening quote
    for (;;) {
        const char c = Peek();
        // Peek gives '\0' at the end but also for a NUL byte within the text, so pos_ decides
        // which it is.
        if (pos_ >= text_.size() || c == '\n' || c == '\r')
            Fail("unterminated string");
        ++pos_;
        if (c != '\'') {
            out += c;
        } else if (Peek() == '\'') {
            // For 'It''s' this runs at the doubled quote: one quote is stored and pos_ passes
            // both.
            out += '\'';
            ++pos_;
        } else {
            return;
        }
    }
}

void Lexer::ReadCharacterCode(std::string& out) {
    ++pos_; // '#'
    if (!IsDigit(Peek()) && Peek() != '$')
        Fail("character code expected after '#'");
    const Token code = ReadNumber();
    if (code.integer > 255)
        Fail("invalid character code #" + std::to_string(code.integer));
    out += static_cast<char>(code.integer);
}

} // namespace vcl::formfile
