#pragma once
// Why a run failed, told with its exit code: what the component, the agent (its
// "ParadoxError" rows of the link table) and Paradox itself (failed print jobs, its error
// boxes) said, gathered while the run went on.

#include "cli/Event.h"
#include "cli/ExitCode.h"
#include "cli/LinkTableFile.h"

#include <string>
#include <vector>

namespace cli {

// Texts one after the other, each ending as a sentence does; empty ones left out.
std::string Sentences(const std::vector<std::string>& texts);

struct RunFailure {
    ExitCode code = ExitCode::kClosed;
    std::string reason;                  // one sentence: what went wrong
    std::vector<AgentError> agentErrors; // the agent's own texts
    std::vector<std::string> hostErrors; // Paradox's own texts

    // "REASON: AGENT TEXTS. HOST TEXTS", the line quillon prints on stderr.
    std::string Text() const;
    // RunFailed EXITCODE REASON [AGENTERROR] [HOSTERROR]: the run's last event.
    Event AsEvent() const;
};

} // namespace cli
