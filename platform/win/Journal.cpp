/*
 * Turns each event it is handed into one JSON line and appends it to the journal file. The writers
 * share one path: JournalPath tells whether there is a journal, a Line gathers the fields in the
 * order they are added, and Append opens the file, writes the finished line and closes it. Nothing
 * is kept between calls, so the environment is read afresh each time. ShowModalBox also has to
 * return an answer: the presenter's without a journal, the default button with one.
 */
#include "platform/win/Journal.h"

#include "platform/win/FileWrites.h"
#include "platform/win/JsonString.h"
#include "platform/win/Machine.h"
#include "platform/win/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win {
namespace {

// An empty value counts as unset. The pointer leads into the environment, so it must not be freed,
// nor kept across a setenv.
const char* JournalPath() {
    const char* path = std::getenv("QUILLON_UNATTENDED");
    return path && path[0] != '\0' ? path : nullptr;
}

// One line being built: the common fields first, then the kind's own.
class Line {
public:
    explicit Line(std::string_view kind) {
        // The process id goes in without a comma before it, so that each Add can put one before
        // its own field. The brace stays open until Finished.
        text_ = "{" + Name(journal::kProcess) + std::to_string(getpid());
        Add(journal::kProgram, ProgramFileName());
        Add(journal::kKind, kind);
    }
    void Add(std::string_view name, std::string_view value) {
        text_ += ',' + Name(name) + JsonString(value);
    }
    // A bool would land here by promotion and be written as 1 or 0, so a yes-or-no field is turned
    // into text first, as collated is.
    void Add(std::string_view name, int value) {
        text_ += ',' + Name(name) + std::to_string(value);
    }
    void Add(std::string_view name, const std::vector<std::string>& values) {
        text_ += ',' + Name(name) + '[';
        for (std::size_t i = 0; i < values.size(); ++i)
            text_ += (i ? "," : "") + JsonString(values[i]);
        text_ += ']';
    }
    std::string Finished() const { return text_ + "}\n"; }

private:
    static std::string Name(std::string_view name) { return JsonString(name) + ':'; }
    std::string text_;
};

// One write(2) on an O_APPEND descriptor: the kernel places the whole line at the end
// of the file, so lines of processes sharing the journal never interleave. A failure
// loses the line, not the answer, and is said on stderr.
void Append(const char* path, const Line& line) {
    const std::string text = line.Finished();
    UniqueFd fd(open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    // Close is checked too, since some file systems report a failed write only then.
    if (!fd || !WriteAll(fd.Get(), text) || !fd.Close())
        std::fprintf(stderr, "quillon: cannot write the journal %s: %s\n", path,
                     std::strerror(errno));
}

} // namespace

bool Unattended() {
    return JournalPath() != nullptr;
}

std::size_t ShowModalBox(const ModalBox& box, const ModalBoxPresenter& present) {
    const char* path = JournalPath();
    // Calling an empty std::function would throw, so without a presenter the default is returned
    // as given, not limited to the buttons as it is below.
    if (!path)
        return present ? present(box) : box.defaultButton;
    // A default beyond the buttons counts as the first button.
    const std::size_t answer = box.defaultButton < box.buttons.size() ? box.defaultButton : 0;
    Line line(journal::kBox);
    line.Add(journal::kType, box.type);
    line.Add(journal::kCaption, box.caption);
    line.Add(journal::kText, box.text);
    line.Add(journal::kButtons, box.buttons);
    line.Add(journal::kIcon, box.icon);
    // A box without buttons has answer 0 but no caption at that index, so an empty one is
    // journalled.
    line.Add(journal::kAnswer, box.buttons.empty() ? std::string() : box.buttons[answer]);
    Append(path, line);
    return answer;
}

void JournalWindow(const journal::WindowLine& window) {
    const char* path = JournalPath();
    if (!path)
        return;
    Line line(journal::kWindow);
    line.Add(journal::kEvent, window.shown ? journal::kShown : journal::kClosed);
    line.Add(journal::kClass, window.className);
    line.Add(journal::kTitle, window.title);
    Append(path, line);
}

void JournalMenuBar(const journal::MenuBarLine& menu) {
    const char* path = JournalPath();
    if (!path)
        return;
    Line line(journal::kMenu);
    line.Add(journal::kClass, menu.className);
    line.Add(journal::kTitle, menu.title);
    line.Add(journal::kItems, menu.items);
    Append(path, line);
}

void JournalPopUp(const journal::PopUpLine& popUp) {
    const char* path = JournalPath();
    if (!path)
        return;
    Line line(journal::kPopUp);
    line.Add(journal::kItems, popUp.items);
    line.Add(journal::kAnswer, popUp.answer);
    Append(path, line);
}

void JournalPrintJob(const journal::PrintJobLine& job) {
    const char* path = JournalPath();
    if (!path)
        return;
    Line line(journal::kPrint);
    line.Add(journal::kReport, job.report);
    line.Add(journal::kPrinter, job.printer);
    line.Add(journal::kFile, job.file);
    line.Add(journal::kPages, job.pages);
    line.Add(journal::kCopies, job.copies);
    line.Add(journal::kRange, job.range);
    line.Add(journal::kCollated, job.collated ? "yes" : "no");
    line.Add(journal::kOrientation, job.orientation);
    line.Add(journal::kResult, job.result);
    line.Add(journal::kError, job.error);
    Append(path, line);
}

void JournalRecord(std::string_view kind,
                   const std::vector<std::pair<std::string, std::string>>& fields) {
    const char* path = JournalPath();
    if (!path)
        return;
    Line line(kind);
    // Names are not checked for repeats: a field named like a common one is written a second time,
    // and the journal's reader then keeps the later value.
    for (const auto& [name, value] : fields)
        line.Add(name, value);
    Append(path, line);
}

} // namespace win
