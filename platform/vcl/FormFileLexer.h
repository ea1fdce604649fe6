#pragma once
// Splits form file text into tokens, each with the line it starts on.
//
// Identifiers may be dotted ("Font.Name"); a string token is already decoded: quoted parts
// with '' for a quote and #13 style character codes, written without blanks between them
// ('Line'#13#10'two'). Integers are decimal or "$" and hexadecimal digits, without a sign:
// the parser takes "-" as a symbol. A lexical error raises EFilerError naming the line.

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl::formfile {

enum class TokenKind { Identifier, String, Integer, Symbol, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text; // identifier, decoded string, or the symbol's character
    std::uint64_t integer = 0;
    int line = 1;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The next token; End, again and again, at the end of the text.
    Token Next();
    int Line() const { return line_; }

private:
    void SkipBlanks();
    Token ReadIdentifier();
    Token ReadNumber();
    Token ReadString();
    void ReadQuoted(std::string& out);
    void ReadCharacterCode(std::string& out);
    char Peek(std::size_t ahead = 0) const;
    [[noreturn]] void Fail(std::string_view message) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// "Line 12: message", as every form file error reads.
[[noreturn]] void FailAtLine(int line, std::string_view message);

} // namespace vcl::formfile
