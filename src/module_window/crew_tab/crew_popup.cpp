/*
 * Shows a module's crew in a fixed row of panels, each driven by a small state machine.
 * `SetCrewMemberPanels` gives each panel a context and puts it in the dismiss state if a member
 * sits there, or in the assign state if not. Executing a state draws the panel and stores the
 * `Action` that the panel's button runs, which opens the assignment or the replacement window. The
 * popup owns the contexts, a context owns its two states, and the states refer back to the context
 * and the panel.
 */
#include "module_window/crew_tab/crew_popup.h"

#include "crew/api/crew_display.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "crew/api/crew_windows.h"
#include "framework/services/localization.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::module_window {

using crew::CrewMemberPtr;

// The assignment button

void CrewAssignmentButtonView::SetOnClickAction(Callback<> action) {
    // Drops both handlers of an earlier call, so that setting an action again neither runs the old
    // one nor signals the tutorial twice.
    _button->OnClick.RemoveAll(this);
    _button->OnClick.Add(this, [action = std::move(action)] {
        if (action) action();
    });
    // A handler of its own, so the tutorial hears of the tap even if the action is empty.
    _button->OnClick.Add(this, [this] {
        if (_assignTapped) _assignTapped->Dispatch();
    });
}

void CrewAssignmentButtonView::SetAssignState() {
    SetTerm(_button->Label(), "Menus/module_crew_button_assign");
    _button->SetColor(kit::ButtonColor::Green);
}

// Shows the replace label in blue, as the button of an occupied panel leads to the replacement
// window.
void CrewAssignmentButtonView::SetDismissState() {
    SetTerm(_button->Label(), "Menus/module_crew_button_replace");
    _button->SetColor(kit::ButtonColor::Blue);
}

bool CrewAssignmentButtonView::Interactable() const { return _button->Interactable(); }

void CrewAssignmentButtonView::SetInteractable(bool isInteractable) { _button->SetInteractable(isInteractable); }

// A member panel

UiNode<CrewMemberPanelView> CrewMemberPanelView::AddTo(Ui parent) {
    // Builds both faces of a panel, occupied and empty, side by side. The two state methods then
    // only switch objects on and off.
    const auto card = kit::Card(parent).Named("MemberPanel");
    const Ui column = card.Column(kInnerGap, Anchor::kCenter).Pad(Edges::All(18));
    Widgets widgets;
    const Ui portrait = kit::Well(column).Size(170, 170);
    widgets.Icon = crew::Portrait(portrait).Stretch(Edges::All(6));
    widgets.PortraitObject = widgets.Icon->GetObject();
    widgets.EmptyPortraitObject = kit::Icon(portrait, "UI/Icons/ui_icn_crew_add", 100).GetObject();
    widgets.InfoButton = HintButton(portrait).At(Anchor::kTopRight, -4, -4);

    const Ui data = column.Child("Data").Column(4);
    widgets.DataPanel = data.GetObject();
    widgets.Name = Line(data, 32, TextAlign::Center).Named("Name");
    widgets.Occupation = Line(data, 28, TextAlign::Center, theme::kTextSecondary).Named("Occupation");
    const Ui status = data.Child("Status").Row(8, Anchor::kCenter);
    widgets.ActivityStatus = kit::Icon(status, "UI/Icons/ui_icn_phase_work", 36);
    widgets.Parameter = Line(status, 28, TextAlign::Left, theme::kGreen).Named("Parameter");
    widgets.Rank = Line(status, 28, TextAlign::Left).Named("Rank");
    widgets.HealthBar = kit::ProgressBar(data, theme::kGreen, 18);
    widgets.ComfortBar = kit::ProgressBar(data, theme::kCyan, 18);
    widgets.FunBar = kit::ProgressBar(data, theme::kAmber, 18);
    widgets.EmptyDataPanel =
        Prose(column, kit::Term("Menus/module_crew_slot_free"), TextAlign::Center).Height(150).GetObject();

    const auto button = kit::Button(column, kit::Term("Menus/module_crew_button_assign")).Named("AssignButton");
    // The assignment view is put on the button's own object and given that button to drive.
    widgets.Button = button.Add<CrewAssignmentButtonView>(Ref<kit::ChunkyButton>(button));
    return card.Add<CrewMemberPanelView>(widgets);
}

