// Stands in for Paradox and the agent in the component's tests. Installed into a test
// machine as PDOXWIN.EXE / PDXRWIN.EXE, it logs how it was started and what it receives,
// opens a desktop window titled from PDOXWIN.INI, and plays the agent's part: it reads the
// component's handle from the link table and posts the messages FAKE_PARADOX_ACTIONS lists
// (comma-separated: open, open:<wParam>, reportopen, reportchange, reportclose, close,
// error:<code>, adderror:<code>, print:<DOS path> to write a PDF there and journal the job
// as the PDF printer does, printfail:<why> to journal a job that failed, sleep:<ms> (idle
// in the message loop), wait (for WM_CLOSE, 20 s at most), hang (60 s deaf to messages, as
// a script that never returns), abort (a crash), and nowindow first to open no window).

#include "platform/bde/Table.h"
#include "platform/win/Journal.h"
#include "platform/win/Machine.h"
#include "platform/win/Profile.h"
#include "platform/win/WindowStation.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Log(const std::string& line) {
    const char* path = std::getenv("FAKE_PARADOX_LOG");
    if (path == nullptr)
        return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const std::string whole = line + "\n";
    (void)!::write(fd, whole.data(), whole.size());
    ::close(fd);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

win::HWND ComponentHandle() {
    const auto file = win::ToHostPath("C:\\WINDOWS\\__VANDRL.DB");
    if (!file)
        return 0;
    try {
        bde::Table table(*file);
        table.Open();
        if (!table.Locate("Property", "QuillonComponentHandle"))
            return 0;
        return static_cast<win::HWND>(std::stoul(table.FieldAsString("Value")));
    } catch (const std::exception& error) {
        Log(std::string("error ") + error.what());
        return 0;
    }
}

void AddErrorRow(const std::string& code) {
    bde::Table table(*win::ToHostPath("C:\\WINDOWS\\__VANDRL.DB"));
    table.Open();
    table.Append();
    table.SetFieldAsString("Property", "ParadoxError");
    table.SetFieldAsString("Type", "System");
    table.SetFieldAsString("Value", "Fake error");
    table.SetFieldAsString("Tag", code);
    table.Post();
    table.Close();
}

void PrintJob(const std::string& dosPath) {
    const auto file = win::ToHostPath(dosPath);
    if (!file) {
        Log("error no host path for " + dosPath);
        return;
    }
    const int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        (void)!::write(fd, "%PDF-1.4\n", 9);
        ::close(fd);
    }
    win::JournalPrintJob(
        {"TEST.RSL", "PDF", dosPath, 1, 1, "1-1", true, "portrait", "printed", ""});
}

void FailedPrintJob(const std::string& why) {
    win::JournalPrintJob({"TEST.RSL", "PDF", "", 0, 1, "", true, "", "failed", why});
}

bool closing = false;

// As a Windows program idles: waiting for messages, which also ends its start.
void IdleInTheMessageLoop(std::chrono::milliseconds period) {
    const auto deadline = std::chrono::steady_clock::now() + period;
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now())
        win::WaitAndDispatchMessages(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()));
}

} // namespace

int main(int argc, char** argv) {
    const char* commandLine = std::getenv("QUILLON_COMMAND_LINE");
    Log("started " + win::ProgramFileName() + " pid " + std::to_string(::getpid()));
    Log(std::string("cmdline ") + (commandLine ? commandLine : ""));
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += std::string(i > 1 ? "|" : "") + argv[i];
    Log("argv " + arguments);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    Log(std::string("display ") + (platform ? platform : "") +
        (win::Unattended() ? " unattended" : " attended"));

    const char* actionList = std::getenv("FAKE_PARADOX_ACTIONS");
    std::vector<std::string> actions = Split(actionList ? actionList : "", ',');

    win::HWND desktop = 0;
    if (actions.empty() || actions.front() != "nowindow") {
        char title[256];
        win::GetPrivateProfileString("Properties", "Title", "", title, sizeof title, "PDOXWIN.INI");
        desktop = win::CreateWindow("PDOXWINDESKTOP", title,
                                    [](win::HWND, win::UINT message, win::WPARAM w, win::LPARAM l) {
                                        Log("msg " + std::to_string(message) + " " +
                                            std::to_string(w) + " " + std::to_string(l));
                                        if (message == win::WM_CLOSE)
                                            closing = true;
                                    });
        Log("desktop " + std::to_string(desktop) + " " + title);
    }

    const win::HWND component = ComponentHandle();
    auto post = [component](win::UINT offset, win::WPARAM wParam) {
        win::PostMessage(component, win::WM_USER + offset, wParam, 0);
    };
    for (const std::string& action : actions) {
        const auto colon = action.find(':');
        const std::string verb = action.substr(0, colon);
        const std::string argument = colon == std::string::npos ? "" : action.substr(colon + 1);
        if (verb == "open")
            post(0, argument.empty() ? desktop : static_cast<win::WPARAM>(std::stoul(argument)));
        else if (verb == "close")
            post(2, 0);
        else if (verb == "reportchange")
            post(10, 0);
        else if (verb == "reportopen")
            post(11, 0);
        else if (verb == "reportclose")
            post(12, 0);
        else if (verb == "error")
            post(20, static_cast<win::WPARAM>(std::stoul(argument)));
        else if (verb == "adderror")
            AddErrorRow(argument);
        else if (verb == "print")
            PrintJob(argument);
        else if (verb == "printfail")
            FailedPrintJob(argument);
        else if (verb == "hang")
            ::sleep(60);
        else if (verb == "abort") {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::abort();
        } else if (verb == "sleep")
            IdleInTheMessageLoop(std::chrono::milliseconds(std::stoi(argument)));
        else if (verb == "wait") {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!closing && std::chrono::steady_clock::now() < deadline)
                win::WaitAndDispatchMessages(100);
        }
    }
    Log("exit");
    return 0;
}
