/*
 * Owns one construction effect and tweens its progress to the end. Init must come first, since the
 * other steps use the instance it makes; then SetDependencies sets the axis before Play places the
 * plane, and Stop removes it all.
 */
#include "station/construction/building_fx_provider.h"

#include "engine/tweens/tweens.h"
#include "station/construction/building_controller.h"

namespace orbika::station {

BuildingFXProvider& BuildingFXProvider::Init() {
    _controllerInstance = Instantiate<BuildingController>(_fxPrefab, &GetObject());
    return *this;
}

BuildingFXProvider& BuildingFXProvider::SetDependencies(Vec3 direction, const DockingSocketList& sockets) {
    _controllerInstance->SetDependencies(direction, sockets);
    return *this;
}

void BuildingFXProvider::Play(float constructionTime, float timeLeft, const Callback<BuildingController&>& onStarted) {
    BuildingController& controller = *_controllerInstance;
    // With 25 of 100 seconds left the sweep starts at 0.75 and covers the last quarter in 25
    // seconds, the pace of a full run.
    controller.SetProgress(constructionTime > 0 ? 1 - timeLeft / constructionTime : 1);
    _animationTween = Tweens::Value(controller.Progress(), 1, timeLeft, &controller, &BuildingController::SetProgress)
                          .SetEase(Ease::Linear);
    onStarted(controller);
}

void BuildingFXProvider::Stop() {
    // The tween calls SetProgress on the controller, so it has to end before the controller is
    // destroyed.
    _animationTween.Kill();
    if (_controllerInstance) _controllerInstance->GetObject().Destroy();
    _animationTween = nullptr;
    _controllerInstance = nullptr;
}

Vec3 BuildingFXProvider::BotSpawnPoint() const { return _controllerInstance->Evaluate(0); }

}  // namespace orbika::station
