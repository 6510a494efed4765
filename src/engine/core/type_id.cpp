/*
 * Cuts compile-time type names out of the signature text each TypeId points to, and demangles
 * run-time ones once per type into a cache. Both short forms share one namespace stripper.
 */
#include "engine/core/type_id.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

namespace orbika {
namespace {

// Looks for the last separator only before the first '<', so template arguments keep their
// namespaces: "a::B<c::D>" gives "B<c::D>".
std::string_view WithoutNamespaces(std::string_view name) {
    const size_t separator = name.substr(0, name.find('<')).rfind("::");
    return separator == std::string_view::npos ? name : name.substr(separator + 2);
}

}  // namespace

std::string_view TypeId::FullName() const {
    if (!_signature) return {};
    // The compiler writes "... Signature() [with T = name]".
    std::string_view text = *_signature;
    text.remove_prefix(text.find("T = ") + 4);
    text.remove_suffix(1);
    return text;
}

std::string_view TypeId::Name() const { return WithoutNamespaces(FullName()); }

std::string TypeId::ReadableName() const {
    static constexpr std::string_view kAnonymous = "{anonymous}::";
    std::string name(FullName());
    for (size_t at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous, at)) {
        name.erase(at, kAnonymous.size());
    }
    return name;
}

// The returned view points into the map, whose entries stay in place as it grows and are never
// erased.
std::string_view FullNameOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> names;
    auto [entry, isNew] = names.try_emplace(type);
    if (isNew) {
        char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
        entry->second = readable ? readable : type.name();
        std::free(readable);
    }
    return entry->second;
}

std::string_view NameOf(const std::type_info& type) { return WithoutNamespaces(FullNameOf(type)); }

}  // namespace orbika
