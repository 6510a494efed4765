#pragma once

#include <vector>

#include "framework/utilities/reward_data.h"
#include "ui/windows/window_frames.h"

namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::framework {
class ILocalization;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::ui {
struct CurrencyCollectSignal;
}

namespace orbika::missions {

using framework::RewardData;
using framework::RewardType;

// One reward, large: its picture and "x" with its amount.
class SystemTransitionReward : public View {
public:
    struct RewardImagePair {
        RewardType Reward = RewardType::Soft;
        Sprite Image;
        std::string RichTextSpriteKey;
        Color RarityColor{1, 1, 1, 1};
    };
    struct Widgets {
        Ref<Text> Amount;
        Ref<Image> Picture;
    };
    SystemTransitionReward(Widgets widgets, std::vector<RewardImagePair> pairs)
        : _widgets(widgets), _rewardData(std::move(pairs)) {}

    void SetReward(const RewardData& reward);
    Color GetRarityColor(RewardType type) const;

private:
    const RewardImagePair* Find(RewardType type) const;

    Widgets _widgets;
    std::vector<RewardImagePair> _rewardData;
    Inject<framework::ILoggerService> _logger{this};
};

// The reward popup's own moves: its backdrop fades in, its body pops in and out between rewards, and the hint to go
// on fades in once the body has settled.
class MissionCompletePopupInnerAdditionalAnimation : public Component {
public:
    struct Widgets {
        Ref<SceneObject> BodyRoot;
        Ref<CanvasGroup> ContinueHint;
        Ref<CanvasGroup> Body;
        Ref<CanvasGroup> Backdrop;
    };
    explicit MissionCompletePopupInnerAdditionalAnimation(Widgets widgets) : _widgets(widgets) {}

    void BackdropShow();
    void BodyShow();
    void BodyHide();
    void BackdropHide();
    void FullHide();

private:
    void OnCreate() override;
    SceneObject& BodyObject() const { return _body->GetObject(); }

    Widgets _widgets;
    Ref<RectTransform> _body;
};

struct MissionCompletePopupOption : ui::WindowOptions {
    std::vector<RewardData> Rewards;
};

// A claimed group reward, one reward a tap; after the last, the currencies fly to their counters.
class MissionCompletePopup : public ui::BaseAnimatedOptionsWindow<MissionCompletePopupOption> {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> Continue;
        Ref<SystemTransitionReward> RewardItem;
        Ref<Text> Description;
        Ref<Text> Rarity;
        // Optional.
        Ref<MissionCompletePopupInnerAdditionalAnimation> InnerAdditionalRewardAnim;
    };
    explicit MissionCompletePopup(Widgets widgets) : _widgets(widgets) {}

    static void Build(Ui root);
    int CurrentNumberReward() const { return _currentNumberReward; }
    const RewardData* CurrentReward() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Next();
    void Draw();

    Widgets _widgets;
    int _currentNumberReward = 0;
    std::vector<RewardData> _rewards;
    Inject<framework::ILocalization> _localization{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    InjectOptional<ui::CurrencyCollectSignal> _collect{this};
};

}  // namespace orbika::missions
