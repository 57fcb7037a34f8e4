/*
 * Turns C++ type identities into short names and caches them in one process-wide map. A lookup
 * fills the map on first use, while setting a name overwrites whatever is cached.
 */
#include "engine/scene/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
}  // namespace

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && d ? d.get() : type.name();
    // Cut the template arguments, then the namespaces.
    if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
    if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
    return full;
}

std::string_view RegisteredTypeName(const std::type_info& type) {
    auto& names = Names();
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, SimpleTypeName(type)).first;
    // The view points into the map's own string; later insertions leave it valid, but setting this
    // type's name again does not.
    return it->second;
}

void SetRegisteredTypeName(const std::type_info& type, std::string name) {
    Names()[type] = std::move(name);
}

}  // namespace engine