void CrewMemberPanelView::OnCreate() {
    // The marker gets its tag only in `SetDismissState`, since the tag depends on the member's
    // occupation. A panel without an information button has no marker.
    if (_widgets.InfoButton)
        _buttonMarker = _widgets.InfoButton->GetObject().AddComponent<tutorial::PointerMarkerView>();
}

// Turns to the empty face. It switches the same objects as `SetDismissState`, each the other way
// round, so an object added to one of them belongs in the other too.
void CrewMemberPanelView::SetAssignState() {
    _widgets.PortraitObject->SetActive(false);
    _widgets.EmptyPortraitObject->SetActive(true);
    _widgets.DataPanel->SetActive(false);
    _widgets.EmptyDataPanel->SetActive(true);
    if (_widgets.InfoButton) _widgets.InfoButton->GetObject().SetActive(false);
    _widgets.Button->SetAssignState();
}

// Turns to the occupied face and fills it from `data`. The parameter bars must be bound before
// this call, because for a dead member it overrides their values.
void CrewMemberPanelView::SetDismissState(const CrewMemberData& data) {
    _widgets.PortraitObject->SetActive(true);
    _widgets.EmptyPortraitObject->SetActive(false);
    _widgets.DataPanel->SetActive(true);
    _widgets.EmptyDataPanel->SetActive(false);
    if (_widgets.InfoButton) _widgets.InfoButton->GetObject().SetActive(true);
    _widgets.Button->SetDismissState();

    crew::CrewMemberIconView& icon = *_widgets.Icon;
    // The same icon serves one member after another and may last have shown a dead one, so it
    // starts from reset materials.
    icon.ResetMaterials();
    icon.SetIcon(data.avatar);
    const crew::RarityData rarity = crew::RarityCollection::GetRarityData(data.rarity);
    icon.SetBackgroundSprite(rarity.avatarBgSprite);
    icon.SetAvatarMask(rarity.avatarMaskSprite);
    icon.SetFrame(rarity.frameColor, rarity.avatarFrameSprite);
    _widgets.Name->SetText(data.name);
    _widgets.Occupation->SetText(_localization->GetTranslation(data.occupation));
    _widgets.ActivityStatus->SetSprite("UI/Icons/ui_icn_phase_work");
    _widgets.Parameter->SetText(kProductionBoostValue);
    // The colours of a living member are set every time, so that a panel which last showed a dead
    // one gets them back. The branch below then overrides them where needed.
    _widgets.Name->SetColor(theme::kText);
    _widgets.Rank->SetColor(Color::White());
    if (!data.isAlive) {
        _widgets.Name->SetColor(theme::kTextSecondary);
        _widgets.Rank->SetColor(theme::kTextSecondary);
        icon.SetDeceasedState();
        // Empties the bars whatever the parameters hold. `InitializeParameterBar` would write the
        // current values back if it ran after this.
        for (const Ref<Slider>& bar : {_widgets.HealthBar, _widgets.ComfortBar, _widgets.FunBar}) bar->SetValue(0);
        _widgets.ActivityStatus->SetSprite("UI/Icons/ui_icn_tombstone");
        _widgets.Parameter->SetText(kNoProductionBoost);
    }
    // Uses the translation key and not the translated title, so the tag is the same in every
    // language.
    if (_buttonMarker) _buttonMarker->Tag = std::string(kTagButtonPrefix) + data.occupation;
}

// Replaces the action set before, so a tap opens the popup of the present member only. An empty
// action is allowed, and a panel without the button ignores the call.
void CrewMemberPanelView::SetInfoButtonAction(Callback<> action) {
    if (!_widgets.InfoButton) return;
    _widgets.InfoButton->OnClick.RemoveAll(this);
    _widgets.InfoButton->OnClick.Add(this, [action = std::move(action)] {
        if (action) action();
    });
}

