#pragma once

#include <string>
#include <vector>

// The maker's sample scenes of the balance, income and booster modules. They are built into the application, started
// with `--sample NAME`, and reached by no code of the game.
namespace orbika::framework {
class InstallerContextView;
}

namespace orbika::samples {

// In the order that `--help` lists them.
std::vector<std::string> SampleSceneNames();

// Registers every sample scene under its name, after the game's own scenes. `addSaves` installs the save service.
void RegisterSampleScenes(void (*addSaves)(framework::InstallerContextView& root));

}  // namespace orbika::samples
