// quillon: runs a report through the component TQuillon from the command line, printing
// each event of the run as a line; see HelpText.cpp.

#include "cli/Arguments.h"
#include "cli/ComponentRun.h"
#include "cli/HelpText.h"
#include "cli/Interruption.h"
#include "cli/LinkTableFile.h"
#include "cli/MachineFiles.h"
#include "cli/MachineTurn.h"
#include "cli/RunFailure.h"
#include "cli/TemporaryJournal.h"

#include "component/Vandrel.h"

#include "platform/vcl/Forms.h"
#include "platform/win/Journal.h"
#include "platform/win/Machine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using cli::ExitCode;

int Code(ExitCode code) {
    return static_cast<int>(code);
}

int Refuse(ExitCode code, const std::string& message) {
    std::fprintf(stderr, "quillon: %s\n", message.c_str());
    if (code == ExitCode::kBadArguments)
        std::fprintf(stderr, "Try 'quillon --help'.\n");
    return Code(code);
}

// Turns the report and the script into full DOS paths of the machine; an error's text else.
std::optional<std::string> ResolveFiles(cli::RunRequest& request) {
    for (std::string* file : {&request.report, &request.script}) {
        if (file->empty())
            continue;
        auto resolved = cli::ResolveMachineFile(*file);
        if (const auto* error = std::get_if<cli::MachineFileError>(&resolved))
            return error->message;
        *file = std::get<std::string>(resolved);
    }
    return std::nullopt;
}

// The run's failure, as the component's refusal of the report would end it.
int RefuseMissingReport(const cli::RunRequest& request) {
    const cli::RunFailure failure{ExitCode::kLaunchFailure,
                                  std::string(Vandrel::kReportMissingText) + " (" + request.report +
                                      " does not exist)",
                                  {},
                                  {}};
    cli::EventWriter(stdout, request.json).Write(failure.AsEvent());
    return Refuse(failure.code, failure.Text());
}

int RunComponent(const cli::RunRequest& request, char* programName) {
    // Qt reads its own options from the command line: it gets none of ours.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    vcl::TApplication application(argc, argv);
    Vandrel::RegisterVandrel();
    const cli::EventWriter writer(stdout, request.json);
    try {
        cli::ComponentRun run(request, writer);
        return Code(run.Run());
    } catch (const vcl::Exception& error) {
        return Refuse(ExitCode::kLaunchFailure, error.Message().str());
    }
}

// From the executable's pre-initialisation, before the libraries' own start-up code: a
// signal in the first milliseconds of a run gets the interruption's handling too.
void CatchInterruptionsFirst(int, char**, char**) {
    cli::CatchInterruptions();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const catchInterruptionsFirst)(
    int, char**, char**) = CatchInterruptionsFirst;

} // namespace

int main(int argc, char** argv) {
    const auto parsed = cli::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<cli::HelpRequest>(parsed)) {
        std::fputs(cli::HelpText(), stdout);
        return Code(ExitCode::kClosed);
    }
    if (const auto* error = std::get_if<cli::ArgumentError>(&parsed))
        return Refuse(ExitCode::kBadArguments, error->message);
    cli::RunRequest request = std::get<cli::RunRequest>(parsed);

    if (!request.machine.empty())
        ::setenv("QUILLON_MACHINE", std::filesystem::absolute(request.machine).c_str(), 1);
    if (const auto problem = cli::MachineFolderProblem())
        return Refuse(ExitCode::kBadArguments, *problem);
    if (const auto problem = ResolveFiles(request))
        return Refuse(ExitCode::kBadArguments, *problem);

    // Held until quillon exits, after its component and its Paradox are gone.
    cli::MachineTurn turn;
    if (request.command != cli::Command::kOpen) {
        cli::Turn taken = turn.Wait(0);
        // A run that would wait for its turn first looks for its report: the component's
        // refusal of a missing one would only come after the whole wait.
        if (taken == cli::Turn::kTimedOut && !win::FileExists(request.report))
            return RefuseMissingReport(request);
        if (taken == cli::Turn::kTimedOut)
            taken = turn.Wait(request.waitSeconds);
        if (taken == cli::Turn::kInterrupted) {
            std::fprintf(stderr, "quillon: interrupted\n");
            return Code(ExitCode::kInterrupted);
        }
        if (taken == cli::Turn::kTimedOut)
            std::fprintf(stderr,
                         "quillon: the link table %s stayed in use for %u seconds (--wait)\n",
                         cli::LinkTablePath().c_str(), request.waitSeconds);
    }

    std::optional<cli::TemporaryJournal> temporaryJournal;
    if (request.command == cli::Command::kPrint) {
        // A print run shows nothing and waits for nobody.
        vcl::UseNoDisplay();
        try {
            if (!win::Unattended())
                temporaryJournal.emplace();
        } catch (const std::runtime_error& error) {
            return Refuse(ExitCode::kLaunchFailure, error.what());
        }
    } else if (!vcl::DisplayAvailable()) {
        return Refuse(ExitCode::kLaunchFailure,
                      "no display to show Paradox on (quillon print needs none)");
    }
    return RunComponent(request, argv[0]);
}
