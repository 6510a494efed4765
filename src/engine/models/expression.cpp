/*
 * Works out the arithmetic in a model's text while reading it, without building a tree. Evaluate
 * starts a reader whose methods call each other from the loosest binding to the tightest:
 * comparison, sum, product, term. Each takes what it understands from the front of _rest and
 * leaves the remainder to its caller. Values are numbers or colours, and each operator checks that
 * it got the kind it needs. Blanks are not skipped, so an expression must be written without them.
 */
#include "engine/models/expression.h"

#include <fmt/core.h>

#include <charconv>
#include <vector>

namespace orbika {
namespace {

constexpr size_t kColorDigits = 6;

float AsNumber(const ModelValue& value) {
    if (const float* number = std::get_if<float>(&value)) return *number;
    throw ModelError("a colour stands where a number is needed");
}

Color AsColor(const ModelValue& value) {
    if (const Color* color = std::get_if<Color>(&value)) return *color;
    throw ModelError("a number stands where a colour is needed");
}

// Reads and works out one expression by recursive descent.
class ExpressionReader {
public:
    // Keeps views and a reference, so the text and the scope must outlive the reader.
    ExpressionReader(std::string_view text, const ModelScope& scope) : _text(text), _rest(text), _scope(scope) {}

    ModelValue Whole() {
        const ModelValue value = Comparison();
        // Anything left over is an error, such as the bracket in "2*3)".
        if (!_rest.empty()) Fail();
        return value;
    }

private:
    // Gives 1 or 0 as a number, so "(3>2)*5" is 5. One comparison is read at most: "1<2<3" leaves
    // "<3" behind, which makes the expression unreadable.
    ModelValue Comparison() {
        const ModelValue left = Sum();
        // The two-character operators must be tried before ">" and "<", which would otherwise
        // match their first character and leave the "=" in the way.
        if (Accept(">=")) return static_cast<float>(AsNumber(left) >= AsNumber(Sum()));
        if (Accept("<=")) return static_cast<float>(AsNumber(left) <= AsNumber(Sum()));
        if (Accept("==")) return static_cast<float>(AsNumber(left) == AsNumber(Sum()));
        if (Accept("!=")) return static_cast<float>(AsNumber(left) != AsNumber(Sum()));
        if (Accept(">")) return static_cast<float>(AsNumber(left) > AsNumber(Sum()));
        if (Accept("<")) return static_cast<float>(AsNumber(left) < AsNumber(Sum()));
        return left;
    }

    // Folds from the left, so "10-4-3" is 3.
    ModelValue Sum() {
        ModelValue value = Product();
        while (true) {
            if (Accept("+")) {
                const float amount = AsNumber(Product());
                const Color* color = std::get_if<Color>(&value);
                // Adding to a colour blends it towards white: "accent+.25" goes a quarter of the
                // way. The colour has to stand on the left.
                value = color ? ModelValue(Lerp(*color, Color::White(), amount)) : AsNumber(value) + amount;
            } else if (Accept("-")) {
                value = AsNumber(value) - AsNumber(Product());
            } else {
                return value;
            }
        }
    }

    ModelValue Product() {
        ModelValue value = Term();
        while (true) {
            if (Accept("*")) {
                const float factor = AsNumber(Term());
                const Color* color = std::get_if<Color>(&value);
                // A number scales a colour's channels, so a factor below 1 darkens it.
                value = color ? ModelValue(*color * Color{factor, factor, factor}) : AsNumber(value) * factor;
            } else if (Accept("/")) {
                value = AsNumber(value) / Divisor();
            } else if (Accept("%")) {
                // fmod takes the sign of the left side: "-7%4" is -3.
                value = std::fmod(AsNumber(value), Divisor());
            } else {
                return value;
            }
        }
    }

    float Divisor() {
        const float divisor = AsNumber(Term());
        // Stops the division before it can yield an infinity, or fmod a NaN.
        if (divisor == 0) throw ModelError(fmt::format("'{}' divides by zero", _text));
        return divisor;
    }

