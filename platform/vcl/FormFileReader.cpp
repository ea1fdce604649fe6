// Reading a form file into its root: components created by class name, properties set
// through their setters while csLoading is on, events bound to the root's methods, then
// Loaded on every component read. A bad file leaves the root without the components it
// would have added.

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/EventTypes.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/FormFileChildren.h"
#include "platform/vcl/FormFileLexer.h"
#include "platform/vcl/FormFileParser.h"
#include "platform/vcl/FormFileText.h"
#include "platform/vcl/PropertyValue.h"
#include "platform/win/AsciiCase.h"

#include <QMetaProperty>
#include <QPointer>

#include <map>
#include <string>
#include <vector>

namespace vcl::formfile {

namespace {

// The value in the syntax ParsePropertyValue reads.
std::string Render(const Value& value) {
    switch (value.kind) {
    case Value::Kind::Identifier:
        return value.text;
    case Value::Kind::String:
        // The parser has already decoded the string, so it must be quoted again: It's becomes
        // 'It''s'.
        return QuoteString(value.text);
    case Value::Kind::Integer:
        return std::to_string(value.integer);
    case Value::Kind::Set: {
        std::string text = "[";
        // The text is longer than "[" only once a member is in it, so the first gets no comma:
        // "[fsBold,fsItalic]", or "[]" for an empty set.
        for (const std::string& member : value.set)
            text += (text.size() > 1 ? "," : "") + member;
        return text + "]";
    }
    case Value::Kind::List:
        break; // string lists are read apart
    }
    return {};
}

// Form files know only published properties: not QObject's own objectName, nor one that
// its most derived declaration marks DESIGNABLE false.
int FindProperty(const QMetaObject& metaObject, std::string_view name) {
    // A hidden property counts as missing, and the search does not go on to an inherited
    // declaration of the same name.
    const auto published = [&](int index) {
        return metaObject.property(index).isDesignable() ? index : -1;
    };
    // Inherited properties have the lower indexes, so those of QObject itself come before this
    // one.
    const int first = QObject::staticMetaObject.propertyCount();
    const int exact = metaObject.indexOfProperty(std::string(name).c_str());
    if (exact >= first)
        return published(exact);
    // Runs from the most derived class down, so a redeclared property wins over the inherited one,
    // as it does in indexOfProperty.
    for (int i = metaObject.propertyCount() - 1; i >= first; --i)
        if (win::EqualsIgnoringCase(metaObject.property(i).name(), name))
            return published(i);
    return -1;
}

// "Font.Name" has its dot at 4, giving "Font" and, from 5 on, "Name". There is at least one part
// whatever the path, which SetProperty relies on when it takes the last one.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = path.find('.', start);
        parts.emplace_back(path.substr(start, dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

bool HoldsObject(const QMetaProperty& property) {
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// Runs `step`, turning a failure of the component's own code into an error of the file.
template <class Step> void AtLine(int line, Step&& step) {
    try {
        // EFilerError is itself an Exception, so it must be caught first: it already names a line,
        // which the handler below would replace. Exceptions of other types pass through unchanged.
        step();
    } catch (const EFilerError&) {
        throw;
    } catch (const Exception& error) {
        FailAtLine(line, error.Message().str());
    }
}

// Serves a single read. Each component goes through Begin before it is named or filled, and
// loading_ and created_ record what must be finished on success or undone on failure.
class FormReader {
public:
    explicit FormReader(TComponent& root) : root_(root) {}

    void Read(const ObjectBlock& block) {
        // Checked before anything is begun, so a file for another class leaves the root as it was.
        if (!win::EqualsIgnoringCase(block.className, root_.ClassName()))
            FailAtLine(block.line,
                       "class " + block.className + " does not match " + root_.ClassName());
        try {
            Begin(root_, block);
            if (!block.name.empty())
                AtLine(block.line, [&] { root_.SetName(UniqueRootName(block.name)); });
            ReadBlock(root_, block);
            // Runs once the whole tree is read, so a Loaded method finds all components of the
            // file created and their properties set. Each component leaves the loading state just
            // before its own Loaded, while those later in the list are still in it.
            for (const Loading& entry : loading_) {
                entry.component->EndLoading();
                AtLine(entry.line, [&] { entry.component->Loaded(); });
            }
        } catch (...) {
            Abandon();
            throw;
        }
    }

private:
    struct Loading {
        QPointer<TComponent> component;
        int line;
    };

    void Begin(TComponent& component, const ObjectBlock& block) {
        component.BeginLoading();
        loading_.push_back({&component, block.line});
    }

    // The root keeps its name unless a sibling has it already, as a second copy of a form does.
    std::string UniqueRootName(const std::string& name) const {
        const TComponent* owner = root_.Owner();
        // The root itself does not count as a holder of the name, so reading it again under its
        // own name keeps that name. Without an owner there are no siblings and every name is free.
        auto taken = [&](const std::string& candidate) {
            const TComponent* other = owner ? owner->FindComponent(candidate) : nullptr;
            return other != nullptr && other != &root_;
        };
        std::string candidate = name;
        // If "Form1" is taken, "Form1_1" is tried next, then "Form1_2", until one is free.
        for (int n = 1; taken(candidate); ++n)
            candidate = name + "_" + std::to_string(n);
        return candidate;
    }

    void Abandon() {
        for (const Loading& entry : loading_)
            if (entry.component)
                entry.component->EndLoading();
        // Deletes in reverse order of creation. Destroying one component may destroy others with
        // it; their QPointers then read null, and deleting null does nothing. The root and the
        // children supplied by a FormFileChildren container are not in created_ and stay.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            delete it->data();
    }

    void ReadBlock(TComponent& component, const ObjectBlock& block) {
        // Properties come before the nested blocks, so a setter runs while the children that this
        // block describes have not been read yet.
        for (const PropertyAssignment& assignment : block.properties)
            SetProperty(component, assignment);
        std::map<std::string, int> blocksOfClass; // by the class name in lower case
        for (const ObjectBlock& child : block.children) {
            // Each class has its own count, starting at 0: blocks of TTabPage, TButton and
            // TTabPage get the indexes 0, 0 and 1. A block is counted whether or not the container
            // supplies its child.
            ReadChild(component, child, blocksOfClass[win::AsciiLowerCase(child.className)]++);
        }
    }

    // The child is obtained, marked as loading, named and given its parent before ReadBlock fills
    // it, so its property setters already see the name and the parent.
    void ReadChild(TComponent& container, const ObjectBlock& block, int indexOfClass) {
        TComponent* child = nullptr;
        if (auto* keeper = dynamic_cast<FormFileChildren*>(&container))
            AtLine(block.line,
                   [&] { child = keeper->ChildForReading(block.className, indexOfClass); });
        // Reached for containers that keep no children of their own, and for keepers that answered
        // null.
        if (child == nullptr)
            child = Create(block);
        Begin(*child, block);
        if (!block.name.empty())
            AtLine(block.line, [&] { child->SetName(block.name); });
        // A child that already has a parent, as one supplied by its container may, keeps it.
        // Components that are no controls need no parent and may stand in any block.
        if (auto* control = qobject_cast<TControl*>(child);
            control && control->Parent() == nullptr) {
            auto* parent = qobject_cast<TWinControl*>(&container);
            if (parent == nullptr)
                FailAtLine(block.line, "control " + block.className + " cannot be placed in " +
                                           container.ClassName() + ": it is no windowed control");
            AtLine(block.line, [&] { control->SetParent(parent); });
        }
        // The recursion follows the block tree, whose depth the parser has limited.
        ReadBlock(*child, block);
    }

    TComponent* Create(const ObjectBlock& block) {
        const QMetaObject* metaObject = FindRegisteredClass(block.className);
        if (metaObject == nullptr)
            FailAtLine(block.line, "class " + block.className + " not found");
        QObject* object = nullptr;
        // The constructor argument is always the root, however deep the block lies; the container
        // matters only as the parent set in ReadChild. newInstance finds constructors marked
        // Q_INVOKABLE and gives null when none takes this argument.
        AtLine(block.line,
               [&] { object = metaObject->newInstance(Q_ARG(vcl::TComponent*, &root_)); });
        auto* component = qobject_cast<TComponent*>(object);
        // Covers both a null object and an object that is no TComponent; deleting null does
        // nothing.
        if (component == nullptr) {
            delete object;
            FailAtLine(block.line, "class " + block.className + " cannot be created");
        }
        // Recorded at once, so that a failure in naming, placing or filling the component still
        // removes it.
        created_.emplace_back(component);
        return component;
    }

    // "Font.Name" sets Name of the object that Font holds; "Items.Strings" sets the list Items.
    void SetProperty(QObject& component, const PropertyAssignment& assignment) {
        const std::vector<std::string> parts = SplitPath(assignment.path);
        QObject* target = &component;
        // Walks all parts but the last. For "Font.Name" the only step reads Font and makes its
        // object the target; a path of one part skips the loop.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const QMetaProperty property = PropertyOf(*target, parts[i], assignment);
            // True when this property is the last but one part and "Strings" follows. The list
            // property itself is then set, since a vector is no object that could be stepped into.
            if (i + 2 == parts.size() && win::EqualsIgnoringCase(parts.back(), "Strings") &&
                HoldsStringList(property))
                return SetValue(*target, property, assignment);
            // A property that holds no object, or holds null at the moment, ends the path with the
            // same error as an unknown name.
            target =
                HoldsObject(property) ? qvariant_cast<QObject*>(property.read(target)) : nullptr;
            if (target == nullptr)
                FailAtLine(assignment.line, "property '" + assignment.path + "' does not exist");
        }
        SetValue(*target, PropertyOf(*target, parts.back(), assignment), assignment);
    }

    static QMetaProperty PropertyOf(const QObject& target, std::string_view name,
                                    const PropertyAssignment& assignment) {
        const int index = FindProperty(*target.metaObject(), name);
        if (index < 0)
            FailAtLine(assignment.line, "property '" + assignment.path + "' does not exist");
        return target.metaObject()->property(index);
    }

    void SetValue(QObject& target, const QMetaProperty& property,
                  const PropertyAssignment& assignment) {
        const int line = assignment.line;
        if (!property.isWritable())
            FailAtLine(line, "property '" + assignment.path + "' is read-only");
        QVariant value;
        // Events and string lists are recognised by the property's type first, since Render has no
        // text for a list and an event's identifier must be looked up among the root's methods.
        // Because the type decides, a list is accepted under "Items" as well as "Items.Strings".
        if (const detail::EventType* eventType = FindEventType(property.metaType()))
            value = BindEvent(*eventType, assignment);
        else if (HoldsStringList(property))
            value = StringListOf(assignment.value);
        else
            value = ParsePropertyValue(property, Render(assignment.value));
        // An invalid QVariant is how the conversions above report a value that does not fit.
        if (!value.isValid())
            FailAtLine(line, "invalid value for property '" + assignment.path + "'");
        bool written = false;
        // The setter is the component's own code and may throw, which AtLine turns into an error
        // with this line; a false result means that the value was not accepted for the property's
        // type.
        AtLine(line, [&] { written = property.write(&target, value); });
        if (!written)
            FailAtLine(line, "invalid value for property '" + assignment.path + "'");
    }

    // A list of strings, else no value.
    static QVariant StringListOf(const Value& value) {
        if (value.kind != Value::Kind::List)
            return {};
        StringList items;
        for (const Value& item : value.items) {
            // One item that is no string refuses the whole list. An empty list "()" is valid and
            // sets the property to no strings.
            if (item.kind != Value::Kind::String)
                return {};
            items.emplace_back(item.text);
        }
        return QVariant::fromValue(items);
    }

    // Searches the root's methods, inherited ones included, even when the event belongs to a
    // nested component. Signals are passed over.
    QVariant BindEvent(const detail::EventType& eventType, const PropertyAssignment& assignment) {
        const Value& value = assignment.value;
        if (value.kind != Value::Kind::Identifier)
            FailAtLine(assignment.line, "method name expected for event '" + assignment.path + "'");
        const QMetaObject& metaObject = *root_.metaObject();
        bool nameFound = false;
        for (int i = 0; i < metaObject.methodCount(); ++i) {
            const QMetaMethod method = metaObject.method(i);
            if (method.methodType() != QMetaMethod::Method &&
                method.methodType() != QMetaMethod::Slot)
                continue;
            if (!win::EqualsIgnoringCase(method.name().toStdString(), value.text))
                continue;
            nameFound = true;
            // A method with the right name but other arguments does not end the search, as an
            // overload may still fit. The name bound is the method's own spelling, whatever letter
            // case the file uses.
            if (TakesArguments(method, eventType.arguments))
                return eventType.bind(&root_, method, method.name().toStdString());
        }
        // Tells a method with unsuitable arguments apart from one that does not exist.
        if (nameFound)
            FailAtLine(assignment.line, "method '" + value.text +
                                            "' does not take the arguments of '" + assignment.path +
                                            "'");
        FailAtLine(assignment.line,
                   "method '" + value.text + "' not found in " + root_.ClassName());
    }

    static bool TakesArguments(const QMetaMethod& method, const std::vector<QMetaType>& arguments) {
        // The counts must agree before the loop, which uses one index for both lists. Types must
        // then be identical; no conversion is considered.
        if (method.parameterCount() != static_cast<int>(arguments.size()))
            return false;
        for (int i = 0; i < method.parameterCount(); ++i)
            if (method.parameterMetaType(i) != arguments[static_cast<std::size_t>(i)])
                return false;
        return true;
    }

    TComponent& root_;
    std::vector<Loading> loading_; // in the order read, the root first
    // Components made by Create, kept so that Abandon can delete them if the read fails.
    std::vector<QPointer<TComponent>> created_;
};

} // namespace

} // namespace vcl::formfile

namespace vcl {

// The text is parsed completely before the root is touched, so a syntax error changes nothing in
// it.
void ReadComponentText(TComponent& root, std::string_view text) {
    const formfile::ObjectBlock block = formfile::ParseFormText(text);
    formfile::FormReader(root).Read(block);
}

} // namespace vcl
