/*
 * Builds the block tree by recursive descent with one token of lookahead. token_ holds the first
 * token not yet consumed: each parse method starts on the first token of its construct and leaves
 * token_ on the one after it. ParseObject calls itself for nested blocks and ParseValue and
 * ParseList call each other, all sharing one nesting count. The first error throws, so no partial
 * tree is returned.
 */
#include "platform/vcl/FormFileParser.h"

#include "platform/vcl/FormFileLexer.h"
#include "platform/win/AsciiCase.h"

namespace vcl::formfile {

namespace {

// Object blocks and lists opened at once. A real form nests a handful deep; the limit
// keeps a hostile file from exhausting the stack of this parser, and of the reader and
// the writer, which walk the tree the same way.
constexpr int kMaxNesting = 64;

class Parser {
public:
    // Loads the first token, so a lexical error at the very start is thrown from the constructor.
    explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

    ObjectBlock ParseFile() {
        if (!IsKeyword("object"))
            Fail("'object' expected");
        ObjectBlock root = ParseObject();
        if (token_.kind != TokenKind::End)
            Fail("end of file expected");
        return root;
    }

private:
    void Advance() { token_ = lexer_.Next(); }
    [[noreturn]] void Fail(std::string_view message) const { FailAtLine(token_.line, message); }

    // Keywords are ordinary identifiers to the lexer and are told apart here, in any letter case,
    // so "END" closes a block as "end" does.
    bool IsKeyword(std::string_view word) const {
        return token_.kind == TokenKind::Identifier && win::EqualsIgnoringCase(token_.text, word);
    }
    bool IsSymbol(char symbol) const {
        return token_.kind == TokenKind::Symbol && token_.text[0] == symbol;
    }
    void Expect(char symbol) {
        if (!IsSymbol(symbol))
            Fail(std::string("'") + symbol + "' expected");
        Advance();
    }
    // A plain name: no dotted path, no keyword.
    std::string ExpectIdentifier(std::string_view what) {
        if (token_.kind != TokenKind::Identifier || token_.text.find('.') != std::string::npos ||
            IsKeyword("object") || IsKeyword("end"))
            Fail(std::string(what) + " expected");
        // The text must be taken before Advance, which overwrites token_.
        std::string text = std::move(token_.text);
        Advance();
        return text;
    }

    // Counts one level of nesting for as long as it lives.
    class Nested {
    public:
        explicit Nested(Parser& parser) : parser_(parser) {
            // Level 64 passes and level 65 fails. Blocks and lists count together, so a list in a
            // property of the 64th block is already too deep.
            if (++parser_.nesting_ > kMaxNesting)
                parser_.Fail("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        ~Nested() { --parser_.nesting_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& parser_;
    };

    ObjectBlock ParseObject() {
        const Nested nested(*this);
        ObjectBlock block;
        block.line = token_.line;
        Advance(); // "object"
        std::string first = ExpectIdentifier("component name");
        // Without a colon the one name read is the class: "object TTabPage" leaves block.name
        // empty.
        if (IsSymbol(':')) {
            Advance();
            block.name = std::move(first);
            block.className = ExpectIdentifier("class name");
        } else {
            block.className = std::move(first);
        }
        // Stops at the first nested block. A property written after one is not picked up again and
        // ends in "'end' expected" below.
        while (token_.kind == TokenKind::Identifier && !IsKeyword("object") && !IsKeyword("end"))
            block.properties.push_back(ParseProperty());
        while (IsKeyword("object"))
            block.children.push_back(ParseObject());
        if (!IsKeyword("end"))
            Fail("'end' expected");
        Advance();
        return block;
    }

    PropertyAssignment ParseProperty() {
        PropertyAssignment assignment;
        // Taken before the value is parsed, which may continue on later lines; errors about the
        // property name this line.
        assignment.line = token_.line;
        assignment.path = std::move(token_.text);
        Advance();
        Expect('=');
        assignment.value = ParseValue();
        return assignment;
    }

    Value ParseValue() {
        Value value;
        value.line = token_.line;
        switch (token_.kind) {
        case TokenKind::Integer:
            // The lexer keeps integers below 2^48, so the cast cannot change the value. kind needs
            // no setting, as Integer is its default.
            value.integer = static_cast<std::int64_t>(token_.integer);
            Advance();
            break;
        case TokenKind::String:
            value.kind = Value::Kind::String;
            value.text = ParseStringExpression();
            break;
        case TokenKind::Identifier:
            value.kind = Value::Kind::Identifier;
            value.text = ExpectIdentifier("property value");
            break;
        case TokenKind::Symbol:
            if (IsSymbol('-') || IsSymbol('+'))
                value.integer = ParseSignedInteger();
            else if (IsSymbol('['))
                value = ParseSet();
            else if (IsSymbol('('))
                value = ParseList();
            else
                Fail("property value expected");
            break;
        case TokenKind::End:
            Fail("property value expected");
        }
        return value;
    }

    std::int64_t ParseSignedInteger() {
        const bool negative = IsSymbol('-');
        Advance();
        if (token_.kind != TokenKind::Integer)
            Fail("number expected");
        // The sign is a token of its own, so "-200" arrives as '-' and 200, and "- 200" reads the
        // same. Negating cannot overflow with a magnitude below 2^48.
        const auto magnitude = static_cast<std::int64_t>(token_.integer);
        Advance();
        return negative ? -magnitude : magnitude;
    }

    std::string ParseStringExpression() {
        std::string text = std::move(token_.text);
        Advance();
        // Only '+' joins string tokens. In a list, ('a' 'b') therefore gives two items and ('a' +
        // 'b') gives one.
        while (IsSymbol('+')) {
            Advance();
            if (token_.kind != TokenKind::String)
                Fail("string expected after '+'");
            text += token_.text;
            Advance();
        }
        return text;
    }

    Value ParseSet() {
        Value value;
        value.kind = Value::Kind::Set;
        value.line = token_.line;
        Advance(); // '['
        // "[]" is an empty set, but after a comma another element must follow, so "[fsBold,]"
        // fails.
        if (!IsSymbol(']')) {
            value.set.push_back(ExpectIdentifier("set element"));
            while (IsSymbol(',')) {
                Advance();
                value.set.push_back(ExpectIdentifier("set element"));
            }
        }
        Expect(']');
        return value;
    }

    Value ParseList() {
        const Nested nested(*this);
        Value value;
        value.kind = Value::Kind::List;
        value.line = token_.line;
        Advance(); // '('
        while (!IsSymbol(')')) {
            // Items follow each other without separators until ')'. This test makes an unclosed
            // list report the missing bracket instead of a missing value.
            if (token_.kind == TokenKind::End)
                Fail("')' expected");
            value.items.push_back(ParseValue());
        }
        Advance();
        return value;
    }

    Lexer lexer_;
    Token token_;
    int nesting_ = 0;
};

} // namespace

// The tree holds its own copies of all strings, so text need only live until this returns.
ObjectBlock ParseFormText(std::string_view text) {
    return Parser(text).ParseFile();
}

} // namespace vcl::formfile
