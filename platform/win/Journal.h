#pragma once
// Unattended mode. When QUILLON_UNATTENDED names a file, no modal box waits for a person:
// each box is appended to that file as one JSON line and answered with its default
// button. The same file receives a line for each top-level window shown or closed, each
// menu bar installed and each print job written (JournalLines.h gives every kind and its
// fields). Every line is written with one write(2) on an O_APPEND descriptor, so several
// processes can share one journal.

#include "platform/win/JournalLines.h"
#include "platform/win/Types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

// A modal box, in the words of whoever shows it (the fields of a "box" line).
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

// Journal a line of each kind, when unattended; nothing otherwise.
void JournalWindow(const journal::WindowLine& line);
void JournalMenuBar(const journal::MenuBarLine& line);
void JournalPopUp(const journal::PopUpLine& line);
void JournalPrintJob(const journal::PrintJobLine& line);

// Journals one line of `kind` with string fields after the common ones, when unattended.
// The writers above use it; a kind of line belongs in JournalLines.h before it is written.
void JournalRecord(std::string_view kind,
                   const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace win
