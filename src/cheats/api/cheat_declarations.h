#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cheats/api/cheat_colors.h"
#include "cheats/api/cheat_value.h"

// What a cheat class says about itself and its entries. cheat_set.h shows how to say it.
namespace orbika::cheats {

// The context key of the game scene's cheats. The classes without a key are the core cheats.
inline constexpr const char* kGameContext = "game";
inline constexpr int kDefaultSortingOrder = -1;

struct CheatClass {
    // The text of its button, and the title of its page.
    std::string Name;
    std::string Context = {};
    int SortingOrder = kDefaultSortingOrder;
    std::optional<CheatColorScheme> ColorScheme = {};
    bool IsHidden = false;
};

// The entries that share a group id are shown together, and may depend on each other.
struct CheatGroup {
    std::string Id;
    std::string Name;
};

enum class CheatMethodTypes {
    None,
    Operation,
    DataGetter,
    ImageGetter,
    Listener,
    Toggle,
    Range,
    Enumerator,
    Message,
    Dropdown,
};

// A parameter of an entry: `{"amount"}`, or with the value that its input starts with, `{"amount", 100}`.
struct CheatParameter {
    enum class Kind { Boolean, Integer, Decimal, Text, Other };

    CheatParameter(const char* name, CheatValue defaultValue = {})
        : Name(name), DefaultValue(std::move(defaultValue)) {}

    std::string Name;
    CheatValue DefaultValue;
    // Both are taken from the function.
    Kind InputKind = Kind::Other;
    TypeId Type;
};

// One entry of the console, and the function behind it.
struct CheatMethod {
    // The names of the function's parameters, in order: `.Takes({{"id"}, {"count", 1}})`.
    CheatMethod& Takes(const std::vector<CheatParameter>& parameters);
    // The ids, in the same group, of this entry's getter, listener, operation or per-value templates.
    template <class... Ids>
    CheatMethod& DependsOn(const Ids&... ids) {
        DependencyIds = {ids...};
        return *this;
    }
    CheatMethod& Order(int sortingOrder);
    CheatMethod& QuickAccess();
    // It gets no row of its own, but still serves as a dependency.
    CheatMethod& Hidden();
    // An Enumerator's template: the first parameter takes the enumerated value, and "{0}" in the name its text.
    CheatMethod& Linked();
    CheatMethod& Colors(CheatColorScheme scheme);
    // The resource path of a template that replaces the standard view.
    CheatMethod& CustomView(std::string viewId);

    std::string Id;
    std::string Name;
    CheatMethodTypes MethodType = CheatMethodTypes::None;
    CheatGroup Group;
    std::vector<CheatParameter> ParametersInfo;
    std::vector<std::string> DependencyIds;
    int SortingOrder = kDefaultSortingOrder;
    bool IsQuickAccess = false;
    bool IsHidden = false;
    // Set for a template, and for each entry made from one to the number of its value.
    std::optional<int> LinkId;
    std::optional<CheatColorScheme> ColorScheme;
    std::string CustomViewId;
    std::function<CheatValue(const CheatArguments&)> Function;
};

}  // namespace orbika::cheats
