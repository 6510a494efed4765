/*
 * Holds the cards, list windows and popups through which a crew member gets a seat in a module.
 * The two list windows stand on different window bases but share CrewListsWindow, which keeps the
 * module, the cards and the services of one opening; BeginOpening has to run before those are
 * used. The popups deal with one candidate instead of a list. The relocation popup takes its
 * options when enabled, redraws as the candidate's needs change, and after a swap either returns
 * to the module once hidden or moves the camera and closes the popup layers.
 */
#pragma once

#include "crew/ui/popups/bio_popup.h"
#include "engine/data/ordered_map.h"
#include "module_window/api/select_module_signal.h"
#include "ui/kit/widgets/scroll_rect_presets.h"

namespace orbika::camera {
// Names alone are enough here, because the fields below hold these types through InjectOptional. A
// source file that dispatches or calls one needs the full header, as relocate_popup.cpp does for
// the camera.
class ICameraController;
struct FocusCameraSignal;
struct ZoomCameraSignal;
}  // namespace orbika::camera
namespace orbika::shop {
struct OpenShopRequestSignal;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct AssignCrewCardSelectionSignal;
struct TutorialCrewAssignDialogClosedSignal;
}  // namespace orbika::tutorial

namespace orbika::crew {

class CrewService;

// A member in a list of candidates for a seat, with its multiplier there.
class AssignCrewCardView : public View {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<CrewMemberIconView> Icon;
        Ref<Image> JobImage;
        Ref<SceneObject> BestLabel;
        Ref<orbika::Button> Button;
        Ref<Text> ProductivityBonus;
        // Where the member works now; unset on the cards of the free.
        Ref<Image> ModuleImage;
        Ref<Text> ModuleText;
    };
    explicit AssignCrewCardView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Virtual because CurrentCardView has its own version; a call through a Ref to the base card
    // still reaches it.
    virtual void SetCrewMemberData(CrewMemberPtr member);
    void SetProductivityData(float value, std::string_view moduleId);
    void SetAsBest(bool on);
    void SetModuleData(Sprite icon, std::string_view label);
    void SetDeceasedState();
    // Returns a reference to the card's own field, which changes when the card is given another
    // member. Copy the pointer to keep the present one.
    const CrewMemberPtr& Member() const { return _crewMember; }

    // Passes the card itself, so one handler can serve a whole list and read the choice from
    // Member().
    Event<Ref<AssignCrewCardView>> OnClick;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Forget();

    Widgets _widgets;
    CrewMemberPtr _crewMember;
};

// A candidate who works in another module, shown with it.
class AssignedCrewCardView : public AssignCrewCardView {
public:
    using AssignCrewCardView::AssignCrewCardView;
};

// The member who has the seat now.
class CurrentCardView : public AssignedCrewCardView {
public:
    using AssignedCrewCardView::AssignedCrewCardView;
    void SetCrewMemberData(CrewMemberPtr member) override;
};

// The lists of both windows: productivity, order, best marks and live figures.
class CrewListsWindow {
protected:
    struct Lists {
        Ref<SceneObject> UnassignedContent;
        Ref<SceneObject> AssignedContent;
        Ref<SceneObject> AssignedSection;
        Ref<NoCrewAvailableView> NoCrew;
        Ref<Text> ModuleText;
        Ref<Image> ModuleImage;
    };

    // Both windows inherit these protected helpers as protected, so outside code can neither call
    // them nor hold a window as a CrewListsWindow.
    float ProductivityOf(const CrewMember& member) const;
    void BuildList(const CrewList& members, bool isWorking, View& owner);
    void ClearLists();
    void ShowTitle(framework::ILocalization& localization);
    void RefreshFigure(const Ref<AssignCrewCardView>& card);
    // Takes the module and the services for a new opening, and marks the window open.
    void BeginOpening(CrewModulePtr module, bool special, IProductivityService& productivity,
                      CrewAssignmentManager& assignments, framework::ILocalization& localization);

    Lists _lists;
    CrewModulePtr _module;
    bool _special = false;
    // These three are plain pointers that own nothing. They start null, and the services behind
    // them must outlive the opening that uses them.
    IProductivityService* _productivityService = nullptr;
    CrewAssignmentManager* _assignments = nullptr;
    framework::ILocalization* _localization = nullptr;
    // Keyed by the card and not by the member, so a tapped card leads straight to its entry.
    OrderedMap<Ref<AssignCrewCardView>, CrewMemberPtr> _unassignedCards;
    OrderedMap<Ref<AssignCrewCardView>, CrewMemberPtr> _assignedCards;
    // Takes the same arguments as OnCardTap in both windows, so the shared lists can report a tap
    // without knowing which window they belong to.
    std::function<void(Ref<AssignCrewCardView>, bool)> _onTap;
    // Figures follow the needs only while the window is open.
    bool _isOpen = false;
};

// Fills an empty seat from the free crew, or from those at work elsewhere.
class AssignCrewWindowView : public ui::BaseOptionsWindow<AssignWindowOptions>, protected CrewListsWindow {
public:
    AssignCrewWindowView(Lists lists, Ref<kit::ChunkyButton> hireButton, Ref<ScrollView> scroll);
    static void Build(Ui root);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Tween ShowAnimation() override;
    Tween HideAnimation() override;
    void OnCardTap(Ref<AssignCrewCardView> card, bool isWorking);
    void ReturnToModule();

