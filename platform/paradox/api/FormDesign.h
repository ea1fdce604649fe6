#pragma once
// A form's design as the delivered form carries it: one page in twips (1440 to the inch,
// drawn at the screen's resolution) holding objects by name in a tree. A box contains
// other objects, whose positions are relative to the box. Names compare without regard
// to case; an object is reached by its dotted path from the page ("TOOLBAROBJECT.TITLEBAR").

#include <cstdint>
#include <string>
#include <vector>

namespace pal {

using Color = std::int32_t; // red + 256 * green + 65536 * blue

constexpr Color Rgb(int red, int green, int blue) {
    return Color(red + 256 * green + 65536 * blue);
}

enum class ObjectType : std::uint8_t { Box, Text, Button };
enum class Frame : std::uint8_t { None, Line, Raised, Sunken };
enum class Alignment : std::uint8_t { Left, Center, Right };

struct Font {
    std::string family = "Arial";
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
};

struct Rect {
    std::int32_t left = 0, top = 0, width = 0, height = 0; // twips
};

struct FormObject {
    std::string name;
    ObjectType type = ObjectType::Box;
    Rect rect;
    Color color = Rgb(255, 255, 255);
    Frame frame = Frame::None;
    std::string text; // design text of a text object, label of a button
    Font font;
    Color fontColor = Rgb(0, 0, 0);
    Alignment alignment = Alignment::Left;
    std::vector<FormObject> children; // boxes only
};

struct FormDesign {
    std::string name = "THEFORM"; // the form object's own name
    std::string title;            // the window's title
    std::int32_t pageWidth = 0;   // twips
    std::int32_t pageHeight = 0;
    Color color = Rgb(192, 192, 192);
    bool frameless = false; // no window caption or border: the form draws its own
    std::vector<FormObject> objects;
};

} // namespace pal
