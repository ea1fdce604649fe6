/*
 * Returns the whole usage text of quillon as one constant string, which main prints when the
 * arguments ask for help, before it looks at the machine folder, so help works without a machine.
 * Nothing here is computed: what the text promises is kept by code elsewhere, the exit statuses by
 * ExitCode, the names and value order of Printed, PrintFailed and Box by JournalFollower, the
 * turn-taking by main and MachineTurn. A change to one of those needs the matching change here,
 * since the compiler cannot notice a difference.
 */
#include "cli/HelpText.h"

namespace cli {

// The pointer refers to a string literal, which lives as long as the program, so the caller
// neither frees nor changes it. main hands it to fputs and not to printf as a format, so a percent
// sign in the text would print as it stands; fputs adds no line end, so the text brings its own
// last one. Help goes to stdout with status 0, whereas a wrong command line gets its message and a
// hint at --help on stderr, with status 2.
const char* HelpText() {
    // In a raw literal backslashes and quotes stand for themselves, so C:\VANDREL\TEST.RSL is
    // typed as it prints. The text starts straight after the opening parenthesis, or the output
    // would begin with an empty line. A closing parenthesis directly followed by a double quote
    // ends the literal, so the text cannot hold that pair unless a delimiter is added at both
    // ends. The two zeros differ: --timeout 0 waits for ever, while --wait 0 looks once, as
    // MachineTurn::Wait does when its deadline is already reached.
    return R"(Usage: quillon [OPTION]... preview REPORT
       quillon [OPTION]... print REPORT
       quillon [OPTION]... open [--runtime]

Runs a Paradox for Windows report through Quillon in a machine folder and prints each
event of the run as one line, as it comes.

Commands:
  preview REPORT     open the report in Paradox's preview; ends when the preview closes
  print REPORT       print the report without a preview and end; needs no display:
                     nothing is shown, and every box is answered by its default button
                     and written to the unattended journal (QUILLON_UNATTENDED, else a
                     temporary one)
  open               start Paradox for Windows; ends when it closes

REPORT is a DOS path of the machine (C:\VANDREL\TEST.RSL), or a host path of a file
inside the machine folder. A REPORT that names a table (its extension is .DB, as in
C:\DATA\CUSTOMER.DB) runs as a quick report of that table: a design made from its
fields, one column each, with the field names over them and page numbers at the foot.

Report settings (preview and print; a preview shows every page, opens at FIRST and
starts the print dialog of its File > Print with the range, copies and order given):
  --copies N               number of copies (1 to 999, as Paradox prints)
  --pages FIRST[-[LAST]]   page range: one page, FIRST to LAST, or FIRST to the end
  --orientation WAY        portrait, landscape or default (the report's own)
  --panels WAY             pages wider than the paper (a design's, or a quick report's
                           too wide even in its smallest type):
                           clip (default: cut at the paper's edge), horizontal (each
                           page in slices, left to right) or vertical (the left slice of
                           every page, then the next slice)
  --backwards              print the last page first
  --master-table TABLE     the report's master table
  --query TEXT             query for the report's data
  --script SCRIPT          a Paradox script for the agent to play first (a path as REPORT)
  --timeout SECONDS        give the run up when the agent has not reported Paradox open
                           after this long, and ask Paradox to close (default 80; 0 waits
                           for ever; at most 32767)
  --wait SECONDS           runs on one machine take turns at its link table: wait this
                           long for the one before to end (default 60; 0 does not wait;
                           at most 32767); after that the run is refused (exit 4). A
                           missing report is refused at once, before any wait

Every command:
  --runtime                (open only) the run-time edition PDXRWIN.EXE
  --quiet                  start Paradox with its quiet switch
  --minimized              start Paradox minimized
  --json                   print events as JSON lines
  --machine DIR            the machine folder (default $QUILLON_MACHINE, else
                           ~/.local/share/quillon/machine)
  -h, --help               print this help

Events, one a line: ParadoxOpen, ReportOpen, ReportChange, ReportClose,
ParadoxError CODE MESSAGE, ParadoxTimeout, ParadoxClose; also, from the unattended
journal (always there for print, for preview when QUILLON_UNATTENDED names one), Printed
FILE for each PDF a print job wrote (Printed PRINTER for a job that went to a printer),
PrintFailed ERROR for a job that was not printed and Box PROGRAM TYPE TEXT for each box.
A run that fails ends with RunFailed EXITCODE REASON [AGENTERROR] [HOSTERROR], also
printed on stderr: the agent's own error texts (its "ParadoxError" rows of the link
table) and Paradox's (a failed print job, its error dialog).
With --json each is an object: {"event":"ParadoxError","code":107,"message":"..."},
{"event":"RunFailed","exitCode":1,"reason":"...","agentError":"...","hostError":"..."}.

Nothing of a run stays behind: when it ends, by a time-out or an interruption too,
quillon waits for its Paradox to end, and ends it for good when it has not within 5
seconds of being asked to close. What the programs of the machine write goes to
programs.log in the machine folder.

Exit status:
  0  the run closed without an error event
  1  Paradox reported an error during the run
  2  bad arguments: nothing was started
  3  time-out: the agent did not report Paradox open in time
  4  launch failure: no run started (no display for preview or open, Paradox not
     found or not started, or the run refused, as for a missing report or a link
     table still in use after --wait); the reason names the path
  5  nothing printed: a print run's Paradox ended (closed, crashed or killed) without
     printing the report and without reporting an error
  130 interrupted by Ctrl+C, SIGTERM or SIGHUP: Paradox was asked to close and its
     title given back (a second signal ends quillon at once)

Examples:
  quillon print --copies 2 --pages 1-3 'C:\VANDREL\TEST.RSL'
  quillon preview 'C:\VANDREL\ORDERS.DB'
)";
}

} // namespace cli
