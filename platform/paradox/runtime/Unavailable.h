#pragma once
// A report service for a Paradox that has none: every call is a host failure
// (NotAvailable), nothing is ever open. The program plugs it in until the real service is
// there.

#include "platform/paradox/runtime/ServicePlugIns.h"

namespace paradox {

class UnavailableReports : public ReportPlugIn, private pal::Reports {
public:
    explicit UnavailableReports(pal::Errors& errors) : errors_(errors) {}

    pal::Reports& Service() override { return *this; }
    bool IsOpen(const pal::Handle&) const override { return false; }
    void CloseAll() override {}

private:
    bool OpenPreview(pal::Value&, const pal::Record&) override;
    bool Print(pal::Value&, const pal::Record&) override;
    bool Close(const pal::Value&) override;
    bool Action(const pal::Value&, std::int32_t) override;
    std::int32_t CurrentPage(const pal::Value&) override;
    std::string Title(const pal::Value&) override;
    bool Attach(pal::Value&, std::string_view) override;
    pal::WindowState State(const pal::Value&) override;
    bool SetState(const pal::Value&, pal::WindowState) override;
    void BringToFront(const pal::Value&) override;
    bool SetMenu(const pal::Value&, const pal::MenuBar&) override;

    bool Refused();
    [[noreturn]] void Raise();
    pal::Errors& errors_;
};

} // namespace paradox
