/*
 * Declares the mission detail popup, the options it is opened with and its reroll button. Whoever
 * opens it fills MissionPopupOption with a mission, a currency, a price and two callbacks.
 * MissionPopup reads these on enable and passes the shown mission back through the callbacks.
 * RerollButton holds no rule of its own: the popup compares balance and price and tells it which
 * look to wear.
 */
#pragma once

#include <functional>

#include "ui/windows/window_frames.h"

namespace orbika::balance {
class ICurrency;
}
namespace orbika::framework {
class ILocalization;
}

namespace orbika::missions {

class AMissionStrategy;
class ProgressBar;
struct CompleteMissionSignal;

struct MissionPopupOption : ui::WindowOptions {
    AMissionStrategy* Mission = nullptr;
    // Called with the shown mission. The popup hides its buttons unless this and OnReRollAction
    // are both set.
    std::function<void(AMissionStrategy*)> OnFollowAction;
    std::function<void(AMissionStrategy*)> OnReRollAction;
    // May be null, in which case the popup reckons with a balance of 0.
    balance::ICurrency* Currency = nullptr;
    int CostReRoll = 0;
};

enum class RerollButtonState { Active, Disable };

// The reroll action in two looks, each with its price; the disabled look still takes the tap, which the service
// then refuses.
class RerollButton : public Component {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> Active;
        Ref<kit::ChunkyButton> Disabled;
    };
    explicit RerollButton(Widgets widgets) : _widgets(widgets) {}

    void SetClick(std::function<void()> click);
    void Unsubscribe();
    void SetState(RerollButtonState state);
    void SetCost(int cost);
    // The look last set, which says nothing about whether the whole button is hidden.
    RerollButtonState State() const { return _state; }

private:
    Widgets _widgets;
    RerollButtonState _state = RerollButtonState::Active;
};

// One mission in progress in detail, with follow and, for daily and weekly missions, reroll.
class MissionPopup : public ui::BaseAnimatedOptionsWindow<MissionPopupOption> {
public:
    static constexpr const char* kLocalizationKey = "Missions/mission_popup_title_";

    struct Widgets {
        Ref<Text> Title;
        Ref<Image> Icon;
        Ref<Text> Description;
        Ref<ProgressBar> Bar;
        Ref<SceneObject> Buttons;
        Ref<kit::ChunkyButton> Follow;
        Ref<RerollButton> Reroll;
        Ref<SceneObject> Rewards;
    };
    explicit MissionPopup(Widgets widgets) : _widgets(widgets) {}

    static void Build(Ui root);
    bool IsAvailableForReRoll() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Unsubscribe();
    void UpdateReRollButton(double amount);
    void OnCompleted(AMissionStrategy* mission);

    Widgets _widgets;
    // Not owned. Set from the options in OnEnable and cleared by Unsubscribe, so it is null while
    // the popup is disabled.
    AMissionStrategy* _mission = nullptr;
    balance::ICurrency* _currency = nullptr;
    Inject<CompleteMissionSignal> _completed{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<framework::ILocalization> _localization{this};
};

}  // namespace orbika::missions
