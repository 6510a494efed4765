#pragma once

#include <array>

#include "crew/api/crew_widgets.h"
#include "crew/api/occupation.h"
#include "engine/controls/button.h"
#include "framework/services/localization.h"

namespace orbika::kit {
class ChunkyButton;
struct Wording;
}  // namespace orbika::kit
namespace orbika::station {
class IStationConfigProvider;
}

// The parts that the crew's cards and popups are made of: needs, productivity, progression and buttons.
namespace orbika::crew {

class ICrewProgressionManager;

// A need's level and the station's critical share, below or at which it shows red.
inline constexpr float kNeedCriticalLevel = 0.25f;

// The six needs, with health as a bar, and the morale they add up to.
class CrewMemberParametersView : public View {
public:
    struct Widgets {
        Ref<Text> HealthValue;
        Ref<TwoFactoredProgressBarView> HealthBar;
        // Comfort, fun, sleep, hygiene and food.
        std::array<Ref<Text>, 5> Values;
        Ref<Text> MoraleValue;
        Ref<Image> MoraleImage;
    };
    explicit CrewMemberParametersView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetParameters(const CrewMember& member);
    void SetMorale(const CrewMember& member);
    void SetDeceasedState();

private:
    Widgets _widgets;
};

UiNode<CrewMemberParametersView> NeedsPanel(Ui parent);

// A member's multiplier in each of the three jobs, its own first marked.
class CrewMemberProductivitySelectorView : public View {
public:
    struct ProductivityValue {
        ECrewMemberOccupation job{};
        int order = 0;
        float value = 0;
    };
    struct Productivity {
        Ref<orbika::Image> PrimaryBg;
        Ref<orbika::Image> Picture;
        Ref<orbika::Text> Value;
    };
    explicit CrewMemberProductivitySelectorView(std::array<Productivity, 3> rows) : _rows(std::move(rows)) {}

    void Initialize(const CrewMember& member);
    void SelectProductivityValue(const CrewMember& member, const ICrewProgressionManager& progression);
    const std::array<ProductivityValue, 3>& ProductivityValues() const { return _productivityValues; }

private:
    std::array<Productivity, 3> _rows;
    std::array<ProductivityValue, 3> _productivityValues{};
};

UiNode<CrewMemberProductivitySelectorView> ProductivitySelector(Ui parent);

// The multipliers that a rank-up would bring, in the order of a selector.
class CrewMemberProductivityRankUpView : public View {
public:
    struct ProductivityFields {
        Ref<Text> Name;
        Ref<Text> NextValue;
    };
    CrewMemberProductivityRankUpView(Ref<CrewMemberProductivitySelectorView> basic,
                                     std::array<ProductivityFields, 3> rows)
        : _basicSelectorView(std::move(basic)), _rows(std::move(rows)) {}

