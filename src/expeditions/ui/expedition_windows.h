/*
 * Declares the windows that take the player through an expedition, from the list and the setup to
 * the progress, the result and the retry, with the parts they are made of. Windows and parts
 * receive references to their widgets at construction, and a window's data comes in an options
 * struct. Smaller parts report upwards: a list item or a seat raises an event with its run or
 * slot, and the window has methods of the same signature to take it. Runs are held by shared
 * pointer, while slots and configs are plain pointers to what others own. Work that lasts several
 * frames sits in tweens and routines, with flags beside them for the state in between.
 */
#pragma once

#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"
#include "expeditions/api/expeditions.h"
#include "ui/api/toasts.h"
#include "ui/windows/window_frames.h"

namespace orbika {
// Names are enough for these types, since they appear here just as the target of a Ref. A source
// that calls into one needs its full header.
class Animator;
class RawImage;
class ScrollView;
}  // namespace orbika
namespace orbika::balance {
class ICurrencyBalance;
class IConstructionEconomics;
}  // namespace orbika::balance
namespace orbika::crew {
class CrewAssignmentManager;
class CrewMemberIconView;
class CrewStation;
class IProductivityService;
}  // namespace orbika::crew
namespace orbika::framework {
class ILocalization;
}
namespace orbika::persistence {
class INetworkService;
}
namespace orbika::rendering {
class IManualRenderer;
class IRenderHandle;
}  // namespace orbika::rendering
namespace orbika::sdk {
class IAdvertisingService;
class ICurrencyBalanceHelper;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk
namespace orbika::shop {
struct OpenShopRequestSignal;
}
namespace orbika::ui {
class LayoutGroupItemMovementBehaviour;
struct CurrencyCollectSignal;
struct TopScreenSignal;
}  // namespace orbika::ui

namespace orbika::expeditions {

// Registers every expedition window with its layer.
void RegisterExpeditionWindows();

// Texts that several windows share.
namespace ExpeditionTexts {
// "02h 05m", from the four unit terms.
std::string TimeText(framework::ILocalization& localization, TimeSpan span);
// "1d 0h 5m 0s", "5m 0s": every part from the first that is not zero, as the setup shows a length; the days by their
// term.
std::string LengthText(framework::ILocalization& localization, TimeSpan span);
// "Easy", "Normal", "Hard", "Boss", in the player's language.
std::string DifficultyName(framework::ILocalization& localization, EExpeditionDifficultyType difficulty);
// The inline icon of a reward or price type; empty for a type without one.
std::string IconTag(const std::string& type);
// The picture of a reward type.
Sprite RewardSprite(const std::string& type);
// "  <sprite=...> x1.25", the sprite of what the module makes; a module that makes nothing has none.
std::string ProductivityLine(const std::string& moduleId, const std::string& multiplier);
}  // namespace ExpeditionTexts

// Up to three small portraits of who sits in an expedition's seats.
class ExpeditionCrewSlotMiniature : public Component {
public:
    // There is one portrait here, so a component stands for one seat. A row of seats takes
    // several, as the Miniatures vectors of the list item and the progress popup hold them.
    struct Widgets {
        Ref<crew::CrewMemberIconView> Portrait;
        Ref<SceneObject> Empty;
    };
    explicit ExpeditionCrewSlotMiniature(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Null hides the portrait.
    void SetCrewSlot(const ICrewSlot* slot);

private:
    Widgets _widgets;
};

// One reward line: its icon and "x12".
struct RewardLine {
    // The line's parent object, by which icon and amount can be hidden or moved together.
    Ref<SceneObject> Root;
    Ref<Image> Icon;
    Ref<Text> Amount;
};

// One expedition of the list.
class ExpeditionListItemView : public Component {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<Text> Difficulty;
        Ref<Image> DifficultyPill;
        Ref<SceneObject> PriceView;
        Ref<Text> Price;
        std::vector<Ref<ExpeditionCrewSlotMiniature>> Miniatures;
        Ref<SceneObject> Rewards;
        Ref<SceneObject> DurationItem;
        Ref<Text> Duration;
        Ref<SceneObject> SkipTimerButton;
        Ref<Text> TimeLeft;
        Ref<orbika::Button> Button;
        Ref<SceneObject> RetryButton;
        Ref<SceneObject> FailItem;
        Ref<SceneObject> ClaimBG;
        Ref<SceneObject> ClaimTextItem;
        Ref<SceneObject> SuccessItem;
        Ref<SceneObject> ClaimedItem;
        Ref<SceneObject> LockedBG;
        Ref<Text> LockedText;
        Ref<Image> Card;
    };
    explicit ExpeditionListItemView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // These events pass the run by reference. A handler that must keep it needs an owning pointer,
    // which the list window's Find returns for such a reference.
    Event<IExpedition&> OnClaimExpeditionReward;
    Event<IExpedition&> OnSkipExpeditionTap;
    Event<IExpedition&> OnRetryExpeditionTap;
    Event<IExpedition&> OnExpeditionOpenTap;
    // A run has ended or been claimed: the list moves the item.
    Event<ExpeditionListItemView&, IExpedition&> OnClaim;