    ModelValue Term() {
        // The minus binds to the next term alone, so "-2*3" is read as (-2)*3. Negating a colour
        // throws.
        if (Accept("-")) return -AsNumber(Term());
        if (Accept("#")) return HexColor();
        if (Accept("(")) {
            const ModelValue value = Comparison();
            if (!Accept(")")) Fail();
            return value;
        }
        // isalpha is undefined for negative values, hence the cast. Since words go to Named, "inf"
        // and "nan" never reach from_chars, which would accept them as numbers.
        if (!_rest.empty() && std::isalpha(static_cast<unsigned char>(_rest.front()))) return Named();
        float number = 0;
        // Reads the longest number at the front and stops there: ".8*x" gives 0.8 and leaves "*x".
        // A number too large for a float fails as well.
        const auto [end, error] = std::from_chars(_rest.begin(), _rest.end(), number);
        if (error != std::errc()) Fail();
        _rest = {end, _rest.end()};
        return number;
    }

    Color HexColor() {
        const std::string_view digits = Word();
        uint32_t rgb = 0;
        const char* end = std::from_chars(digits.begin(), digits.end(), rgb, 16).ptr;
        // Both checks are needed: the length refuses short forms such as "#f80", and the end
        // position refuses six characters that are not all hex digits.
        if (digits.size() != kColorDigits || end != digits.end()) Fail();
        return Color::Hex(rgb);
    }

    ModelValue Named() {
        const std::string_view name = Word();
        // The bracket alone decides between a call and a value, so a function and a named value
        // can share a name. A call needs at least one argument.
        if (Accept("(")) {
            std::vector<ModelValue> arguments{Comparison()};
            while (Accept(",")) arguments.push_back(Comparison());
            if (!Accept(")")) Fail();
            return Call(name, arguments);
        }
        if (const ModelValue* value = _scope.Find(name)) return *value;
        throw ModelError(fmt::format("unknown name '{}'", name));
    }

    static ModelValue Call(std::string_view name, const std::vector<ModelValue>& arguments) {
        const size_t count = arguments.size();
        if (name == "sin" && count == 1) return std::sin(glm::radians(AsNumber(arguments[0])));
        if (name == "cos" && count == 1) return std::cos(glm::radians(AsNumber(arguments[0])));
        if (name == "mix" && count == 3) {
            return Lerp(AsColor(arguments[0]), AsColor(arguments[1]), AsNumber(arguments[2]));
        }
        if (name == "pick" && count > 1) {
            // The index is cut off below at 0 and wraps at the top. In "pick(4,a,b,c)" there are 3
            // choices, 4 wraps to 1, and the result is b. A fraction is dropped by the cast.
            const float index = std::fmod(std::max(0.0f, AsNumber(arguments[0])), static_cast<float>(count - 1));
            return arguments[1 + static_cast<size_t>(index)];
        }
        throw ModelError(fmt::format("no function '{}' takes {} arguments", name, count));
    }

    std::string_view Word() {
        size_t length = 0;
        while (length < _rest.size() && std::isalnum(static_cast<unsigned char>(_rest[length]))) ++length;
        const std::string_view word = _rest.substr(0, length);
        _rest.remove_prefix(length);
        return word;
    }

    // Consumes the token only on a match, so callers can try one after another.
    bool Accept(std::string_view token) {
        if (!_rest.starts_with(token)) return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    [[noreturn]] void Fail() const { throw ModelError(fmt::format("cannot read '{}'", _text)); }

    std::string_view _text;
    std::string_view _rest;
    const ModelScope& _scope;
};

}  // namespace

// The innermost scope wins, so a block can hide an outer value. The pointer leads into the scope
// that holds the value. Outer scopes are not owned and must outlive this one.
const ModelValue* ModelScope::Find(std::string_view name) const {
    for (const ModelScope* scope = this; scope; scope = scope->_outer) {
        if (const auto found = scope->_values.find(name); found != scope->_values.end()) return &found->second;
    }
    return nullptr;
}

ModelValue ModelScope::Evaluate(std::string_view expression) const {
    const ModelValue value = ExpressionReader(expression, *this).Whole();
    // Catches numbers that overflowed on the way, such as "1e38*10".
    if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
        throw ModelError(fmt::format("'{}' is out of range", expression));
    }
    return value;
}

float ModelScope::Number(std::string_view expression) const { return AsNumber(Evaluate(expression)); }

Color ModelScope::Colour(std::string_view expression) const { return AsColor(Evaluate(expression)); }

}  // namespace orbika