// Ties a bar to a parameter: sets its range and value now and follows later changes. If either is
// null nothing is bound. The handler keeps the plain parameter pointer, so the parameter has to
// live as long as its own event can fire.
void CrewMemberPanelView::InitializeParameterBar(const Ref<Slider>& slider, crew::Parameter* parameter) {
    if (!slider || !parameter) return;
    // The range goes first, so that the value is not set against the maximum of the member shown
    // before.
    slider->SetRange(0, parameter->MaxValue());
    slider->SetValue(parameter->CurrentValue());
    // The state can be executed again for the same member. Removing this panel's handler first
    // keeps them from piling up on the parameter.
    parameter->OnCurrentValueChanged.RemoveAll(this);
    parameter->OnCurrentValueChanged.Add(this, [slider, parameter](float) {
        if (slider) slider->SetValue(parameter->CurrentValue());
    });
}

// The state of a panel

class PanelStateContext;

namespace PanelState {

// One way for a panel to look and act. `Execute` draws the panel and stores the button's action in
// the context, and `Update` answers a change of crew. Context and panel are borrowed and must
// outlive the state.
class State {
public:
    State(PanelStateContext& context, CrewMemberPanelView& panel) : _stateContext(context), _panel(panel) {}
    virtual ~State() = default;
    virtual void Execute() = 0;
    virtual void Update() = 0;

protected:
    PanelStateContext& _stateContext;
    CrewMemberPanelView& _panel;
};

}  // namespace PanelState

// Ties one panel to its two states and to what they share. `SetState` must come before `Update`,
// `Execute` or a tap, because the current state starts as null and is used without a check.
class PanelStateContext {
public:
    PanelStateContext(crew::CrewStation& station, crew::CrewService& service, CrewMemberPanelView& panel,
                      crew::CrewModulePtr module, ui::OpenWindowSignal& openWindow);

    // Keeps only the address, so the state must be one that outlives its use here, such as the two
    // that the context owns.
    void SetState(PanelState::State& state) { _currentState = &state; }
    void Update() { _currentState->Update(); }
    void Execute() { _currentState->Execute(); }
    bool IsDismissState() const { return _currentState == DismissState.get(); }

    std::unique_ptr<PanelState::State> AssignState;
    std::unique_ptr<PanelState::State> DismissState;
    // Set by the `Execute` of the current state and empty until then. It captures that state, so
    // it must not be kept beyond the life of the context.
    std::function<void()> Action;
    crew::CrewStation& Station;
    crew::CrewService& Service;
    // Has to be set before the dismiss state is executed. It stays null for an empty seat.
    CrewMemberPtr CrewMember;
    ui::OpenWindowSignal& OpenWindowSignal;

private:
    PanelState::State* _currentState = nullptr;
};

namespace {

// Everyone who works elsewhere: the regular crew of the other modules, and when asked their pilots too.
crew::CrewList CrewOfOtherModules(const crew::CrewStation& station, const crew::CrewModulePtr& module, bool pilots) {
    crew::CrewList members;
    for (const crew::CrewModulePtr& other : station.Modules) {
        // Modules are told apart by pointer, so `module` must be the same object that the station
        // holds, or its own crew would be counted as working elsewhere.
        if (other == module) continue;
        members.insert(members.end(), other->AllCrew.begin(), other->AllCrew.end());
        if (pilots) members.insert(members.end(), other->AllSpecialCrew.begin(), other->AllSpecialCrew.end());
    }
    return members;
}

// The state of an empty seat. The window's request and options are made once and filled anew at
// each tap.
class AssignPanelState : public PanelState::State {
public:
    AssignPanelState(PanelStateContext& context, CrewMemberPanelView& panel, crew::CrewModulePtr module)
        : State(context, panel),
          _module(std::move(module)),
          _windowOptions(std::make_shared<crew::AssignWindowOptions>()),
          _windowRequest(ui::RequestFor<crew::AssignCrewWindowView>({.QueueOptions = ui::QueueOptions::Force})) {}

