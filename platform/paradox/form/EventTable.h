#pragma once
// A form's event methods by object and event, bound to the objects of its tree.

#include "platform/paradox/api/Instance.h"
#include "platform/paradox/form/FormTree.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace paradox {

class EventTable {
public:
    using Method = std::function<void(pal::Event&)>;

    // A method for an object the form does not have, or a second method for one event of
    // one object, as a sentence; nothing when every method has its object.
    static std::optional<std::string> Fault(const std::vector<pal::EventSpec>& events,
                                            const FormTree& tree);
    EventTable(const std::vector<pal::EventSpec>& events, const FormTree& tree);

    // Null when the object has no method for the event.
    const Method* Find(const FormNode& node, pal::EventKind kind) const;

private:
    std::map<std::pair<const FormNode*, pal::EventKind>, Method> methods_;
};

} // namespace paradox
