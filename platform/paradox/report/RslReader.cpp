/*
 * Reads the text of a report design line by line into a ReportDesign, or throws a DesignError with
 * a line number. Each line is split into tokens, wrapped in a reader that hands them out from left
 * to right, and interpreted by two pieces of state: whether the RSL 1 header has been seen and
 * whether a band is open. Objects gather in the open band, which moves into the design at its END.
 * Checks that depend on the whole text, such as a group band without a GROUP line, wait until the
 * last line has been read.
 */
#include "platform/paradox/report/RslReader.h"

#include "platform/paradox/api/Value.h"
#include "platform/paradox/report/SpecialFields.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace paradox::report {
namespace {

// Limits of the format, each well above what a report needs, so that no design of the
// 1 MiB a design may have makes a window, a page or a row cost without bound.
constexpr std::size_t kLongestTitle = 255; // characters
constexpr std::size_t kLongestText = 1000; // characters of a TEXT object
constexpr std::size_t kObjectsPerBand = 500;
// This is 144000 twips, small enough that a sum or difference of two measures stays far inside an
// int32.
constexpr double kLargestMeasure = 1440.0 * 100; // 100 inches: paper, margins, places, sizes

// Characters of UTF-8 text: its bytes that start one.
std::size_t CharactersOf(std::string_view text) {
    std::size_t characters = 0;
    // Bytes after the first of a character have the form 10xxxxxx and are left out: "é" is C3 A9,
    // where C3 counts and A9 does not, giving 1.
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

struct Token {
    std::string text;
    // Tells the text "END" from the keyword END, and lets an empty text in quotes still be a
    // token.
    bool quoted = false;
};

// Splits one line: blanks separate, "..." is one token ("" inside stands for "), and a
// ";" outside quotes starts a comment.
std::vector<Token> Tokens(std::string_view line, int lineNumber) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == ';') {
            break;
        } else if (c == '"') {
            Token token{{}, true};
            for (++i;; ++i) {
                if (i >= line.size())
                    throw DesignError(lineNumber, "a text in quotes has no closing quote");
                if (line[i] == '"') {
                    // A doubled quote is kept as one character and the text goes on: "say ""hi"""
                    // yields say "hi".
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        token.text += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text += line[i];
            }
            tokens.push_back(std::move(token));
        } else {
            // The character c is none of these, so the word has at least one. A quote also ends
            // it: ab"cd" gives two tokens. If no delimiter follows, end is npos and substr stops
            // at the end of the line.
            const std::size_t end = line.find_first_of(" \t\r;\"", i);
            tokens.push_back({std::string(line.substr(i, end - i)), false});
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return tokens;
}

bool Is(const Token& token, std::string_view keyword) {
    return !token.quoted && pal::SameName(token.text, keyword);
}

// The tokens of one line, read from left to right.
class LineReader {
public:
    LineReader(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    int Line() const { return line_; }
    bool AtEnd() const { return next_ >= tokens_.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }
    // Consumes the token only on a match, which lets callers try keywords one after another in an
    // if chain.
    bool Accept(std::string_view keyword) {
        if (AtEnd() || !Is(tokens_[next_], keyword))
            return false;
        ++next_;
        return true;
    }
    [[noreturn]] void Fail(const std::string& problem) const { throw DesignError(line_, problem); }

    // The argument names the missing thing for the message. The reference points into tokens_, so
    // it stays good across later calls on the same reader.
    const Token& Next(const char* what) {
        if (AtEnd())
            Fail(std::string("expected ") + what + " at the end of the line");
        return tokens_[next_++];
    }
    std::string Word(const char* what) {
        const Token& token = Next(what);
        if (token.quoted)
            Fail(std::string("expected ") + what + ", not a text in quotes");
        return token.text;
    }
    std::string Text(const char* what) {
        const Token& token = Next(what);
        if (!token.quoted)
            Fail(std::string("expected ") + what + " in quotes, not \"" + token.text + "\"");
        return token.text;
    }
    // A text in quotes or a bare word: names of files and fields.
    std::string Name(const char* what) { return Next(what).text; }

    int Whole(const char* what, int low, int high) {
        const std::string word = Word(what);
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The conversion stops at the first character it cannot use, so comparing end with the end
        // of the word rejects 12pt or 3.5. A number too large for an int comes back as an error.
        if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
            Fail(std::string("expected ") + what + " (a whole number from " + std::to_string(low) +
                 " to " + std::to_string(high) + "), not \"" + word + "\"");
        return value;
    }

    // A measure: a number with a unit (in, cm, mm, pt), or whole twips without one.
    std::int32_t Measure(const char* what, bool mayBeNegative = false) {
        const std::string word = Word(what);
        struct Unit {
            std::string_view suffix;
            double twips;
        };
        // Twips per unit, 1440 to the inch. No unit has a factor of 1, so a scale of 1.0 below
        // means that none was written.
        static constexpr Unit kUnits[] = {
            {"in", 1440.0}, {"cm", 1440.0 / 2.54}, {"mm", 144.0 / 2.54}, {"pt", 20.0}};
        std::string_view number = word;
        double scale = 1.0;
        for (const Unit& unit : kUnits) {
            // The unit must follow at least one character, so a bare "in" keeps its letters and
            // then fails as a number.
            if (number.size() > unit.suffix.size() &&
                pal::SameName(number.substr(number.size() - unit.suffix.size()), unit.suffix)) {
                number.remove_suffix(unit.suffix.size());
                scale = unit.twips;
                break;
            }
        }
        double value = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        // A plain 12.5 is refused as a fraction of a twip, while 12.5pt becomes 250 and 1cm, about
        // 566.93, rounds to 567.
        const bool whole = scale != 1.0 || value == std::floor(value);
        const double twips = std::round(value * scale);
        // The conversion also reads inf and nan, so the range is checked before the cast, which is
        // undefined for a value that does not fit.
        if (error != std::errc() || end != number.data() + number.size() || !whole ||
            !std::isfinite(twips) || std::fabs(twips) > kLargestMeasure ||
            (!mayBeNegative && twips < 0))
            Fail(std::string("expected ") + what +
                 " (a number with in, cm, mm or pt, or whole twips, at most 100in), not \"" + word +
                 "\"");
        return static_cast<std::int32_t>(twips);
    }

    void ExpectEnd() const {
        if (!AtEnd())
            Fail("unexpected \"" + tokens_[next_].text + "\" at the end of the line");
    }

private:
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    int line_;
};

struct BandName {
    std::string_view name;
    BandKind kind;
};
// Read in both directions: StartBand looks up a kind by its name, and NameOf finds the name of a
// kind for messages.
constexpr BandName kBandNames[] = {
    {"REPORTHEADER", BandKind::ReportHeader}, {"PAGEHEADER", BandKind::PageHeader},
    {"GROUPHEADER", BandKind::GroupHeader},   {"RECORD", BandKind::Record},
    {"GROUPFOOTER", BandKind::GroupFooter},   {"PAGEFOOTER", BandKind::PageFooter},
    {"REPORTFOOTER", BandKind::ReportFooter},
};

std::string_view NameOf(BandKind kind) {
    for (const BandName& band : kBandNames)
        if (band.kind == kind)
            return band.name;
    return "?";
}

// Sets family and size and leaves bold and italic as they were.
void ReadFont(LineReader& in, TextFont& font) {
    font.family = in.Text("a font family");
    if (font.family.empty())
        in.Fail("the font family is empty");
    font.pointSize = in.Whole("a font size in points", 1, 200);
}

// The options after a text-like object: FONT, BOLD, ITALIC, LEFT/CENTER/RIGHT, DECIMALS.
void ReadTextOptions(LineReader& in, DesignObject& object) {
    // Options come in any order, and a later one of the same sort replaces an earlier. BOLD and
    // ITALIC can be switched on but not off, so an object under a bold design font stays bold.
    while (!in.AtEnd()) {
        if (in.Accept("FONT"))
            ReadFont(in, object.font);
        else if (in.Accept("BOLD"))
            object.font.bold = true;
        else if (in.Accept("ITALIC"))
            object.font.italic = true;
        else if (in.Accept("LEFT"))
            object.align = Align::Left;
        else if (in.Accept("CENTER"))
            object.align = Align::Center;
        else if (in.Accept("RIGHT"))
            object.align = Align::Right;
        else if (in.Accept("DECIMALS"))
            object.decimals = in.Whole("a number of decimals", 0, 10);
        else
            in.Fail("unknown option \"" + in.Peek()->text +
                    "\" (FONT, BOLD, ITALIC, LEFT, CENTER, RIGHT, DECIMALS)");
    }
}

void ReadFrameOptions(LineReader& in, DesignObject& object) {
    while (!in.AtEnd()) {
        if (in.Accept("THICKNESS"))
            object.thickness = in.Measure("a thickness");
        else
            in.Fail("unknown option \"" + in.Peek()->text + "\" (THICKNESS)");
    }
}

class Reader {
public:
    ReportDesign Read(std::string_view text) {
        int number = 0;
        std::size_t start = 0;
        // The <= lets an empty text, or the rest after a final line break, count as one more empty
        // line. On a last line without a break, end is the text's size and start passes it, which
        // ends the loop.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            ++number;
            // A \r before the line break is still in the line here; outside quotes Tokens treats
            // it as a blank.
            ReadLine(LineReader(Tokens(text.substr(start, end - start), number), number));
            start = end + 1;
        }
        // Reached without a header when the text holds nothing but blank lines and comments; any
        // other first line has already failed in ReadLine.
        if (!sawHeader_)
            throw DesignError(1, "not a report design: the first line must be \"RSL 1\"");
        if (band_)
            throw DesignError(band_->line,
                              "the band " + std::string(NameOf(band_->kind)) + " has no END");
        if (design_.table.empty())
            throw DesignError(number, "the design names no TABLE");
        // Checked here rather than at BAND because the GROUP line may come after the bands.
        for (const auto& band : design_.bands)
            if (band &&
                (band->kind == BandKind::GroupHeader || band->kind == BandKind::GroupFooter) &&
                design_.groupField.empty())
                throw DesignError(band->line, "a group band needs a GROUP line");
        // The design is a member, so without the move it would be copied.
        return std::move(design_);
    }

private:
    void ReadLine(LineReader in) {
        // Blank and comment lines are skipped before the header test, so comments may stand above
        // RSL 1.
        if (in.AtEnd())
            return;
        if (!sawHeader_) {
            if (!in.Accept("RSL") || in.AtEnd() || in.Peek()->text != "1")
                in.Fail("not a report design: the first line must be \"RSL 1\"");
            in.Next("1");
            in.ExpectEnd();
            sawHeader_ = true;
            return;
        }
        // The open band decides how a line is read: TEXT is an object inside a band and a fault
        // outside it.
        if (band_)
            ReadBandLine(in);
        else
            ReadDesignLine(in);
        in.ExpectEnd();
    }

    void ReadDesignLine(LineReader& in) {
        if (in.Accept("TITLE")) {
            design_.title = in.Text("the report's title");
            if (CharactersOf(design_.title) > kLongestTitle)
                in.Fail("the title is longer than " + std::to_string(kLongestTitle) +
                        " characters");
        } else if (in.Accept("TABLE")) {
            if (!design_.table.empty())
                in.Fail("a second TABLE line");
            design_.table = in.Name("the table's file name");
            design_.tableLine = in.Line();
            if (design_.table.empty())
                in.Fail("the table's file name is empty");
        } else if (in.Accept("PAPER")) {
            ReadPaper(in);
        } else if (in.Accept("ORIENTATION")) {
            if (in.Accept("PORTRAIT"))
                design_.orientation = Orientation::Portrait;
            else if (in.Accept("LANDSCAPE"))
                design_.orientation = Orientation::Landscape;
            else
                in.Fail("expected PORTRAIT or LANDSCAPE");
        } else if (in.Accept("MARGINS")) {
            // One statement each, so that the tokens are taken in the order left, top, right,
            // bottom. All four are required, since Measure fails at the end of the line.
            design_.margins.left = in.Measure("the left margin");
            design_.margins.top = in.Measure("the top margin");
            design_.margins.right = in.Measure("the right margin");
            design_.margins.bottom = in.Measure("the bottom margin");
            design_.marginsLine = in.Line();
        } else if (in.Accept("FONT")) {
            // Objects copy this font as they are read, so the line affects only the objects below
            // it.
            ReadFont(in, design_.font);
            while (!in.AtEnd()) {
                if (in.Accept("BOLD"))
                    design_.font.bold = true;
                else if (in.Accept("ITALIC"))
                    design_.font.italic = true;
                else
                    in.Fail("unknown option \"" + in.Peek()->text + "\" (BOLD, ITALIC)");
            }
        } else if (in.Accept("GROUP")) {
            if (!design_.groupField.empty())
                in.Fail("a second GROUP line (a report has one level of grouping)");
            design_.groupField = in.Name("the field to group by");
            design_.groupLine = in.Line();
        } else if (in.Accept("BAND")) {
            StartBand(in);
        } else if (in.Accept("END")) {
            in.Fail("END without a BAND");
        } else {
            const Token& token = in.Next("a keyword");
            if (IsObjectKeyword(token))
                in.Fail("\"" + token.text + "\" outside a BAND");
            in.Fail("unknown keyword \"" + token.text + "\"");
        }
    }

    void ReadPaper(LineReader& in) {
        struct Paper {
            std::string_view name;
            std::int32_t width, height;
        };
        // In twips: LETTER is 8.5 by 11 inches, and 8.5 x 1440 = 12240. A4 is 210 by 297 mm,
        // rounded to 11906 and 16838.
        static constexpr Paper kPapers[] = {
            {"LETTER", 12240, 15840}, {"LEGAL", 12240, 20160}, {"A4", 11906, 16838}};
        design_.paperLine = in.Line();
        const Token* token = in.Peek();
        for (const Paper& paper : kPapers) {
            // The token is null when nothing follows PAPER; the loop then finds nothing and
            // Measure below reports what is missing.
            if (token && Is(*token, paper.name)) {
                in.Next("a paper");
                design_.paperWidth = paper.width;
                design_.paperHeight = paper.height;
                return;
            }
        }
        design_.paperWidth = in.Measure("the paper's width (or LETTER, LEGAL, A4)");
        design_.paperHeight = in.Measure("the paper's height");
        if (design_.paperWidth < 1440 || design_.paperHeight < 1440)
            in.Fail("the paper must be at least one inch each way");
    }

    void StartBand(LineReader& in) {
        const std::string name = in.Word("a band (REPORTHEADER, PAGEHEADER, GROUPHEADER, RECORD, "
                                         "GROUPFOOTER, PAGEFOOTER, REPORTFOOTER)");
        const BandName* found = nullptr;
        for (const BandName& band : kBandNames)
            if (pal::SameName(band.name, name))
                found = &band;
        if (!found)
            in.Fail("unknown band \"" + name +
                    "\" (REPORTHEADER, PAGEHEADER, GROUPHEADER, RECORD, GROUPFOOTER, "
                    "PAGEFOOTER, REPORTFOOTER)");
        // Bands are filed at their END, so this sees the finished ones. A BAND inside an open band
        // does not get here: ReadBandLine refuses it as an unknown object.
        if (design_.bands[static_cast<std::size_t>(found->kind)])
            in.Fail("a second " + std::string(found->name) + " band");
        band_ = Band{found->kind, in.Line(), in.Measure("the band's height"), {}};
        if (band_->height == 0)
            in.Fail("a band needs a height above 0");
    }

    static bool IsObjectKeyword(const Token& token) {
        for (const char* keyword : {"TEXT", "FIELD", "SUM", "COUNT", "LINE", "BOX"})
            if (Is(token, keyword))
                return true;
        return false;
    }

    void ReadBandLine(LineReader& in) {
        if (in.Accept("END")) {
            const BandKind kind = band_->kind;
            design_.bands[static_cast<std::size_t>(kind)] = std::move(band_);
            // A moved-from optional still holds a value, so without the reset later lines would go
            // to this band and Read would report it as having no END.
            band_.reset();
            return;
        }
        DesignObject object;
        object.line = in.Line();
        object.font = design_.font;
        const Token& keyword = in.Next("an object");
        if (Is(keyword, "LINE")) {
            object.kind = ObjectKind::Line;
            object.x = in.Measure("the line's start x");
            object.y = in.Measure("the line's start y");
            // The line gives two end points, stored as a start and a signed extent: from x 1in to
            // x 0.5in the width is 720 - 1440 = -720.
            object.width = in.Measure("the line's end x") - object.x;
            object.height = in.Measure("the line's end y") - object.y;
            ReadFrameOptions(in, object);
        } else if (Is(keyword, "BOX")) {
            object.kind = ObjectKind::Box;
            ReadRect(in, object);
            ReadFrameOptions(in, object);
        } else if (Is(keyword, "TEXT")) {
            object.kind = ObjectKind::Text;
            ReadRect(in, object);
            object.text = in.Text("the text");
            if (CharactersOf(object.text) > kLongestText)
                in.Fail("the text is longer than " + std::to_string(kLongestText) + " characters");
            // A fault comes back as a message, so a bad special field is refused while its line
            // number is still at hand.
            if (const auto fault = SpecialFieldFault(object.text))
                in.Fail(*fault);
            ReadTextOptions(in, object);
        } else if (Is(keyword, "FIELD") || Is(keyword, "SUM")) {
            object.kind = Is(keyword, "FIELD") ? ObjectKind::Field : ObjectKind::Sum;
            ReadRect(in, object);
            // Whether the table has this field is not checked here, as the design knows the table
            // by name alone.
            object.text = in.Name("a field name");
            ReadTextOptions(in, object);
        } else if (Is(keyword, "COUNT")) {
            object.kind = ObjectKind::Count;
            ReadRect(in, object);
            ReadTextOptions(in, object);
        } else {
            in.Fail("unknown object \"" + keyword.text +
                    "\" (TEXT, FIELD, SUM, COUNT, LINE, BOX, or END)");
        }
        CheckPlace(in, object);
        // Tested before adding, so the 500th object is accepted and the 501st refused.
        if (band_->objects.size() == kObjectsPerBand)
            in.Fail("a band holds at most " + std::to_string(kObjectsPerBand) + " objects");
        band_->objects.push_back(std::move(object));
    }

    static void ReadRect(LineReader& in, DesignObject& object) {
        object.x = in.Measure("x");
        object.y = in.Measure("y");
        object.width = in.Measure("the width");
        object.height = in.Measure("the height");
    }

    void CheckPlace(const LineReader& in, const DesignObject& object) const {
        const BandKind kind = band_->kind;
        const bool totals = object.kind == ObjectKind::Sum || object.kind == ObjectKind::Count;
        if (totals && kind != BandKind::GroupFooter && kind != BandKind::ReportFooter)
            in.Fail("SUM and COUNT belong in GROUPFOOTER or REPORTFOOTER, not " +
                    std::string(NameOf(kind)));
        if (object.kind == ObjectKind::Field && kind != BandKind::Record &&
            kind != BandKind::GroupHeader && kind != BandKind::GroupFooter)
            in.Fail("FIELD belongs in RECORD, GROUPHEADER or GROUPFOOTER, not " +
                    std::string(NameOf(kind)));
        // A LINE may run upwards, so either end can be the lower one: y 200 with height -100 gives
        // bottom 200 and top 100. A bottom equal to the band's height is allowed.
        const std::int32_t bottom = std::max(object.y, object.y + object.height);
        if (std::min(object.y, object.y + object.height) < 0 || bottom > band_->height)
            in.Fail("the object reaches below its band (the band is " +
                    std::to_string(band_->height) + " twips high)");
        // The min takes in a width below zero, so this tests the leftmost point: x 1440 with width
        // -720 gives 720.
        if (object.x + std::min(0, object.width) < 0)
            in.Fail("the object reaches left of its band");
    }

    ReportDesign design_;
    std::optional<Band> band_;
    bool sawHeader_ = false;
};

} // namespace

// Each call gets a fresh Reader, so no header flag or open band carries over from one design to
// the next.
ReportDesign ReadRsl(std::string_view text) {
    return Reader().Read(text);
}

} // namespace paradox::report
