#include "missions/ui/mission_notification.h"

#include "engine/canvas/rect_transform.h"
#include "engine/data/format.h"
#include "engine/tweens/tweens.h"
#include "framework/services/localization.h"
#include "missions/api/mission_strategy.h"
#include "ui/api/window_signals.h"
#include "ui/windows/window_frames.h"

namespace orbika::missions {

void MissionCompleteNotification::Build(Ui root) {
    // As wide as the top of the HUD that it lies over, which keeps the canvas's width in the middle of a wide screen,
    // and a little wider than its counters, whose add buttons reach out to 18 from either side.
    constexpr float kMargin = 16;
    const Ui place = root.Child("Place")
                         .Top(MissionCompleteNotification::kHeight, {.Top = 140})
                         .Width(theme::kScreenWidth - 2 * kMargin);
    const auto banner = kit::Card(place).Named("Banner");
    const Ui row = banner.Row(theme::kGap, Anchor::kCenter).Pad(theme::kPadding);
    Widgets widgets;
    widgets.Banner = &banner.GetObject();
    widgets.Icon = kit::Icon(row, {}, 150);
    // A long objective takes a second line rather than losing its end.
    TextStyle style = theme::kHeading;
    style.Align = TextAlign::Left;
    style.Wrap = true;
    widgets.Label = kit::Label(row, {}, style).Grow();
    widgets.Check = &kit::Icon(row, "UI/Icons/ui_icn_check", 110).GetObject();
    root.Add<MissionCompleteNotification>(widgets);
}

Tween MissionCompleteNotification::ShowAnimation() {
    _widgets.Banner->SetLocalPosition({0, kHeight, 0});
    return Tweens::LocalMoveY(_widgets.Banner, 0, _settings.DelayStart);
}

Tween MissionCompleteNotification::HideAnimation() {
    return Tweens::LocalMoveY(_widgets.Banner, kHeight, _settings.DelayStart);
}

void MissionCompleteNotification::OnEnable() {
    ui::BaseOptionsWindow<MissionCompleteNotificationOption>::OnEnable();
    StartRoutine(Announce());
}

Routine MissionCompleteNotification::Announce() {
    AMissionStrategy* mission = Options() ? Options()->Mission : nullptr;
    _widgets.Check->SetLocalScale(0.0f);
    if (mission) {
        _widgets.Label->SetText(Format(_localization->GetTranslation(kCompleteKey), mission->Objective()));
        _widgets.Icon->SetSprite(mission->Icon);
    }
    co_await WaitSecondsInSight(_settings.DelayStart);
    // The check mark ticks at the start of the second wait.
    Tweens::Sequence(this)
        .Append(Tweens::Scale(_widgets.Check, _settings.UpScale, _settings.TimeAnimation / 2))
        .Append(Tweens::Scale(_widgets.Check, 1.0f, _settings.TimeAnimation / 2));
    co_await WaitSecondsInSight(_settings.DelayClose);
    _closeWindow->Dispatch(ui::WindowLayers::TopBar);
}

}  // namespace orbika::missions