    // Takes shared ownership of the run, but config and localization come by reference and the
    // matching fields are raw pointers. Both must therefore outlive the item's use of them.
    void Setup(ExpeditionPtr expedition, const ExpeditionData& config, framework::ILocalization& localization,
               const IExpeditionsRepository& repository);
    void Redraw();
    // The item declares no OnDisable of its own, so letting go of the run's events rests on an
    // explicit call to this method.
    void Unsubscribe();
    // Returns a reference to the item's own pointer. Copy it if the run is needed after the item
    // may be gone, as when the list is cleared.
    const ExpeditionPtr& Expedition() const { return _expedition; }

private:
    void OnRedraw(IExpedition& expedition);
    void UpdateCrewViews();
    void UpdateSkipTimerText(TimeSpan timeLeft);
    void OnItemClick();

    Widgets _widgets;
    ExpeditionPtr _expedition;
    // Null until Setup, so Redraw and the click handler need Setup to have run first.
    const ExpeditionData* _config = nullptr;
    framework::ILocalization* _localization = nullptr;
    Tween _pulse;
};

// The board of runs. Its methods for skip, open, retry and claim have the signatures of the item's
// four tap events, and ClaimEffect has that of OnClaim, so a tap travels from the item to the
// window together with its run.
class ExpeditionListWindowView : public ui::BaseAnimatedOptionsWindow<ExpeditionListWindowOptions> {
public:
    ExpeditionListWindowView(Ref<SceneObject> container, Ref<ScrollView> scroll, Ref<SceneObject> empty,
                             Ref<ui::LayoutGroupItemMovementBehaviour> movement, Ref<orbika::Button> offScreenClose)
        : _container(std::move(container)),
          _scroll(std::move(scroll)),
          _empty(std::move(empty)),
          _movement(std::move(movement)),
          _offScreenCloseWindowButton(std::move(offScreenClose)) {}
    static void Build(Ui root);

    void Setup();
    void Clear();
    void OpenSkipExpeditionPopup(IExpedition& expedition);
    void OpenExpeditionWindow(IExpedition& expedition);
    void OpenExpeditionRetryPopup(IExpedition& expedition);
    void OpenClaimRewardPopup(IExpedition& expedition);
    void OpenThisWindow();
    void ClaimEffect(ExpeditionListItemView& item, IExpedition& expedition);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClose();
    // Works with _canClickListElement, which starts true, and with UnblockLater. As that one is a
    // routine, the block can last a while without holding up the frame.
    bool BlockListElements();
    Routine UnblockLater();
    // Takes the Ref by value because a routine runs on after the call has returned, when a
    // reference to the caller's variable could dangle.
    Routine MoveToEnd(Ref<SceneObject> item);
    // Turns the bare reference of an item's event into the shared pointer that window options
    // store.
    ExpeditionPtr Find(const IExpedition& expedition) const;
    // Reduces a run to one number for sorting. It is static, so the order depends on the run alone
    // and not on the state of the window.
    static int GetExpeditionOrder(const IExpedition& expedition);

    Inject<IExpeditionService> _service{this};
    Inject<IExpeditionsRepository> _repository{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};