    // The window's own handle. The base has a separate plain pointer, _assignments, for the shared
    // list code; localization and productivity are doubled in the same way.
    Inject<CrewAssignmentManager> _assignmentManager{this};
    Inject<framework::ILocalization> _localizationService{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    // An InjectOptional can come up empty, so test it before use, as Confirm in relocate_popup.cpp
    // does with the camera signals.
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<IProductivityService> _productivity{this};
    InjectOptional<tutorial::AssignCrewCardSelectionSignal> _cardSelection{this};
    InjectOptional<shop::OpenShopRequestSignal> _openShop{this};
    Inject<module_window::SelectModuleSignal> _selectModule{this};

    Ref<kit::ChunkyButton> _hireButton;
    Ref<ScrollView> _scroll;
    ui::ScrollRectPresets _scrollRectOriginalPresets;
    // Shared ownership keeps the options alive for as long as this field holds them, whoever else
    // lets go.
    std::shared_ptr<AssignWindowOptions> _opened;
};

// Changes who has an occupied seat.
class ReplaceCrewWindowView : public ui::BaseAnimatedOptionsWindow<ReplaceWindowOptions>, protected CrewListsWindow {
public:
    ReplaceCrewWindowView(Lists lists, Ref<CurrentCardView> current);
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCardTap(Ref<AssignCrewCardView> card, bool isWorking);
    void OnCurrentCardTap();
    void ReturnToModule();

    Inject<CrewAssignmentManager> _assignmentManager{this};
    Inject<framework::ILocalization> _localizationService{this};
    Inject<CrewService> _crewService{this};
    Inject<IProductivityService> _productivity{this};
    Inject<module_window::SelectModuleSignal> _selectModule{this};

    Ref<CurrentCardView> _currentCard;
    std::shared_ptr<ReplaceWindowOptions> _opened;
    bool _hasDismissed = false;
};

// A candidate for a seat, with the assignment.
class AssignCardPopupView : public CrewBioPopup {
public:
    struct Widgets {
        Ref<SimpleButton> Button;
        Ref<Text> OutOfBeds;
    };
    // Inside this class the bare name Widgets means the popup's own struct, so the card's set must
    // be written CrewBioPopup::Widgets. That set goes to the base and the rest stays here.
    AssignCardPopupView(CrewBioPopup::Widgets card, Widgets widgets)
        : CrewBioPopup(std::move(card)), _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void Assign();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateFigures();
    void UpdateButton();
    void ReturnToModule();

    Inject<CrewService> _crewService{this};
    Inject<CrewStation> _station{this};
    Inject<module_window::SelectModuleSignal> _selectModule{this};
    InjectOptional<tutorial::TutorialCrewAssignDialogClosedSignal> _dialogClosed{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<IProductivityService> _productivity{this};
    InjectOptional<camera::FocusCameraSignal> _focusCamera{this};
    InjectOptional<camera::ZoomCameraSignal> _zoomCamera{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    InjectOptional<camera::ICameraController> _camera{this};
    Inject<station::IStationConfigProvider> _stationConfig{this};

    Widgets _widgets;
    std::shared_ptr<CrewMemberWindowOptions> _context;
    module_window::SelectModuleArgs _moduleArgs;
    bool _hasAssigned = false;
    bool _canAssign = false;
};

// Asks before a member at work elsewhere takes an occupied seat, and makes the swap.
class RelocateConfirmationPopup : public ui::BaseAnimatedOptionsWindow<ReassignPopupOptions> {
public:
    struct Widgets {
        // The bio card is a part here and not a base class, so this popup fills the card's labels
        // itself in OnEnable.
        CrewBioPopup::Widgets Card;
        Ref<SimpleButton> Button;
        Ref<Image> FromImage;
        Ref<Text> FromText;
        Ref<Image> ToImage;
        Ref<Text> ToText;
        Ref<Text> RelocationInfo;
        Ref<CrewProductivityView> Productivity;
    };
    explicit RelocateConfirmationPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    // Swaps at most once in an opening, and only while the popup is active and the candidate is
    // alive.
    void Confirm();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateNeeds();
    void UpdateFigures();
    // Hooked to CompleteHideEvent, so the module is selected after the popup has gone and not
    // while it is still closing.
    void ReturnToModule();

    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};
    Inject<CrewService> _crewService{this};
    Inject<CrewAssignmentManager> _assignments{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<module_window::SelectModuleSignal> _selectModule{this};
    Inject<IProductivityService> _productivity{this};
    Inject<sdk::ICrewAnalyticsServiceProvider> _crewAnalytics{this};
    InjectOptional<camera::FocusCameraSignal> _focusCamera{this};
    InjectOptional<camera::ZoomCameraSignal> _zoomCamera{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    InjectOptional<camera::ICameraController> _camera{this};
    Inject<ICrewProgressionManager> _progression{this};

    Widgets _widgets;
    // Confirm writes the seat it has just read back into TargetModule, so anyone who shares these
    // options sees the change.
    std::shared_ptr<ReassignPopupOptions> _opened;
    // Worked out on opening, so ReturnToModule needs nothing from the options once the popup has
    // hidden.
    module_window::SelectModuleArgs _moduleArgs;
    // Tells a finished swap from a plain close: it stops a second Confirm and lets ReturnToModule
    // select the module.
    bool _hasReplaced = false;
};

}  // namespace orbika::crew
