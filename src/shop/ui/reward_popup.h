/*
 * Declares the popup that turns the rewards in its options into a list of steps and reveals them
 * card by card, plus a mediator that can pass its events on as tutorial signals. The options carry
 * one reward for each chest, while a step stands for one card, so the two lists need not be the
 * same length. ExitOf and EntryOf return tweens for the change from one card to the next. Taps,
 * skip and claim come in through the three public handlers, and the flags and tween handles below
 * are the state they share.
 */
#pragma once

#include "critical_events/api/crit_event_service_provider.h"
#include "engine/tweens/tween.h"
#include "shop/ui/reward_cards.h"
#include "shop/ui/reward_list_grid.h"
#include "shop/ui/shop_options.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/windows/window.h"

namespace orbika {
// Names are enough for these types because the header only holds references to them. BigCard is
// held by value, so its full definition has to be included.
class Animator;
class CanvasGroup;
class Image;
class RawImage;
class Slider;
class Text;
}  // namespace orbika
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::crew {
class ICrewDataProvider;
class ICrewProgressionManager;
class CrewMemberIconView;
}  // namespace orbika::crew
namespace orbika::framework {
class ILocalization;
}
namespace orbika::rendering {
class IGuideRendererProvider;
}
namespace orbika::kit {
class ChunkyButton;
}
namespace orbika::tutorial {
struct TutorialLootBoxFinalSignal;
struct TutorialOpenLootBoxStepSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
struct CurrencyCollectSignal;
}

namespace orbika::shop {

// Opens the paid chests: one reward a tap, cash and keys first, then crew cards, and at the end the whole haul.
class LootBoxRewardPopupWindow : public ui::BaseAnimatedOptionsWindow<LootBoxRewardPopupOptions>,
                                 public critical_events::ICriticalEventStartCondition,
                                 public tutorial::ITutorialStartCondition {
public:
    // Handed over once, at construction, and moved into the window. The lists and references must
    // be filled in before that.
    struct Widgets {
        Ref<RawImage> Chest;
        Ref<CanvasGroup> Pedestal;
        Ref<Text> CardsCount;
        Ref<SceneObject> CardsCountRoot;
        Ref<CanvasGroup> CardsCountGroup;
        BigCard CrewCard;
        BigCard KeyCard;
        BigCard ResourceCard;
        Ref<crew::CrewMemberIconView> Portrait;
        Ref<Image> JobIcon;
        std::vector<Ref<SceneObject>> RankStars;
        Ref<Slider> Progress;
        Ref<Text> ProgressText;
        Ref<SceneObject> NewMark;
        Ref<SceneObject> UpgradeMark;
        Ref<orbika::Button> ContinueButton;
        Ref<SceneObject> TapHint;
        Ref<kit::ChunkyButton> SkipButton;
        Ref<CanvasGroup> Results;
        // The haul's title, its list and the claim, which fade in one after another.
        Ref<CanvasGroup> YouGotGroup;
        Ref<CanvasGroup> YouGotContainerGroup;
        Ref<CanvasGroup> CollectGroup;
        Ref<RewardListGrid> ResultList;
        Ref<kit::ChunkyButton> ClaimButton;
    };
    explicit LootBoxRewardPopupWindow(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    // True only while the popup is inactive in the scene, whether through itself or a parent, so
    // an open reveal answers no to critical events, and below to tutorials.
    bool CanStartCriticalEvent() const override { return !GetObject().IsActiveInHierarchy(); }
    bool CanStartTutorial() const override { return !GetObject().IsActiveInHierarchy(); }

    // After each tap of the tutorial's reveal, and once the whole haul is shown.
    Event<> OnTutorialStep;
    Event<> OnFinalRewardShown;

    void OnSkip();
    void OnClaim();
    void OnContinue();

private:
    // One card of the reveal.
    struct Step {
        // Both parts are optional and the type does not force one to be set, so test a part before
        // reading it.
        std::optional<ResourceReward> Resource;
        std::optional<CrewCardsReward> Cards;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowSequence();
    void ShowStep();
    void RevealCard(const Step& step);
    // Returns a reference, so the card has to outlive the call, as the three cards in _widgets do.
    const BigCard& CardOf(const Step& step) const;
    Tween ShowResource(const ResourceReward& reward);
    Tween ShowCrew(const CrewCardsReward& reward);
    void AddSmallCard(const Step& step);
    void DisplayRewardsList();
    void ShowChest(EChestType type);
    void HideChest();
    void FireChestTrigger(const char* trigger) const;
    // The returned tween goes on after the call, so the card it counts on has to stay alive until
    // it ends.
    Tween CountUp(const BigCard& card, double from, double to, bool idleFormat);
    Tween CrewChanges(int before, int after, int maximum, bool canRise);
    // The current card's way out before the next one, and the next one's way in with its changes.
    Tween ExitOf(const Step& step, bool isLast);
    Tween EntryOf(const Step& step);

    Inject<ui::CurrencyCollectSignal> _currencyCollect{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<ILootBoxRewardService> _rewards{this};
    // The optional services may be absent, so each needs a test before use. The plain Inject
    // members are the ones the popup relies on.
    InjectOptional<critical_events::ICritEventServiceProvider> _critEvents{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorials{this};
    Inject<crew::ICrewDataProvider> _crewData{this};
    Inject<crew::ICrewProgressionManager> _progression{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<framework::ILocalization> _localization{this};
    InjectOptional<rendering::IGuideRendererProvider> _guide{this};

    Widgets _widgets;
    std::vector<Step> _steps;
    size_t _next = 0;
    // Three separate handles, so that one animation can be stopped or replaced while the others
    // run on.
    Tween _activeAnimation;
    Tween _chestAnimation;
    Tween _countAnimation;
    // A copy of the step, not a pointer into _steps, so it stays valid when that list is refilled.
    // Empty means that no step is held.
    std::optional<Step> _shown;
    bool _hasShownResource = false;
    bool _isSpedUp = false;
    Ref<SceneObject> _chestModel;
    Ref<Animator> _chestAnimator;
    // A factor of 1 leaves the size as it is.
    float _scaleForSmallChest = 1;
    bool _hasSoftCurrencyReward = false;
    bool _isTutorial = false;
    bool _isSkipPressed = false;
    bool _isFinished = false;
    bool _isRegistered = false;
    int _clickCount = 0;
};

// Turns the reward popup's two tutorial moments into the tutorial's signals.
class LootBoxRewardPopupMediator : public MediatorOf<LootBoxRewardPopupWindow> {
public:
    void SendTutorialStepSignal();
    void SendTutorialFinalSignal();

private:
    void OnRegister() override;
    void OnRemove() override;

    // Both signals are optional, so the popup can also run where no tutorial has bound them.
    InjectOptional<tutorial::TutorialOpenLootBoxStepSignal> _stepSignal{this};
    InjectOptional<tutorial::TutorialLootBoxFinalSignal> _finalSignal{this};
};

}  // namespace orbika::shop
