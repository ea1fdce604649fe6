// tabledump FILE: prints a table's field names, then its rows, tab-separated, one row a
// line. FILE is a host path, or a DOS path inside the machine ("C:\WINDOWS\__VANDRL.DB").
// A tab, newline or carriage return inside a value is printed as \t, \n or \r so that
// each row stays one line. A table it cannot read: one line on stderr, exit status 1.

#include "platform/bde/Table.h"
#include "platform/win/Machine.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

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

void PrintField(const std::string& text) {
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

void Dump(bde::Table& table) {
    table.Open();
    const auto& fields = table.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        std::cout << (i ? "\t" : "") << fields[i].name;
    std::cout << '\n';
    for (table.First(); !table.Eof(); table.Next()) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i)
                std::cout << '\t';
            PrintField(table.FieldAsString(fields[i].name));
        }
        std::cout << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tabledump FILE\n";
        return 2;
    }
    try {
        bde::Table table(HostPathOf(argv[1]), argv[1]);
        Dump(table);
    } catch (const bde::DatabaseError& error) {
        std::cout.flush();
        std::cerr << "tabledump: " << error.what() << '\n';
        return 1;
    }
    return std::cout.good() ? 0 : 1;
}
