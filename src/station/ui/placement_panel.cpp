/*
 * Shows the name, building time and buttons for a module that is being placed, and turns taps and
 * the preview's changes into callbacks and button looks. OnEnable fills the panel from its options
 * and starts listening to the buttons and the preview; OnDisable stops this again. Two flags, one
 * for each preview event, decide together whether accept is live. A request for another window
 * ends in the same reject callback as the exit button.
 */
#include "station/ui/placement_panel.h"

#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "sdk/api/station_analytics.h"
#include "station/placement/preview_module_view.h"
#include "station/ui/builder_texts.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/kit/kit.h"
#include "ui/windows/services/window_cache.h"

namespace orbika::station {
namespace {

constexpr float kPlacementPanelHeight = 290;

struct PlacementButton {
    Ref<Button> Control;
    BuilderSelectedModuleWindow::Looks Looks;
};

PlacementButton AddPlacementButton(Ui row, const std::string& name, Sprite sign, kit::ButtonColor color) {
    constexpr float kSize = 156;
    const Ui place = row.Child(name + "Place").Size(kSize, kSize + theme::kGapSmall);
    const auto active = kit::IconButton(place, sign, color, kSize).Named(name);
    // Added after the active button at the same place and size, so it covers that button once
    // Looks::Show switches it on.
    const auto disabled = kit::IconButton(place, sign, color, kSize).Named(name + "Disabled").Hidden();
    disabled->SetInteractable(false);
    // The active look is just the button's face. Hiding it leaves the button's own object switched
    // on, which for accept also carries the tutorial mark.
    return {active, {active->Face()->GetObject(), disabled.GetObject()}};
}

}  // namespace

void BuilderSelectedModuleWindow::Build(Ui root) {
    root.Bottom(kPlacementPanelHeight).Width(theme::kScreenWidth).Pivot(Anchor::kBottom);
    // Parks the panel below its resting place by its own height of 290, from where ShowAnimation
    // slides it to 0.
    root->SetAnchoredPosition({0, -kPlacementPanelHeight});
    const Ui row = root.Child("Sheet").Background("UI/Kit/sheet").Row(theme::kGap).Pad({48, 20, 48, 0});
    Widgets widgets;

    const PlacementButton exit = AddPlacementButton(row, "Exit", kit::art::kClose, kit::ButtonColor::Red);

    const Ui texts = row.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kCenter);
    const Ui heading = texts.Child("Heading").Row(theme::kGapSmall, Anchor::kCenter);
    widgets.DescriptionIcon = kit::Icon(heading, {}, 80);
    widgets.DescriptionText = kit::Label(heading, {}, theme::OneLine(52));
    widgets.BuildingTime = kit::Body(texts);
    kit::Caption(texts, kit::Term("Builder/placement_hint"));

    const PlacementButton accept = AddPlacementButton(row, "Accept", kit::art::kCheck, kit::ButtonColor::Green);
    MarkForTutorial(accept.Control->GetObject(), "UIBuildAcceptButton");

    widgets.AcceptButton = accept.Control;
    widgets.Accept = accept.Looks;
    widgets.Exit = exit.Looks;
    // The exit button becomes the window's CloseButton, which OnEnable listens to.
    root.Add<BuilderSelectedModuleWindow>(widgets)->CloseButton = exit.Control;
}

void BuilderSelectedModuleWindow::Looks::Show(bool isActive) const {
    Active->SetActive(isActive);
    Disabled->SetActive(!isActive);
}

void BuilderSelectedModuleWindow::Start() {
    // Added once and kept while the panel is hidden, which is why OnOpenWindow first asks whether
    // the panel is active.
    _openWindow->AddListener(this, &BuilderSelectedModuleWindow::OnOpenWindow);
}

