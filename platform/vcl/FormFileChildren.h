#pragma once
// A component that keeps children of its own in form files, as a notebook keeps its pages.
// The writer writes them inside the component's block; the reader, meeting a block inside
// the component's, asks it for the child instead of creating one.

#include <string_view>
#include <vector>

namespace vcl {

class TComponent;

class FormFileChildren {
public:
    virtual ~FormFileChildren() = default;

    // The child that the `index`-th block of class `className` (counted from 0) inside this
    // component's block describes, or null to have the reader create the component as usual.
    virtual TComponent* ChildForReading(std::string_view className, int index) = 0;
    // The children written inside this component's block, in order.
    virtual std::vector<TComponent*> ChildrenForWriting() const = 0;
};

} // namespace vcl
