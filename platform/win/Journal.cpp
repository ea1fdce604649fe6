#include "platform/win/Journal.h"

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

const char* JournalPath() {
    const char* path = std::getenv("QUILLON_UNATTENDED");
    return path && path[0] != '\0' ? path : nullptr;
}

// {"process":<pid>,"program":"<name>","kind":"<kind>" - the start of every line.
std::string LineStart(const std::string& kind) {
    return "{\"process\":" + std::to_string(getpid()) +
           ",\"program\":" + JsonString(ProgramFileName()) + ",\"kind\":" + JsonString(kind);
}

void AppendField(std::string& line, const std::string& name, const std::string& value) {
    line += ',' + JsonString(name) + ':' + JsonString(value);
}

// One write(2) on an O_APPEND descriptor: the kernel places the whole line at the end
// of the file, so lines of processes sharing the journal never interleave. A failure
// loses the line, not the answer, and is said on stderr.
void AppendLine(const char* path, std::string line) {
    line += '\n';
    UniqueFd fd(open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    std::string_view rest = line;
    while (fd && !rest.empty()) {
        const ssize_t n = write(fd.Get(), rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        rest.remove_prefix(static_cast<std::size_t>(n)); // short only when the disk is full
    }
    if (!rest.empty() || !fd.Close())
        std::fprintf(stderr, "quillon: cannot write the journal %s: %s\n", path,
                     std::strerror(errno));
}

} // namespace

bool Unattended() {
    return JournalPath() != nullptr;
}

std::size_t ShowModalBox(const ModalBox& box, const ModalBoxPresenter& present) {
    const char* path = JournalPath();
    if (!path)
        return present ? present(box) : box.defaultButton;
    // A default beyond the buttons counts as the first button.
    const std::size_t answer = box.defaultButton < box.buttons.size() ? box.defaultButton : 0;
    std::string line = LineStart("box");
    AppendField(line, "type", box.type);
    AppendField(line, "caption", box.caption);
    AppendField(line, "text", box.text);
    line += ",\"buttons\":[";
    for (std::size_t i = 0; i < box.buttons.size(); ++i)
        line += (i ? "," : "") + JsonString(box.buttons[i]);
    line += ']';
    AppendField(line, "icon", box.icon);
    AppendField(line, "answer", box.buttons.empty() ? std::string() : box.buttons[answer]);
    AppendLine(path, line + '}');
    return answer;
}

void JournalRecord(const std::string& kind,
                   const std::vector<std::pair<std::string, std::string>>& fields) {
    const char* path = JournalPath();
    if (!path)
        return;
    std::string line = LineStart(kind);
    for (const auto& [name, value] : fields)
        AppendField(line, name, value);
    AppendLine(path, line + '}');
}

} // namespace win
