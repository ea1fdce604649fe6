#pragma once
// Paradox's modal boxes and its error dialog. Like every box of the machine they go through
// the unattended journal (kind "box"), else they are shown and wait for the user.
//   stop box         type "error", icon "stop", the caller's caption and text, button OK
//   information box  type "information", icon "information", button OK
//   error dialog     type "error", icon "stop", caption "Error", and as text one line
//                    per error on the stack, newest first: its code, ": ", its text

#include "platform/paradox/runtime/ErrorStack.h"

#include <string>
#include <string_view>
#include <vector>

namespace paradox {

void ShowStopBox(std::string_view caption, std::string_view text);
void ShowInfoBox(std::string_view caption, std::string_view text);

std::string ErrorDialogText(const std::vector<ErrorEntry>& newestFirst);
void ShowErrorDialog(const std::vector<ErrorEntry>& newestFirst);

} // namespace paradox
