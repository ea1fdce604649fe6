#pragma once
// Report and form services for a Paradox that has none: every call is a host failure
// (NotAvailable), nothing is ever open. The program plugs these in until the real
// services are there.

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

class UnavailableForms : public FormPlugIn, private pal::Forms {
public:
    explicit UnavailableForms(pal::Errors& errors) : errors_(errors) {}

    pal::Forms& Service() override { return *this; }
    bool IsOpen(const pal::Handle&) const override { return false; }
    pal::Value Open(std::unique_ptr<pal::Instance>, pal::FormDesign) override;
    bool Close(const pal::Value&) override { return Refused(); }
    pal::Value Call(const pal::Value&, std::string_view, std::vector<pal::Arg>) override;
    void CloseAll() override {}

private:
    bool Attach(pal::Value&, std::string_view) override;
    std::string Title(const pal::Value&) override;
    pal::Rect Position(const pal::Value&) override;
    void SetPosition(const pal::Value&, const pal::Rect&) override;
    pal::Color ObjectColor(const pal::Value&, std::string_view) override;
    void SetObjectColor(const pal::Value&, std::string_view, pal::Color) override;
    void SetObjectFontColor(const pal::Value&, std::string_view, pal::Color) override;
    std::string ObjectText(const pal::Value&, std::string_view) override;
    void SetObjectText(const pal::Value&, std::string_view, std::string_view) override;
    void StartTimer(const pal::Value&, std::int32_t) override;
    void StopTimer(const pal::Value&) override;
    pal::Point MouseOnScreen() override;
    pal::Point Convert(const pal::Value&, std::string_view, std::string_view, pal::Point) override;
    std::optional<std::string> PopUp(const std::vector<std::string>&) override;
    pal::WindowState State(const pal::Value&) override;
    bool SetState(const pal::Value&, pal::WindowState) override;
    void BringToFront(const pal::Value&) override;

    bool Refused();
    [[noreturn]] void Raise();
    pal::Errors& errors_;
};

} // namespace paradox