    Ref<SceneObject> _container;
    Ref<ScrollView> _scroll;
    Ref<SceneObject> _empty;
    Ref<ui::LayoutGroupItemMovementBehaviour> _movement;
    Ref<orbika::Button> _offScreenCloseWindowButton;
    std::vector<Ref<ExpeditionListItemView>> _items;
    bool _hideStarted = false;
    bool _canClickListElement = true;
};

// The live figure of one seat's member, rendered off-screen.
class ExpeditionCrewAnimator : public Component {
public:
    // The bounds of the pause between two gestures. _currentDelay starts on the lower one, 12,
    // with the timer at 0, so a new figure begins with the shortest pause.
    static constexpr float kGestureMin = 12;
    static constexpr float kGestureMax = 20;

    // The graph with the three triggers, for the skeleton of the figure.
    void Initialize(std::string_view graphPath);
    // These three reach the graph by the trigger's text alone. The strings must match its trigger
    // names exactly, and the compiler cannot check that.
    void PlayGesture() { Fire("Gesture"); }
    void PlaySalute() { Fire("Salute"); }
    void PlayJump() { Fire("Jump"); }

private:
    void OnCreate() override;
    void Update() override;
    void Fire(const char* trigger);

    Ref<Animator> _animator;
    float _timer = 0;
    float _currentDelay = kGestureMin;
};

// A ring that swells from 0.4 to full size while it fades in and out again, over and over while it is shown.
class SelectedShadowAnimation : public Component {
public:
    SelectedShadowAnimation(Ref<Image> image, float duration) : _image(std::move(image)), _duration(duration) {}

    // x runs from 0.4 to 1: its scale, and an alpha of 0.8 at the start, 1 at 0.5 and 0 at the end.
    void Show(float x);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> _image;
    float _duration;
    // Held as a field because the loop has no end of its own: whoever hides the ring needs the
    // handle to stop it.
    Tween _animation;
};

// A white image whose alpha swings on a sine of the game time, between two bounds.
class SineAlpha : public Component {
public:
    struct Settings {
        float Speed = 1;
        float MinAlpha = 0;
        float MaxAlpha = 1;
    };
    SineAlpha(Ref<Image> image, Settings settings) : _image(std::move(image)), _settings(settings) {}

    // Depends on its arguments alone, so the same second gives the same alpha and images with
    // equal settings swing in step. With bounds of 0.2 and 0.8 the alpha stays between those two.
    static float AlphaAt(float seconds, const Settings& settings);

private:
    void Update() override;

    Ref<Image> _image;
    Settings _settings;
};

// The requirement badge of a seat: the job, rarity, level or rank it asks for.
struct RequirementBadge {
    Ref<SceneObject> Root;
    Ref<Image> Background;
    Ref<Image> Icon;
    Ref<SceneObject> LevelRoot;
    Ref<Text> LevelText;
    Ref<SceneObject> RankRoot;
    Ref<Text> RankText;
    // Off unless the badge's owner sets it, which has to happen before Initialize reads it.
    bool HideIfNoRequirements = false;

    // Const although it changes what is seen: it alters the objects behind the references and not
    // the references themselves.
    void Initialize(const std::vector<ExpeditionRequirementData>& requirements) const;
};

// The sentence of a seat's requirements, such as "Engineer - Minimum Level 3".
namespace ExpeditionUIExtensions {
// The three functions go from the whole to the part: all requirements of a seat, a chosen group of
// them with a prefix, and a single one.
std::string ToHumanString(const std::vector<ExpeditionRequirementData>& requirements);
// Takes pointers so that a caller can pick some requirements without copying them. The vector they
// point into must stay unchanged during the call.
std::string GetRequirementsString(const std::vector<const ExpeditionRequirementData*>& requirements,
                                  const std::string& prefix, bool addDash);
std::string GetRequirementString(const ExpeditionRequirementData& requirement, std::string prefix, bool addDash);
}  // namespace ExpeditionUIExtensions

// A speech bubble's line: one of its lines at random each time it is shown, nothing while it is hidden.
class ExpeditionBubbleRandomText : public View {
public:
    // The lines come as localization keys and not as finished text, so the bubble can speak the
    // player's language when it is shown.
    ExpeditionBubbleRandomText(Ref<Text> text, std::vector<std::string> lineKeys)
        : _text(std::move(text)), _randomText(std::move(lineKeys)) {}

private:
    void OnEnable() override;
    void OnDisable() override;

