/*
 * Turns a one-line query into a tree of nodes and tests rows against it. A recursive descent
 * parser reads one lexeme ahead, checks field names and literals against the table's fields as it
 * goes, and converts each literal once into the form the evaluator compares. The evaluator walks
 * the finished tree for each row, and the row source at the end pulls from another source until a
 * row passes. Rows must have their columns in the order of the fields given to the parser, since a
 * node finds its value by index.
 */
#include "platform/paradox/report/RowFilter.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Value.h"
#include "platform/paradox/report/FieldKinds.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/ValueText.h"

#include <algorithm>

namespace paradox::report {

enum class Op : std::uint8_t {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Contains
};

// A comparison of one field with a literal, or a combination of nodes.
struct RowFilter::Node {
    // The kind decides which members count: Or and And hold two or more children, Not holds
    // exactly one, and Compare has no children and uses the members below them.
    enum class Kind : std::uint8_t { Or, And, Not, Compare } kind = Kind::Compare;
    std::vector<std::shared_ptr<const Node>> children;
    std::size_t column = 0;
    bde::FieldType type = bde::FieldType::Alpha;
    Op op = Op::Equal;
    bool blank = false; // the literal BLANK
    std::string text;   // text fields (upper case); dates, times, timestamps (NormalDate ...)
    double number = 0;  // numbers but BCD; Logical: 1 or 0
    Decimal decimal;    // BCD, compared exactly
};

namespace {

using Node = RowFilter::Node;

struct Lexeme {
    // Field is a name in [ ]. It is not taken for a keyword, so a field called NOT can be written
    // [NOT].
    enum class Kind : std::uint8_t { End, Word, Text, Number, Symbol, Field } kind;
    std::string text;
    std::size_t column; // 1-based, for the error
};

// Both sides of a text comparison pass through here, the literal once at parse time and the value
// for each row, so case makes no difference. Plain ASCII takes the loop below; a single byte of
// 0x80 or more sends the whole text to UnicodeUpper.
std::string Upper(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
        return UnicodeUpper(text); // letters beyond ASCII: "é" matches "É"
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Parentheses and NOTs nest at most this deep: the parser and the evaluator recurse once a
// level, and a query needs few.
constexpr int kDeepestNesting = 64;

class Parser {
public:
    Parser(std::string_view query, const std::vector<bde::FieldDef>& fields)
        : query_(query), fields_(fields) {
        Advance();
    }

    // Or stops at the first lexeme it cannot use. Anything but the end there, such as the second )
    // in (A = 1)), is a fault rather than ignored text.
    std::shared_ptr<const Node> Query() {
        auto root = Or();
        if (current_.kind != Lexeme::Kind::End)
            Fail("unexpected \"" + current_.text + "\"");
        return root;
    }

private:
    // The column comes from current_, so a caller has to report a fault before it advances past
    // the lexeme that caused it.
    [[noreturn]] void Fail(const std::string& problem) const {
        // A long query is quoted by its start: the column says where the fault is.
        constexpr std::size_t kQuoted = 200;
        const std::string quoted = query_.size() <= kQuoted
                                       ? std::string(query_)
                                       : std::string(query_.substr(0, kQuoted)) + "...";
        throw ReportFailure(pal::hostcode::BadQuery,
                            "The query \"" + quoted + "\" is not valid: " + problem +
                                " at column " + std::to_string(current_.column) + ".");
    }

    // Replaces current_ with the lexeme at at_ and leaves at_ just behind it. At the end, further
    // calls give End again.
    void Advance() {
        while (at_ < query_.size() && (query_[at_] == ' ' || query_[at_] == '\t'))
            ++at_;
        const std::size_t column = at_ + 1;
        if (at_ >= query_.size()) {
            current_ = {Lexeme::Kind::End, "the end", column};
            return;
        }
        const char c = query_[at_];
        if (c == '"') {
            std::string text;
            for (++at_;; ++at_) {
                if (at_ >= query_.size()) {
                    // Fail takes its column from current_, so this points it at the opening quote:
                    // in Paid = "x that is column 8, not the end of the query.
                    current_ = {Lexeme::Kind::End, "", column};
                    Fail("a text in quotes has no closing quote");
                }
                if (query_[at_] == '"') {
                    // A doubled quote stands for one, so "a ""b""" reads as a "b". Without the
                    // look ahead the text would end at the first inner quote.
                    if (at_ + 1 < query_.size() && query_[at_ + 1] == '"') {
                        text += '"';
                        ++at_;
                        continue;
                    }
                    ++at_;
                    break;
                }
                text += query_[at_];
            }
            current_ = {Lexeme::Kind::Text, text, column};
        } else if (c == '[') {
            const std::size_t close = query_.find(']', at_);
            if (close == std::string_view::npos) {
                current_ = {Lexeme::Kind::End, "", column};
                Fail("a field name in [ ] has no closing ]");
            }
            current_ = {Lexeme::Kind::Field, std::string(query_.substr(at_ + 1, close - at_ - 1)),
                        column};
            at_ = close + 1;
        } else if (std::string_view("=<>()").find(c) != std::string_view::npos) {
            // The longest operator wins, so Amount<=5 gives <= and not < followed by =. An = or a
            // parenthesis stands alone.
            std::size_t length = 1;
            if (c == '<' && at_ + 1 < query_.size() &&
                (query_[at_ + 1] == '=' || query_[at_ + 1] == '>'))
                length = 2;
            if (c == '>' && at_ + 1 < query_.size() && query_[at_ + 1] == '=')
                length = 2;
            current_ = {Lexeme::Kind::Symbol, std::string(query_.substr(at_, length)), column};
            at_ += length;
        } else {
            std::size_t end = at_;
            while (end < query_.size() &&
                   std::string_view(" \t\"[]=<>()").find(query_[end]) == std::string_view::npos)
                ++end;
            const std::string word(query_.substr(at_, end - at_));
            // The first character alone decides, so a field name that starts with a digit, a sign
            // or a point has to be written in [ ]. Whether the rest makes a valid number is left
            // to Literal.
            const bool number = (word[0] >= '0' && word[0] <= '9') || word[0] == '-' ||
                                word[0] == '+' || word[0] == '.';
            current_ = {number ? Lexeme::Kind::Number : Lexeme::Kind::Word, word, column};
            at_ = end;
        }
    }

    bool AcceptWord(std::string_view keyword) {
        if (current_.kind != Lexeme::Kind::Word || !pal::SameName(current_.text, keyword))
            return false;
        Advance();
        return true;
    }

    // The first operand arrives already parsed. If the keyword does not follow, it is returned as
    // it is, so no node with a single child appears here. If it does, a run such as A OR B OR C
    // becomes one flat node with three children instead of a chain.
    std::shared_ptr<const Node> Combine(Node::Kind kind, std::shared_ptr<const Node> first,
                                        std::shared_ptr<const Node> (Parser::*operand)(),
                                        std::string_view keyword) {
        if (!AcceptWord(keyword))
            return first;
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->children.push_back(std::move(first));
        do
            node->children.push_back((this->*operand)());
        while (AcceptWord(keyword));
        return node;
    }

    // Or takes And as its operand and And takes Not, which sets the precedence: A OR B AND C reads
    // as A OR (B AND C).
    std::shared_ptr<const Node> Or() { return Combine(Node::Kind::Or, And(), &Parser::And, "OR"); }
    std::shared_ptr<const Node> And() {
        return Combine(Node::Kind::And, Not(), &Parser::Not, "AND");
    }

    // One level deeper while it lives; a fault past the deepest.
    class Deeper {
    public:
        explicit Deeper(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kDeepestNesting)
                parser_.Fail("parentheses and NOT nest deeper than " +
                             std::to_string(kDeepestNesting) + " levels");
        }
        ~Deeper() { --parser_.depth_; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;

    private:
        Parser& parser_;
    };

    // NOT binds tighter than AND: NOT A = 1 AND B = 2 negates the first comparison alone. Calling
    // itself allows NOT NOT, one level deeper each time.
    std::shared_ptr<const Node> Not() {
        if (current_.kind != Lexeme::Kind::Word || !pal::SameName(current_.text, "NOT"))
            return Primary();
        const Deeper deeper(*this);
        Advance();
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Not;
        node->children.push_back(Not());
        return node;
    }

    std::shared_ptr<const Node> Primary() {
        if (current_.kind == Lexeme::Kind::Symbol && current_.text == "(") {
            const Deeper deeper(*this);
            Advance();
            auto inner = Or();
            if (current_.kind != Lexeme::Kind::Symbol || current_.text != ")")
                Fail("expected \")\"");
            Advance();
            return inner;
        }
        return Comparison();
    }

    std::shared_ptr<const Node> Comparison() {
        if (current_.kind != Lexeme::Kind::Word && current_.kind != Lexeme::Kind::Field)
            Fail("expected a field name");
        auto node = std::make_shared<Node>();
        bool found = false;
        // The first field of that name wins. Its type goes into the node because it decides which
        // literals are allowed and how Evaluate compares the value.
        for (std::size_t i = 0; i < fields_.size() && !found; ++i) {
            if (pal::SameName(fields_[i].name, current_.text)) {
                node->column = i;
                node->type = fields_[i].type;
                found = true;
            }
        }
        if (!found)
            Fail("the table has no field \"" + current_.text + "\"");
        Advance();
        node->op = Operator();
        Literal(*node);
        return node;
    }

    Op Operator() {
        struct Known {
            std::string_view text;
            Op op;
        };
        static constexpr Known kOps[] = {{"=", Op::Equal},   {"<>", Op::NotEqual},
                                         {"<", Op::Less},    {"<=", Op::LessOrEqual},
                                         {">", Op::Greater}, {">=", Op::GreaterOrEqual}};
        if (current_.kind == Lexeme::Kind::Symbol)
            for (const Known& known : kOps)
                if (current_.text == known.text) {
                    Advance();
                    return known.op;
                }
        if (AcceptWord("CONTAINS"))
            return Op::Contains;
        Fail("expected =, <>, <, <=, >, >= or CONTAINS");
    }

    void Literal(Node& node) {
        // Tested first because BLANK fits a field of any type. AcceptWord has already moved past
        // it, so this branch must return before the Advance at the end.
        if (AcceptWord("BLANK")) {
            if (node.op != Op::Equal && node.op != Op::NotEqual)
                Fail("BLANK compares only with = or <>");
            node.blank = true;
            return;
        }
        if (node.op == Op::Contains && !IsText(node.type))
            Fail("CONTAINS needs a text field");
        if (IsText(node.type)) {
            if (current_.kind != Lexeme::Kind::Text)
                Fail("expected a text in quotes for a text field");
            node.text = Upper(current_.text);
        } else if (node.type == bde::FieldType::Bcd) {
            // BCD is parsed straight to Decimal, without passing through a double that could round
            // it.
            const auto number = current_.kind == Lexeme::Kind::Number
                                    ? Decimal::Parse(current_.text)
                                    : std::nullopt;
            if (!number)
                Fail("expected a number for a number field");
            node.decimal = *number;
        } else if (IsNumeric(node.type)) {
            const auto number =
                current_.kind == Lexeme::Kind::Number ? ParseNumber(current_.text) : std::nullopt;
            if (!number)
                Fail("expected a number for a number field");
            node.number = *number;
        } else if (IsBinary(node.type)) {
            Fail("a binary field compares only with BLANK");
        } else {
            Moment(node);
        }
        Advance();
    }

    // A date, time or timestamp in quotes, or TRUE / FALSE.
    void Moment(Node& node) {
        switch (node.type) {
        case bde::FieldType::Date:
            node.text = QuotedMoment(NormalDate, "a date in quotes (\"1996-05-04\" or "
                                                 "\"5/4/1996\") for a date field");
            break;
        case bde::FieldType::Time:
            node.text = QuotedMoment(NormalTime, "a time in quotes (\"13:05\", \"1:05:09 PM\") "
                                                 "for a time field");
            break;
        case bde::FieldType::Timestamp:
            node.text =
                QuotedMoment(NormalTimestamp, "a date and time in quotes (\"1996-05-04 13:05\", "
                                              "\"5/4/1996 1:05 PM\") for a timestamp field");
            break;
        default: { // Logical
            const bool isTrue = pal::SameName(current_.text, "TRUE");
            if (current_.kind != Lexeme::Kind::Word ||
                (!isTrue && !pal::SameName(current_.text, "FALSE")))
                Fail("expected TRUE or FALSE for a logical field");
            if (node.op != Op::Equal && node.op != Op::NotEqual)
                Fail("TRUE and FALSE compare only with = or <>");
            node.number = isTrue ? 1 : 0;
            break;
        }
        }
    }

    // The normal argument is the function that brings the text to its comparable form. A literal
    // without quotes fails in the same way as a text that function rejects.
    std::string QuotedMoment(std::optional<std::string> (*normal)(std::string_view),
                             const std::string& expected) {
        const auto moment =
            current_.kind == Lexeme::Kind::Text ? normal(current_.text) : std::nullopt;
        if (!moment)
            Fail("expected " + expected);
        return *moment;
    }

    // A view and a reference: both must outlive the parser. The nodes copy what they need, so the
    // finished filter depends on neither.
    std::string_view query_;
    const std::vector<bde::FieldDef>& fields_;
    std::size_t at_ = 0;
    Lexeme current_{Lexeme::Kind::End, "", 1};
    int depth_ = 0;
};

template <typename T> bool Compare(Op op, const T& a, const T& b) {
    switch (op) {
    case Op::Equal:
        return a == b;
    case Op::NotEqual:
        return a != b;
    case Op::Less:
        return a < b;
    case Op::LessOrEqual:
        return a <= b;
    case Op::Greater:
        return a > b;
    case Op::GreaterOrEqual:
        return a >= b;
    case Op::Contains:
        break;
    }
    return false;
}

bool Evaluate(const Node& node, const Row& row) {
    switch (node.kind) {
    case Node::Kind::Or:
        for (const auto& child : node.children)
            if (Evaluate(*child, row))
                return true;
        return false;
    case Node::Kind::And:
        for (const auto& child : node.children)
            if (!Evaluate(*child, row))
                return false;
        return true;
    case Node::Kind::Not:
        return !Evaluate(*node.children.front(), row);
    case Node::Kind::Compare:
        break;
    }
    // The row must have at least as many columns as the field list the query was parsed with.
    const std::string& value = row[node.column];
    if (node.blank)
        return value.empty() == (node.op == Op::Equal);
    // Thus for a blank Amount, Amount <= 100 is false but NOT Amount > 100 is true.
    if (value.empty())
        return node.op == Op::NotEqual; // a blank field equals no value
    if (IsText(node.type)) {
        if (node.op == Op::Contains)
            return Upper(value).find(node.text) != std::string::npos;
        return Compare(node.op, Upper(value), node.text);
    }
    switch (node.type) {
    // The value is compared as it stands, so rows must carry dates in the form NormalDate gives.
    // Times and timestamps are brought to their normal form here, for each row.
    case bde::FieldType::Date:
        return Compare(node.op, value, node.text);
    case bde::FieldType::Time:
        return Compare(node.op, NormalTime(value).value_or(""), node.text);
    case bde::FieldType::Timestamp:
        return Compare(node.op, NormalTimestamp(value).value_or(""), node.text);
    case bde::FieldType::Logical:
        return Compare(node.op, pal::SameName(value, "True") ? 1.0 : 0.0, node.number);
    case bde::FieldType::Bcd:
        return Compare(node.op, Decimal::Parse(value).value_or(Decimal()), node.decimal);
    default:
        return Compare(node.op, ParseNumber(value).value_or(0), node.number);
    }
}

} // namespace

RowFilter RowFilter::Parse(std::string_view query, const std::vector<bde::FieldDef>& fields) {
    RowFilter filter;
    // A blank query leaves root_ null, which Matches takes as keep everything. Handed to the
    // parser it would fail for want of a field name.
    if (query.find_first_not_of(" \t") != std::string_view::npos)
        filter.root_ = Parser(query, fields).Query();
    return filter;
}

bool RowFilter::Matches(const Row& row) const {
    return !root_ || Evaluate(*root_, row);
}

// Rejected rows are skipped silently, so an empty result means that the source itself has ended.
// Ordinal and Seek go straight to the source, so positions are the source's own and not a count of
// the kept rows.
std::optional<Row> FilteredRows::Next() {
    while (auto row = rows_->Next())
        if (filter_.Matches(*row))
            return row;
    return std::nullopt;
}

} // namespace paradox::report
