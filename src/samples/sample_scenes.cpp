/*
 * Holds one table of sample names and build functions, from which both the list of names and the
 * scene registration are made. RegisterSampleScenes also hands the save installers on to the
 * sample root's setup.
 */
#include "samples/sample_scenes.h"

#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "samples/balance/balance_sample.h"
#include "samples/boosters/booster_samples.h"
#include "samples/income/coin_samples.h"
#include "samples/income/generator_scene.h"
#include "samples/sample_root.h"

namespace orbika::samples {
namespace {

struct SampleScene {
    std::string Name;
    void (*Build)(SceneObject& scene);
};

// A new line here is enough to have a sample both listed and registered. The order of the lines is
// the order of the names.
std::vector<SampleScene> SampleScenes() {
    return {
        {"balance", &BuildBalanceSample},
        {"income_basic", &BuildBasicIncomeSample},
        {"income_conversion", &BuildConversionIncomeSample},
        {"income_multiple", &BuildMultipleIncomeSample},
        {"generator", &BuildGeneratorSample},
        {"booster_panel", &BuildBoosterPanelSample},
        {"excavator", &BuildExcavatorSample},
    };
}

}  // namespace

std::vector<std::string> SampleSceneNames() {
    std::vector<std::string> names;
    for (const SampleScene& scene : SampleScenes()) names.push_back(scene.Name);
    return names;
}

void RegisterSampleScenes(void (*addSaves)(framework::InstallerContextView& root)) {
    // Stored before any scene can be built, because AddFoundationInstallers reads it while a
    // sample's root is being filled.
    SetSaveInstallers(addSaves);
    Scene& scenes = Global<Scene>();
    for (const SampleScene& scene : SampleScenes()) scenes.Register(scene.Name, scene.Build);
}

}  // namespace orbika::samples
