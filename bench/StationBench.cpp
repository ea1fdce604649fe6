// PostMessage from one process to another, beside the same traffic over raw AF_UNIX
// datagram sockets between two processes, measured in the same run: one-way latency (a
// ping-pong, halved) and throughput (a pipeline of a few messages in flight). Prints
// both and their ratio at the end.
//
// The echo peers are this program itself, started again with --raw-echo or
// --station-echo.

#include "platform/win/StationProtocol.h"
#include "platform/win/WindowStation.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Times round trips and pipelined traffic with a second process, over raw datagrams and over
// window messages. Each benchmark function builds a peer object that spawns this program in an
// echo mode, waits for its ready signal, trades messages with it, then ends and reaps it. A
// spawned echo learns its addresses from its arguments and environment, so main handles the echo
// modes first and otherwise makes the scratch directory before a benchmark runs. The reporter
// keeps the times by function name, and the summary pairs them.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Fewer than the kernel queues for one datagram socket (net.unix.max_dgram_qlen is 10),
// so no post is refused for a full inbox.
constexpr int kInFlight = 8;
constexpr win::UINT kPing = win::WM_USER + 1;
constexpr win::UINT kReady = win::WM_USER + 2;
// The echo stops on the length of this datagram, one byte, and does not look at its value.
constexpr unsigned char kQuit = 'q';

std::string self;
fs::path scratch;

// The strings in `all` own the bytes argv points to, so they must live until posix_spawn returns.
// Passing environ hands the child the directories MakeScratch set. A failed spawn gives -1.
pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{self};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

sockaddr_un Address(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte less than the array is copied into a zeroed struct, so the path ends in a null; a
    // longer path is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

int BoundSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(path);
    // A socket file outlives its socket, and bind fails on a name that exists, so the name is
    // removed first.
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        std::perror("bind");
    return fd;
}

bool SendTo(int fd, const fs::path& path, const void* bytes, std::size_t size) {
    const sockaddr_un address = Address(path);
    return sendto(fd, bytes, size, 0, reinterpret_cast<const sockaddr*>(&address),
                  sizeof address) == static_cast<ssize_t>(size);
}

// ---- the echo peers ------------------------------------------------------------------

int RawEcho(const fs::path& own, const fs::path& peer) {
    const int fd = BoundSocket(own);
    unsigned char bytes[64] = {kQuit + 1}; // one byte: ready
    // Sent only after the bind, so that the parent's first message finds an address to go to.
    SendTo(fd, peer, bytes, 1);
    for (;;) {
        const ssize_t size = recv(fd, bytes, sizeof bytes, 0);
        // This covers the one-byte quit as well as a failed recv (-1), so a message to be echoed
        // must be longer than one byte.
        if (size <= 1)
            return 0;
        SendTo(fd, peer, bytes, static_cast<std::size_t>(size));
    }
}

int StationEcho(win::HWND peer) {
    bool open = true;
    const win::HWND hwnd = win::CreateWindow(
        "BenchEcho", "", [&](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM l) {
            if (m == kPing)
                win::PostMessage(peer, kPing, w, l);
            else if (m == win::WM_CLOSE)
                open = false;
        });
    // The handle travels as the WPARAM, which is how the parent learns where to post.
    if (hwnd == 0 || !win::PostMessage(peer, kReady, hwnd, 0))
        return 1;
    while (open)
        win::WaitAndDispatchMessages(-1);
    return 0;
}

// ---- the measuring side --------------------------------------------------------------

// A raw echo peer and our socket; each datagram is as long as a station post.
class RawPeer {
public:
    // Members are initialised in declaration order, so ours_ must stay declared before fd_, which
    // binds to it. Our socket exists before the spawn, and the blocking recv holds the caller
    // until the echo has bound its own.
    RawPeer()
        : ours_(scratch / "raw-bench"), theirs_(scratch / "raw-echo"), fd_(BoundSocket(ours_)) {
        pid_ = Spawn({"--raw-echo", theirs_.string(), ours_.string()});
        unsigned char ready;
        recv(fd_, &ready, 1, 0);
    }
    // The quit byte goes out through fd_, so the close comes last.
    ~RawPeer() {
        SendTo(fd_, theirs_, &kQuit, 1);
        waitpid(pid_, nullptr, 0);
        close(fd_);
    }
    bool Send() { return SendTo(fd_, theirs_, datagram_.data(), datagram_.size()); }
    bool Receive() { return recv(fd_, datagram_.data(), datagram_.size(), 0) > 0; }

private:
    fs::path ours_, theirs_;
    int fd_;
    pid_t pid_ = -1;
    win::station::Datagram datagram_{};
};

