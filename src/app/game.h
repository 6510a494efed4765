#pragma once

#include "app/launch_options.h"
#include "engine/core/world.h"
#include "platform/log.h"

namespace orbika {
class Gpu;
}

namespace orbika::app {

// One run of the game on a host, from launch to quit. The player's program and the scenario driver both play this.
class Game {
public:
    Game(platform::Host& host, const LaunchOptions& options);
    // Quits as closing the window does, so that everything is saved; after a sleep that no frame has woken from, as of
    // the frame before it.
    ~Game();

    // A frame. One that comes when the boot's clock has moved on by more than `World::kLongestAwakeGapSeconds` since
    // the last, as after the machine slept or the process was stopped with the game in view, first leaves as of that
    // last frame and comes back, so that the time between is time away, as in the background.
    void Step(double seconds);
    // Draws the world as it stands into the window.
    void Draw(Gpu& gpu);
    // No frames may run while it is in the background. A leave after a sleep that no frame has woken from is as of the
    // frame before it.
    void SetInBackground(bool inBackground);
    bool IsQuitRequested() const { return _world.IsQuitRequested(); }
    const World& GetWorld() const { return _world; }

private:
    void FollowDisplay();
    void ComeBackIfSlept();
    // Whether the boot's clock has moved on by more than `World::kLongestAwakeGapSeconds` since the game was last awake
    // in view: whatever comes next, the waking frame, the window hidden or the quit, leaves as of that moment.
    bool HasSlept() const;

    platform::Host& _host;
    LogSink _crashReporter;
    World _world;
    // The host's clocks when the game was last awake: at the end of its last frame, or its return to view; at the
    // start of the last frame instead, where a sleep came within it.
    World::Moment _awakeAt;
    bool _inBackground = false;
};

}  // namespace orbika::app
