#pragma once

#include <functional>
#include <vector>

#include "crew/api/crew_windows.h"
#include "crew/ui/widgets/crew_views.h"
#include "crew/ui/widgets/scroll_snap_rect.h"
#include "engine/data/ordered_map.h"
#include "ui/api/scrollable_view.h"
#include "ui/api/window_signals.h"
#include "ui/kit/widgets/scroll_rect_presets.h"

namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct CrewHireCardSelectionSignal;
struct TutorialCrewHireButtonSelectionSignal;
struct TutorialCrewHirePopupOpenedSignal;
}  // namespace orbika::tutorial

namespace orbika::crew {

class CrewService;
class CrewStation;
class ICrewFactory;
class IPurchaseCatalogueService;
struct HireWindowOpenStatusSignal;

// A member of the hire catalogue: price, job and productivity, or "hired".
class HireCrewCard : public View {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<CrewMemberIconView> Icon;
        Ref<Text> Job;
        Ref<Image> JobIcon;
        Ref<Text> Rarity;
        Ref<CrewMemberProductivitySelectorView> Selector;
        Ref<Text> Price;
        Ref<Image> PriceBackground;
        Ref<SceneObject> HiredText;
        Ref<SceneObject> SelectionWire;
        // A happy face beside "hired".
        Ref<SceneObject> Emoji;
        Ref<orbika::Button> Button;
    };
    explicit HireCrewCard(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetCrewData(const CrewMember& member, framework::ILocalization& localization,
                     const ICrewProgressionManager& progression);
    void SetDefaultState();
    void SetHiredState();
    bool IsClickable() const { return _isClickable; }

    Event<Ref<HireCrewCard>> OnClick;

private:
    void OnCreate() override;

    Widgets _widgets;
    bool _isClickable = true;
};

// The hire catalogue as snapping pages of cards, its countdown and its paid renewal.
class HireContentView : public View, public ui::IScrollableView {
public:
    struct Widgets {
        Ref<ScrollView> Scroll;
        Ref<ScrollSnapRect> Pager;
        Ref<SceneObject> Cards;
        Ref<SceneObject> Dots;
        Ref<TimerView> Timer;
        Ref<SimpleHCButton> RefreshButton;
        // The countdown and the paid renewal, which go once there is no one left to hire.
        Ref<SceneObject> Header;
        // Says that everyone has joined, in place of the cards.
        Ref<SceneObject> EveryoneHired;
    };
    explicit HireContentView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void PopulateContent(const std::vector<std::shared_ptr<CatalogueItem>>& items);
    void RedrawContent();
    void ClearContent();
    void RefreshButtonClickHandler();
    void SnapToPage(int pageIndex) override;
    int CardCount() const { return static_cast<int>(_cards.size()); }

    // The seat of a hire, from the window that shows the page.
    CrewModulePtr CrewModule;
    CrewMemberPtr CrewMemberForReplacement;
    bool ForPilotAssignment = false;
    int ShuttleIndex = 0;

private:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCardClickHandler(Ref<HireCrewCard> card);
    void OnTimerUpdateHandler();
    void SetRefreshButtonStatus();
    // The cards, or the word that no one is left to hire.
    void ShowCatalogue();

