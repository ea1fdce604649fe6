#pragma once
// Form files: the text form of a stored design ("object Quillon2: TQuillon ... end").
//
// The writer stores only what differs from the default (a String when not empty, an event
// when bound, a read-only property never). The reader creates components by class name,
// sets properties through their setters (csLoading on meanwhile, Loaded afterwards) and
// binds events to the root's methods by name. A bad file raises EFilerError naming the line.

#include "platform/vcl/Classes.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QVariant>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vcl {

class EFilerError : public Exception {
    using Exception::Exception;
};

// Makes a class creatable by name from form files. Every class of the class library is
// registered; a program registers its own (the component's classes) once at start.
void RegisterClass(const QMetaObject& metaObject);
template <class T> void RegisterClass() {
    RegisterClass(T::staticMetaObject);
}

// Reads `text` into `root`, whose class must match the file's top object.
void ReadComponentText(TComponent& root, std::string_view text);

// Writes `root` and every component it owns.
std::string WriteComponentText(const TComponent& root);

namespace detail {
// Builds the value of an event property that calls `method` of `root`, bound as `name`.
using EventBinder =
    std::function<QVariant(QObject* root, const QMetaMethod& method, const std::string& name)>;
// Tells the bound method's name of an event value, empty when unbound.
using EventNamer = std::function<std::string(const QVariant& event)>;

struct EventType {
    QMetaType type;                   // the TEvent<...>
    std::vector<QMetaType> arguments; // what a bound method must take
    EventBinder bind;
    EventNamer methodName;
};
void RegisterEventType(EventType eventType);

template <class... Args> EventType DescribeEventType() {
    using Event = TEvent<Args...>;
    return EventType{
        QMetaType::fromType<Event>(),
        {QMetaType::fromType<std::remove_cvref_t<Args>>()...},
        [](QObject* root, const QMetaMethod& method, const std::string& name) {
            QPointer<QObject> target(root);
            return QVariant::fromValue(Event(
                [target, method](Args... args) {
                    if (target)
                        method.invoke(
                            target.data(), Qt::DirectConnection,
                            QArgument<std::remove_cvref_t<Args>>(
                                QMetaType::fromType<std::remove_cvref_t<Args>>().name(), args)...);
                },
                name));
        },
        [](const QVariant& event) { return event.value<Event>().MethodName(); }};
}
} // namespace detail

// Makes an event type (a TEvent<...> used as a Q_PROPERTY) bindable by name in form
// files: the handler calls the root's Q_INVOKABLE method of that name, which must take the
// event's arguments, with them. TNotifyEvent is registered by the library.
template <class... Args> void RegisterEventType() {
    detail::RegisterEventType(detail::DescribeEventType<Args...>());
}

} // namespace vcl