    void Execute() override {
        _panel.SetAssignState();
        // The lists are gathered inside the action, so the window shows the crew as it is at the
        // tap and not as it was when the panel was drawn.
        _stateContext.Action = [this] {
            _windowOptions->UnassignedCrewMembers = _stateContext.Station.UnassignedCrew;
            _windowOptions->Module = _module;
            // Pilots of the other modules are included, as they too have a post already.
            _windowOptions->AssignedCrewMembers = CrewOfOtherModules(_stateContext.Station, _module, true);
            _windowRequest->WindowOptions = _windowOptions;
            _stateContext.OpenWindowSignal.Dispatch(_windowRequest);
            _stateContext.Execute();
        };
    }
    // An empty seat has nothing to bring up to date when the crew changes.
    void Update() override {}

private:
    crew::CrewModulePtr _module;
    std::shared_ptr<crew::AssignWindowOptions> _windowOptions;
    ui::WindowRequestPtr _windowRequest;
};

// The state of an occupied seat. It opens the member's bio from the information button and the
// replacement window from the main one, with requests that are made once and reused.
class DismissPanelState : public PanelState::State {
public:
    DismissPanelState(PanelStateContext& context, CrewMemberPanelView& panel, crew::CrewModulePtr module)
        : State(context, panel),
          _module(std::move(module)),
          _windowRequest(ui::RequestFor<crew::ReplaceCrewWindowView>({.QueueOptions = ui::QueueOptions::Force})),
          _windowOptions(std::make_shared<crew::ReplaceWindowOptions>()),
          _openInfoPopupRequest(ui::RequestFor<crew::CrewBioPopup>()),
          _infoPopupOptions(std::make_shared<crew::CrewMemberWindowOptions>()) {}

    void Execute() override {
        const CrewMemberPtr member = _stateContext.CrewMember;
        // Without a member it returns early and leaves both the panel and the stored action as
        // they were.
        if (!member) return;
        const CrewMemberData data{crew::CrewMemberExtender::GetAvatarSprite(*member),
                                  member->Name,
                                  crew::CrewMemberExtender::GetJobTitle(*member),
                                  member->Rarity,
                                  member->Occupation,
                                  member->Bio,
                                  member->IsAlive()};
        const auto& widgets = _panel.GetWidgets();
        // Bound before `SetDismissState`, which sets the bars to 0 for a dead member. The other
        // order would fill them again.
        _panel.InitializeParameterBar(widgets.HealthBar, &member->Health);
        _panel.InitializeParameterBar(widgets.ComfortBar, &member->Comfort);
        _panel.InitializeParameterBar(widgets.FunBar, &member->Fun);
        _panel.SetDismissState(data);
        // Holds the member by its own pointer, so the bio stays that of the member drawn here even
        // if the context is given another.
        _panel.SetInfoButtonAction({&_panel, [this, member] {
                                        _infoPopupOptions->CrewMember = member;
                                        _openInfoPopupRequest->WindowOptions = _infoPopupOptions;
                                        _stateContext.OpenWindowSignal.Dispatch(_openInfoPopupRequest);
                                    }});
        _stateContext.Action = [this, member] {
            // Candidates are the regular crew of other modules and then those without a post.
            // Unlike in the assign state, pilots are left out.
            crew::CrewList candidates = CrewOfOtherModules(_stateContext.Station, _module, false);
            candidates.insert(candidates.end(), _stateContext.Station.UnassignedCrew.begin(),
                              _stateContext.Station.UnassignedCrew.end());
            _windowOptions->AllCrewMembers = std::move(candidates);
            _windowOptions->Module = _module;
            _windowOptions->CrewMember = member;
            _windowRequest->WindowOptions = _windowOptions;
            _stateContext.OpenWindowSignal.Dispatch(_windowRequest);
            _stateContext.Execute();
        };
    }
    void Update() override { _panel.SetButtonState(true); }

private:
    crew::CrewModulePtr _module;
    ui::WindowRequestPtr _windowRequest;
    std::shared_ptr<crew::ReplaceWindowOptions> _windowOptions;
    ui::WindowRequestPtr _openInfoPopupRequest;
    std::shared_ptr<crew::CrewMemberWindowOptions> _infoPopupOptions;
};

}  // namespace

// Members are set up in the order of their declaration, so the states are made before `Station`,
// `Service` and `OpenWindowSignal` are bound. A state's constructor may therefore store the
// context but must not read those from it.
PanelStateContext::PanelStateContext(crew::CrewStation& station, crew::CrewService& service, CrewMemberPanelView& panel,
                                     crew::CrewModulePtr module, ui::OpenWindowSignal& openWindow)
    : AssignState(std::make_unique<AssignPanelState>(*this, panel, module)),
      DismissState(std::make_unique<DismissPanelState>(*this, panel, module)),
      Station(station),
      Service(service),
      OpenWindowSignal(openWindow) {}

