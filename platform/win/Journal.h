#pragma once
// Unattended mode. When QUILLON_UNATTENDED names a file, no modal box waits for a person:
// each box is appended to that file as one JSON line and answered with its default
// button. The same file receives a line for each top-level window shown or closed, each
// menu bar installed and each print job written. Every line carries the process id and
// the program's file name, and is written with one write(2) on an O_APPEND descriptor,
// so several processes can share one journal.

#include "platform/win/Types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace win {

// A modal box, in the words of whoever shows it.
struct ModalBox {
    std::string type; // "error", "information", "warning", "confirmation", "message"
    std::string caption;
    std::string text;
    std::vector<std::string> buttons; // captions, in order ("OK", "Cancel")
    std::string icon;                 // "stop", "information", "warning", "question", or empty
    std::size_t defaultButton = 0;
};

// Shows a modal box the interactive way, returning the index of the button pressed.
using ModalBoxPresenter = std::function<std::size_t(const ModalBox&)>;

// True when QUILLON_UNATTENDED is set.
bool Unattended();

// The one way any layer shows a modal box: unattended, it is journalled (kind "box",
// with "answer" the caption of the button chosen) and answered with its default button,
// a default beyond the buttons counting as the first; otherwise `present` shows it.
std::size_t ShowModalBox(const ModalBox& box, const ModalBoxPresenter& present);

// Journals one line of `kind` ("window", "menu", "print", ...) with extra string fields,
// when unattended; does nothing otherwise.
void JournalRecord(const std::string& kind,
                   const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace win