    void SelectProductivityValue(RarityType rarity, int level, int rank, ECrewMemberOccupation occupation,
                                 const ICrewProgressionManager& progression, framework::ILocalization& localization);

private:
    Ref<CrewMemberProductivitySelectorView> _basicSelectorView;
    std::array<ProductivityFields, 3> _rows;
};

// A member's multiplier in a module, with morale's share of it.
class CrewProductivityView : public View {
public:
    struct Widgets {
        Ref<orbika::Text> Main;
        Ref<orbika::Text> SecondaryText;
        Ref<SceneObject> MoraleContainer;
        Ref<orbika::Text> MoraleBonusText;
        Ref<Image> MoraleImage;
        Ref<Image> ArrowImage;
    };
    explicit CrewProductivityView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Bonuses as fractions: 0.25 reads x1.25. No module, or nothing, reads "-".
    void SetProductivityData(float value, std::string_view moduleId);
    void SetSecondaryProductivityData(float value, std::string_view moduleId);
    void SetMoraleProductivityBonus(float bonus, float morale);
    void SetMoraleBonusActive(bool value);

private:
    Widgets _widgets;
};

UiNode<CrewProductivityView> ProductivityLine(Ui parent, bool withSecondary = false);

// The card counter's bar, which glows when a rank-up is in reach.
class CardsProgressionView : public View {
public:
    struct Widgets {
        Ref<TwoFactoredProgressBarView> Slider;
        Ref<Image> Fill;
        Ref<SceneObject> ReadyIcon;
    };
    explicit CardsProgressionView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetState(bool maxed);
    void RedrawSlider(float current, float maximum, float delay, float duration, Callback<> onComplete = {});

private:
    Widgets _widgets;
};

UiNode<CardsProgressionView> CardsBar(Ui parent, Ref<Text>& amountText);

// Level, cards and rank stars.
class ACrewProgressionView : public View {
public:
    virtual void Draw(const CrewMember& member, const ICrewProgressionManager& progression, bool animated) = 0;

protected:
    static void SetActiveUIObjects(const std::vector<Ref<SceneObject>>& objects, bool active);
};

inline constexpr int kRankStars = 5;

class CrewProgressionView : public ACrewProgressionView {
public:
    struct Widgets {
        Ref<Text> LevelText;
        Ref<TwoFactoredProgressBarView> LevelSlider;
        std::vector<Ref<SceneObject>> MaxLevelReached;
        Ref<CardsProgressionView> CardsProgression;
        Ref<Text> CardAmountText;
        std::vector<Ref<SceneObject>> RanksProgression;
        std::vector<Ref<SceneObject>> RankMaxed;
        Ref<SceneObject> StarAppearsEffect;
    };
    explicit CrewProgressionView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Draw(const CrewMember& member, const ICrewProgressionManager& progression, bool animated) override;

private:
    void CountCardsTo(int cards, int maximum, float delay, float duration);

    Widgets _widgets;
    Tween _cardsCount;
    Tween _starEffect;
};

UiNode<CrewProgressionView> ProgressionPanel(Ui parent);

// A rank-up's card count and stars.
class CrewRankUpProgressionView : public ACrewProgressionView {
public:
    CrewRankUpProgressionView(Ref<Text> cardAmountText, std::vector<Ref<SceneObject>> ranks)
        : _cardAmountText(std::move(cardAmountText)), _ranksProgression(std::move(ranks)) {}

    void Draw(const CrewMember& member, const ICrewProgressionManager& progression, bool animated) override;

private:
    Ref<Text> _cardAmountText;
    std::vector<Ref<SceneObject>> _ranksProgression;
};

// A row of rank stars, all shown.
std::vector<Ref<SceneObject>> RankStars(Ui parent, float size, int count = kRankStars);

// A button whose looks only change colour: its taps always reach the handler, which checks for itself.
class SimpleButton : public View {
public:
    explicit SimpleButton(Ref<kit::ChunkyButton> button) : _button(std::move(button)) {}

    void SetListener(Callback<> action);
    void SetDefaultState();
    void SetInactiveState();
    const Ref<kit::ChunkyButton>& GetButton() const { return _button; }

private:
    Ref<kit::ChunkyButton> _button;
    Callback<> _action;
};

// A soft-currency price on a button that can also be dimmed: the dim plane says "not now" without greying it.
class HireCrewMemberButtonView : public View {
public:
    HireCrewMemberButtonView(Ref<kit::ChunkyButton> button, Ref<Image> dimPlane)
        : _button(std::move(button)), _dimPlane(std::move(dimPlane)) {}

    void SetPriceText(double price);
    void SetTextColor(std::string_view hex);
    void SetOnClickAction(Callback<> action);
    void Activate();
    void Deactivate();
    void SetDimmedState();
    void SetActiveState();

private:
    Ref<kit::ChunkyButton> _button;
    Ref<Image> _dimPlane;
    Callback<> _action;
    double _price = 0;
};

UiNode<HireCrewMemberButtonView> SoftPriceButton(Ui parent, kit::Wording caption);

// A gem price on a button.
class SimpleHCButton : public View {
public:
    explicit SimpleHCButton(Ref<kit::ChunkyButton> button) : _button(std::move(button)) {}