    Inject<framework::ILocalization> _localization{this};
    Ref<Text> _text;
    std::vector<std::string> _randomText;
};

// One seat of the setup window.
class ExpeditionSlotView : public View {
public:
    struct Widgets {
        Ref<SceneObject> CrewSelectionRoot;
        Ref<orbika::Button> AssignButton;
        Ref<orbika::Button> ReassignButton;
        // Held by value, as the badge is itself just a set of references. Copying the widgets
        // copies those and makes no second badge.
        RequirementBadge Requirements;
        Ref<SceneObject> SelectedImage;
        Ref<SceneObject> MandatorySlotPin;
        Ref<RawImage> RenderImage;
        Ref<SceneObject> NotAssignedRoot;
        Ref<SceneObject> AssignedRoot;
        Ref<Text> AssignedCrewPoints;
        Ref<SceneObject> BubbleTalk;
    };
    explicit ExpeditionSlotView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Carries the slot, so one handler can serve all the seats of the window.
    Event<ICrewSlot&> OnClicked;

    // The slot is remembered as a plain pointer and the run as a shared one. The slot must stay
    // valid for as long as the view shows it.
    void Initialize(ICrewSlot& slot, ExpeditionPtr expedition, const std::vector<ExpeditionRequirementData>& reqs);
    bool IsSelected() const;
    void SetSelected(bool value);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCrewAssigned();
    void OnExpeditionStatusChanged(IExpedition& expedition);
    void ReleaseRendering();
    void Clicked();

    Inject<rendering::IManualRenderer> _manualRenderer{this};
    Widgets _widgets;
    ICrewSlot* _crewSlot = nullptr;
    ExpeditionPtr _expedition;
    // The hold on the off-screen picture of the seated member. ReleaseRendering exists to let go
    // of it, so that a hidden or emptied seat does not go on being rendered.
    std::shared_ptr<rendering::IRenderHandle> _renderHandle;
    // Empty while no figure is shown, so it has to be tested before a salute or a jump is played.
    Ref<ExpeditionCrewAnimator> _activeAnimator;
};

// One candidate of the crew panel.
class ExpeditionCrewCardView : public Component {
public:
    struct Widgets {
        Ref<crew::CrewMemberIconView> Portrait;
        Ref<Text> Name;
        Ref<Image> Occupation;
        Ref<Text> Points;
        Ref<SceneObject> BestRoot;
        Ref<SceneObject> WorkingRoot;
        Ref<SceneObject> SelectedRoot;
        Ref<SceneObject> CheckMark;
        Ref<orbika::Button> Button;
    };
    explicit ExpeditionCrewCardView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // The points are worked out by the caller, since they depend on the seat and not on the member
    // alone. The card keeps them for display and for PointsProvided.
    void Initialize(crew::CrewMemberPtr member, int points, Callback<const crew::CrewMemberPtr&> onSelected);
    int PointsProvided() const { return _points; }
    const crew::CrewMemberPtr& Member() const { return _member; }
    // This and the next three setters are separate marks, and a card can carry several at once.
    // The card has no fields for them, so their state lives in the widgets and cannot be read back
    // from here.
    void SetBest(bool value);
    void SetWorking(bool value);
    void SetAssigned(bool value);
    void SetSelected(bool value);

private:
    Widgets _widgets;
    crew::CrewMemberPtr _member;
    int _points = 0;
    Callback<const crew::CrewMemberPtr&> _onSelected;
    // Lets a card be initialized again for another member without attaching its button twice,
    // which would report one tap two times.
    bool _wired = false;
};

// The panel of crew whom a seat accepts, best first.
class ExpeditionCrewListView : public View {
public:
    struct Widgets {
        Ref<orbika::Button> CloseButton;
        Ref<SceneObject> CardContainer;
        Ref<SceneObject> MandatoryTextRoot;
        Ref<SceneObject> OptionalTextRoot;
        RequirementBadge Requirements;
        Ref<Text> RequirementsText;
        Ref<SceneObject> NoAvailableCrewRoot;
        Ref<orbika::Button> ShopButton;
        Ref<ScrollView> Scroll;
        Ref<SceneObject> Panel;
    };
    explicit ExpeditionCrewListView(Widgets widgets) : _widgets(std::move(widgets)) {}

