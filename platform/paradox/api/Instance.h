#pragma once
// An instance of a delivered object: a library with its module state, a form with its
// variables, or a script. The object's own class derives from Instance and registers its
// methods (and, for a form, its event methods) in its constructor. The constructor of a
// library is its open step.

#include "platform/paradox/api/Event.h"
#include "platform/paradox/api/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pal {

class Host;

enum class Pass : std::uint8_t { ByValue, ByReference };

// The arguments of one call: for a by-value parameter a copy, for a by-reference one the
// caller's own variable.
class Args {
public:
    explicit Args(std::vector<Value*> values) : values_(std::move(values)) {}
    std::size_t Size() const { return values_.size(); }
    Value& operator[](std::size_t i) { return *values_[i]; }

private:
    std::vector<Value*> values_;
};

// One argument at the call site: Arg(v) passes a copy, Arg::Ref(var) the variable.
class Arg {
public:
    Arg(Value value) : copy_(std::move(value)) {}
    static Arg Ref(Value& variable) { return Arg(&variable); }
    Value& Get() { return variable_ ? *variable_ : copy_; }
    bool IsReference() const { return variable_ != nullptr; }

private:
    explicit Arg(Value* variable) : variable_(variable) {}
    Value copy_;
    Value* variable_ = nullptr;
};

struct MethodSpec {
    std::string name;
    std::vector<Pass> params;
    std::function<Value(Args&)> body; // an unassigned result for a method without one
};

struct EventSpec {
    std::string objectPath; // "" for the form itself; dotted path from the page otherwise
    EventKind kind;
    std::function<void(Event&)> body;
};

class Instance {
public:
    explicit Instance(Host& host) : host_(host) {}
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    const std::vector<MethodSpec>& Methods() const { return methods_; }
    const std::vector<EventSpec>& Events() const { return events_; }

    // The handle of this instance (its library or form), set by the host once it is made.
    const Value& Self() const { return self_; }
    void BindSelf(Value self) { self_ = std::move(self); }

protected:
    Host& host() { return host_; }
    void Method(std::string name, std::vector<Pass> params, std::function<Value(Args&)> body) {
        methods_.push_back({std::move(name), std::move(params), std::move(body)});
    }
    void On(std::string objectPath, EventKind kind, std::function<void(Event&)> body) {
        events_.push_back({std::move(objectPath), kind, std::move(body)});
    }

private:
    Host& host_;
    Value self_;
    std::vector<MethodSpec> methods_;
    std::vector<EventSpec> events_;
};

} // namespace pal
