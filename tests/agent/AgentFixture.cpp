#include "AgentFixture.h"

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

AgentTest::AgentTest() : windowsDir_(NewTempDir()), host(windowsDir_, AGENT_OBJECT_DIR) {
    host.liveWindows.insert(ComponentWindow);
}

AgentTest::~AgentTest() {
    std::error_code ignored;
    std::filesystem::remove_all(windowsDir_, ignored);
}

void AgentTest::WriteLinkTable(const std::vector<LinkRow>& rows) {
    agent_test::WriteLinkTable(host.LinkTablePath(), rows);
}

std::vector<LinkRow> AgentTest::LinkTableRows() {
    return ReadLinkTable(host.LinkTablePath());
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
