#pragma once

namespace orbika::ui {
struct MainScreen;
}

namespace orbika::mining {

// The income line under the soft counter, and the idle-shuttle warning at the left edge.
void AddMiningHud(const ui::MainScreen& hud);

}  // namespace orbika::mining
