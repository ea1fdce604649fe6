#pragma once
// The event types that form files bind by method name (vcl::RegisterEventType).

#include "platform/vcl/FormFile.h"

namespace vcl::formfile {

// The registration of that TEvent<...> type, or null when it is no registered event.
const detail::EventType* FindEventType(QMetaType type);

} // namespace vcl::formfile
