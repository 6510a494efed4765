#pragma once

#include "cheats/api/cheat_set.h"
#include "resources/api/consumers.h"

namespace orbika::resources {

// The console's page of the station's resources: pick one, read it, fill or drain it, change its room, and mark where
// its generators stand.
class StationResourceCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Resources", .Context = cheats::kGameContext}; }

    void SelectFood() { Select<FoodStationResource>(_isFoodEnabled); }
    void SelectPower() { Select<PowerStationResource>(_isPowerEnabled); }
    void SelectOxygen() { Select<OxygenStationResource>(_isOxygenEnabled); }
    AStationResource* Selected() const { return _resource; }

private:
    // Lasts as long as the game, whichever page is open.
    struct DrawDebugState {
        bool IsEnabled = false;
    };

    void OnInjected() override;
    void Declare() override;
    template <class Kind>
    void Select(bool& flag);
    void AmountChanged() { _onAmountChanged.Invoke(); }
    void ToggleDrawDebug();

    Inject<IStationResourceStorage> _resourceStorage{this};
    Inject<IStationResourceManager> _resourceManager{this};
    Inject<IConsumerManager> _consumerManager{this};

    AStationResource* _resource = nullptr;
    bool _isFoodEnabled = false;
    bool _isPowerEnabled = false;
    bool _isOxygenEnabled = false;
    Event<> _onAmountChanged;
    Event<> _onFoodStateChange;
    Event<> _onPowerStateChange;
    Event<> _onOxygenStateChange;
    Event<> _onDrawDebugStateChange;
};

}  // namespace orbika::resources