// The popup

CrewPopupView::CrewPopupView(Ref<crew::CrewStatsView> crewStatsView, std::vector<Ref<CrewMemberPanelView>> panels)
    : _crewStatsView(std::move(crewStatsView)), _panels(std::move(panels)) {}

// Defined here because the contexts are held by `std::unique_ptr`, whose deletion needs the full
// `PanelStateContext`, and that type is defined in this source.
CrewPopupView::~CrewPopupView() = default;

// Makes as many panels as asked for. The number is fixed from then on and limits how many members
// the popup can show.
UiNode<CrewPopupView> CrewPopupView::AddTo(Ui parent, int panelCount) {
    const Ui root = kit::Panel(parent).Named("CrewPopup").Column(kInnerGap).Pad(Edges::All(20));
    const auto stats = crew::CrewStats(root);
    const Ui row = root.Child("Panels").Row(kInnerGap);
    std::vector<Ref<CrewMemberPanelView>> panels;
    for (int index = 0; index < panelCount; ++index) panels.push_back(CrewMemberPanelView::AddTo(row).Grow());
    return root.Add<CrewPopupView>(stats, panels);
}

// Fills the panels and starts listening for crew changes. The old subscription is removed first,
// so calling it again for another module does not double the updates.
void CrewPopupView::Init(const CrewPopupOptions& options) {
    SetCrewMemberPanels(options.Module);
    _crewService->OnCrewChangedEventHandler.RemoveAll(this);
    _crewService->OnCrewChangedEventHandler.Add(this, [this](const auto&) {
        // Runs over the contexts that exist when the event comes, so the handler stays right after
        // the panels are set anew. It updates the states but does not choose them again: that
        // happens in `SetCrewMemberPanels`.
        for (const auto& context : _contexts) context->Update();
    });
}

// Drops the old contexts and makes one for each panel, in the panels' order. With a null module
// there are none, and the panels keep their last look.
void CrewPopupView::SetCrewMemberPanels(const crew::CrewModulePtr& module) {
    _module = module;
    _contexts.clear();
    _contexts.reserve(3);
    if (!module) return;
    for (size_t index = 0; index < _panels.size(); ++index) {
        auto context =
            std::make_unique<PanelStateContext>(*_station, *_crewService, *_panels[index], module, *_openWindow);
        // Members fill the panels from the first on. With 2 members and 3 panels, panels 0 and 1
        // get the dismiss state and panel 2 the assign state. Members past the last panel are not
        // shown.
        const bool seated = static_cast<int>(index) < module->CurrentCrewCount();
        context->CrewMember = seated ? module->AllCrew[index] : nullptr;
        // Member and state must both be in place before the two calls below, which read them.
        context->SetState(seated ? *context->DismissState : *context->AssignState);
        context->Update();
        context->Execute();
        PanelStateContext* raw = context.get();
        // The pointer is only compared until it is found among the live contexts. After the
        // contexts are cleared for a null module, a tap finds no match and does nothing.
        _panels[index]->SetButtonAction({this, [this, raw] {
                                             for (const auto& owned : _contexts) {
                                                 if (owned.get() == raw && raw->Action) return raw->Action();
                                             }
                                         }});
        // Moving the `unique_ptr` does not move the context itself, so `raw` and the references
        // that the states hold stay valid.
        _contexts.push_back(std::move(context));
    }
}

// Gives one entry for each context in panel order, true where a member sits: 2 members in 3 panels
// give true, true, false. Without a module the result is empty.
std::vector<bool> CrewPopupView::ReplaceStates() const {
    std::vector<bool> states;
    for (const auto& context : _contexts) states.push_back(context->IsDismissState());
    return states;
}

// Stops listening while the popup is off. Enabling it does not subscribe again here, so `Init` has
// to be called once more.
void CrewPopupView::OnDisable() {
    _crewService->OnCrewChangedEventHandler.RemoveAll(this);
    View::OnDisable();
}

}  // namespace orbika::module_window