    Event<> OnClosed;
    // Names the seat along with the member, in the form the setup window's OnCrewSelected takes.
    // The panel leaves the assignment itself to that window.
    Event<ICrewSlot&, const crew::CrewMemberPtr&> OnCrewSelected;

    static constexpr float kAnimationSeconds = 0.35F;

    // With no slot, or no expedition, the panel closes at once.
    void Initialize(ICrewSlot* slot, ExpeditionPtr expedition);
    // Show and Hide both return their tween, so the caller can wait for the slide or add to it.
    Tween Show();
    Tween Hide();
    // Null while the panel serves no seat, so test it before use.
    ICrewSlot* CurrentSlot() const { return _crewSlot; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void Redraw();
    void SpawnCrewCardViews();
    void CrewSelected(const crew::CrewMemberPtr& member);
    Ref<ExpeditionCrewCardView> MakeCard();

    Inject<crew::CrewStation> _station{this};
    Inject<crew::CrewAssignmentManager> _assignments{this};
    // Optional, unlike the two injections above: the shop may not be wired, and the shop button's
    // code must test for the signal before using it.
    InjectOptional<shop::OpenShopRequestSignal> _openShop{this};

    Widgets _widgets;
    std::vector<Ref<ExpeditionCrewCardView>> _cards;
    // One field for both directions, so a new slide can end one that is still running. Two at once
    // would pull the panel's offset to different places.
    Tween _currentAnimation;
    ICrewSlot* _crewSlot = nullptr;
    ExpeditionPtr _expedition;
    // The panel's resting offset, to which a slide returns. It has to be read before the first
    // slide moves the panel, or a shifted position would count as home.
    float _initialOffsetMax = 0;
    bool _shown = false;
    bool _wired = false;
};

// Prepares one run. A seat's OnClicked names the slot, the crew panel is initialized for it, and
// the panel's choice comes back through OnCrewSelected to AssignCrewToSlot. Each change of crew
// can alter the success rate and whether the run may start, hence the separate methods for both.
class ExpeditionSetupWindowView : public ui::BaseAnimatedOptionsWindow<ExpeditionSetupWindowOptions> {
public:
    struct Widgets {
        Ref<SceneObject> WindowRoot;
        Ref<SceneObject> Fade;
        std::vector<Ref<ExpeditionSlotView>> SlotViews;
        Ref<ExpeditionCrewListView> CrewList;
        Ref<Text> SuccessRate;
        Ref<Text> RequiredPoints;
        Ref<Text> AssignedPoints;
        Ref<Text> ExpeditionTime;
        Ref<Text> Name;
        Ref<Text> Description;
        Ref<Text> DifficultyText;
        Ref<Text> RewardsText;
        Ref<Text> PriceText;
        Ref<orbika::Button> StartButton;
        Ref<SceneObject> ButtonShadingPlate;
        // Slides on its top edge and fades; it carries a canvas group.
        Ref<SceneObject> Menu;
    };

    // Where the menu's top edge goes as it sinks away at a launch.
    static constexpr float kMenuHiddenTopEdge = 300;
    explicit ExpeditionSetupWindowView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    // Kept apart from OnStartPressed, the handler of the tap. As it takes no arguments, it also
    // fits a Callback<>, such as OnAccept of the low success rate popup.
    void StartExpedition();
    void OnCrewSelected(ICrewSlot& slot, const crew::CrewMemberPtr& member);
    void AssignCrewToSlot(ICrewSlot& slot, const crew::CrewMemberPtr& member, const crew::CrewModulePtr& module);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetupExpeditionSlots();
    void SetupTopBar();
    void OnExpeditionSuccessRateChanged();
    void RequirementsCheck();
    // The whole window, while a launch fades it out.
    void TakeInput(bool value);
    void ShowMenu();
    void HideMenu();
    void OnStartPressed();
    void OnCloseClicked();
    void ResetCurrentExpedition();
    void Toast(const std::string& text);
    // The run comes by value, so the routine keeps it alive through the fade even if _expedition
    // is reset meanwhile.
    Routine FadeOutAndReturn(ExpeditionPtr expedition);

