// start_probe <title> <before-ms> <then>: makes a window of class StartProbe, stays busy
// for <before-ms> without waiting for messages, then as <then> says: "wait" waits for
// messages until WM_CLOSE (20 s at most), "exit" ends without having waited.

#include "platform/win/WindowStation.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    bool closed = false;
    const win::HWND self = win::CreateWindow(
        "StartProbe", argv[1], [&](win::HWND, win::UINT message, win::WPARAM, win::LPARAM) {
            closed = closed || message == win::WM_CLOSE;
        });
    if (self == 0)
        return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    if (std::string_view(argv[3]) != "wait")
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!closed && std::chrono::steady_clock::now() < deadline)
        win::WaitAndDispatchMessages(100);
    return 0;
}
