/*
 * Keeps one list of event types, searched by meta type and holding one entry for each.
 */
#include "platform/vcl/EventTypes.h"

#include <vector>

namespace vcl::formfile {

namespace {

std::vector<detail::EventType>& EventTypes() {
    // Built on first use, so registering during static initialisation works.
    static std::vector<detail::EventType> types{detail::DescribeEventType<TObject*>()};
    return types;
}

} // namespace

const detail::EventType* FindEventType(QMetaType type) {
    // The pointer returned leads into the vector; a later registration may invalidate it.
    for (const detail::EventType& eventType : EventTypes())
        if (eventType.type == type)
            return &eventType;
    return nullptr;
}

} // namespace vcl::formfile

namespace vcl::detail {

void RegisterEventType(EventType eventType) {
    auto& types = formfile::EventTypes();
    for (EventType& known : types)
        if (known.type == eventType.type) {
            // The latest registration replaces the earlier one.
            known = std::move(eventType);
            return;
        }
    types.push_back(std::move(eventType));
}

} // namespace vcl::detail
