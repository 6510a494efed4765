#include "missions/ui/missions_hud.h"

#include "critical_events/api/fire_signals.h"
#include "engine/controls/slider.h"
#include "engine/text/text.h"
#include "missions/api/mission_signals.h"
#include "missions/model/missions_service.h"
#include "missions/ui/mission_notification.h"
#include "missions/ui/missions_window.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"

namespace orbika::missions {

void MissionsHudButtonView::OnEnable() {
    _widgets.Button->OnClick.Add(this, &MissionsHudButtonView::Open);
    _missions->OnInitializeted.Add(this, &MissionsHudButtonView::Refresh);
    _missions->OnUpdateFocusedMission.Add(this, &MissionsHudButtonView::Follow);
    _missions->OnMissionRerolled.Add(this, [this](AMissionStrategy*, AMissionStrategy*) { Refresh(); });
    _completed->AddListener(this, &MissionsHudButtonView::OnCompleted);
    _claimed->AddListener(this, [this](AMissionStrategy*) { Refresh(); });
    // The button makes way while a module burns, until the fire's result is closed.
    if (_fireStarted) _fireStarted->AddListener(this, [this](const auto&) { SetShown(false); });
    if (_fireResultClosed) _fireResultClosed->AddListener(this, [this](bool) { SetShown(true); });
    Refresh();
}

void MissionsHudButtonView::OnDisable() {
    _widgets.Button->OnClick.RemoveAll(this);
    _missions->OnInitializeted.RemoveAll(this);
    _missions->OnUpdateFocusedMission.RemoveAll(this);
    _missions->OnMissionRerolled.RemoveAll(this);
    _completed->RemoveListeners(this);
    _claimed->RemoveListeners(this);
    if (_fireStarted) _fireStarted->RemoveListeners(this);
    if (_fireResultClosed) _fireResultClosed->RemoveListeners(this);
    Follow(nullptr);
}

void MissionsHudButtonView::OnCompleted(AMissionStrategy* mission) {
    Refresh();
    if (!mission || !_missions->IsInitializated()) return;
    // Over a popup the player would not see the button change, and some missions always announce themselves.
    const bool covered = _windows && _windows->GetOpenWindowsCount(ui::WindowLayers::Popup) > 0;
    if (!covered && !mission->HardShowNotification()) return;
    auto options = std::make_shared<MissionCompleteNotificationOption>();
    options->Mission = mission;
    _openWindow->Open<MissionCompleteNotification>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Queued, .IsShadingEnabled = false});
}

void MissionsHudButtonView::SetShown(bool isShown) {
    if (_widgets.Button) _widgets.Button->GetObject().SetActive(isShown);
}

void MissionsHudButtonView::Open() {
    if (!_missions->IsInitializated()) return;
    _openWindow->Open<MissionsListWindow>({.QueueOptions = ui::QueueOptions::Force});
}

void MissionsHudButtonView::Follow(AMissionStrategy* mission) {
    if (_followed) _followed->OnValueChangedEvent.RemoveAll(this);
    _followed = mission;
    if (_followed) _followed->OnValueChangedEvent.Add(this, [this](double, double) { Refresh(); });
    if (mission) Refresh();
}

void MissionsHudButtonView::Refresh() {
    if (!_missions->IsInitializated()) return;
    const size_t toClaim = _missions->CompletedMissions().size();
    if (_widgets.BadgeRoot) _widgets.BadgeRoot->SetActive(toClaim > 0);
    if (_widgets.Badge) _widgets.Badge->SetText(std::to_string(toClaim));
    AMissionStrategy* focused = _missions->FocusedMission();
    if (focused != _followed) {
        if (_followed) _followed->OnValueChangedEvent.RemoveAll(this);
        _followed = focused;
        if (_followed) _followed->OnValueChangedEvent.Add(this, [this](double, double) { Refresh(); });
    }
    if (_widgets.Bar) {
        const double target = focused ? std::max(focused->ObjectiveQuantity(), 1.0) : 1;
        _widgets.Bar->GetObject().SetActive(focused != nullptr);
        if (focused)
            _widgets.Bar->SetValue(static_cast<float>(std::clamp(focused->CurrentProgress() / target, 0.0, 1.0)));
    }
}

void AddHudButton(const ui::HudButton& button) {
    button.Root.Add<MissionsHudButtonView>(MissionsHudButtonView::Widgets{
        .Button = button.Button,
        .Badge = Ref<Text>(button.Badge.Value),
        .BadgeRoot = &button.Badge.Root.GetObject(),
    });
}

}  // namespace orbika::missions
