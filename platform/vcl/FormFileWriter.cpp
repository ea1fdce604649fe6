// Writing a root and what it owns as form file text. Only what differs from the default is
// written: an ordinal when it is not its declared default (Q_CLASSINFO "default:<Name>",
// else 0, False, the first enumeration value or the empty set; always when the class
// declares "nodefault:<Name>"), a String when it is not
// empty, an event when it is bound by name, a font member when it is not what a fresh font
// or the parent's font has; a read-only or STORED false property never. The components are
// written in ownership order, each inside the block of the windowed control it sits in.

#include "platform/vcl/Controls.h"
#include "platform/vcl/EventTypes.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/FormFileChildren.h"
#include "platform/vcl/FormFileText.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PropertyValue.h"

#include <QMetaEnum>
#include <QMetaProperty>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vcl::formfile {

namespace {

bool HoldsObject(const QMetaProperty& property) {
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// The text of the value a property has when nothing was said: its declared default, else
// the zero of its type.
std::string DefaultText(const QMetaObject& metaObject, const QMetaProperty& property) {
    const std::string key = std::string("default:") + property.name();
    const int declared = metaObject.indexOfClassInfo(key.c_str());
    if (declared >= 0)
        return metaObject.classInfo(declared).value();
    if (property.isEnumType()) {
        const QMetaEnum enumerator = property.enumerator();
        return enumerator.isFlag() || enumerator.keyCount() == 0 ? "[]" : enumerator.key(0);
    }
    return property.metaType() == QMetaType::fromType<bool>() ? "False" : "0";
}

// Q_CLASSINFO("nodefault:<Name>") says that no value is what a reader would get without
// the property's line (a new label sizes itself), so it is written whatever it holds.
bool HasDefault(const QMetaObject& metaObject, const QMetaProperty& property) {
    const std::string key = std::string("nodefault:") + property.name();
    return metaObject.indexOfClassInfo(key.c_str()) < 0;
}

std::string Canonical(const QMetaProperty& property, std::string_view text) {
    return FormatPropertyValue(property, ParsePropertyValue(property, text));
}

// A font member is written when it differs from a fresh font.
std::unique_ptr<QObject> FreshInstance(const QObject& object) {
    if (qobject_cast<const TFont*>(&object) != nullptr)
        return std::make_unique<TFont>();
    return std::unique_ptr<QObject>(object.metaObject()->newInstance());
}

// The properties a form file holds, most-derived first where a class redeclares one.
std::vector<QMetaProperty> PublishedProperties(const QMetaObject& metaObject) {
    std::vector<QMetaProperty> properties;
    for (int i = QObject::staticMetaObject.propertyCount(); i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (metaObject.indexOfProperty(property.name()) == i && property.isStored())
            properties.push_back(property);
    }
    return properties;
}

// Font is not written while ParentFont is on: the control then takes its parent's font.
bool FollowsParent(const QObject& object, const QMetaProperty& property) {
    const std::string flag = std::string("Parent") + property.name();
    const int index = object.metaObject()->indexOfProperty(flag.c_str());
    return index >= 0 && object.metaObject()->property(index).read(&object).toBool();
}

bool IsString(const QMetaProperty& property) {
    return property.metaType() == QMetaType::fromType<ShortString>();
}

class FormWriter {
public:
    explicit FormWriter(const TComponent& root) : root_(root) { PlaceComponents(); }

    std::string Write() {
        WriteComponent(root_, 0);
        return std::move(out_);
    }

private:
    // Each component owned by the root goes into the block of its parent when that block is
    // written, else into the root's.
    void PlaceComponents() {
        std::set<const TComponent*> blocks{&root_};
        std::vector<const TComponent*> pending{&root_};
        for (const TComponent* owned : root_.Components())
            if (blocks.insert(owned).second)
                pending.push_back(owned);
        while (!pending.empty()) {
            const TComponent* component = pending.back();
            pending.pop_back();
            for (const TComponent* kept : KeptChildren(*component))
                if (blocks.insert(kept).second) {
                    kept_.insert(kept);
                    pending.push_back(kept);
                }
        }
        for (const TComponent* owned : root_.Components()) {
            if (kept_.count(owned) != 0)
                continue;
            const auto* control = qobject_cast<const TControl*>(owned);
            const TComponent* parent = control ? control->Parent() : nullptr;
            placed_[parent && blocks.count(parent) != 0 ? parent : &root_].push_back(owned);
        }
    }

    static std::vector<TComponent*> KeptChildren(const TComponent& component) {
        const auto* keeper = dynamic_cast<const FormFileChildren*>(&component);
        return keeper ? keeper->ChildrenForWriting() : std::vector<TComponent*>{};
    }

    void WriteComponent(const TComponent& component, int depth) {
        const std::string name = component.Name().str();
        const std::string className = component.ClassName();
        Line(depth, "object " + (name.empty() ? className : name + ": " + className));
        WriteProperties(component, depth + 1);
        for (const TComponent* kept : KeptChildren(component))
            WriteComponent(*kept, depth + 1);
        for (const TComponent* child : placed_[&component])
            WriteComponent(*child, depth + 1);
        Line(depth, "end");
    }

    void WriteProperties(const TComponent& component, int depth) {
        const QMetaObject& metaObject = *component.metaObject();
        for (const QMetaProperty& property : PublishedProperties(metaObject)) {
            const std::string name = property.name();
            if (name == "Name" || FollowsParent(component, property))
                continue;
            const QVariant value = property.read(&component);
            if (const detail::EventType* eventType = FindEventType(property.metaType())) {
                const std::string method = eventType->methodName(value);
                if (!method.empty())
                    Line(depth, name + " = " + method);
            } else if (HoldsObject(property)) {
                if (const QObject* member = qvariant_cast<QObject*>(value))
                    WriteMembers(component, name, *member, depth);
            } else if (property.isWritable()) {
                WriteValue(metaObject, property, value, name, depth);
            }
        }
    }

    void WriteValue(const QMetaObject& metaObject, const QMetaProperty& property,
                    const QVariant& value, const std::string& path, int depth) {
        if (HoldsStringList(property))
            return WriteList(value.value<StringList>(), path, depth);
        if (IsString(property)) {
            if (!value.value<ShortString>().IsEmpty())
                Line(depth, path + " = " + FormatPropertyValue(property, value));
            return;
        }
        const std::string text = FormatPropertyValue(property, value);
        if (!text.empty() && (!HasDefault(metaObject, property) ||
                              text != Canonical(property, DefaultText(metaObject, property))))
            Line(depth, path + " = " + text);
    }

    // Font.Name = ... for each member that a reader would not get otherwise: one that differs
    // from a fresh object's, or from the parent's, which a control starts from.
    void WriteMembers(const TComponent& component, const std::string& name, const QObject& member,
                      int depth) {
        const std::unique_ptr<QObject> fresh = FreshInstance(member);
        const QObject* inherited = ParentMember(component, name, member);
        const QMetaObject& metaObject = *member.metaObject();
        for (const QMetaProperty& property : PublishedProperties(metaObject)) {
            if (!property.isWritable() || HoldsObject(property))
                continue;
            const QVariant value = property.read(&member);
            const std::string text = FormatPropertyValue(property, value);
            const std::string usual =
                fresh ? FormatPropertyValue(property, property.read(fresh.get()))
                      : Canonical(property, DefaultText(metaObject, property));
            const bool differsFromParent =
                inherited && text != FormatPropertyValue(property, property.read(inherited));
            if (!text.empty() && (text != usual || differsFromParent))
                Line(depth, name + "." + property.name() + " = " + text);
        }
    }

    static const QObject* ParentMember(const TComponent& component, const std::string& name,
                                       const QObject& member) {
        const auto* control = qobject_cast<const TControl*>(&component);
        const QObject* parent = control ? control->Parent() : nullptr;
        if (parent == nullptr)
            return nullptr;
        const QObject* inherited = qvariant_cast<QObject*>(parent->property(name.c_str()));
        return inherited && inherited->metaObject() == member.metaObject() ? inherited : nullptr;
    }

    void WriteList(const StringList& items, const std::string& path, int depth) {
        if (items.empty())
            return;
        std::string text = path + ".Strings = (";
        for (const ShortString& item : items)
            text += "\n" + Indent(depth + 1) + QuoteString(item.str());
        Line(depth, text + ")");
    }

    static std::string Indent(int depth) {
        return std::string(static_cast<std::size_t>(depth) * 2, ' ');
    }
    void Line(int depth, const std::string& text) { out_ += Indent(depth) + text + "\n"; }

    const TComponent& root_;
    std::set<const TComponent*> kept_;
    std::map<const TComponent*, std::vector<const TComponent*>> placed_;
    std::string out_;
};

} // namespace

} // namespace vcl::formfile

namespace vcl {

std::string WriteComponentText(const TComponent& root) {
    return formfile::FormWriter(root).Write();
}

} // namespace vcl
