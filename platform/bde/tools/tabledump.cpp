// tabledump [--fields | --json] FILE: prints a table. FILE is a host path, or a DOS path
// inside the machine ("C:\WINDOWS\__VANDRL.DB"). It opens the table shared, so it reads a
// table that other programs hold open.
//
// Without an option: the field names, then the rows, tab-separated, one row a line, each
// value as Paradox shows it: dates as M/D/YYYY, times as HH:MM:SS (.mmm when there are
// milliseconds), timestamps as both, numbers, currency and BCD exactly, memo text, and
// binary, graphic, OLE and bytes fields as their size ("<5000 bytes>"); a blank is empty.
// A tab, newline or carriage return inside a value is printed as \t, \n or \r so that each
// row stays one line. --fields: one line per field, its name, type and size as the header
// gives them, tab-separated. --json: one JSON object per row, names to values: numbers as
// numbers (an infinity of a foreign file, which JSON has no number for, as its text),
// logical as true or false, a blank as null, the rest as the text above.
// A table it cannot read: one line on stderr, exit status 1; a wrong option or none but an
// option: the usage on stderr, exit status 2 (--help: on stdout, status 0).

#include "platform/bde/Table.h"
#include "platform/win/Machine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using bde::FieldDef;
using bde::FieldType;

bool LooksLikeDosPath(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string::npos;
}

std::filesystem::path HostPathOf(const std::string& argument) {
    std::error_code error;
    if (std::filesystem::exists(argument, error) || !LooksLikeDosPath(argument))
        return argument;
    if (auto host = win::ToHostPath(argument))
        return *host;
    throw bde::DatabaseError(bde::ErrorKind::TableMissing, argument,
                             "no such drive or path in the machine");
}

// "YYYY-MM-DD" as M/D/YYYY.
std::string UsDate(std::string_view iso) {
    const auto number = [&](std::size_t at, std::size_t length) {
        return std::to_string(std::stoi(std::string(iso.substr(at, length))));
    };
    return number(5, 2) + "/" + number(8, 2) + "/" + std::string(iso.substr(0, 4));
}

// Whether the text begins with a date as "YYYY-MM-DD"; the engine gives a day outside the
// calendar, which only foreign files hold, as a plain number instead.
bool HasIsoDate(const std::string& text) {
    return text.size() >= 10 && text[4] == '-' && text[7] == '-';
}

// The engine's text form of a value, as shown.
std::string Shown(FieldType type, const std::string& text) {
    if (!HasIsoDate(text))
        return text;
    switch (type) {
    case FieldType::Date:
        return UsDate(text);
    case FieldType::Timestamp: // "YYYY-MM-DD HH:MM:SS[.mmm]"
        return UsDate(text) + text.substr(10);
    default:
        return text;
    }
}

void PrintEscapedForLine(const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '\t':
            std::cout << "\\t";
            break;
        case '\n':
            std::cout << "\\n";
            break;
        case '\r':
            std::cout << "\\r";
            break;
        default:
            std::cout << c;
        }
    }
}

void PrintJsonString(std::string_view text) {
    std::cout << '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            std::cout << '\\' << c;
        } else if (c == '\n') {
            std::cout << "\\n";
        } else if (c == '\t') {
            std::cout << "\\t";
        } else if (c == '\r') {
            std::cout << "\\r";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            std::cout << escaped;
        } else {
            std::cout << c;
        }
    }
    std::cout << '"';
}

bool IsJsonNumber(FieldType type) {
    switch (type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoIncrement:
    case FieldType::Number:
    case FieldType::Currency:
        return true;
    default:
        return false;
    }
}

void PrintJsonValue(FieldType type, const std::string& text) {
    if (text.empty())
        std::cout << "null";
    else if (type == FieldType::Logical)
        std::cout << (text == "True" ? "true" : "false");
    else if (IsJsonNumber(type) && std::isfinite(std::strtod(text.c_str(), nullptr)))
        std::cout << text; // the engine's forms ("-5", "1.5", "1e+300") are JSON numbers
    else
        PrintJsonString(Shown(type, text));
}

// The size the header gives: the length of alpha and bytes fields, the decimals of BCD,
// leader + 10 of BLOb fields, the bytes of the rest.
int HeaderSize(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Bytes:
    case FieldType::Bcd:
        return field.size;
    default:
        return bde::IsBlob(field.type) ? field.size : bde::StorageSize(field);
    }
}

void PrintFields(const std::vector<FieldDef>& fields) {
    for (const FieldDef& field : fields)
        std::cout << field.name << '\t' << bde::TypeName(field.type) << '\t' << HeaderSize(field)
                  << '\n';
}

void PrintRows(bde::Table& table) {
    const auto& fields = table.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        std::cout << (i ? "\t" : "") << fields[i].name;
    std::cout << '\n';
    for (table.First(); !table.Eof(); table.Next()) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i)
                std::cout << '\t';
            PrintEscapedForLine(Shown(fields[i].type, table.FieldAsString(fields[i].name)));
        }
        std::cout << '\n';
    }
}

void PrintJson(bde::Table& table) {
    const auto& fields = table.Fields();
    for (table.First(); !table.Eof(); table.Next()) {
        std::cout << '{';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i)
                std::cout << ',';
            PrintJsonString(fields[i].name);
            std::cout << ':';
            PrintJsonValue(fields[i].type, table.FieldAsString(fields[i].name));
        }
        std::cout << "}\n";
    }
}

enum class Output { Rows, Fields, Json };

} // namespace

int main(int argc, char** argv) {
    Output output = Output::Rows;
    const std::string option = argc == 3 ? argv[1] : "";
    if (option == "--fields")
        output = Output::Fields;
    else if (option == "--json")
        output = Output::Json;
    const char* const usage = "usage: tabledump [--fields | --json] FILE\n";
    const std::string_view only = argc == 2 ? argv[1] : "";
    if (only == "--help" || only == "-h") {
        std::cout << usage;
        return 0;
    }
    // An option without FILE is no table's name.
    if ((argc != 2 && argc != 3) || (argc == 3 && output == Output::Rows) ||
        only.starts_with("--")) {
        std::cerr << usage;
        return 2;
    }
    const std::string file = argv[argc - 1];
    try {
        bde::Table table(HostPathOf(file), file);
        table.Open();
        switch (output) {
        case Output::Rows:
            PrintRows(table);
            break;
        case Output::Fields:
            PrintFields(table.Fields());
            break;
        case Output::Json:
            PrintJson(table);
            break;
        }
    } catch (const bde::DatabaseError& error) {
        std::cout.flush();
        std::cerr << "tabledump: " << error.what() << '\n';
        return 1;
    }
    return std::cout.good() ? 0 : 1;
}
