#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/data/ordered_map.h"

namespace orbika::resources {
class AStationResource;
}

// What starts the HUD's collect effects, and where they fly to.
namespace orbika::ui {

// Key A is the titanium key, key B the gold one.
enum class Reward { Soft, Hard, Food, Power, Oxygen, KeyA, KeyB };

// The id of the currency or station resource, as `CurrencyCollectedArgs` names it.
constexpr const char* ResourceIdOf(Reward reward) {
    constexpr const char* kIds[] = {"soft", "hard", "food", "power", "oxygen", "keyTitanium", "keyGold"};
    return kIds[static_cast<int>(reward)];
}

// Straight to the counter, or first out into a circle.
enum class FadeInAnimationStrategy { None, Circle };

struct CurrencyCollectedArgs {
    // In screen pixels, or else in the world.
    Vec3 From{0};
    bool IsScreenPoint = true;
    // When false, the icons' start follows the station as the camera moves.
    bool IsScreenSpaceSimulation = true;
    std::string ResourceId;
    // It does not change the number of icons.
    int Amount = 0;
    // Allows the "+N" of a station resource.
    bool ShowIncomeText = true;
    ui::FadeInAnimationStrategy FadeInAnimationStrategy = ui::FadeInAnimationStrategy::Circle;
};
struct CurrencyCollectSignal : Signal<CurrencyCollectedArgs> {};

// These two come from a place in the world.
struct ResourcesCollectedArgs {
    Vec3 From{0};
    resources::AStationResource* ResourcesTypes = nullptr;
};
struct ResourcesCollectedSignal : Signal<ResourcesCollectedArgs> {};

struct IncomeCollectedArgs {
    Vec3 From{0};
    double Value = 0;
};
struct WithdrawModuleIncomeSignal : Signal<IncomeCollectedArgs> {};

// Where on the screen one kind of reward is counted. The HUD keeps the target up to date.
struct CollectEffectPoint {
    void CollectEffect() const { OnCollect.Invoke(); }

    Event<> OnCollect;
    Vec3 Target{0};
};

class ICollectCurrencyEffectService {
public:
    virtual ~ICollectCurrencyEffectService() = default;
    virtual CollectEffectPoint& CollectPointByReward(Reward reward) = 0;
};

class CollectCurrencyEffectService : public Object, public ICollectCurrencyEffectService {
public:
    CollectEffectPoint& CollectPointByReward(Reward reward) override { return _points[reward]; }

private:
    OrderedMap<Reward, CollectEffectPoint> _points;
};

}  // namespace orbika::ui
