#pragma once
// The classes that form files can create by name: every class of the class library, and
// those a program registers (vcl::RegisterClass).

#include <QMetaObject>

#include <string>
#include <string_view>

namespace vcl::formfile {

// The registered class of that name (any case), or null.
const QMetaObject* FindRegisteredClass(std::string_view className);

// The class name as form files give it: without the namespace ("TLabel").
std::string ClassNameOf(const QMetaObject& metaObject);

} // namespace vcl::formfile
