/*
 * Keeps the list of component classes that can be looked up by name, without regard to case or
 * namespace. The list fills itself with the library's classes on first use, and RegisterClass adds
 * more through the same checks. A class is refused when it is no component, has no invokable
 * constructor taking its owner, or shares its name with another class.
 */
#include "platform/vcl/ClassRegistry.h"

#include "platform/vcl/DBTables.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/FormFileParser.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TabNotBk.h"
#include "platform/win/AsciiCase.h"

#include <QByteArray>

#include <vector>

namespace vcl::formfile {

namespace {

// A class is creatable when it has the constructor the reader calls: one taking the owner.
bool TakesOwner(const QMetaObject& metaObject) {
    // Qt counts just the invokable constructors of this very class, none of a base, so a derived
    // class has to declare its own.
    for (int i = 0; i < metaObject.constructorCount(); ++i) {
        const QMetaMethod constructor = metaObject.constructor(i);
        // The type is compared as the text in the meta-object, so the declaration must spell out
        // the namespace: `vcl::TComponent*`, not `TComponent*`.
        if (constructor.parameterCount() == 1 &&
            constructor.parameterTypeName(0) == QByteArray("vcl::TComponent*"))
            return true;
    }
    return false;
}

class Registry {
public:
    Registry() {
        for (const QMetaObject* metaObject : LibraryClasses())
            Add(*metaObject);
    }

    // The checks come before the insertion, so a refused class leaves the list as it was.
    void Add(const QMetaObject& metaObject) {
        const std::string name = ClassNameOf(metaObject);
        if (!metaObject.inherits(&TComponent::staticMetaObject))
            throw EInvalidOperation(Format("Class %s is not a component", {name}));
        if (!TakesOwner(metaObject))
            throw EInvalidOperation(
                Format("Class %s has no Q_INVOKABLE constructor taking its owner", {name}));
        if (const QMetaObject* known = Find(name)) {
            // Registering the same class again is allowed and changes nothing.
            if (known == &metaObject)
                return;
            // Names are compared without namespace and case, so two classes `a::TGauge` and
            // `b::TGAUGE` clash here.
            throw EInvalidOperation(Format("A class named %s already exists", {name}));
        }
        classes_.push_back(&metaObject);
    }

    const QMetaObject* Find(std::string_view name) const {
        for (const QMetaObject* metaObject : classes_)
            if (win::EqualsIgnoringCase(ClassNameOf(*metaObject), name))
                return metaObject;
        return nullptr;
    }

private:
    static std::vector<const QMetaObject*> LibraryClasses() {
        return {&TForm::staticMetaObject,       &TTimer::staticMetaObject,
                &TTable::staticMetaObject,      &TLabel::staticMetaObject,
                &TEdit::staticMetaObject,       &TButton::staticMetaObject,
                &TCheckBox::staticMetaObject,   &TGroupBox::staticMetaObject,
                &TRadioGroup::staticMetaObject, &TImage::staticMetaObject,
                &TBevel::staticMetaObject,      &TTabbedNotebook::staticMetaObject,
                &TTabPage::staticMetaObject};
    }

    // Borrowed pointers: a registered meta-object must live as long as the registry, as a class's
    // static one does.
    std::vector<const QMetaObject*> classes_;
};

Registry& Classes() {
    // Made at the first call, from a lookup or a registration, so a program may register classes
    // without any setup before it.
    static Registry registry;
    return registry;
}

} // namespace

std::string ClassNameOf(const QMetaObject& metaObject) {
    const std::string_view qualified = metaObject.className();
    // For "vcl::TLabel" the last "::" is at 3, and the text from 5 on is "TLabel". A name without
    // a namespace is returned whole.
    const std::size_t colons = qualified.rfind("::");
    return std::string(colons == std::string_view::npos ? qualified : qualified.substr(colons + 2));
}

const QMetaObject* FindRegisteredClass(std::string_view className) {
    return Classes().Find(className);
}

} // namespace vcl::formfile

namespace vcl {

void RegisterClass(const QMetaObject& metaObject) {
    formfile::Classes().Add(metaObject);
}

} // namespace vcl
