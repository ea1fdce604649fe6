#pragma once
// The live objects of an open form, made from its design: the form itself at the root (a
// box the size of the page, path ""), each object under its container with its position
// relative to the container. Properties that methods change (colours, text) change here.

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paradox {

struct FormNode {
    std::string name;
    std::string path; // dotted from the page, as the design spells it; "" for the form
    pal::ObjectType type = pal::ObjectType::Box;
    pal::Rect rect; // twips, in the container's coordinates
    pal::Color color = pal::Rgb(255, 255, 255);
    pal::Frame frame = pal::Frame::None;
    std::string text;
    pal::Font font;
    pal::Color fontColor = pal::Rgb(0, 0, 0);
    pal::Alignment alignment = pal::Alignment::Left;
    FormNode* container = nullptr;
    std::vector<std::unique_ptr<FormNode>> children; // later ones lie on top

    bool IsForm() const { return container == nullptr; }
};

class FormTree {
public:
    // The design's faults (an empty name, a name with a dot, two objects of one name in one
    // container, a size below 0) as a sentence; nothing when it has none.
    static std::optional<std::string> Fault(const pal::FormDesign& design);
    explicit FormTree(const pal::FormDesign& design);

    FormNode& Form() { return *root_; }
    const FormNode& Form() const { return *root_; }

    // By dotted path from the page, without regard to case; "" is the form.
    FormNode* Find(std::string_view path) const;
    // A name as the code of `scope`'s methods uses it: "" and the form's own name for the
    // form, "SELF" for `scope` itself, and otherwise a dotted path whose first name is looked
    // for at `scope`, among its objects, then at each container outwards (so "TITLEBAR"
    // inside its own methods, "TOOLBAROBJECT.TITLEBAR" anywhere).
    FormNode* Resolve(std::string_view name, FormNode& scope) const;

    // Where the object's top-left corner lies in the page.
    static pal::Point Origin(const FormNode& node);
    // The topmost object at a point of the page; the form where there is none.
    FormNode& At(pal::Point page) const;
    // The containers of `node`, outermost (the form) first, without the node itself.
    static std::vector<FormNode*> Containers(const FormNode& node);
    // Every object with the form first, each container before what it holds.
    std::vector<FormNode*> All() const;

private:
    std::unique_ptr<FormNode> root_;
};

} // namespace paradox
