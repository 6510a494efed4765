#pragma once

#include "ui/hud/hud_widgets.h"

// Where everything on the HUD goes. The features fill it in app/hud.cpp.
namespace orbika::ui {

// The counters that stay above full-screen windows.
struct TopScreen {
    HudCounter Soft;
    HudCounter Hard;
};

// The three gauges, on a panel that is one button.
struct HudResources {
    Ui Root;
    UiNode<ButtonExtended> Button;
    HudGauge Power;
    HudGauge Oxygen;
    HudGauge Food;
};

struct MainScreen {
    // Along the top. `Income` is an empty tab under the soft counter, 300 by 44.
    HudCounter Robots;
    Ui Income;
    HudResources Resources;

    // Empty, side by side under the gauges: 440 by 96 with the tutorial's marker, and 96 by 96.
    Ui Clock;
    Ui Morale;
    // A centred column under those, 720 wide, for what comes and goes: a banner, a countdown, a bonus. It fades away
    // while a window dims the screen.
    Ui Announcements;

    // Columns for `SideButton`s, which stand in the order they are added.
    Ui LeftSide;
    Ui RightSide;
    // For panels that slide in from the left edge: 306 by 110, and 306 by 620 under it.
    Ui IdleWarning;
    Ui Rewards;

    // Along the bottom
    HudButton Missions;
    HudButton Crew;
    HudButton Building;
    HudButton Shop;
    HudButton Expeditions;

    // The whole screen, under and over all of the above.
    Ui Underlay;
    Ui Overlay;
};

// Each makes its root a canvas, with the collect effects of its counters. The main screen also has the toast.
TopScreen LayOutTopScreen(SceneObject& root);
MainScreen LayOutMainScreen(SceneObject& root);

}  // namespace orbika::ui