    Inject<IExpeditionsRepository> _repository{this};
    Inject<IExpeditionGlobalRepository> _global{this};
    Inject<crew::CrewAssignmentManager> _assignments{this};
    Inject<sdk::IExpeditionAnalyticsServiceProvider> _analytics{this};
    Inject<ui::TopScreenSignal> _topScreen{this};
    Inject<ui::ShowNotificationSignal> _toast{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<framework::ILocalization> _localization{this};

    Widgets _widgets;
    ExpeditionPtr _expedition;
    // Null until a run is set up. It points to a config owned elsewhere, so it must be renewed
    // together with _expedition.
    const ExpeditionData* _config = nullptr;
    Callback<> _onClose;
    // The shown end of the menu's slide, with kMenuHiddenTopEdge as the other. It must be read
    // while the menu still rests in place.
    float _menuInitialOffsetMax = 0;
    Tween _menuAnimation;
    // Tells the other handlers that a launch is fading the window out, when a second start or a
    // close would act on a run already on its way.
    bool _launching = false;
};

// Shows a run under way, and offers to shorten it.
struct ExpeditionProgressPopupOptions : ui::WindowOptions {
    ExpeditionPtr Expedition;
    // Null unless the opener sets it, so it cannot be taken for granted.
    const ExpeditionData* Config = nullptr;
    // Has the signature of the list window's OpenExpeditionWindow, so the list can pass that
    // method and the popup needs no knowledge of the list.
    Callback<IExpedition&> OpenExpeditionWindow;
    std::string Trigger;
};

// Offers two ways to shorten the run: a skip at a cost, for which it has the wallet, and a video,
// for which it has the ads service.
class ExpeditionProgressPopup : public ui::BaseAnimatedOptionsWindow<ExpeditionProgressPopupOptions> {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<Text> SuccessRate;
        Ref<orbika::Slider> Progress;
        Ref<Text> Timer;
        Ref<kit::ChunkyButton> SkipButton;
        Ref<Text> SkipCost;
        Ref<kit::ChunkyButton> VideoButton;
        Ref<Text> VideoAmount;
        std::vector<Ref<ExpeditionCrewSlotMiniature>> Miniatures;
        Ref<SceneObject> Rewards;
        Ref<orbika::Button> OffScreenClose;
    };
    explicit ExpeditionProgressPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReDraw();
    void SetupAdsButton();
    // Receives the remaining time as its argument, so a tick can update the timer without a full
    // ReDraw.
    void OnTimeLeftChanged(TimeSpan timeLeft);
    void OnExpeditionStatusChanged(IExpedition& expedition);
    // A run may end while the popup is still opening. Being a routine, this can wait for the
    // opening to finish before it hides the popup.
    Routine HideOnceShown();
    void OnSkipClicked();
    void OnReduceTimeByRv();
    // Switches the two buttons together, so one way of shortening the run is not started while the
    // other is still being settled.
    void SetButtonsInteractable(bool value);

    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<sdk::IAdvertisingService> _ads{this};
    Inject<persistence::INetworkService> _network{this};
    Inject<balance::IConstructionEconomics> _economics{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<IExpeditionsRepository> _repository{this};
    Inject<IExpeditionGlobalRepository> _global{this};
    Inject<IExpeditionService> _service{this};
    Inject<sdk::INavigationAnalyticsServiceProvider> _navigation{this};

    Widgets _widgets;
    ExpeditionPtr _expedition;
    Callback<IExpedition&> _retry;
    std::string _popupId;
    std::string _result;
};

struct SuccessExpeditionPopupOption : ui::WindowOptions {
    // The button's mediator puts the run found by Owed here. Shared ownership keeps it alive while
    // the popup waits in the queue.
    ExpeditionPtr Expedition;
};

class SuccessExpeditionPopup : public ui::BaseAnimatedOptionsWindow<SuccessExpeditionPopupOption> {
public:
    struct Widgets {
        Ref<Image> MainImage;
        Ref<SceneObject> RewardsPanel;
        Ref<kit::ChunkyButton> ClaimButton;
        Ref<orbika::Button> OffScreenClose;
    };
    explicit SuccessExpeditionPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Claim();
    // Takes the rewards that were paid and not those the config lists, so the claim has to come
    // first and the flight shows its outcome.
    void FlyToTheCounters(const std::vector<ExpeditionRewardData>& paid);
    // The claim, the off-screen close and the window's close: each of them claims.
    std::vector<orbika::Button*> ClaimButtons() const;

