#include "AgentFixture.h"

namespace agent_test {

AgentTest::AgentTest() : host(machine_.Host("drive_c/windows"), AGENT_OBJECT_DIR) {
    host.liveWindows.insert(ComponentWindow);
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
