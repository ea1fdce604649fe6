#pragma once
// Every service Paradox offers to a delivered object. The host passes a Host& to each
// instance it makes; a delivered object reaches the host through it alone and links no
// platform library, so it never holds a second copy of platform state.
//
// Failing: a service marked "host failure" pushes the host's own code (ErrorCodes.h) and
// text on the error stack and throws pal::Failure. Services that return bool report
// "could not" as false, with the host's error pushed on the stack, and do not throw;
// the object decides whether that is a failure of its own.
//
// Handles: every service taking a handle of the wrong kind, unassigned, or of an object
// that has closed is a host failure, unless it says otherwise.

#include "platform/paradox/api/Event.h"
#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Instance.h"
#include "platform/paradox/api/Menu.h"
#include "platform/paradox/api/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pal {

using WindowHandle = std::uint16_t; // a window of the machine's window station; 0 is none

enum class WindowState : std::uint8_t { Normal, Maximized, Minimized };

// The error stack: newest on top.
class Errors {
public:
    virtual ~Errors() = default;
    virtual void Push(std::int16_t code, std::string_view text) = 0;
    [[noreturn]] virtual void Fail() = 0; // throws pal::Failure
    // The newest error's code and text; 0 and "" when the stack is empty.
    virtual std::int16_t Code() const = 0;
    virtual std::string Message() const = 0;
    virtual void Clear() = 0;
    // The modal error dialog listing every error on the stack, newest first (code and
    // text); journaled and answered by itself when unattended. The stack is kept.
    virtual void Show() = 0;
};

// Table cursors on Paradox-format tables (a TCursor handle in a Value). Field values read
// as text for alpha fields, as numbers, logicals or dates (text) for the others; an empty
// field reads as an unassigned value.
class Tables {
public:
    virtual ~Tables() = default;
    // By DOS file name. The cursor stands on the first row; it does not edit until Edit.
    virtual bool Open(Value& cursor, std::string_view fileName) = 0;
    virtual bool IsOpen(const Value& cursor) const = 0; // never a failure
    virtual bool Close(Value& cursor) = 0;
    // Moves to the first row whose field equals value; false (nothing pushed) when none.
    virtual bool Locate(const Value& cursor, std::string_view field, const Value& value) = 0;
    // Field access is a host failure for a field that does not exist or a value the field
    // cannot store.
    virtual Value Field(const Value& cursor, std::string_view field) = 0;
    virtual void SetField(const Value& cursor, std::string_view field, const Value& value) = 0;
    virtual bool Edit(const Value& cursor) = 0;   // edit mode: changes allowed
    virtual bool Insert(const Value& cursor) = 0; // a new blank row, pending until Post
    virtual bool Post(const Value& cursor) = 0;
    virtual bool Cancel(const Value& cursor) = 0;
    virtual bool Delete(const Value& cursor) = 0; // the current row; needs edit mode
};

// Report windows (a Report handle in a Value). Reports open from a design file (.RSL)
// with a print-info record (ReportPrintInfo.h); an unassigned field means the design's
// own setting.
class Reports {
public:
    virtual ~Reports() = default;
    // Opens the report named by info's Name in a preview window of the desktop; report
    // becomes its handle.
    virtual bool OpenPreview(Value& report, const Record& info) = 0;
    // Prints the report named by info's Name without a preview.
    virtual bool Print(Value& report, const Record& info) = 0;
    virtual bool Close(const Value& report) = 0;
    // Runs one of Paradox's commands by number (zoom 7301-7308, pages 7451-7455, print
    // 7401, printer setup 133, close 0xF060), as its menu would.
    virtual bool Action(const Value& report, std::int32_t command) = 0;
    virtual std::int32_t CurrentPage(const Value& report) = 0;
    virtual std::string Title(const Value& report) = 0;
    // Attaches report to the open report window with that title.
    virtual bool Attach(Value& report, std::string_view title) = 0;
    virtual WindowState State(const Value& report) = 0;
    virtual bool SetState(const Value& report, WindowState state) = 0;
    virtual void BringToFront(const Value& report) = 0;
    // Replaces Paradox's own menu while that window is active.
    virtual bool SetMenu(const Value& report, const MenuBar& menu) = 0;
};

// Open forms (a Form handle in a Value). Positions and sizes are twips; a form's position
// is relative to the desktop's client area, as is the mouse position "on the screen".
class Forms {
public:
    virtual ~Forms() = default;
    virtual bool Attach(Value& form, std::string_view title) = 0;
    virtual std::string Title(const Value& form) = 0;
    virtual Rect Position(const Value& form) = 0;
    virtual void SetPosition(const Value& form, const Rect& rect) = 0;
    // Objects by dotted path ("TOOLBAROBJECT.TITLEBAR"); a path no object has is a host
    // failure.
    virtual Color ObjectColor(const Value& form, std::string_view path) = 0;
    virtual void SetObjectColor(const Value& form, std::string_view path, Color color) = 0;
    virtual void SetObjectFontColor(const Value& form, std::string_view path, Color color) = 0;
    virtual std::string ObjectText(const Value& form, std::string_view path) = 0;
    virtual void SetObjectText(const Value& form, std::string_view path, std::string_view) = 0;
    // A timer event every periodMs to the form itself; starting again changes the period.
    virtual void StartTimer(const Value& form, std::int32_t periodMs) = 0;
    virtual void StopTimer(const Value& form) = 0;
    virtual Point MouseOnScreen() = 0;
    // A point in from's coordinates as it lies in to's ("" is the form itself).
    virtual Point Convert(const Value& form, std::string_view from, std::string_view to,
                          Point point) = 0;
    // A pop-up menu at the mouse; the chosen item's text, or nothing.
    virtual std::optional<std::string> PopUp(const std::vector<std::string>& items) = 0;
    virtual WindowState State(const Value& form) = 0;
    virtual bool SetState(const Value& form, WindowState state) = 0;
    virtual void BringToFront(const Value& form) = 0;
};

