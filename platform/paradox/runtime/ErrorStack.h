#pragma once
// Paradox's error stack: what went wrong, newest on top, until someone clears it. It
// keeps the newest 100 errors, so a failure repeated on every timer tick cannot grow it
// without bound; texts are counted strings of at most 255 characters.

#include "platform/paradox/api/Host.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace paradox {

struct ErrorEntry {
    std::int16_t code = 0;
    std::string text;
    friend bool operator==(const ErrorEntry&, const ErrorEntry&) = default;
};

class ErrorStack : public pal::Errors {
public:
    static constexpr std::size_t kCapacity = 100;
    // Shows the error dialog for the entries, newest first.
    using Dialog = std::function<void(const std::vector<ErrorEntry>&)>;

    explicit ErrorStack(Dialog dialog) : dialog_(std::move(dialog)) {}

    void Push(std::int16_t code, std::string_view text) override;
    [[noreturn]] void Fail() override;
    std::int16_t Code() const override;
    std::string Message() const override;
    void Clear() override { entries_.clear(); }
    void Show() override;

    std::vector<ErrorEntry> NewestFirst() const { return {entries_.begin(), entries_.end()}; }

private:
    Dialog dialog_;
    std::deque<ErrorEntry> entries_; // newest first
};

} // namespace paradox
