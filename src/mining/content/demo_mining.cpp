/*
 * Registers a bench object under a template path; the command instantiates it at the context root,
 * and the bench then places copies of a small mining module, one per call of PlaceNext. Each
 * module holds its pads, idle places and a fleet manager on a child object, and the bench hands
 * that manager to the mining manager.
 */
#include "mining/content/demo_mining.h"

#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "framework/services/logging.h"
#include "mining/api/mining_manager.h"
#include "mining/asteroids/interaction_location.h"
#include "mining/content/mining_content.h"
#include "mining/fleet/space_shuttles_manager.h"

namespace orbika::mining {
namespace {

// A bare landing deck with two pads and places to wait above it.
void BuildDemoModule(SceneObject& root) {
    SpaceShuttlesManager::Settings settings;
    settings.Shuttle = ShuttleTemplate();
    SceneObject& spawn = root.AddChild("Spawn");
    spawn.SetLocalPosition({0, 5, 0});
    settings.ShuttleSpawnPosition = spawn;
    for (const float z : {-3.7f, 3.7f}) {
        SceneObject& pad = root.AddChild("Pad");
        pad.SetLocalPosition({0, 0.3f, z});
        settings.UnloadingLocations.emplace_back(pad.AddComponent<InteractionLocation>());
    }
    for (int i = 0; i < 7; ++i) {
        SceneObject& place = root.AddChild("Idle");
        // Seven places in a row, 3 apart and centred: i = 0 gives x = -9, i = 3 gives 0 and i = 6
        // gives 9.
        place.SetLocalPosition({static_cast<float>(i - 3) * 3, 5, -7});
        settings.IdleLocations.emplace_back(place.AddComponent<InteractionLocation>());
    }
    AddModel(root, "Models/Modules/mining level=1");
    root.AddChild("Fleet").AddComponent<SpaceShuttlesManager>(std::move(settings));
}

void BuildDemoModules(SceneObject& root) {
    root.AddComponent<DemoAddMiningTestModule>(std::vector<Vec3>{{-40, 0, -40}, {-40, 0, 0}, {-40, 0, 40}},
                                               Template{"DemoMiningModule", BuildDemoModule});
}

}  // namespace

void DemoAddMiningTestModule::Update() {
    if (Input::Current().WasKeyPressed(Key::Space)) PlaceNext();
}

void DemoAddMiningTestModule::PlaceNext() {
    // With the three positions given above, a fourth call does nothing.
    if (_placed >= std::ssize(_modulesPositions)) return;
    SceneObject& module = Instantiate(_module, _modulesPositions[_placed++], Quat(1, 0, 0, 0), &GetObject());
    // The fleet sits on a child of the module, so the search goes down the tree. A module without
    // one stays placed and counted.
    if (const Ref<SpaceShuttlesManager> fleet = module.GetComponentInChildren<SpaceShuttlesManager>()) {
        _miningManager->AddShuttleManager(*fleet);
    }
}

void InitilizeDemoMiningPrefab::Execute() {
    const Template recipe = Resources::LoadTemplate(kPath);
    // Without a template under that path the error is logged and nothing is placed.
    if (!recipe) {
        return _logger->PrintLog(fmt::format("Asset {} does not exist in the Resources folder!", kPath),
                                 LogType::Error);
    }
    Instantiate(recipe, _root.Get());
}

void RegisterDemoTemplates() { Resources::RegisterTemplate(InitilizeDemoMiningPrefab::kPath, BuildDemoModules); }

}  // namespace orbika::mining
