#include "AgentFixture.h"

#include "platform/bde/Table.h"

#include <stdexcept>
#include <stdlib.h>

namespace agent_test {

namespace {
std::filesystem::path NewTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "agent-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}
} // namespace

std::ostream& operator<<(std::ostream& out, const LinkRow& row) {
    return out << "{" << row.property << ", " << row.type << ", " << row.value << ", " << row.tag
               << "}";
}

AgentTest::AgentTest() : windowsDir_(NewTempDir()), host(windowsDir_, AGENT_OBJECT_DIR) {
    host.liveWindows.insert(ComponentWindow);
}

AgentTest::~AgentTest() {
    std::error_code ignored;
    std::filesystem::remove_all(windowsDir_, ignored);
}

void AgentTest::WriteLinkTable(const std::vector<LinkRow>& rows) {
    bde::Table table(host.LinkTablePath());
    table.Create({{"Property", bde::FieldType::Alpha, 32},
                  {"Type", bde::FieldType::Alpha, 16},
                  {"Value", bde::FieldType::Alpha, 255},
                  {"Tag", bde::FieldType::Alpha, 32}});
    table.Open();
    for (const LinkRow& row : rows) {
        table.Append();
        table.SetFieldAsString("Property", row.property);
        table.SetFieldAsString("Type", row.type);
        table.SetFieldAsString("Value", row.value);
        table.SetFieldAsString("Tag", row.tag);
        table.Post();
    }
}

std::vector<LinkRow> AgentTest::LinkTableRows() {
    std::vector<LinkRow> rows;
    bde::Table table(host.LinkTablePath());
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
        rows.push_back({table.FieldAsString("Property"), table.FieldAsString("Type"),
                        table.FieldAsString("Value"), table.FieldAsString("Tag")});
    }
    return rows;
}

std::vector<LinkRow> AgentTest::PreviewRows(std::string mode) {
    return {{"ReportPath", "String", "C:\\REPORTS\\", ""},
            {"ReportName", "String", "SALES.RSL", ""},
            {"QuillonDir", "System", "C:\\VANDREL\\", ""},
            HandleRow(),
            {"AutoUnload", "System", "1", ""},
            {"QuillonMode", "System", std::move(mode), ""}};
}

LinkRow AgentTest::HandleRow(std::string value) {
    return {"QuillonComponentHandle", "System", std::move(value), ""};
}

LinkRow AgentTest::ErrorRow(std::int16_t code, std::string message) {
    return {"ParadoxError", "System", std::move(message), std::to_string(code)};
}

pal::Value AgentTest::OpenLibrary() {
    pal::Value library;
    EXPECT_TRUE(host.objects.OpenLibrary(library, "VANDREL", pal::Objects::Global));
    return library;
}

pal::Value AgentTest::Call(const pal::Value& target, const char* method,
                           std::vector<pal::Arg> args) {
    return host.objects.Call(target, method, std::move(args));
}

pal::Value AgentTest::InitedLibrary() {
    pal::Value library = OpenLibrary();
    Call(library, "Init");
    return library;
}

MessageList AgentTest::Messages() const {
    MessageList messages;
    for (const Posted& post : host.posted) {
        EXPECT_EQ(post.window, ComponentWindow);
        EXPECT_EQ(post.lParam, 0);
        messages.emplace_back(post.message, post.wParam);
    }
    return messages;
}

} // namespace agent_test
