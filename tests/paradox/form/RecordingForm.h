#pragma once
// The form of the in-process tests: the test design with event methods that record what
// reaches them, each then doing what its test asks.

#include "platform/paradox/api/Instance.h"
#include "tests/paradox/form/TestDesign.h"

#include <functional>
#include <string>
#include <vector>

namespace formtest {

// What one method saw.
struct Reached {
    std::string object; // whose method ran: the path from the page, "" for the form
    pal::EventKind kind;
    std::string target;
    bool prefilter = false;
    pal::Point mouse;
    std::string character;
    int virtualKey = 0;
};

class RecordingForm;

// An event method of the test form: it records, then runs `then`.
struct Handler {
    std::string object;
    pal::EventKind kind;
    std::function<void(RecordingForm&, pal::Event&)> then = {};
};

class RecordingForm : public pal::Instance {
public:
    RecordingForm(pal::Host& host, const std::vector<Handler>& handlers, std::vector<Reached>& log,
                  std::vector<pal::MethodSpec> methods = {});
    ~RecordingForm() override;

    pal::Host& Host() { return host(); }

    // Set when the instance is destroyed, so a test sees its form go.
    bool* destroyed = nullptr;
};

} // namespace formtest