void BuilderSelectedModuleWindow::OnEnable() {
    BaseWindow::OnEnable();
    const BuilderSelectedModuleWindowOptions& options = *Options();
    // Both flags end up false here, whatever the last opening left in them; from then on the
    // preview's events change them.
    ChangeButtonsState(false);
    ChangeConfirmButtonState(false);

    const std::string time = "<sprite=\"ui_icn_clock_xxs\" index=0 color=#FFFFFF90> " +
                             framework::StringFormatter::ToHumanTimeFormat(options.BuildingTime, true);
    ShowSprite(*_widgets.DescriptionIcon, options.DescriptionSprite);
    _widgets.DescriptionText->SetText(options.ModuleName);
    _widgets.BuildingTime->SetText(_localization->GetLocale("Menus/build_screen_build_time", time));

    _rejectAction = options.CloseButtonAction;
    CloseButton->OnClick.Add(this, &BuilderSelectedModuleWindow::OnCloseButton);
    _widgets.AcceptButton->OnClick.Add(this, &BuilderSelectedModuleWindow::OnConfirmButton);

    // A fire may have taken the preview while the panel waited for its turn.
    _preview = options.ModulePreview;
    // Without a preview the buttons still answer, but no event changes their looks.
    if (!_preview) return;
    _preview->OnIsErrandChanged.Add(this, &BuilderSelectedModuleWindow::ChangeConfirmButtonState);
    _preview->OnIsSelectedChanged.Add(this, &BuilderSelectedModuleWindow::ChangeButtonsState);
}

void BuilderSelectedModuleWindow::OnDisable() {
    // Clear drops every listener, not just this window's; OnEnable adds its own again at the next
    // opening.
    CloseButton->OnClick.Clear();
    _widgets.AcceptButton->OnClick.Clear();
    if (_preview) {
        _preview->OnIsErrandChanged.RemoveAll(this);
        _preview->OnIsSelectedChanged.RemoveAll(this);
    }
    WithOptions::OnDisable();
}

// Neither button is live while the preview is held. After the release, exit also waits for the
// main tutorials, and accept needs _isErrand to be false. OnGridOpen is sent each time this method
// finds that accept is possible, so one opening of the panel can send it several times.
void BuilderSelectedModuleWindow::ChangeButtonsState(bool isHeld) {
    _isSelected = isHeld;
    const bool canAccept = !isHeld && !_isErrand;
    _widgets.Exit.Show(!isHeld && _tutorials->IsMainTutorialsCompleted());
    _widgets.Accept.Show(canAccept);
    if (canAccept) _analytics->OnGridOpen(Options()->Config->Id, Options()->Config->ModuleType);
}

// Leaves the exit look alone, so a spot that cannot be accepted does not stop the player from
// abandoning the placement.
void BuilderSelectedModuleWindow::ChangeConfirmButtonState(bool isErrand) {
    _isErrand = isErrand;
    _widgets.Accept.Show(!_isSelected && !isErrand);
}

// Asking for any other window but the top bar's abandons the placement, even if the request is refused.
void BuilderSelectedModuleWindow::OnOpenWindow(const ui::WindowRequestPtr& request) {
    // Passes over requests that arrive while the panel is hidden, empty ones, and the panel's own,
    // which is recognised by its options.
    if (!GetObject().IsActiveInHierarchy() || !request || request->WindowOptions == Options()) return;

    ui::CachedWindow window;
    // A type that the cache does not find counts as another window, so it abandons the placement
    // too.
    if (_windowCache->TryGetWindow(request->Type, window) && window.Template->Layer == ui::WindowLayers::TopBar) return;
    _rejectAction();
}

Tween BuilderSelectedModuleWindow::ShowAnimation() {
    constexpr float kSeconds = 0.25f;
    // The callback is copied into the timer, so it does not depend on the options still being
    // there after 0.25 seconds. The timer is as long as the slide.
    Tweens::After(kSeconds, this, [opened = Options()->OnWindowOpened] { opened(); }).InRealTime();
    return SlideTo(0, kSeconds);
}

Tween BuilderSelectedModuleWindow::HideAnimation() {
    constexpr float kSeconds = 0.1f;
    return SlideTo(-GetRectTransform().Height(), kSeconds);
}

Tween BuilderSelectedModuleWindow::SlideTo(float y, float seconds) {
    // The slide changes the position alone, so any scale left on the window is put back to 1
    // first.
    GetObject().SetLocalScale(1);
    return Tweens::AnchoredMove(GetRectTransform(), {0, y}, seconds);
}

}  // namespace orbika::station
