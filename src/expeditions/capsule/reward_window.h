#pragma once

#include <deque>
#include <map>

#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"
#include "expeditions/capsule/api/capsule_signals.h"

namespace orbika {
class RectTransform;
class Text;
}  // namespace orbika
namespace orbika::ui {
struct MainScreen;
}

namespace orbika::expeditions {

// One line of the capsule's rewards: it slides in from the left edge, holds, and slides out.
class ResourceRewardView : public Component {
public:
    struct Widgets {
        Ref<orbika::Text> Amount;
        Ref<RectTransform> MovedRect;
        // Removed rather than hidden when done.
        bool Destroyed = false;
    };
    explicit ResourceRewardView(Widgets widgets) : _widgets(std::move(widgets)) {}

    static constexpr float kHiddenX = -306;

    void Activate(float amount, float holdSeconds);
    void Deactivate(float holdSeconds);
    void Disable();

private:
    static constexpr float kSlide = 1;
    static constexpr float kDelay = 0.5f;

    Widgets _widgets;
    Tween _tween;
};

// Shows what each capsule paid, one line a kind, starting them a little apart.
class ManagerWindowRewards : public View {
public:
    using Labels = std::map<ui::Reward, Ref<ResourceRewardView>>;
    explicit ManagerWindowRewards(Labels labels, float disableNotification = 3)
        : _labels(std::move(labels)), _disableNotification(disableNotification) {}

    void OnResourceCollected(const CapsuleCollectArgs& args);

private:
    static constexpr float kBetweenLabels = 0.15f;

    void Start() override;
    void OnEnable() override;
    Routine ShowQueued();

    Inject<CapsuleCollectSignal> _collectSignal{this};

    Labels _labels;
    float _disableNotification;
    std::deque<std::pair<Ref<ResourceRewardView>, float>> _queue;
};

// The lines, on the HUD's panel at the left edge.
void AddCapsuleRewardsToHud(const ui::MainScreen& hud);

}  // namespace orbika::expeditions
