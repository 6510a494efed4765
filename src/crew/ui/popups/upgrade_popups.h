/*
 * Declares the card on which a living member grows and the popup that confirms a rank-up. The card
 * hooks into HiredCrewBioPopupView through its lifecycle, subscription and drawing overrides; the
 * popup gets its member from CrewMemberWindowOptions. Once the popup is open, the two meet in the
 * member: the popup raises the rank, and the card answers in OnRankIncreased. Both keep Refs to
 * widgets gathered by a static Build.
 */
#pragma once

#include "crew/ui/popups/bio_popup.h"

namespace orbika::framework {
class ITutorialService;
}
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}
namespace orbika::tutorial {
struct ChangeCrewBioPopupScrollPageSignal;
}
namespace orbika::ui {
class IWindowsModel;
}

namespace orbika::crew {

class CrewConsumptionManager;
struct CrewMemberLevelUpSignal;
struct UpgradeRankCrewMemberSignal;

// The card of a living member of the station, with its level-up, its rank-up and what it consumes.
class UpgradableCrewPopupView : public HiredCrewBioPopupView {
public:
    struct Widgets {
        Ref<SceneObject> CrewMaxedView;
        // Beside "Fully grown": the stars of the rank shown.
        std::vector<Ref<SceneObject>> FullyGrownStars;
        Ref<Text> OxygenConsumption;
        Ref<Text> FoodConsumption;
        Ref<SceneObject> RankUpRequiresView;
        Ref<Text> RequiresCardsToUpgrade;
        // Takes the place of LevelUpButton while the next level needs a higher rank;
        // RanksRequiresToLevelUp shows which one.
        Ref<SceneObject> LevelUpRequiresView;
        std::vector<Ref<SceneObject>> RanksRequiresToLevelUp;
        Ref<kit::ChunkyButton> LevelUpButton;
        // Holds the button, the required stars and the maxed label, so hiding it clears the whole
        // column.
        Ref<SceneObject> LevelUpButtonParent;
        Ref<SceneObject> LevelMaxedView;
        Ref<kit::ChunkyButton> RankUpButton;
        Ref<SceneObject> RankMaxedView;
    };

    UpgradableCrewPopupView(CrewBioPopup::Widgets card, Widgets widgets)
        : HiredCrewBioPopupView(std::move(card)), _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void LevelUp();
    void OpenRankUpPopup();
    void SetScrollPage(int page);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Subscribe() override;
    void UnSubscribe() override;
    void DrawCardInfo() override;

    void DrawLargePopupExtraInfo();
    void OnRankIncreased();
    void FollowRankUp();
    double SoftAmount() const;
    void SendGrowthAnalytics(bool isRankUp, double price, int cards);

    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    InjectOptional<framework::ITutorialService> _tutorialService{this};
    InjectOptional<tutorial::ChangeCrewBioPopupScrollPageSignal> _scrollPageSignal{this};
    Inject<CrewConsumptionManager> _consumption{this};
    Inject<ui::IWindowsModel> _windowsModel{this};
    InjectOptional<CrewMemberLevelUpSignal> _levelUpSignal{this};

    Widgets _widgets;
    // The pending redraw after a rank-up. OnDisable kills it.
    Tween _rankUpFollowUp;
    // Kept so that the next redraw can take exactly this callback off the button before adding a
    // new one.
    Callback<> _levelUpAction;
};

// Asks before a rank-up, and pays for it.
class RankUpConfirmPopup : public ui::BaseAnimatedOptionsWindow<CrewMemberWindowOptions> {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<CrewMemberIconView> Icon;
        Ref<Image> SmallJobIcon;
        Ref<CrewMemberProductivitySelectorView> Selector;
        // Works from the values held by Selector, which therefore has to be filled first.
        Ref<CrewMemberProductivityRankUpView> NextRankSelector;
        Ref<ACrewProgressionView> Progression;
        Ref<Text> CurrentMaxLevel;
        Ref<Text> NextMaxLevel;
        Ref<CardsProgressionView> Cards;
        Ref<Text> CardsText;
        std::vector<Ref<SceneObject>> NextRankStars;
        Ref<Text> RequiresCards;
        Ref<kit::ChunkyButton> RankUpButton;
        // The label of RankUpButton, not a text of its own.
        Ref<Text> Price;
    };

    explicit RankUpConfirmPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void RankUpButton();
    void UpdateRankButtonState();

private:
    void OnEnable() override;

    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ICrewProgressionManager> _progression{this};
    InjectOptional<UpgradeRankCrewMemberSignal> _rankUpSignal{this};

    Widgets _widgets;
    // Taken from the options on each opening and empty before the first, which RankUpButton tests
    // for.
    CrewMemberPtr _crewMember;
    // Stays up from an accepted click until the next OnEnable, allowing one payment per opening.
    bool _hasRankedUp = false;
};

}  // namespace orbika::crew
