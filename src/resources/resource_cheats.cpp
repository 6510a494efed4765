/*
 * Lets a tester pick one of three station resources and act on it through a cheat page. Select
 * moves the page's two amount subscriptions from the old resource to the new one, and the flags
 * tell the page which is picked. Declare ties getters to listeners by id, so an invoked event
 * makes the dependent texts be read again. The amount operations go through the resource manager
 * and hand it a callback that refreshes the same texts. Food is picked on injection, before anyone
 * touches a toggle.
 */
#include "resources/resource_cheats.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"

namespace orbika::resources {

void StationResourceCheats::OnInjected() {
    CheatSet::OnInjected();
    SelectFood();
}

template <class Kind>
void StationResourceCheats::Select(bool& flag) {
    // Picking the current resource again changes nothing, so a toggle cannot leave the page with
    // no choice.
    if (flag) return;
    // All flags drop before the events fire, so a getter read during them sees no resource picked.
    _isFoodEnabled = _isPowerEnabled = _isOxygenEnabled = false;
    _onPowerStateChange.Invoke();
    _onFoodStateChange.Invoke();
    _onOxygenStateChange.Invoke();

    // The old resource outlives the choice and would go on calling this page, so its handlers go
    // before the pointer is overwritten.
    if (_resource) {
        _resource->OnAmountChanged.RemoveAll(this);
        _resource->OnMaxAmountChanged.RemoveAll(this);
    }
    _resource = _resourceStorage->GetStationResource<Kind>();
    if (_resource) {
        _resource->OnAmountChanged.Add(this, [this](float) { AmountChanged(); });
        _resource->OnMaxAmountChanged.Add(this, [this](float) { AmountChanged(); });
    }
    // Needed even without a resource: the getters then return empty text in place of the old
    // numbers.
    AmountChanged();

    flag = true;
    // The flag arrives by reference, so its address tells which member it is. SelectPower passes
    // _isPowerEnabled and only the second test matches.
    if (&flag == &_isFoodEnabled) _onFoodStateChange.Invoke();
    if (&flag == &_isPowerEnabled) _onPowerStateChange.Invoke();
    if (&flag == &_isOxygenEnabled) _onOxygenStateChange.Invoke();
}

void StationResourceCheats::ToggleDrawDebug() {
    // A reference into the global state, so the flip outlasts this page and get_drawdebug_state
    // reads it.
    bool& isEnabled = Global<DrawDebugState>().IsEnabled;
    isEnabled = !isEnabled;
    _onDrawDebugStateChange.Invoke();
    // With nothing picked the switch still flips and is announced, but there is no resource whose
    // view could change.
    if (!_resource) return;
    if (isEnabled) {
        _consumerManager->ShowDebugView(*_resource);
    } else {
        _consumerManager->HideDebugView(*_resource);
    }
}

void StationResourceCheats::Declare() {
    auto general = Group("general", "General");
    general.Toggle("set_resource_food", "Food:", &StationResourceCheats::SelectFood)
        .DependsOn("get_resource_food", "set_resource_food_name");
    general.DataGetter("get_resource_food", "", [this] { return _isFoodEnabled; }).Hidden();
    general.Listener("set_resource_food_name", _onFoodStateChange).Hidden();
    general.Toggle("set_resource_power", "Power:", &StationResourceCheats::SelectPower)
        .DependsOn("get_resource_power", "set_resource_power_name");
    general.DataGetter("get_resource_power", "", [this] { return _isPowerEnabled; }).Hidden();
    general.Listener("set_resource_power_name", _onPowerStateChange).Hidden();
    general.Toggle("set_resource_oxygen", "Oxygen:", &StationResourceCheats::SelectOxygen)
        .DependsOn("get_resource_oxygen", "set_resource_oxygen_name");
    general.DataGetter("get_resource_oxygen", "", [this] { return _isOxygenEnabled; }).Hidden();
    general.Listener("set_resource_oxygen_name", _onOxygenStateChange).Hidden();

    // The console keeps ids apart, so the capacity's getter has one of its own.
    general
        .DataGetter("get_amount", "Current Amount:",
                    [this] { return _resource ? FormatNumber(_resource->Amount, "0.##") : std::string(); })
        .DependsOn("listen");
    general
        .DataGetter("get_max_amount", "Max Capacity:",
                    [this] { return _resource ? FormatNumber(_resource->MaxAmount, "0.##") : std::string(); })
        .DependsOn("listen");

    const Callback<> refresh{this, &StationResourceCheats::AmountChanged};
    general
        .Operation("add_amount", "Add Resource",
                   [this, refresh](float amount) {
                       if (_resource) _resourceManager->InstantDeposit(*_resource, amount, refresh);
                   })
        .Takes({{"amount"}});
    general
        .Operation("remove_amount", "Withdraw Resource",
                   [this, refresh](float amount) {
                       if (_resource) _resourceManager->Withdraw(*_resource, amount, refresh);
                   })
        .Takes({{"amount"}});
    // Both amount getters depend on this id, so one AmountChanged refreshes the stock and the
    // capacity together.
    general.Listener("listen", _onAmountChanged);
    general
        .Operation("add_max_capacity", "Increase Max Capacity",
                   [this, refresh](float amount) { _resourceManager->IncreaseMaxAmountBy(_resource, amount, refresh); })
        .Takes({{"amount"}});
    general
        .Operation("decrease_max_capacity", "Decrease Max Capacity",
                   [this, refresh](float amount) { _resourceManager->DecreaseMaxAmountBy(_resource, amount, refresh); })
        .Takes({{"amount"}});
    general.Operation("reset", "Set to 0", [this, refresh] {
        if (_resource) _resourceManager->Withdraw(*_resource, _resource->Amount, refresh);
    });
    general.Operation("set_max", "Set to Max", [this, refresh] {
        // Deposits just the free room: a stock of 40 with a capacity of 150 receives 110.
        if (_resource) _resourceManager->InstantDeposit(*_resource, _resource->MaxAmount - _resource->Amount, refresh);
    });

    auto debug = Group("debug", "Debug");
    debug.Toggle("ui_toggle", "Draw Debug Circles[On/Off]: ", &StationResourceCheats::ToggleDrawDebug)
        .DependsOn("get_drawdebug_state", "set_drawdebug_state");
    debug.DataGetter("get_drawdebug_state", "", [] { return Global<DrawDebugState>().IsEnabled; }).Hidden();
    debug.Listener("set_drawdebug_state", _onDrawDebugStateChange).Hidden();
}

}  // namespace orbika::resources
