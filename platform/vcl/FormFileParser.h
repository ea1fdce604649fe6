#pragma once
// Parses form file text into its tree of object blocks, without knowing any class:
//
//   object DemoForm: TDemoForm        (or "object TTabPage": a block without a name)
//     Left = 200                      integer, also negative or $hex
//     Caption = 'Demo' + #13'two'     string, concatenated with + across lines
//     BorderStyle = bsDialog          identifier: an enumeration, colour or method name
//     Font.Style = [fsBold, fsItalic] set
//     Items.Strings = ('a' 'b')       list
//     object Button1: TButton ... end
//   end
//
// Within a block the properties come first, then the nested blocks. Blocks and lists nest
// at most 64 deep. A syntax error raises EFilerError naming the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::formfile {

struct Value {
    enum class Kind { Identifier, String, Integer, Set, List };
    Kind kind = Kind::Integer;
    int line = 1;
    std::string text; // identifier or decoded string
    std::int64_t integer = 0;
    std::vector<std::string> set; // the identifiers of a set
    std::vector<Value> items;     // the values of a list
};

struct PropertyAssignment {
    int line = 1;
    std::string path; // "Left", "Font.Name", "Items.Strings"
    Value value;
};

struct ObjectBlock {
    int line = 1;
    std::string name; // empty for a block without a name
    std::string className;
    std::vector<PropertyAssignment> properties;
    std::vector<ObjectBlock> children;
};

ObjectBlock ParseFormText(std::string_view text);

} // namespace vcl::formfile