// Delivered objects by name. A bare name (VANDREL) is looked up in the working directory,
// then in the start-up script's directory; a name with a directory is that file; the
// kind's extension (.LDL, .FDL, .SDL) is added when missing.
class Objects {
public:
    virtual ~Objects() = default;
    // Library-open options. Each open gives a handle of its own.
    //   Global: every Global open of one file shares one instance (its module state is
    //     the openers' common state), which closes with the last of its handles.
    //   PrivateToOpener (option 2): a new instance with its own module state, shared with
    //     no other open, not even a Global one of the same file: the opener's private copy
    //     (a form that opens the library so keeps its state apart from the start-up
    //     script's). It closes with its handle.
    // Any other option is refused (BadArguments).
    static constexpr int Global = 0;
    static constexpr int PrivateToOpener = 2;
    virtual bool OpenLibrary(Value& library, std::string_view name, int option = Global) = 0;
    virtual bool CloseLibrary(Value& library) = 0;
    virtual bool OpenForm(Value& form, std::string_view name) = 0;
    // Closes the form; its close event runs (once, whoever closes it).
    virtual bool CloseForm(const Value& form) = 0;
    // A method of a library or form by name (case-insensitive). No such method, a wrong
    // count or an unmet by-reference mark is a host failure; a Failure inside the method
    // passes to the caller.
    virtual Value Call(const Value& target, std::string_view method, std::vector<Arg> args) = 0;
    // Plays a script and waits until its run returns; a script that cannot be found or
    // loaded is a host failure, and so is a Failure inside it. Playing X.SSL that does not
    // exist plays X.SDL beside it.
    virtual void PlayScript(std::string_view name) = 0;
};

class Host {
public:
    virtual ~Host() = default;

    virtual Errors& GetErrors() = 0;
    virtual Tables& GetTables() = 0;
    virtual Reports& GetReports() = 0;
    virtual Forms& GetForms() = 0;
    virtual Objects& GetObjects() = 0;

    // Conversions by the host's rules (text to a number accepts blanks around it and a
    // sign, and is range-checked); host failure when the value does not convert, and for
    // an unassigned value.
    virtual std::int16_t SmallInt(const Value& value) = 0;
    virtual std::int32_t LongInt(const Value& value) = 0;
    virtual double Number(const Value& value) = 0;
    virtual std::string String(const Value& value) = 0;
    virtual bool Logical(const Value& value) = 0;

    // Whether a variable holds a value; for a handle, whether its object is still open
    // (a report whose window closed is no longer assigned).
    virtual bool IsAssigned(const Value& value) = 0;

    // Modal boxes, through the unattended journal like every box.
    virtual void MsgStop(std::string_view caption, std::string_view text) = 0;
    virtual void MsgInfo(std::string_view caption, std::string_view text) = 0;

    virtual std::string WindowsDirectory() = 0; // "C:\WINDOWS", no trailing backslash
    virtual WindowHandle DesktopHandle() = 0;   // Paradox's main window
    // The display state of Paradox's main window, and a change of it as its system menu
    // makes it (Paradox may have been started minimized).
    virtual WindowState DesktopState() = 0;
    virtual bool SetDesktopState(WindowState state) = 0;
    // Posts to a window of the station; false when there is no such window.
    virtual bool PostMessage(WindowHandle window, std::uint16_t message, std::uint16_t wParam,
                             std::int32_t lParam) = 0;
    // A profile string; file is a DOS path, a bare name lies in the Windows directory.
    // "" when the file, the section or the key is missing.
    virtual std::string ProfileString(std::string_view file, std::string_view section,
                                      std::string_view key) = 0;
    // Hands pending window and Qt events to their handlers once.
    virtual void Yield() = 0;
    // Waits while events keep flowing.
    virtual void Sleep(std::int32_t milliseconds) = 0;
    // Holds and releases screen updates of every window; holds nest.
    virtual void HoldScreenUpdates() = 0;
    virtual void ReleaseScreenUpdates() = 0;
    // Ends Paradox: every open form closes (its close event runs), and the process exits
    // with 0. Does not return.
    [[noreturn]] virtual void ExitParadox() = 0;
};

// Splits text at each run of the separator characters, as Paradox's breakApart does.
inline Array BreakApart(std::string_view text, std::string_view separators = " ") {
    Array parts;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = text.find_first_not_of(separators, i);
        if (start == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        i = end;
    }
    return parts;
}

} // namespace pal
