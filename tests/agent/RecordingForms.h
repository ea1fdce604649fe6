#pragma once
// The form service as the program plugs it in (paradox::FormPlugIn), with records for
// windows: each form keeps its design's objects by path with the colours, texts, position
// and timer its code gave them. Events reach a form's methods when a test fires them,
// dispatched as Paradox does: the prefilter pass reaches the form's own method only.

#include "platform/paradox/api/Paradox.h"
#include "platform/paradox/runtime/ServicePlugIns.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace agent_test {

struct HostRecord;

struct RecordedForm {
    std::unique_ptr<pal::Instance> instance; // kept after closing: a method may still run
    pal::FormDesign design;
    pal::Rect position;
    std::map<std::string, pal::Color> colors; // by upper-case path
    std::map<std::string, pal::Color> fontColors;
    std::map<std::string, std::string> texts;
    std::int32_t timerPeriod = 0; // 0: stopped
    bool closing = false;
    bool open = true;
};

class RecordingForms : public paradox::FormPlugIn, public pal::Forms {
public:
    explicit RecordingForms(HostRecord& host) : host_(host) {}

    pal::Forms& Service() override { return *this; }
    bool IsOpen(const pal::Handle& form) const override;
    pal::Value Open(std::unique_ptr<pal::Instance> instance, pal::FormDesign design) override;
    bool Close(const pal::Value& form) override;
    pal::Value Call(const pal::Value& form, std::string_view method,
                    std::vector<pal::Arg> args) override;
    void CloseAll() override;

    bool Attach(pal::Value& form, std::string_view title) override;
    std::string Title(const pal::Value& form) override;
    pal::Rect Position(const pal::Value& form) override;
    void SetPosition(const pal::Value& form, const pal::Rect& rect) override;
    pal::Color ObjectColor(const pal::Value& form, std::string_view path) override;
    void SetObjectColor(const pal::Value& form, std::string_view path, pal::Color color) override;
    void SetObjectFontColor(const pal::Value& form, std::string_view path,
                            pal::Color color) override;
    std::string ObjectText(const pal::Value& form, std::string_view path) override;
    void SetObjectText(const pal::Value& form, std::string_view path,
                       std::string_view text) override;
    void StartTimer(const pal::Value& form, std::int32_t periodMs) override;
    void StopTimer(const pal::Value& form) override;
    pal::Point MouseOnScreen() override { return mouseOnScreen; }
    pal::Point Convert(const pal::Value& form, std::string_view from, std::string_view to,
                       pal::Point point) override;
    std::optional<std::string> PopUp(const std::vector<std::string>& items) override;
    pal::WindowState State(const pal::Value& form) override;
    bool SetState(const pal::Value& form, pal::WindowState state) override;
    void BringToFront(const pal::Value& form) override;

    // Runs an event of an open form as Paradox would dispatch it to the object at path; a
    // failure that leaves a method is shown.
    void Fire(const pal::Value& form, std::string_view path, pal::EventKind kind,
              pal::Point mouse = {}, std::string keyChar = {}, bool prefilter = false);
    RecordedForm& Get(const pal::Value& form);
    std::vector<pal::Value> OpenForms() const; // open and not closing

    pal::Point mouseOnScreen;
    std::optional<std::string> popUpChoice;
    std::vector<std::vector<std::string>> popUps; // the items of each pop-up shown

private:
    const pal::FormObject* Object(RecordedForm& form, std::string_view path);
    pal::Point Offset(RecordedForm& form, std::string_view path); // of the object in the form
    HostRecord& host_;
    std::map<std::uint32_t, RecordedForm> forms_;
    std::uint32_t nextId_ = 1;
};

} // namespace agent_test
