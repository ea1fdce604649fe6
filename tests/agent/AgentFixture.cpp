/*
 * Sets up and drives the scratch machine an agent test runs on. The constructor fills the
 * machine's folders and registers the component's window; after that a test writes link table
 * rows, opens the library, calls its methods and reads back the posted messages. The helpers share
 * one host, so a call sees what earlier calls left in it.
 */
#include "AgentFixture.h"

namespace agent_test {

// machine_ is declared before host, so it is already built when host asks it for a folder.
AgentTest::AgentTest() : host(machine_.Host("drive_c/windows")) {
    InstallObjects();
    WriteColors({{"ActiveTitle", "0 0 128"}, {"TitleText", "255 255 255"}});
    host.liveWindows.insert(ComponentWindow);
}

// Links rather than copies: a delivered object is loaded once for the whole test binary.
void AgentTest::InstallObjects() {
    const std::filesystem::path folder = AgentFolder();
    std::filesystem::create_directories(folder);
    // Creating a link throws when the name is taken, so this can run once per machine.
    for (const char* file : {"VANDREL.LDL", "VANDREL.FDL", "VANDREL.SDL", "TEST.SDL"})
        std::filesystem::create_symlink(std::filesystem::path(AGENT_OBJECT_DIR) / file,
                                        folder / file);
}

// Removes the link; the built file it points to stays for other tests.
void AgentTest::RemoveObject(const char* file) {
    std::filesystem::remove(AgentFolder() / file);
}

void AgentTest::WriteLinkTable(const std::vector<LinkRow>& rows) {
    // The namespace is needed, as the member of the same name hides the free function.
    agent_test::WriteLinkTable(host.LinkTablePath(), rows);
}

std::vector<LinkRow> AgentTest::LinkTableRows() {
    return ReadLinkTable(host.LinkTablePath());
}

pal::Value AgentTest::OpenLibrary() {
    pal::Value library;
    EXPECT_TRUE(host.objects.OpenLibrary(library, AgentObject, pal::Objects::Global));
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

void AgentTest::WriteColors(const std::map<std::string, std::string>& colors) {
    std::string text = "[colors]\r\n";
    for (const auto& [key, value] : colors)
        text += key + "=" + value + "\r\n";
    machine_.Write("drive_c/windows/WIN.INI", text);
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
