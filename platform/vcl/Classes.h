#pragma once
// Components: ownership, names, component state, published properties and events.
//
// Components are QObjects. Published properties are Q_PROPERTYs; an ordinal property
// declares its default once, beside it, as Q_CLASSINFO("default:Name", "value") in form
// file syntax. ApplyPublishedDefaults() gives every such property its default, and the
// form writer leaves out every property that holds it. A String is stored when it is not
// empty, an event when it is bound, a read-only property never. A class unpublishes a
// base's property by declaring it again, read-only and DESIGNABLE false: the writer skips
// it as read-only and the reader knows it no more.

#include "platform/vcl/ShortString.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Types.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

using TObject = QObject;

enum TComponentStateFlag : std::uint8_t {
    csLoading = 1 << 0,
    csReading = 1 << 1,
    csDesigning = 1 << 2,
    csDestroying = 1 << 3,
};
using TComponentState = std::uint8_t;

// An event: a handler and, when it was bound by name (from a form file), that name, so
// the writer can store it. Raised only when assigned.
template <class... Args> class TEvent {
public:
    using Handler = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(Handler handler, std::string methodName = {})
        : handler_(std::move(handler)), methodName_(std::move(methodName)) {}

    bool Assigned() const { return static_cast<bool>(handler_); }
    explicit operator bool() const { return Assigned(); }
    const std::string& MethodName() const { return methodName_; }
    void operator()(Args... args) const {
        if (handler_)
            handler_(args...);
    }

private:
    Handler handler_;
    std::string methodName_;
};

using TNotifyEvent = TEvent<TObject*>;

// A bad component name: not an identifier, or taken by another component of the owner.
class EComponentError : public Exception {
    using Exception::Exception;
};

class TComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Name READ Name WRITE SetName)
    Q_PROPERTY(vcl::Longint Tag READ Tag WRITE SetTag)

public:
    // The owner frees what it owns, in its destructor, the last-added first; a component
    // freed before its owner leaves the owner's list. A component made by a designing owner
    // is designing too.
    Q_INVOKABLE explicit TComponent(vcl::TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    // The owned component of that name (any case); null when there is none.
    TComponent* FindComponent(std::string_view name) const;
    // The owned component of that name and class, or EInvalidCast / EInvalidOperation.
    template <class T> T* FindComponentAs(std::string_view name) const;

    // An identifier, unique among the owner's components (any case), or empty; else
    // EComponentError.
    const ShortString& Name() const { return name_; }
    void SetName(const ShortString& name);
    Longint Tag() const { return tag_; }
    void SetTag(Longint tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    bool InState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    void SetDesigning(bool designing); // for this component and all it owns

    // The class name as the class library reports it ("TQuillon", without namespace).
    std::string ClassName() const;

    // Called once a form file has set every property of the component.
    virtual void Loaded();

    // Internal to the form reader.
    void BeginLoading() { state_ |= csLoading | csReading; }
    void EndLoading() { state_ &= ~(csLoading | csReading); }

protected:
    // Sets every property that declares a default (Q_CLASSINFO "default:<name>") to it.
    void ApplyPublishedDefaults();
    // Marks this component and all it owns csDestroying. The base destructor does it too,
    // but only after the derived destructors ran: one that does work which may run the
    // event loop calls it first, so that timers leave the component alone.
    void Destroying();

private:
    void InsertComponent(TComponent* child);
    void RemoveComponent(TComponent* child);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    ShortString name_;
    Longint tag_ = 0;
    TComponentState state_ = 0;
};

// The object as the given class, or EInvalidCast "Invalid class typecast".
template <class T> T* As(QObject* object) {
    if (object == nullptr)
        return nullptr;
    if (auto* result = qobject_cast<T*>(object))
        return result;
    throw EInvalidCast("Invalid class typecast");
}

template <class T> T* TComponent::FindComponentAs(std::string_view name) const {
    TComponent* found = FindComponent(name);
    if (found == nullptr)
        throw EInvalidOperation(Format("Component '%s' not found", {name}));
    return As<T>(found);
}

// Runs user code from the event loop: an Exception is handed to
// Application->HandleException and the rest of the callback is skipped.
void CallSafely(const std::function<void()>& callback);

} // namespace vcl

Q_DECLARE_METATYPE(vcl::ShortString)
Q_DECLARE_METATYPE(vcl::TNotifyEvent)
