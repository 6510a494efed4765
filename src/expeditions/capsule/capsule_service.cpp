/*
 * Builds the payout items and multipliers that all capsules share, then starts a routine that puts
 * the spawner into the scene. Both maps are filled before that routine starts, so no capsule can
 * ask for a kind that is not there yet. The routine hands the spawner its config and starts its
 * loop, which then runs without further calls from here.
 */
#include "expeditions/capsule/capsule_service.h"

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "expeditions/capsule/capsule_views.h"
#include "framework/providers/coroutine_provider.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::expeditions {

void CapsuleService::Initialization(const SpaceCapsuleMiniGameConfig& config, Ref<SceneObject> context) {
    using ui::Reward;
    _rewards.clear();
    _rewards[Reward::Soft] = std::make_unique<CurrencyRewardItem>(Reward::Soft, *_wallet, *_helper);
    _rewards[Reward::Hard] = std::make_unique<CurrencyRewardItem>(Reward::Hard, *_wallet, *_helper);
    _rewards[Reward::Food] = std::make_unique<ResourceRewardItem>(Reward::Food, *_storage, *_resources);
    _rewards[Reward::Power] = std::make_unique<ResourceRewardItem>(Reward::Power, *_storage, *_resources);
    _rewards[Reward::Oxygen] = std::make_unique<ResourceRewardItem>(Reward::Oxygen, *_storage, *_resources);
    _rewards[Reward::KeyA] = std::make_unique<CurrencyRewardItem>(Reward::KeyA, *_wallet, *_helper);
    _rewards[Reward::KeyB] = std::make_unique<CurrencyRewardItem>(Reward::KeyB, *_wallet, *_helper);
    _rewardMultiplier.clear();
    // The keys come from _rewards, so a kind found in one map is found in the other.
    for (const auto& [kind, item] : _rewards) _rewardMultiplier[kind] = ConfigCountOf(config, kind);

    _routines->StartCoroutine(Run(config, context));
}

Routine CapsuleService::Run(SpaceCapsuleMiniGameConfig config, Ref<SceneObject> context) {
    co_await EndOfFrame();
    co_await WaitUntil([&] { return !_tutorial || !_tutorial->IsTutorialInProgress(); });

    const Template spawnerTemplate = Resources::LoadTemplate(kSpawnerPath);
    // The context may have gone while the routine waited, so it is checked only here.
    if (!spawnerTemplate || !context) co_return;
    SceneObject& spawner = Instantiate(spawnerTemplate, &*context);
    _spawner = spawner.GetComponent<PointsForCapsule>();
    if (!_spawner) co_return;
    // Set before the loop starts, since SpawnLoop draws its first interval from it.
    _spawner->config = config;
    _spawner->StartRoutine(_spawner->SpawnLoop());
}

}  // namespace orbika::expeditions
