#pragma once
// The report service as the program plugs it in (paradox::ReportPlugIn), with records for
// windows: a preview window is open until closed, shows a page and keeps the menu bar
// installed on it. Opening, printing and closing fail when a test says so.

#include "platform/paradox/api/Paradox.h"
#include "platform/paradox/runtime/ServicePlugIns.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace agent_test {

struct HostRecord;

struct RecordedReport {
    std::string title;
    pal::Record info;
    bool open = true;
    pal::WindowState state = pal::WindowState::Normal;
    std::int32_t page = 1;
    std::optional<pal::MenuBar> menu;
};

class RecordingReports : public paradox::ReportPlugIn, public pal::Reports {
public:
    explicit RecordingReports(HostRecord& host) : host_(host) {}

    pal::Reports& Service() override { return *this; }
    bool IsOpen(const pal::Handle& report) const override;
    void CloseAll() override;

    bool OpenPreview(pal::Value& report, const pal::Record& info) override;
    bool Print(pal::Value& report, const pal::Record& info) override;
    bool Close(const pal::Value& report) override;
    bool Action(const pal::Value& report, std::int32_t command) override;
    std::int32_t CurrentPage(const pal::Value& report) override;
    std::string Title(const pal::Value& report) override;
    bool Attach(pal::Value& report, std::string_view title) override;
    pal::WindowState State(const pal::Value& report) override;
    bool SetState(const pal::Value& report, pal::WindowState state) override;
    void BringToFront(const pal::Value& report) override;
    bool SetMenu(const pal::Value& report, const pal::MenuBar& menu) override;

    RecordedReport& Get(const pal::Value& report);
    RecordedReport* Last(); // the report opened last, if any

    bool failOpen = false;
    bool failPrint = false;
    bool failClose = false;
    std::vector<pal::Record> printed;

private:
    HostRecord& host_;
    std::map<std::uint32_t, RecordedReport> reports_;
    std::uint32_t nextId_ = 1;
};

} // namespace agent_test
