#pragma once
// What the program asks of its report and form services beyond the API's interfaces. The
// services live in their own libraries (report/, form/) and plug in where the program
// composes its host (desktop/Services.cpp).

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"

#include <memory>
#include <string_view>
#include <vector>

namespace paradox {

class ReportPlugIn {
public:
    virtual ~ReportPlugIn() = default;
    virtual pal::Reports& Service() = 0;
    virtual bool IsOpen(const pal::Handle& report) const = 0;
    // Closes every report window, as Paradox ends. May be called again while it runs.
    virtual void CloseAll() = 0;
};

class FormPlugIn {
public:
    virtual ~FormPlugIn() = default;
    virtual pal::Forms& Service() = 0;
    virtual bool IsOpen(const pal::Handle& form) const = 0;
    // Shows the form's window, binds Self and runs its open event; the form's handle, or
    // an unassigned value with the host's error pushed.
    virtual pal::Value Open(std::unique_ptr<pal::Instance> instance, pal::FormDesign design) = 0;
    // Closes the form; its close event runs once, whoever closes it.
    virtual bool Close(const pal::Value& form) = 0;
    // A method of an open form by name (Objects::Call on a form); host failure for a form
    // that is not open. The form's instance lives until the method returns, even when it
    // closes its own form.
    virtual pal::Value Call(const pal::Value& form, std::string_view method,
                            std::vector<pal::Arg> args) = 0;
    // Closes every form (their close events run), as Paradox ends. A close event may end
    // Paradox itself, so this is called again while it runs: it goes on with the forms
    // not yet closing.
    virtual void CloseAll() = 0;
};

} // namespace paradox
