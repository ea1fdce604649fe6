/*
 * Binds event methods to the form's objects and looks them up by object and event. The keys hold
 * node addresses, so the tree must outlive the table and its nodes must stay where they are.
 */
#include "platform/paradox/form/EventTable.h"

#include <set>

namespace paradox {

std::optional<std::string> EventTable::Fault(const std::vector<pal::EventSpec>& events,
                                             const FormTree& tree) {
    std::set<std::pair<const FormNode*, pal::EventKind>> seen;
    for (const pal::EventSpec& event : events) {
        const FormNode* node = tree.Find(event.objectPath);
        if (node == nullptr)
            return "The form " + tree.Form().name + " has a method for " + event.objectPath +
                   ", an object it does not have.";
        // Compares nodes, not paths, so two paths that lead to one object count as the same.
        if (!seen.insert({node, event.kind}).second)
            return "The form " + tree.Form().name + " has two methods for one event of " +
                   (node->IsForm() ? "the form" : node->path) + ".";
    }
    return std::nullopt;
}

EventTable::EventTable(const std::vector<pal::EventSpec>& events, const FormTree& tree) {
    // Reports nothing: a method without an object is skipped, and of two for one event emplace
    // keeps the first. Fault is what names these cases.
    for (const pal::EventSpec& event : events)
        if (const FormNode* node = tree.Find(event.objectPath))
            methods_.emplace(std::pair(node, event.kind), event.body);
}

const EventTable::Method* EventTable::Find(const FormNode& node, pal::EventKind kind) const {
    const auto found = methods_.find({&node, kind});
    return found == methods_.end() ? nullptr : &found->second;
}

} // namespace paradox