    Inject<framework::ILocalization> _localization{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<IPurchaseCatalogueService> _catalogue{this};
    Inject<HireWindowOpenStatusSignal> _openStatus{this};
    Inject<balance::ICurrencyBalance> _balance{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    InjectOptional<tutorial::CrewHireCardSelectionSignal> _cardSelection{this};
    InjectOptional<tutorial::TutorialCrewHireButtonSelectionSignal> _hireSelection{this};
    InjectOptional<tutorial::TutorialCrewHirePopupOpenedSignal> _pageOpened{this};
    Inject<ICrewProgressionManager> _progression{this};
    Inject<CrewService> _crewService{this};

    Widgets _widgets;
    OrderedMap<Ref<HireCrewCard>, CrewMemberPtr> _cards;
    balance::ICurrency* _hardCurrency = nullptr;
};

// A member of the collection, which follows its level, cards, rank, health and morale.
class ListCrewCard : public View {
public:
    struct Widgets {
        Ref<CrewMemberIconView> Icon;
        Ref<Image> JobImage;
        Ref<Image> MoraleImage;
        Ref<orbika::Button> Button;
        Ref<SceneObject> AlertView;
        Ref<SceneObject> NewCrew;
        Ref<SceneObject> InExpedition;
        Ref<Text> Name;
        Ref<Text> Level;
        std::vector<Ref<SceneObject>> Ranks;
        Ref<Text> CardsAmount;
        Ref<CardsProgressionView> CardsProgression;
        Ref<SceneObject> MaxRank;
        Ref<Text> HealthAmount;
        Ref<TwoFactoredProgressBarView> HealthProgress;
    };
    explicit ListCrewCard(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetCrewMemberData(CrewMemberPtr member, framework::ILocalization& localization,
                           const ICrewProgressionManager& progression);
    const CrewMemberPtr& Member() const { return _crewMember; }
    // Portraits are drawn from models, so the page brings them in a few at a time.
    void ShowPortrait();

    Event<Ref<ListCrewCard>> OnClick;

private:
    void OnCreate() override;
    void OnDisable() override;
    void LevelChangedHandler();
    void CardsChangedHandler();
    void RankChangedHandler();
    void HealthChangedHandler();
    void ParameterValueChangedHandler();
    void OnCrewUpgradeHandler();
    void SetMorale();
    void SetDeceasedState();
    void Unsubscribe();

    Widgets _widgets;
    CrewMemberPtr _crewMember;
    framework::ILocalization* _localization = nullptr;
    const ICrewProgressionManager* _progression = nullptr;
};

// A member not collected yet, in grey.
class LockedCrewCard : public View {
public:
    struct Widgets {
        Ref<CrewMemberIconView> Icon;
        Ref<Image> JobImage;
        Ref<orbika::Button> Button;
    };
    explicit LockedCrewCard(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetCrewMemberData(const CrewMember& member);
    void ShowPortrait(const CrewMember& member);

    Event<Ref<LockedCrewCard>> OnClick;

private:
    void OnCreate() override;

    Widgets _widgets;
};

// The whole collection: the free, those at work, and those still to collect.
class ListContentView : public View {
public:
    struct Widgets {
        Ref<SceneObject> UnassignedHeader;
        Ref<SceneObject> UnassignedContent;
        Ref<SceneObject> AssignedHeader;
        Ref<SceneObject> AssignedContent;
        Ref<SceneObject> UndiscoveredContainer;
        Ref<SceneObject> UndiscoveredLayout;
    };
    explicit ListContentView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void ClearContent();
    // The cards made so far: those below the first screen follow over the next frames, before the page shows.
    int CardCount() const { return static_cast<int>(_cards.size() + _lockedCards.size()); }

private:
    // A card still to make, and the empty cell that keeps its place meanwhile, so that the page is as long as it
    // will be and keeps where it was scrolled to.
    struct PendingCard {
        CrewMemberPtr Member;
        Ref<SceneObject> Place;
        bool IsLocked = false;
    };

    void OnEnable() override;
    void PopulateContent(CrewList members, const Ref<SceneObject>& parent);
    void PopulateLockedCards(const CrewList& members);
    void OnDisable() override;
    // Makes up to `most` of the pending cards; true if it made any.
    bool MakeCards(size_t most);
    Routine ShowCards();
    void OnCardClickHandler(Ref<ListCrewCard> card);
    void OnLockedCardClickHandler(Ref<LockedCrewCard> card);

    Inject<CrewStation> _station{this};
    Inject<ICrewFactory> _factory{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ICrewProgressionManager> _progression{this};

    Widgets _widgets;
    OrderedMap<Ref<ListCrewCard>, CrewMemberPtr> _cards;
    OrderedMap<Ref<LockedCrewCard>, CrewMemberPtr> _lockedCards;
    std::vector<PendingCard> _pending;
    size_t _nextPending = 0;
    // Each made card's portrait, in the order of the page; shown up to `_nextPortrait`.
    std::vector<std::function<void()>> _portraits;
    size_t _nextPortrait = 0;
    RoutineHandle _showing;
};

// The two pages, each to fill its parent.
UiNode<HireContentView> HirePage(Ui parent);
UiNode<ListContentView> CollectionPage(Ui parent);

// The lock of every crew page during the main tutorial.
ui::ScrollRectPresets HeldScroll();

}  // namespace orbika::crew
