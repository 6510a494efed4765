#pragma once

#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "expeditions/capsule/capsule_config.h"
#include "expeditions/capsule/capsule_rewards.h"

namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::resources {
class IStationResourceManager;
class IStationResourceStorage;
}  // namespace orbika::resources
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::expeditions {

class PointsForCapsule;

// Starts the capsules once per game, when no tutorial runs, and keeps the items through which every capsule pays.
class CapsuleService : public Object {
public:
    static constexpr const char* kSpawnerPath = "Prefabs/PointsForCapsule";

    void Initialization(const SpaceCapsuleMiniGameConfig& config, Ref<SceneObject> context);

    // Shared by every capsule: each payout sets the amount and pays at once.
    const std::map<ui::Reward, std::unique_ptr<RewardItem>>& Rewards() const { return _rewards; }
    const std::map<ui::Reward, int>& RewardMultiplier() const { return _rewardMultiplier; }
    // None until the capsules have started.
    Ref<PointsForCapsule> Spawner() const { return _spawner; }

private:
    Routine Run(SpaceCapsuleMiniGameConfig config, Ref<SceneObject> context);

    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<resources::IStationResourceStorage> _storage{this};
    Inject<resources::IStationResourceManager> _resources{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<sdk::ICurrencyBalanceHelper> _helper{this};

    std::map<ui::Reward, std::unique_ptr<RewardItem>> _rewards;
    std::map<ui::Reward, int> _rewardMultiplier;
    Ref<PointsForCapsule> _spawner;
};

}  // namespace orbika::expeditions
