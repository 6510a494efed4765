/*
 * Collects what a cheat class declares and turns each declaration into a CheatMethod with a
 * callable function. A group builder appends entries to its owner's list, the chained setters then
 * adjust them in place, and TakeDeclarations hands the finished list over.
 */
#include "cheats/api/cheat_set.h"

#include "engine/data/ordered_map.h"

namespace orbika::cheats {

// The entry must already be bound, since binding creates the parameters with their kinds and
// types, and this fills in only names and defaults. Naming more parameters than the function has
// throws std::out_of_range; naming fewer leaves the last ones unnamed.
CheatMethod& CheatMethod::Takes(const std::vector<CheatParameter>& parameters) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        ParametersInfo.at(i).Name = parameters[i].Name;
        ParametersInfo.at(i).DefaultValue = parameters[i].DefaultValue;
    }
    return *this;
}

CheatMethod& CheatMethod::Order(int sortingOrder) {
    SortingOrder = sortingOrder;
    return *this;
}

CheatMethod& CheatMethod::QuickAccess() {
    IsQuickAccess = true;
    return *this;
}

CheatMethod& CheatMethod::Hidden() {
    IsHidden = true;
    return *this;
}

CheatMethod& CheatMethod::Linked() {
    LinkId = 0;
    return *this;
}

CheatMethod& CheatMethod::Colors(CheatColorScheme scheme) {
    ColorScheme = scheme;
    return *this;
}

CheatMethod& CheatMethod::CustomView(std::string viewId) {
    CustomViewId = std::move(viewId);
    return *this;
}

std::deque<CheatMethod> CheatSet::TakeDeclarations() {
    Declare();
    // The list is left empty, so a second call would not return the first call's entries again.
    return std::exchange(_declared, {});
}

CheatGroupBuilder CheatSet::Group(std::string id, std::string name) {
    return {*this, {std::move(id), std::move(name)}};
}

CheatMethod& CheatGroupBuilder::Append(CheatMethodTypes type, const std::string& id, const std::string& name) {
    // A deque keeps references to its elements valid when it grows at the end, so a returned entry
    // can still be changed after later ones are added.
    CheatMethod& method = _owner._declared.emplace_back();
    method.Id = id;
    method.Name = name;
    method.MethodType = type;
    method.Group = _group;
    return method;
}

CheatMethod& CheatGroupBuilder::AddListener(std::string id, Subscription subscription) {
    CheatMethod& method = Append(CheatMethodTypes::Listener, id, "");
    // Shared, because copies of the function must find the relays that an earlier call subscribed.
    auto relays = std::make_shared<OrderedMap<Callback<>, CallbackBase>>();
    // The last two arguments are the refresh callback and the subscribe flag: {refresh, true}
    // reads index 0, and {value, refresh, true} reads index 1. With fewer than two, the index
    // wraps around and at() throws.
    method.Function = [subscription, relays](const CheatArguments& arguments) -> CheatValue {
        // Under an Enumerator the enumerated value comes first.
        const auto refresh = arguments.at(arguments.size() - 2).As<Callback<>>();
        // The old relay goes first whatever the flag says, so subscribing the same callback twice
        // still leaves one relay.
        if (const CallbackBase* relay = relays->TryGet(refresh)) subscription.Source->Remove(*relay);
        relays->erase(refresh);
        if (arguments.back().ToBool()) relays->Set(refresh, subscription.AddRelay(*subscription.Source, refresh));
        return {};
    };
    return method;
}

// A missing argument becomes T() in As, so an int parameter gets 0 here, not its DefaultValue.
const CheatValue& CheatGroupBuilder::ArgumentAt(const CheatArguments& arguments, size_t index) {
    static const CheatValue kNothing;
    return index < arguments.size() ? arguments[index] : kNothing;
}

}  // namespace orbika::cheats