// A station echo peer and our window, counting the replies it gets.
class StationPeer {
public:
    StationPeer() {
        own_ = win::CreateWindow("BenchTest", "",
                                 [this](win::HWND, win::UINT m, win::WPARAM w, win::LPARAM) {
                                     if (m == kReady)
                                         echo_ = w;
                                     else if (m == kPing)
                                         ++replies_;
                                 });
        pid_ = Spawn({"--station-echo", std::to_string(own_)});
        // Ends when the echo's handle has come or when a wait returns false; Ready() tells the two
        // apart.
        while (echo_ == 0 && win::WaitAndDispatchMessages(10000))
            ;
    }
    ~StationPeer() {
        win::PostMessage(echo_, win::WM_CLOSE, 0, 0);
        waitpid(pid_, nullptr, 0);
        win::DestroyWindow(own_);
    }
    bool Ready() const { return echo_ != 0; }
    bool Send() { return win::PostMessage(echo_, kPing, 0, 0) == win::TRUE; }
    // Waits until more than `seen` replies have come.
    void AwaitBeyond(long seen) {
        // The count is tested first, so replies already dispatched make this return at once.
        while (replies_ <= seen)
            win::WaitAndDispatchMessages(-1);
    }
    long Replies() const { return replies_; }

private:
    win::HWND own_ = 0;
    win::HWND echo_ = 0;
    long replies_ = 0;
    pid_t pid_ = -1;
};

void RawPingPong(benchmark::State& state) {
    RawPeer peer;
    for (auto _ : state)
        if (!peer.Send() || !peer.Receive())
            state.SkipWithError("the raw echo stopped");
}

void StationPingPong(benchmark::State& state) {
    StationPeer peer;
    if (!peer.Ready())
        state.SkipWithError("the station echo did not start");
    for (auto _ : state) {
        const long seen = peer.Replies();
        if (!peer.Send()) {
            state.SkipWithError("PostMessage failed");
            break;
        }
        peer.AwaitBeyond(seen);
    }
}

void RawThroughput(benchmark::State& state) {
    RawPeer peer;
    // Fills the pipeline. Each iteration then takes one echo and sends one message, so eight stay
    // in flight and an iteration costs one message.
    for (int i = 0; i < kInFlight; ++i)
        peer.Send();
    for (auto _ : state)
        if (!peer.Receive() || !peer.Send())
            state.SkipWithError("the raw echo stopped");
    // After n iterations n + 8 messages were sent and n received; the last eight are drained here.
    for (int i = 0; i < kInFlight; ++i)
        peer.Receive();
    state.SetItemsProcessed(state.iterations());
}

void StationThroughput(benchmark::State& state) {
    StationPeer peer;
    if (!peer.Ready())
        state.SkipWithError("the station echo did not start");
    for (int i = 0; i < kInFlight; ++i)
        peer.Send();
    long completed = 0;
    for (auto _ : state) {
        peer.AwaitBeyond(completed++);
        if (!peer.Send()) {
            state.SkipWithError("PostMessage failed");
            break;
        }
    }
    // After 100 full iterations 108 messages were posted, and waiting beyond 107 replies takes in
    // the last one.
    peer.AwaitBeyond(completed + kInFlight - 1);
    state.SetItemsProcessed(state.iterations());
}

// The summary prints the stored times as "us" without converting them, so these units must stay
// microseconds.
BENCHMARK(RawPingPong)->Unit(benchmark::kMicrosecond);
BENCHMARK(StationPingPong)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawThroughput)->Unit(benchmark::kMicrosecond);
BENCHMARK(StationThroughput)->Unit(benchmark::kMicrosecond);

// The console report, keeping each benchmark's time per iteration for the summary: the
// median when the run is repeated (--benchmark_repetitions), as the machine may be busy.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // A later run of the same function overwrites the earlier one. The library reports the
    // aggregates after the repetitions, so the median is what stays.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                microseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const {
        std::printf("\nStation against raw AF_UNIX datagrams, same run:\n");
        // An iteration is a whole round trip: 20 us there and back is printed as 10 us one way.
        Line("one-way latency", "PingPong", 0.5, "us");
        Line("time per message, pipelined", "Throughput", 1.0, "us");
    }

private:
    void Line(const char* what, const std::string& suffix, double scale, const char* unit) const {
        const auto station = microseconds_.find("Station" + suffix);
        const auto raw = microseconds_.find("Raw" + suffix);
        // A benchmark left out by --benchmark_filter, or one that failed, has no entry, and its
        // line is dropped. The keys are function names, so renaming a benchmark drops its line
        // too.
        if (station == microseconds_.end() || raw == microseconds_.end())
            return;
        std::printf("  %-28s station %7.2f %s   raw %7.2f %s   ratio %.2f\n", what,
                    station->second * scale, unit, raw->second * scale, unit,
                    station->second / raw->second);
    }

    std::map<std::string, double> microseconds_;
};

// A station and a machine of the run's own, so a user's station is left alone.
bool MakeScratch() {
    std::string pattern = (fs::temp_directory_path() / "station-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so `pattern` is the real path
    // afterwards.
    if (!mkdtemp(pattern.data()))
        return false;
    scratch = pattern;
    fs::create_directory(scratch / "machine");
    setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
    setenv("QUILLON_MACHINE", (scratch / "machine").c_str(), 1);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The resolved path lets Spawn start this program whatever the working directory or argv[0]
    // is.
    self = fs::read_symlink("/proc/self/exe").string();
    if (argc == 4 && std::strcmp(argv[1], "--raw-echo") == 0)
        return RawEcho(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--station-echo") == 0)
        return StationEcho(static_cast<win::HWND>(std::strtoul(argv[2], nullptr, 10)));

    if (!MakeScratch()) {
        std::perror("station_bench: cannot make a scratch directory");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return 0;
}
