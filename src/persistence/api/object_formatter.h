#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "engine/records/archive.h"

namespace orbika::persistence {

// Refers to a variable that a stored value is converted into, so that a service can fill it without being a template.
class CastTarget {
public:
    template <class T>
    requires(!std::is_same_v<std::remove_const_t<T>, CastTarget>) explicit CastTarget(T& variable)
        : _variable(&variable), _type(&typeid(T)), _read([](const Json& json, ReadMode mode, void* target) {
              *static_cast<T*>(target) = FromJson<T>(json, mode);
          }) {}

    // A target that is read over, so that what the value lacks or damages keeps the variable's own: a published
    // config over the built-in one, or `ReadMode::OverNothing` where there is none. Throws as Read does, and may then
    // leave the variable part read.
    template <class T>
    static CastTarget Over(T& variable) {
        CastTarget target(variable);
        target._read = [](const Json& json, ReadMode mode, void* target) {
            ReadJson(json, *static_cast<T*>(target), mode == ReadMode::OverNothing ? mode : ReadMode::Over);
        };
        return target;
    }

    const std::type_info& Type() const { return *_type; }
    bool IsText() const { return *_type == typeid(std::string); }
    // Replaces the variable's value. Throws JsonError, and then leaves it as it was.
    void Read(const Json& json, ReadMode mode = ReadMode::Lenient) const { _read(json, mode, _variable); }

private:
    void* _variable;
    const std::type_info* _type;
    void (*_read)(const Json&, ReadMode, void*);
};

// The one conversion of stored values, be they saves or config texts, into the type that a caller asks for.
namespace ObjectFormatter {

// Text takes any value. A bool, int, int64_t or float throws JsonError for a value that it cannot take. Any other type
// is read from the value, or from the JSON inside it if it is a string; that fails with a warning, which `debugging`
// explains, and never throws.
bool CastInto(const Json& value, CastTarget target, bool debugging = true);

template <class T>
std::optional<T> Cast(const Json& value, bool debugging = true) {
    auto result = T();
    if (!CastInto(value, CastTarget(result), debugging)) return std::nullopt;
    return result;
}

}  // namespace ObjectFormatter
}  // namespace orbika::persistence
