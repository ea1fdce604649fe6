/*
 * The base of the component tree: ownership, names, state flags and default property values. An
 * owner holds plain pointers in components_, and each child points back through owner_; insertion,
 * removal and destruction keep the two sides in step. Destruction first marks the whole tree, then
 * frees the children from the last to the first. CallSafely is the barrier that keeps exceptions
 * of user code away from Qt.
 */
#include "platform/vcl/Classes.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/PropertyValue.h"
#include "platform/win/AsciiCase.h"

#include <QMetaProperty>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace vcl {

namespace {

bool IsIdentifier(std::string_view name) {
    // The cast is needed because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // "Button1" and "_x" pass; "1Button", "a-b" and the empty name do not.
    return !name.empty() && letter(name.front()) &&
           std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

} // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner == nullptr)
        return;
    AOwner->InsertComponent(this);
    if (AOwner->InState(csDesigning))
        state_ |= csDesigning;
}

TComponent::~TComponent() {
    // Marks the whole subtree before the first child goes, so code that runs meanwhile can tell by
    // csDestroying.
    Destroying();
    // Each one is taken off the list before it goes, so a destructor that frees a sibling
    // finds the list consistent.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Without an owner the child's destructor does not call RemoveComponent on this list, from
        // which it is already gone.
        last->owner_ = nullptr;
        delete last;
    }
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
}

void TComponent::Destroying() {
    // Several destructors of one object call this in turn; after the first call the rest return
    // here.
    if (InState(csDestroying))
        return;
    state_ |= csDestroying;
    for (TComponent* component : components_)
        component->Destroying();
}

void TComponent::InsertComponent(TComponent* child) {
    child->owner_ = this;
    components_.push_back(child);
}

void TComponent::RemoveComponent(TComponent* child) {
    components_.erase(std::remove(components_.begin(), components_.end(), child),
                      components_.end());
    child->owner_ = nullptr;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // Unnamed components have an empty name, so an empty search would otherwise find one of them.
    if (name.empty())
        return nullptr;
    for (TComponent* component : components_)
        if (win::EqualsIgnoringCase(component->Name(), name))
            return component;
    return nullptr;
}

void TComponent::SetName(const ShortString& name) {
    if (name == name_)
        return;
    if (!name.IsEmpty() && !IsIdentifier(name))
        throw EComponentError(Format("'%s' is not a valid component name", {name}));
    if (owner_ != nullptr && !name.IsEmpty()) {
        TComponent* other = owner_->FindComponent(name);
        // The search ignores case and can find this component itself, which is no clash. Both
        // checks precede the assignment, so a refused name leaves the old one.
        if (other != nullptr && other != this)
            throw EComponentError(Format("A component named %s already exists", {name}));
    }
    name_ = name;
    setObjectName(QString::fromStdString(name_.str()));
}

void TComponent::SetDesigning(bool designing) {
    if (designing)
        state_ |= csDesigning;
    else
        state_ &= ~csDesigning;
    for (TComponent* component : components_)
        component->SetDesigning(designing);
}

std::string TComponent::ClassName() const {
    const std::string qualified = metaObject()->className();
    const std::size_t scope = qualified.rfind("::");
    return scope == std::string::npos ? qualified : qualified.substr(scope + 2);
}

void TComponent::Loaded() {}

void TComponent::ApplyPublishedDefaults() {
    // In a constructor this is the meta-object of the class being built, so each constructor that
    // calls this applies the defaults known at its level, inherited ones included.
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const std::string key = std::string("default:") + property.name();
        // Qt searches the most derived class first, so a class that declares "default:Visible"
        // again overrides its base's value.
        const int info = meta->indexOfClassInfo(key.c_str());
        if (info < 0 || !property.isWritable())
            continue;
        const char* text = meta->classInfo(info).value();
        QVariant value = ParsePropertyValue(property, text);
        // A declaration the class itself got wrong: say so loudly rather than run with it.
        if (!value.isValid() || !property.write(this, std::move(value)))
            throw EInvalidOperation(
                Format("Invalid default %s of %s.%s", {text, ClassName(), property.name()}));
    }
}

void CallSafely(const std::function<void()>& callback) {
    // Before Application exists, or once it is gone, the message goes to stderr instead.
    auto handle = [](const Exception& exception) {
        if (Application != nullptr)
            Application->HandleException(exception);
        else
            std::fprintf(stderr, "quillon: %s\n", exception.Message().c_str());
    };
    try {
        callback();
    } catch (const Exception& exception) {
        handle(exception);
    } catch (const std::exception& exception) {
        // Not one of the library's, but it must not reach Qt's event loop either.
        handle(Exception(exception.what()));
    } catch (...) {
        handle(Exception("Unknown exception"));
    }
}

} // namespace vcl
