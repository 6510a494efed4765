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
    // Quits as closing the window does, so that everything is saved.
    ~Game();

    void Step(double seconds);
    // Draws the world as it stands into the window.
    void Draw(Gpu& gpu);
    // No frames may run while it is in the background.
    void SetInBackground(bool inBackground);
    bool IsQuitRequested() const { return _world.IsQuitRequested(); }
    const World& GetWorld() const { return _world; }

private:
    void FollowDisplay();

    platform::Host& _host;
    LogSink _crashReporter;
    World _world;
};

}  // namespace orbika::app
