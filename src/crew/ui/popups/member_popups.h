/*
 * Declares four windows for hiring, reviving and letting go of crew members. The hire and revive
 * windows extend CrewBioPopup, pass it the widgets of the shared card and keep only their own
 * controls, while the confirmation and the farewell are option windows that take the same options
 * type. Each has a static Build that receives the root, and the services come in as injected
 * members, not through the constructors. The three windows that change a member also carry a flag
 * for the action, which starts as false.
 */
#pragma once

#include "crew/ui/popups/bio_popup.h"

namespace orbika::balance {
class ICurrency;
}
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}
namespace orbika::tutorial {
struct TutorialCrewHireButtonSelectionSignal;
}

namespace orbika::crew {

// The types below are only named as template arguments in this header, so forward declarations are
// enough here. A source file that calls through one of them has to include its full definition.
class BedsAssignmentManager;
class CrewService;
class IPurchaseCatalogueService;
struct CrewDiscardedSignal;
struct CrewRevivedSignal;

// A member of the hire catalogue, with its price, and the hire.
class HireCardView : public CrewBioPopup {
public:
    struct Widgets {
        Ref<HireCrewMemberButtonView> HireButton;
        Ref<Text> AlarmLabel;
    };
    // Both bundles are taken by value and moved on: the shared card goes to the base class, and
    // the controls of the hire stay in this one.
    HireCardView(CrewBioPopup::Widgets card, Widgets widgets)
        : CrewBioPopup(std::move(card)), _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void HireCrew();

private:
    void OnEnable() override;
    void OnDisable() override;
    void CheckButtonStatus();
    void SetText(const std::string& key);
    void SendAssignedAnalytics(const CrewMember& member, const CrewModulePtr& module);

    Inject<BedsAssignmentManager> _beds{this};
    Inject<CrewStation> _station{this};
    Inject<CrewService> _crewService{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    // Optional, so it can be empty and has to be tested before use, unlike the plain Inject
    // members around it.
    InjectOptional<tutorial::TutorialCrewHireButtonSelectionSignal> _hireButtonSelection{this};
    Inject<IPurchaseCatalogueService> _catalogue{this};
    Inject<station::IStationConfigProvider> _stationConfig{this};

    Widgets _widgets;
    std::shared_ptr<CrewMemberWindowOptions> _context;
    bool _hasHired = false;
};

// A dead member: an epitaph, a revival for soft currency, or a farewell.
class CrewRevivePopup : public CrewBioPopup {
public:
    struct Widgets {
        Ref<Text> Tombstone;
        Ref<HireCrewMemberButtonView> ReviveButton;
        Ref<Button> DiscardButton;
    };
    CrewRevivePopup(CrewBioPopup::Widgets card, Widgets widgets)
        : CrewBioPopup(std::move(card)), _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void OnReviveHandler();
    void OnDiscardHandler();
    // Returns a reference to the popup's own string. Copy it if the text has to outlive the popup
    // or a later change of the epitaph.
    const std::string& EpitaphText() const { return _epitaphText; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void CheckReviveButton();
    double Price() const;

    InjectOptional<CrewRevivedSignal> _reviveSignal{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<CrewService> _crewService{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};

    Widgets _widgets;
    bool _hasRevived = false;
    std::string _epitaphText;
};

// Asks before a dead member is let go for good.
class DiscardConfirmationPopup : public ui::BaseAnimatedOptionsWindow<ReviveDiscardedWindowOptions> {
public:
    struct Widgets {
        Ref<Text> Question;
        Ref<Button> Confirm;
        Ref<Button> Cancel;
    };
    explicit DiscardConfirmationPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void OnDiscardHandler();

private:
    void OnCreate() override;
    void OnEnable() override;

    Inject<framework::ILocalization> _localization{this};
    // Optional as well: test it before dispatching.
    InjectOptional<CrewDiscardedSignal> _discardSignal{this};
    bool _hasDiscarded = false;
    Widgets _widgets;
};

// The farewell: the member's name and its epitaph.
class CrewReviveDiscardedWindow : public ui::BaseAnimatedOptionsWindow<ReviveDiscardedWindowOptions> {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<Text> Epitaph;
        Ref<Image> Portrait;
    };
    explicit CrewReviveDiscardedWindow(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    // The card slides up from below the screen and back down.
    Tween ShowAnimation() override;
    Tween HideAnimation() override;

private:
    void OnEnable() override;

    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
};

}  // namespace orbika::crew
