#include "expeditions/capsule/reward_window.h"

#include <stdexcept>

#include "engine/canvas/rect_transform.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "ui/hud/hud_layout.h"
#include "ui/kit/kit.h"

namespace orbika::expeditions {

// One line

void ResourceRewardView::Activate(float amount, float holdSeconds) {
    _tween.Kill();
    _widgets.Amount->SetText(framework::ModifiedStringFormatter::ToIdleFormat(amount, true, 1, 3, true));
    _widgets.MovedRect->SetAnchoredPosition({kHiddenX, _widgets.MovedRect->AnchoredPosition().y});
    GetObject().SetActive(true);
    Deactivate(holdSeconds);
}

void ResourceRewardView::Deactivate(float holdSeconds) {
    // A line shown again starts over.
    _tween = Tweens::Sequence(this)
                 .Append(Tweens::AnchoredMoveX(_widgets.MovedRect, 0, kSlide))
                 .AppendInterval(holdSeconds)
                 .Append(Tweens::AnchoredMoveX(_widgets.MovedRect, kHiddenX, kSlide))
                 .AppendInterval(kDelay)
                 .AppendCallback(this, [this] { Disable(); });
}

void ResourceRewardView::Disable() {
    if (_widgets.Destroyed) {
        GetObject().Destroy();
    } else {
        GetObject().SetActive(false);
    }
}

// The window

void ManagerWindowRewards::Start() { _collectSignal->AddListener(this, &ManagerWindowRewards::OnResourceCollected); }

void ManagerWindowRewards::OnEnable() { StartRoutine(ShowQueued()); }

void ManagerWindowRewards::OnResourceCollected(const CapsuleCollectArgs& args) {
    if (static_cast<int>(args.Reward) < 0 || static_cast<int>(args.Reward) > static_cast<int>(ui::Reward::KeyB)) {
        throw std::out_of_range("reward");
    }
    const auto found = _labels.find(args.Reward);
    if (found == _labels.end() || !found->second) return;
    found->second->GetObject().SetActive(true);
    _queue.emplace_back(found->second, static_cast<float>(args.Amount));
}

Routine ManagerWindowRewards::ShowQueued() {
    while (true) {
        co_await WaitSeconds(kBetweenLabels);
        if (_queue.empty()) continue;
        const auto [label, amount] = _queue.front();
        _queue.pop_front();
        if (label) label->Activate(amount, _disableNotification);
    }
}

// On the HUD

void AddCapsuleRewardsToHud(const ui::MainScreen& hud) {
    const Ui panel = hud.Rewards.Child("CapsuleRewards").Stretch({}).Column(theme::kGapSmall);
    ManagerWindowRewards::Labels labels;
    for (const ui::Reward kind : {ui::Reward::Soft, ui::Reward::Hard, ui::Reward::Oxygen, ui::Reward::Power,
                                  ui::Reward::Food, ui::Reward::KeyA, ui::Reward::KeyB}) {
        const Ui slot = panel.Child(std::string("Reward_") + ui::ResourceIdOf(kind)).Height(84);
        const Ui moved = slot.Child("Moved").At(Anchor::kLeft, ResourceRewardView::kHiddenX, 0).Size(290, 84);
        const Ui pill = kit::Pill(moved).Stretch({}).Row(theme::kGapSmall, Anchor::kLeft).Pad(24, 8);
        kit::Icon(pill, ui::IconOf(kind), 60);
        const auto amount =
            kit::Label(pill, {}, theme::OneLine(theme::kNumber.Size), ui::ColorOf(kind)).Named("Amount");
        const Ref<ResourceRewardView> view = slot.Add<ResourceRewardView>(
            ResourceRewardView::Widgets{.Amount = amount, .MovedRect = &moved.GetRectTransform()});
        slot.GetObject().SetActive(false);
        labels[kind] = view;
    }
    panel.Add<ManagerWindowRewards>(std::move(labels));
}

}  // namespace orbika::expeditions
