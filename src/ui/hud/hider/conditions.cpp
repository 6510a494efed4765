/*
 * Turns window, tutorial, build mode and fade events into a single yes or no for a HUD element.
 * Each condition subscribes in its start and reports through SetCanShow; the answer then stands
 * until the next event, though the shading condition also checks again between events. The
 * effector at the end takes no part in that vote and switches its target object directly.
 */
#include "ui/hud/hider/conditions.h"

#include <algorithm>

#include "engine/core/world.h"
#include "framework/services/tutorial.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "station/api/station_configurator.h"

namespace orbika::ui {

void HUDHiderByWindows::Start() {
    _openingSignal->AddListener(this, &HUDHiderByWindows::OnWindowOpening);
    _closedSignal->AddListener(this, &HUDHiderByWindows::OnWindowClosed);
}

// The operation flips the meaning of the list. A listed window gives true == true under Show, so
// the element shows, and true == false under Hide, so it goes. A null window counts as unlisted:
// Show refuses it and Hide allows it.
bool HUDHiderByWindows::Allows(const Ref<IBaseWindow>& window) const {
    const bool isListed = window && _windowTypes.contains(window->WindowType());
    return isListed == (_operation == Operation::Show);
}

void HUDHiderByWindows::OnWindowOpening(const Ref<IBaseWindow>& window) {
    SetCanShow(Allows(window));
    _windows.insert(window);
}

void HUDHiderByWindows::OnWindowClosed(const Ref<IBaseWindow>& window) {
    // Taken out before the test, or the closing window would still have a say. Every window left
    // must agree, and with none left the element shows, even under Show.
    _windows.erase(window);
    SetCanShow(std::ranges::all_of(_windows, [this](const auto& open) { return !open || Allows(open); }));
}

void HUDHiderByShading::Start() {
    _openingSignal->AddListener(this, &HUDHiderByShading::OnWindowOpening);
    _closedSignal->AddListener(this, &HUDHiderByShading::OnWindowClosed);
}

void HUDHiderByShading::OnWindowOpening(const Ref<IBaseWindow>& window) {
    if (!window) return;
    if (window->OpenOptions && window->OpenOptions->IsShadingEnabled) {
        _shadedWindows.Set(window->WindowLayer(), window);
    } else {
        // An unshaded window takes over its layer, so the shading of the one before it no longer
        // counts.
        _shadedWindows.erase(window->WindowLayer());
    }
    Check();
}

void HUDHiderByShading::OnWindowClosed(const Ref<IBaseWindow>& window) {
    // A window that a later one has replaced on its layer closes without effect; otherwise it
    // would remove the shading of its successor.
    if (!window || _shadedWindows.GetOr(window->WindowLayer()) != window) return;
    _shadedWindows.erase(window->WindowLayer());
    // At the frame's end: the window that follows in the queue opens within the same frame, and the element stays
    // away rather than flashing up between the two.
    _isCloseDue = true;
    World::Current().AtEndOfFrame({this, [this] {
                                       _isCloseDue = false;
                                       Check();
                                   }});
}

void HUDHiderByShading::Check() {
    SetCanShow(std::ranges::all_of(_shadedWindows,
                                   [this](const auto& shaded) { return _windowsModel->IsOutOfSight(shaded.first); }));
}

void HUDHiderByTutorials::Start() {
    _tutorialService->OnTutorialBeginEvent.Add(
        this, [this](const std::string& id) { SetCanShow(_allowedTutorialIds.contains(id)); });
    _tutorialService->OnTutorialCompleteEvent.Add(this, [this] { SetCanShow(true); });
}

void HUDHiderByCompletedTutorials::Start() {
    // Checked at once as well, since the tutorials may have been done before this start. An empty
    // list shows the element.
    _tutorialService->OnTutorialCompleteEvent.Add(this, &HUDHiderByCompletedTutorials::Check);
    Check();
}

void HUDHiderByCompletedTutorials::Check() {
    const auto isDone = [this](const std::string& id) { return _tutorialService->IsTutorialDone(id); };
    SetCanShow(std::ranges::all_of(_completedTutorialsIds, isDone));
}

void HUDHiderByActiveStateBuilding::Start() {
    _stateChangedSignal->AddListener(
        this, [this](station::EConfiguratorState state) { SetCanShow(state != _disableOnStates); });
}

// A request that fails a test is dropped, not kept for later, so the element stays as it was. With
// a key, the stored number must be at least 1. Build mode holds back only showing: a request to
// hide passes in any state.
void HUDHiderByFadeSignal::OnFade(MainButtonType buttonType, bool show) {
    if (buttonType != _buttonType) return;
    if (!_allowShowKey.empty() && CurrentHost().Preferences().GetInt(_allowShowKey) <= 0) return;
    if (show && _stationBuilder && _stationBuilder->State() != station::EConfiguratorState::Idle) return;
    SetCanShow(show);
}

void UIHideElementEffector::Start() {
    _openingSignal->AddListener(this, [this](const Ref<IBaseWindow>& window) { SwitchFor(*window, false); });
    _closedSignal->AddListener(this, [this](const Ref<IBaseWindow>& window) { SwitchFor(*window, true); });
}

void UIHideElementEffector::SwitchFor(const IBaseWindow& window, bool activate) {
    // Windows on other layers leave the target alone.
    if (window.WindowLayer() == _settings.HideOnWindowLayer) Switch(activate);
}

}  // namespace orbika::ui