    void SetButtonAction(Callback<> action);
    void SetPrice(std::string_view price);
    void SetActive();
    void SetDeactivated();

private:
    Ref<kit::ChunkyButton> _button;
    Callback<> _action;
};

// A countdown in days, hours, minutes and seconds.
class TimerView : public View {
public:
    explicit TimerView(Ref<Text> timeText) : _timeText(std::move(timeText)) {}

    void SetTimeText(float seconds);
    std::string GetTimeFormat(float seconds) const;

private:
    void OnCreate() override;

    Inject<framework::ILocalization> _localization{this};
    Ref<Text> _timeText;
    std::string _days = "d", _hours = "h", _minutes = "m", _seconds = "s";
};

// The crew at work over the beds, in red when they are level.
class BedsCounterView : public View {
public:
    struct Widgets {
        Ref<Text> Count;
        Ref<Text> Title;
        Ref<SceneObject> AlarmFrame;
        Ref<Image> Icon;
    };
    explicit BedsCounterView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetCount(int hiredCrewCount, int availableBedsCount);
    bool IsInDefaultState() const { return _isInDefaultState; }

private:
    void SetAlarmState();
    void SetDefaultState();

    Widgets _widgets;
    bool _isInDefaultState = true;
};

UiNode<BedsCounterView> BedsCounter(Ui parent);

// What a list of crew shows when nobody is in it.
class NoCrewAvailableView : public View {
public:
    struct Panels {
        Ref<SceneObject> HireCrewIcon, NoCrewIcon, NoAvailableCrewDescription, NoSuitableCrewDescription,
            GrowYourSpaceByHiring, RequirementText, GoToText;
    };
    explicit NoCrewAvailableView(Panels panels) : _panels(std::move(panels)) {}

    void SetNoAvailableCrewPanel();
    void SetNoSuitableCrewPanel();
    void SetGrowYourSpaceByHiringPanel();

private:
    Panels _panels;
};

UiNode<NoCrewAvailableView> NoCrewPanel(Ui parent);

// A button that assigns, replaces, or cannot.
class AssignButtonView : public View {
public:
    explicit AssignButtonView(Ref<kit::ChunkyButton> button) : _button(std::move(button)) {}

    void SetAssignState();
    void SetReassignState();
    void SetUnavailableState();
    void SetOnClickAction(Callback<> action);

private:
    void Wear(const char* key, int color, bool isAvailable);

    Inject<framework::ILocalization> _localization{this};
    Ref<kit::ChunkyButton> _button;
    Callback<> _action;
};

// A line that says whether a module that another depends on is there.
class ModuleDependencyStatusView : public View {
public:
    ModuleDependencyStatusView(Ref<Image> icon, Ref<Text> title) : _icon(std::move(icon)), _title(std::move(title)) {}

    void SetModuleIcon(Sprite sprite);
    void SetModuleIconColor(Color color);
    void SetModuleTitle(std::string_view title);
    void SetModuleDependency(Sprite sprite, std::string_view title, Color color);
    void SetAvailableStatus();
    void SetDeceasedStatus();

private:
    Inject<framework::ILocalization> _localization{this};
    Ref<Image> _icon;
    Ref<Text> _title;
};

// Whether a withdrawal went through: the balance fell, or it is so large that the price cannot show in it.
bool IsPaid(double before, double price, double after);

// What a hire or an assignment says when every bed is taken: to build a dormitory, while the station can still take
// one, at this level or a later one.
const char* NoFreeBedKey(station::IStationConfigProvider& station);

// Puts a tutorial marker on the object, or renames the one that is there.
void SetMarker(SceneObject& object, std::string tag);

// Shared texts
// A price of the crew popups, in the core idle format with two decimals cut, not rounded: 7,259 reads "7.25K".
std::string CashText(double price);
// "P0" of the invariant culture: 0.72 reads "72 %".
std::string Percent(float value);
std::string MultiplierText(float bonus);

}  // namespace orbika::crew
