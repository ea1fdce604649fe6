/*
 * Stands in for report windows with records held by id. OpenPreview creates a record and hands out
 * its handle, and the later calls find it again through Get, which refuses a closed report. The
 * fail flags make opening, printing or closing push an error and return false, after the attempt
 * has been logged.
 */
#include "RecordingReports.h"

#include "HostRecord.h"

namespace agent_test {

namespace {
// Gives an empty name when the field is absent or does not hold a string.
std::string ReportName(const pal::Record& info) {
    const pal::Value* name = info.Find(pal::printinfo::Name);
    return name && name->IfString() ? *name->IfString() : std::string();
}
} // namespace

bool RecordingReports::IsOpen(const pal::Handle& report) const {
    if (report.kind != pal::Kind::Report)
        return false;
    const auto found = reports_.find(report.id);
    return found != reports_.end() && found->second.open;
}

// Marks the records closed directly, so failClose has no say and nothing is logged.
void RecordingReports::CloseAll() {
    for (auto& [id, report] : reports_)
        report.open = false;
}

// HostFailure must not return, because the handle is dereferenced right after it.
RecordedReport& RecordingReports::Get(const pal::Value& report) {
    const pal::Handle* handle = report.IfHandle();
    if (!handle || !IsOpen(*handle))
        host_.HostFailure(pal::hostcode::ClosedObject, "The report is not open.");
    return reports_.at(handle->id);
}

// Ids only grow and the map is sorted by them, so the last entry is the newest. It may already be
// closed, as records are not erased.
RecordedReport* RecordingReports::Last() {
    return reports_.empty() ? nullptr : &reports_.rbegin()->second;
}

bool RecordingReports::OpenPreview(pal::Value& report, const pal::Record& info) {
    const std::string name = ReportName(info);
    host_.Log("preview " + name);
    // A refused preview uses up no id and leaves the caller's value as it was.
    if (failOpen) {
        host_.errors.Push(pal::hostcode::ReportNotFound, "Report " + name + " not found.");
        return false;
    }
    const std::uint32_t id = nextId_++;
    RecordedReport& opened = reports_[id];
    // Attach compares with this whole title, so a report named INVOICE is found as "Report :
    // INVOICE".
    opened.title = "Report : " + name;
    opened.info = info;
    report = pal::Value(pal::Handle{pal::Kind::Report, id});
    return true;
}

// Makes no record and leaves the handle alone; a successful print is seen in printed.
bool RecordingReports::Print(pal::Value&, const pal::Record& info) {
    host_.Log("print " + ReportName(info));
    if (failPrint) {
        host_.errors.Push(pal::hostcode::PrintFailed, "The report could not be printed.");
        return false;
    }
    printed.push_back(info);
    return true;
}

bool RecordingReports::Close(const pal::Value& report) {
    RecordedReport& r = Get(report);
    host_.Log("close report");
    // Tested before open is cleared, so a report that refuses to close stays usable.
    if (failClose) {
        host_.errors.Push(pal::hostcode::ReportDesign, "The report cannot close.");
        return false;
    }
    r.open = false;
    return true;
}

bool RecordingReports::Action(const pal::Value& report, std::int32_t command) {
    // Checks that the report is open. The command is logged but does not move the page.
    Get(report);
    host_.Log("action " + std::to_string(command));
    return true;
}

std::int32_t RecordingReports::CurrentPage(const pal::Value& report) {
    return Get(report).page;
}

std::string RecordingReports::Title(const pal::Value& report) {
    return Get(report).title;
}

// Of several open reports with the same title, the one opened first is attached.
bool RecordingReports::Attach(pal::Value& report, std::string_view title) {
    for (const auto& [id, r] : reports_) {
        if (r.open && pal::SameName(r.title, title)) {
            report = pal::Value(pal::Handle{pal::Kind::Report, id});
            return true;
        }
    }
    host_.errors.Push(pal::hostcode::NoSuchWindow, "No report window " + std::string(title));
    return false;
}

pal::WindowState RecordingReports::State(const pal::Value& report) {
    return Get(report).state;
}

bool RecordingReports::SetState(const pal::Value& report, pal::WindowState state) {
    // Kept as well as logged, so State gives it back.
    Get(report).state = state;
    host_.Log("report state " + std::to_string(static_cast<int>(state)));
    return true;
}

void RecordingReports::BringToFront(const pal::Value& report) {
    Get(report);
    host_.Log("report front");
}

bool RecordingReports::SetMenu(const pal::Value& report, const pal::MenuBar& menu) {
    Get(report).menu = menu;
    host_.Log("menu");
    return true;
}

} // namespace agent_test
