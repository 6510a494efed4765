#pragma once

#include "engine/scene/template.h"
#include "engine/tweens/tween.h"
#include "station/api/docking_socket.h"

namespace orbika::station {

class BuildingController;

// Makes a module's construction effect, runs it for the time that is left, and takes it away again.
class BuildingFXProvider : public Component {
public:
    explicit BuildingFXProvider(Template fxPrefab) : _fxPrefab(std::move(fxPrefab)) {}

    BuildingFXProvider& Init();
    BuildingFXProvider& SetDependencies(Vec3 direction, const DockingSocketList& sockets);
    // The sweep keeps this pace even when time is cut from the construction.
    void Play(float constructionTime, float timeLeft, const Callback<BuildingController&>& onStarted);
    void Stop();

    // Where the sweep starts, in the effect's own space.
    Vec3 BotSpawnPoint() const;

private:
    Template _fxPrefab;
    Ref<BuildingController> _controllerInstance;
    Tween _animationTween;
};

}  // namespace orbika::station
