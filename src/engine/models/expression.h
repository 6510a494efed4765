#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"

namespace orbika {

// A fault in a model's text. Whoever knows the file and the line puts them in front of the message.
struct ModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using ModelValue = std::variant<float, Color>;

// The named values that a line of a model can see: its block's own, then those of the blocks and callers around it.
class ModelScope {
public:
    explicit ModelScope(const ModelScope* outer = nullptr) : _outer(outer) {}

    void Set(std::string_view name, ModelValue value) { _values.insert_or_assign(std::string(name), value); }
    const ModelValue* Find(std::string_view name) const;

    // Works out an expression such as `2*sin(i*30)`, `accent*.8` or `pick(tier-1,steel,gold)`. Throws ModelError.
    ModelValue Evaluate(std::string_view expression) const;
    float Number(std::string_view expression) const;
    Color Colour(std::string_view expression) const;

private:
    const ModelScope* _outer;
    std::map<std::string, ModelValue, std::less<>> _values;
};

}  // namespace orbika
