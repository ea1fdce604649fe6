#pragma once
// Paradox's forms: opening a delivered form's instance with its design as a window of the
// desktop, closing it (its close events run once, whoever closes it), calling its methods by
// name, and the services the form methods use (pal::Forms). Handles are Form values with
// ids of this service; an id is never given twice.

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"
#include "platform/paradox/form/FormShared.h"
#include "platform/paradox/runtime/ServicePlugIns.h"

#include <QMdiArea>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace paradox {

class OpenForm;
struct FormNode;

class FormService : public pal::Forms, public FormPlugIn {
public:
    // Forms become subwindows of `desktop`, which outlives the service; host failures go on
    // `errors`, and a method that fails in an event shows its error dialog.
    FormService(QMdiArea& desktop, pal::Errors& errors);
    // Forms still open go without their close events.
    ~FormService() override;
    FormService(const FormService&) = delete;
    FormService& operator=(const FormService&) = delete;

    pal::Forms& Service() override { return *this; }

    // Makes the form's window, binds the instance's Self to its new handle and runs the open
    // events; returns the handle. A design with a fault (an object of no name or of a name
    // twice in one box, a method for an object the form lacks) opens nothing: the error
    // (BadObject) is pushed and the result is unassigned.
    pal::Value Open(std::unique_ptr<pal::Instance> instance, pal::FormDesign design) override;
    // Asks the form's canClose, then runs its close events and takes the window away. False,
    // with the error pushed, when the form refused or is not open.
    bool Close(const pal::Value& form) override;
    // Paradox ends: every open form closes without being asked, and the window of one whose
    // close is under way (it ended Paradox) goes at once. May be called again while it runs.
    void CloseAll() override;
    bool IsOpen(const pal::Handle& form) const override;
    // A method of the form by name (see CallMethod); host failure for a form that is not open.
    pal::Value Call(const pal::Value& form, std::string_view method,
                    std::vector<pal::Arg> args) override;

    bool Attach(pal::Value& form, std::string_view title) override;
    std::string Title(const pal::Value& form) override;
    pal::Rect Position(const pal::Value& form) override;
    void SetPosition(const pal::Value& form, const pal::Rect& rect) override;
    pal::Color ObjectColor(const pal::Value& form, std::string_view path) override;
    void SetObjectColor(const pal::Value& form, std::string_view path, pal::Color color) override;
    void SetObjectFontColor(const pal::Value& form, std::string_view path,
                            pal::Color color) override;
    std::string ObjectText(const pal::Value& form, std::string_view path) override;
    void SetObjectText(const pal::Value& form, std::string_view path,
                       std::string_view text) override;
    void StartTimer(const pal::Value& form, std::int32_t periodMs) override;
    void StopTimer(const pal::Value& form) override;
    pal::Point MouseOnScreen() override;
    pal::Point Convert(const pal::Value& form, std::string_view from, std::string_view to,
                       pal::Point point) override;
    std::optional<std::string> PopUp(const std::vector<std::string>& items) override;
    pal::WindowState State(const pal::Value& form) override;
    bool SetState(const pal::Value& form, pal::WindowState state) override;
    void BringToFront(const pal::Value& form) override;

private:
    // The open form of a handle; nothing, with the error pushed, for anything else.
    std::shared_ptr<OpenForm> Find(const pal::Value& form);
    // As Find, but a host failure.
    OpenForm& Get(const pal::Value& form);
    // An object as the form's running method names it; host failure when there is none.
    FormNode& Object(const pal::Value& form, std::string_view path);

    FormShared shared_;
    std::map<std::uint32_t, std::shared_ptr<OpenForm>> forms_;
    std::uint32_t nextId_ = 1;
};

} // namespace paradox