    Inject<IExpeditionService> _service{this};
    Inject<IExpeditionsRepository> _repository{this};
    Inject<sdk::IExpeditionAnalyticsServiceProvider> _analytics{this};
    Inject<ui::CurrencyCollectSignal> _collect{this};

    Widgets _widgets;
    // Several buttons lead to Claim, and they can still be tapped while the popup closes. The flag
    // lets the first tap count, so that the reward is not claimed twice.
    bool _isClaimed = false;
};

// Holds no run, so the popup cannot act on one itself. The opener binds the run into both
// callbacks, as the button's mediator does with its lambdas.
struct FailExpeditionPopupOption : ui::WindowOptions {
    Callback<> OnAbort;
    Callback<> OnRetry;
};

class FailExpeditionPopup : public ui::BaseAnimatedOptionsWindow<FailExpeditionPopupOption> {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> AbortButton;
        Ref<kit::ChunkyButton> RetryButton;
        Ref<orbika::Button> OffScreenClose;
    };
    explicit FailExpeditionPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    // One path for both answers: true stands for OnRetry and false for OnAbort. A single place can
    // thus check and set _chosen.
    void Choose(bool retry);

    Widgets _widgets;
    // The first answer counts. Without the flag, quick taps on both buttons could retry a run and
    // then abort it.
    bool _chosen = false;
};

struct ExpeditionLowSuccessRatePopupOptions : ui::WindowOptions {
    // The one callback here: declining has none, so the opener learns of a yes and hears nothing
    // of a no.
    Callback<> OnAccept;
    std::string AcceptText;
};

class ExpeditionLowSuccessRatePopup : public ui::BaseAnimatedOptionsWindow<ExpeditionLowSuccessRatePopupOptions> {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> AcceptButton;
        Ref<kit::ChunkyButton> DeclineButton;
        Ref<Text> AcceptText;
    };
    explicit ExpeditionLowSuccessRatePopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void OnAccept();

private:
    void OnEnable() override;
    void OnDisable() override;

    Widgets _widgets;
};

// The popup asks and the opener acts: the move itself belongs in RelocateButtonClicked.
// ExpeditionPoints is passed in ready-made and stays 0 if the opener leaves it out.
struct ExpeditionCrewRelocateWindowOptions : ui::WindowOptions {
    Callback<> RelocateButtonClicked;
    crew::CrewMemberPtr CrewMember;
    int ExpeditionPoints = 0;
};

class ExpeditionCrewRelocatePopup : public ui::BaseAnimatedOptionsWindow<ExpeditionCrewRelocateWindowOptions> {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> RelocateButton;
        Ref<Text> CurrentProductivity;
        Ref<Text> CurrentModule;
        Ref<Text> TargetExpeditionPoints;
        Ref<Text> Description;
        Ref<Image> CurrentModuleImage;
        Ref<crew::CrewMemberIconView> Portrait;
    };
    explicit ExpeditionCrewRelocatePopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    std::string GetCurrentProductivityBonus() const;
    // Takes an index beside the id, as the id alone cannot tell two modules of the same kind
    // apart.
    std::string GetFullModuleName(const std::string& moduleId, int moduleIndex) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnRelocate();

    // The member's present post is looked up through these services and not passed in the options,
    // which name just the member and the points for the run.
    Inject<crew::CrewAssignmentManager> _assignments{this};
    Inject<crew::IProductivityService> _productivity{this};
    Inject<framework::ILocalization> _localization{this};

    Widgets _widgets;
};

}  // namespace orbika::expeditions
