#pragma once

#include "engine/injection/view.h"
#include "module_window/api/module_window.h"
#include "module_window/widgets/layout.h"

namespace orbika::crew {
class Parameter;
class CrewMemberIconView;
class CrewService;
class CrewStation;
class CrewStatsView;
}  // namespace orbika::crew
namespace orbika::framework {
class ILocalization;
}
namespace orbika::tutorial {
class PointerMarkerView;
struct TutorialCrewAssignButtonSelectionSignal;
}  // namespace orbika::tutorial

namespace orbika::module_window {

// What a member panel shows of its member.
struct CrewMemberData {
    Sprite avatar;
    std::string name;
    std::string occupation;
    crew::RarityType rarity{};
    crew::ECrewMemberOccupation Occupation{};
    std::string bio;
    bool isAlive = true;
};

// The action button of a member panel: assign to an empty seat, or replace its member.
class CrewAssignmentButtonView : public View {
public:
    explicit CrewAssignmentButtonView(Ref<kit::ChunkyButton> button) : _button(std::move(button)) {}

    void SetOnClickAction(Callback<> action);
    void SetAssignState();
    void SetDismissState();
    bool Interactable() const;
    void SetInteractable(bool isInteractable);

private:
    Inject<framework::ILocalization> _localization{this};
    InjectOptional<tutorial::TutorialCrewAssignButtonSelectionSignal> _assignTapped{this};
    Ref<kit::ChunkyButton> _button;
};

// One seat of the popup: its member with the needs that matter most, or an invitation to fill it.
class CrewMemberPanelView : public View {
public:
    struct Widgets {
        Ref<SceneObject> PortraitObject;
        Ref<SceneObject> EmptyPortraitObject;
        Ref<crew::CrewMemberIconView> Icon;
        Ref<Text> Name;
        Ref<Text> Occupation;
        Ref<Text> Rank;
        Ref<Text> Parameter;
        Ref<Image> ActivityStatus;
        Ref<SceneObject> DataPanel;
        Ref<SceneObject> EmptyDataPanel;
        Ref<CrewAssignmentButtonView> Button;
        Ref<kit::ChunkyButton> InfoButton;
        Ref<Slider> HealthBar;
        Ref<Slider> ComfortBar;
        Ref<Slider> FunBar;
    };
    static constexpr const char* kProductionBoostValue = "x0.25/m";
    static constexpr const char* kNoProductionBoost = "-";
    static constexpr const char* kTagButtonPrefix = "UICrewHireButton_";

    explicit CrewMemberPanelView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<CrewMemberPanelView> AddTo(Ui parent);

    void SetAssignState();
    void SetDismissState(const CrewMemberData& data);
    void SetButtonAction(Callback<> action) { _widgets.Button->SetOnClickAction(std::move(action)); }
    void SetButtonState(bool interactable) { _widgets.Button->SetInteractable(interactable); }
    void SetInfoButtonAction(Callback<> action);
    void InitializeParameterBar(const Ref<Slider>& slider, crew::Parameter* parameter);
    const Widgets& GetWidgets() const { return _widgets; }

private:
    void OnCreate() override;

    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
    Ref<tutorial::PointerMarkerView> _buttonMarker;
};

namespace PanelState {
class State;
}
class PanelStateContext;

// A compact view of one module's crew, a panel for each seat. Whoever shows it calls `Init` first.
class CrewPopupView : public View {
public:
    CrewPopupView(Ref<crew::CrewStatsView> crewStatsView, std::vector<Ref<CrewMemberPanelView>> panels);
    ~CrewPopupView() override;
    static UiNode<CrewPopupView> AddTo(Ui parent, int panelCount = 3);

    void Init(const CrewPopupOptions& options);
    void Show() { GetObject().SetActive(true); }
    void Hide() { GetObject().SetActive(false); }
    const Ref<crew::CrewStatsView>& CrewStatsView() const { return _crewStatsView; }
    // For the tests: whether each panel offers to replace its member.
    std::vector<bool> ReplaceStates() const;

private:
    void OnDisable() override;
    void SetCrewMemberPanels(const crew::CrewModulePtr& module);

    Inject<crew::CrewStation> _station{this};
    Inject<crew::CrewService> _crewService{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};

    Ref<crew::CrewStatsView> _crewStatsView;
    std::vector<Ref<CrewMemberPanelView>> _panels;
    crew::CrewModulePtr _module;
    std::vector<std::unique_ptr<PanelStateContext>> _contexts;
};

}  // namespace orbika::module_window
