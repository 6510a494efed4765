#pragma once

#include <string_view>

#include "engine/core/object.h"

namespace orbika::framework {

// Writes "<type> is null class" to the log.
namespace NullDebug {

void Log(std::string_view typeName);
void LogWarning(std::string_view typeName);
void LogError(std::string_view typeName);

}  // namespace NullDebug

// The base of what stands behind a core interface until a package binds the real service. A null object warns on
// every call of a method and answers with a neutral value; its properties and events are silent.
class NullObject : public Object {
protected:
    void PrintDebugWarning() const { NullDebug::LogWarning(TypeName()); }

    // Warns, and gives the neutral answer: false, zero, or nothing.
    template <class T>
    T Neutral() const {
        PrintDebugWarning();
        return T();
    }
};

}  // namespace orbika::framework
