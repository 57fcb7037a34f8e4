// Readable type names for messages, dumps and singleton objects ("LevelManager", not
// "N6Zanfor12LevelManagerE"). Registered content names win over the demangled C++ name.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Demangled name without namespaces or template arguments' namespaces stripped.
std::string SimpleTypeName(const std::type_info& type);
// The name a type was registered under for content, else SimpleTypeName.
std::string_view RegisteredTypeName(const std::type_info& type);
void SetRegisteredTypeName(const std::type_info& type, std::string name);

template <class T>
std::string_view TypeNameOf() {
    return RegisteredTypeName(typeid(T));
}

}  // namespace engine
