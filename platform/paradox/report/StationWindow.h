#pragma once
// A window of the station standing for one of our Qt windows, so that another process
// finds it by class and title and posts to it; its messages go to the procedure. Its
// life is the Qt window's time on the screen, and the journal gets a line for each end.
// Without a station (it said why on stderr) the Qt window works alone.

#include "platform/win/WindowStation.h"

#include <string>

namespace paradox::report {

class StationWindow {
public:
    StationWindow(std::string className, std::string title, win::WindowProc procedure);
    ~StationWindow();
    StationWindow(const StationWindow&) = delete;
    StationWindow& operator=(const StationWindow&) = delete;

    win::HWND Handle() const { return handle_; }

private:
    void Journal(const char* event) const;
    std::string className_, title_;
    win::HWND handle_ = 0;
};

} // namespace paradox::report
