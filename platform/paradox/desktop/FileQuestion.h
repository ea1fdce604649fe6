#pragma once
// Asking the user for a file or a directory of the machine, answered as a DOS path.
// Unattended nobody is there to choose: the question is journalled as a box (type
// "message", the question's caption, text "File name:" or "Directory:", buttons OK and
// Cancel) and answered Cancel.

#include <optional>
#include <string>

class QWidget;

namespace paradox {

// filter: the extension of the files offered (".SDL").
std::optional<std::string> AskForFile(QWidget* parent, const std::string& caption,
                                      const std::string& extension);
std::optional<std::string> AskForDirectory(QWidget* parent, const std::string& caption);

} // namespace paradox
