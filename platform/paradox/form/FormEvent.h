#pragma once
// The event record of one event as it passes the form, its containers and its target. The
// mouse position is given in the coordinates of the object whose method runs, so the
// record is re-aimed before each pass. The default handling runs at most once: early by
// DoDefault, else after the last pass unless a method disabled it.

#include "platform/paradox/api/Event.h"

#include <functional>
#include <string>

namespace paradox {

class FormEvent : public pal::Event {
public:
    FormEvent(pal::EventKind kind, std::string target, std::function<void()> defaultHandling);

    void SetMousePage(pal::Point page) { mousePage_ = page; }
    pal::Point MousePage() const { return mousePage_; }
    void SetKey(int virtualKey, std::string character);
    // Before each pass: whether it is a prefilter, and the page position of the object whose
    // method runs.
    void Aim(bool prefilter, pal::Point origin);
    // After the last pass.
    void Finish();

    pal::EventKind GetKind() const override { return kind_; }
    const std::string& Target() const override { return target_; }
    bool IsPrefilter() const override { return prefilter_; }
    pal::Point Mouse() const override;
    const std::string& Char() const override { return character_; }
    int VirtualKey() const override { return virtualKey_; }
    void DisableDefault() override { disabled_ = true; }
    void DoDefault() override;

private:
    pal::EventKind kind_;
    std::string target_;
    std::function<void()> defaultHandling_;
    bool prefilter_ = false;
    pal::Point mousePage_;
    pal::Point origin_;
    std::string character_;
    int virtualKey_ = 0;
    bool disabled_ = false;
    bool defaultDone_ = false;
};

} // namespace paradox
