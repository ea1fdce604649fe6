#pragma once
// Every kind of line of the unattended journal and its fields, in one place. A line is one
// JSON object; its fields are strings unless said otherwise.
//
// Every line begins with
//   process   integer: the writer's process id
//   program   the writer's file name as the system reports it (QLDEMO2.EXE)
//   kind      one of the kinds below
//
// kind "box": a modal box, answered at once with its default button
//   type      "error", "information", "warning", "confirmation" or "message"
//   caption, text
//   buttons   list of strings: the buttons' captions, in order
//   icon      "stop", "information", "warning", "question", or empty
//   answer    the caption of the button chosen (empty for a box without buttons)
//
// kind "window": a top-level window shown or closed
//   event     "shown" or "closed"
//   class     the window's class on the station
//   title     its title at that moment
//
// kind "menu": a menu bar installed in a window
//   class, title   of the window
//   items     list of strings, one per command item: its captions from the bar down,
//             joined by "/", then "=" and its command number ("&File/&Print...=3001")
//
// kind "popup": a pop-up menu shown, and its answer
//   items     list of strings: the items' texts, in order
//   answer    the text of the item chosen, empty when none was
//
// kind "print": a print job written, or one that failed or was cancelled
//   report    what was printed: the report's file name
//   printer   the printer's name
//   file      the file the job went to, as a DOS path; empty for a real printer
//   pages     integer: the pages printed
//   copies    integer
//   range     the report's pages the job took ("3-5")
//   collated  "yes" when copies come as whole sets, "no" when each page comes n times
//   orientation  "portrait" or "landscape"
//   result    "printed", "cancelled" or "failed"
//   error     why it was not printed; empty when it was
//
// kind "dialog": a dialog a person would fill in (print, printer setup, go to page),
// answered at once with what it showed
//   caption   the dialog's title
//   ...       its fields by name, as strings
//   answer    the button chosen ("OK")

#include <string>
#include <string_view>
#include <vector>

namespace win::journal {

// The fields every line begins with.
inline constexpr std::string_view kProcess = "process";
inline constexpr std::string_view kProgram = "program";
inline constexpr std::string_view kKind = "kind";

// kind "box"
inline constexpr std::string_view kBox = "box";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kCaption = "caption";
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kButtons = "buttons"; // list
inline constexpr std::string_view kIcon = "icon";
inline constexpr std::string_view kAnswer = "answer";

// kind "window"
inline constexpr std::string_view kWindow = "window";
inline constexpr std::string_view kEvent = "event";
inline constexpr std::string_view kShown = "shown";
inline constexpr std::string_view kClosed = "closed";
inline constexpr std::string_view kClass = "class";
inline constexpr std::string_view kTitle = "title";

// kind "menu" (also class and title)
inline constexpr std::string_view kMenu = "menu";
inline constexpr std::string_view kItems = "items"; // list

// kind "popup" (also items and answer)
inline constexpr std::string_view kPopUp = "popup";

// kind "print"
inline constexpr std::string_view kPrint = "print";
inline constexpr std::string_view kReport = "report";
inline constexpr std::string_view kPrinter = "printer";
inline constexpr std::string_view kFile = "file";
inline constexpr std::string_view kPages = "pages";   // integer
inline constexpr std::string_view kCopies = "copies"; // integer
inline constexpr std::string_view kRange = "range";
inline constexpr std::string_view kCollated = "collated";
inline constexpr std::string_view kOrientation = "orientation";
inline constexpr std::string_view kResult = "result";
inline constexpr std::string_view kError = "error";

// kind "dialog" (also caption and answer)
inline constexpr std::string_view kDialog = "dialog";

// True for the fields whose values are lists of strings.
constexpr bool IsListField(std::string_view name) {
    return name == kButtons || name == kItems;
}

// A line of kind "window".
struct WindowLine {
    bool shown = true; // else closed
    std::string className;
    std::string title;
};

// A line of kind "menu".
struct MenuBarLine {
    std::string className;
    std::string title;
    std::vector<std::string> items;
};

// A line of kind "popup".
struct PopUpLine {
    std::vector<std::string> items;
    std::string answer;
};

// A line of kind "print".
struct PrintJobLine {
    std::string report;
    std::string printer;
    std::string file;
    int pages = 0;
    int copies = 1;
    std::string range;
    bool collated = true;
    std::string orientation;
    std::string result; // "printed", "cancelled" or "failed"
    std::string error;
};

} // namespace win::journal
