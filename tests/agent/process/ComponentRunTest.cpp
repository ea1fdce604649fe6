// Whole runs from a real component: the command-line runner's TQuillon writes the link
// table, starts Paradox and turns the agent's messages into its events, one a line.

#include "tests/agent/process/AgentMachine.h"

#include "platform/win/WindowStation.h"

#include <fstream>
#include <iterator>

namespace agent_test {
namespace {

class ComponentRunTest : public AgentMachine {
protected:
    // Starts the runner with its output (its event lines) into a file.
    void StartRunner(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{QUILLON_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        runner_.emplace(argv, quillon::test::ChildOptions{{}, outputFile_, {}});
    }
    // The runner's exit code once it ended (30 s at most). Paradox ends a moment after the
    // component heard Paradox close: it must be gone then too, its desktop's closing being
    // the last it journals.
    std::optional<int> WaitForRunner() {
        const bool ended = Follow([&] { return !runner_->Running(); }, 30s);
        if (!ended) {
            runner_.reset();
            return std::nullopt;
        }
        EXPECT_TRUE(Follow(
            [&] {
                return !Journal(
                            {{"kind", "window"}, {"event", "closed"}, {"class", "PDOXWINDESKTOP"}})
                            .empty();
            },
            10s));
        const auto status = runner_->Wait();
        return status && *status >= 0 ? status : std::nullopt;
    }
    std::vector<std::string> Lines() {
        std::ifstream in(outputFile_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path outputFile_ = Host("C:\\") / "runner.txt";
    std::optional<quillon::test::ChildProcess> runner_;
};

TEST_F(ComponentRunTest, APreviewRunGivesTheComponentsFourEventsInOrder) {
    StartRunner({"preview", "C:\\VANDREL\\TEST.RSL"});
    win::HWND report = 0;
    ASSERT_TRUE(Follow([&] { return (report = win::FindWindow("PDOXREPORT", nullptr)) != 0; }));
    ASSERT_TRUE(Follow([&] { return Lines().size() >= 2; })); // the report reported open
    ASSERT_TRUE(win::PostMessage(report, 0x0111, 0xF060, 0)); // "&Close" of its menu
    EXPECT_EQ(WaitForRunner(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ParadoxOpen", "ReportOpen", "ReportClose",
                                                 "ParadoxClose"}));
    EXPECT_TRUE(ErrorDialogs().empty());
}

TEST_F(ComponentRunTest, APrintRunPrintsBetweenParadoxOpenAndParadoxClose) {
    StartRunner({"print", "--copies", "2", "C:\\VANDREL\\TEST.RSL"});
    EXPECT_EQ(WaitForRunner(), 0);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ParadoxOpen");
    EXPECT_TRUE(lines[1].starts_with("Printed ")) << lines[1];
    EXPECT_EQ(lines[2], "ParadoxClose");
    const auto jobs = Journal({{"kind", "print"}});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Field("copies"), "2");
}

} // namespace
} // namespace agent_test
