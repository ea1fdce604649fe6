/*
 * Checks a form's design and turns it into a tree of heap nodes, each owned by its container and
 * pointing back to it. The root has no container, which is how the code tells the form from its
 * objects. Lookups go down the tree by name or by point, and outwards through the container
 * pointers. Fault comes before construction, because the constructor copies the design as it is
 * and lookups by name rely on names being unique in their container and free of dots.
 */
#include "platform/paradox/form/FormTree.h"

#include <algorithm>

namespace paradox {
namespace {

std::unique_ptr<FormNode> MakeNode(const pal::FormObject& object, FormNode& container) {
    auto node = std::make_unique<FormNode>();
    node->name = object.name;
    // The form adds nothing to the path, so a top-level box TOOLBAROBJECT has its bare name as
    // path and TITLEBAR inside it gets "TOOLBAROBJECT.TITLEBAR".
    node->path = container.IsForm() ? object.name : container.path + "." + object.name;
    node->type = object.type;
    node->rect = object.rect;
    node->color = object.color;
    node->frame = object.frame;
    node->text = object.text;
    node->font = object.font;
    node->fontColor = object.fontColor;
    node->alignment = object.alignment;
    node->container = &container;
    for (const pal::FormObject& child : object.children)
        node->children.push_back(MakeNode(child, *node));
    return node;
}

FormNode* Child(const FormNode& node, std::string_view name) {
    for (const auto& child : node.children)
        if (pal::SameName(child->name, name))
            return child.get();
    return nullptr;
}

// The parts are views into the path and live only as long as its characters. "A.B" gives A and B;
// a trailing dot gives an empty last name, which matches no object of a checked design.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        names.push_back(path.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos)
            return names;
        start = dot + 1;
    }
}

std::optional<std::string> ObjectsFault(const std::vector<pal::FormObject>& objects,
                                        std::string_view where) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const pal::FormObject& object = objects[i];
        if (object.name.empty() || object.name.find('.') != std::string::npos)
            return "An object in " + std::string(where) + " has the name \"" + object.name +
                   "\"; a name is not empty and has no dot.";
        // Comparing with the earlier siblings alone covers each pair once. Equal names in
        // different boxes are allowed.
        for (std::size_t j = 0; j < i; ++j)
            if (pal::SameName(objects[j].name, object.name))
                return std::string(where) + " holds two objects named " + object.name + ".";
        if (object.rect.width < 0 || object.rect.height < 0)
            return "The object " + object.name + " has a size below 0.";
        if (object.type != pal::ObjectType::Box && !object.children.empty())
            return "The object " + object.name + " holds objects, but only a box can.";
        if (auto fault = ObjectsFault(object.children, object.name))
            return fault;
    }
    return std::nullopt;
}

void Collect(FormNode& node, std::vector<FormNode*>& all) {
    // A container goes in before its contents; OpenForm reverses this order for its close events.
    all.push_back(&node);
    for (const auto& child : node.children)
        Collect(*child, all);
}

// The right and bottom edges are outside: left 100 with width 50 covers 100 to 149, so boxes side
// by side share no point.
bool Contains(const pal::Rect& rect, pal::Point point) {
    return point.x >= rect.left && point.y >= rect.top && point.x < rect.left + rect.width &&
           point.y < rect.top + rect.height;
}

} // namespace

std::optional<std::string> FormTree::Fault(const pal::FormDesign& design) {
    if (design.pageWidth < 0 || design.pageHeight < 0)
        return "The form " + design.name + " has a page size below 0.";
    return ObjectsFault(design.objects, "the form " + design.name);
}

FormTree::FormTree(const pal::FormDesign& design) : root_(std::make_unique<FormNode>()) {
    root_->name = design.name;
    root_->rect = {0, 0, design.pageWidth, design.pageHeight};
    root_->color = design.color;
    root_->text = design.title;
    for (const pal::FormObject& object : design.objects)
        root_->children.push_back(MakeNode(object, *root_));
}

FormNode* FormTree::Find(std::string_view path) const {
    if (path.empty())
        return root_.get();
    FormNode* node = root_.get();
    for (std::string_view name : Split(path))
        if (node = Child(*node, name); node == nullptr)
            return nullptr;
    return node;
}

FormNode* FormTree::Resolve(std::string_view name, FormNode& scope) const {
    if (name.empty())
        return root_.get();
    const std::vector<std::string_view> names = Split(name);
    FormNode* node = nullptr;
    if (pal::SameName(names.front(), "SELF"))
        node = &scope;
    else if (pal::SameName(names.front(), root_->name))
        node = root_.get();
    // At each level the object's own name is tried before its children's, and the nearest match
    // wins. From TITLEBAR, the name TOOLBAROBJECT.TITLEBAR matches the container's own name one
    // step out, and the loop below goes down from there. If a later name is missing the result is
    // null; the search does not go on outwards.
    for (FormNode* at = &scope; node == nullptr && at != nullptr; at = at->container)
        node = !at->IsForm() && pal::SameName(at->name, names.front()) ? at
                                                                       : Child(*at, names.front());
    for (std::size_t i = 1; node != nullptr && i < names.size(); ++i)
        node = Child(*node, names[i]);
    return node;
}

pal::Point FormTree::Origin(const FormNode& node) {
    pal::Point origin;
    for (const FormNode* at = &node; !at->IsForm(); at = at->container) {
        origin.x += at->rect.left;
        origin.y += at->rect.top;
    }
    return origin;
}

FormNode& FormTree::At(pal::Point page) const {
    FormNode* node = root_.get();
    pal::Point local = page;
    for (bool deeper = true; deeper;) {
        deeper = false;
        // Children are tried from the last, which lies on top. A hit moves the point into the
        // child's coordinates and starts again there, so a part of a child outside its container
        // is never hit. A box at (100, 100) turns the page point (130, 140) into (30, 40).
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            if (Contains((*child)->rect, local)) {
                node = child->get();
                local = {local.x - node->rect.left, local.y - node->rect.top};
                deeper = true;
                break;
            }
    }
    return *node;
}

std::vector<FormNode*> FormTree::Containers(const FormNode& node) {
    std::vector<FormNode*> containers;
    for (FormNode* at = node.container; at != nullptr; at = at->container)
        containers.push_back(at);
    std::reverse(containers.begin(), containers.end());
    return containers;
}

std::vector<FormNode*> FormTree::All() const {
    std::vector<FormNode*> all;
    Collect(*root_, all);
    return all;
}

} // namespace paradox
