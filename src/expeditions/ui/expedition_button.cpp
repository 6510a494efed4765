/*
 * Runs the HUD's expedition button, from its registration to the window a tap opens. The mediator
 * waits for the context, wires the tap and the service's events, and keeps one gate, _canShow,
 * which CheckRequirements sets at registration and again on upgrades until it opens. A tap with
 * the gate open shows the list; with it shut, the tap leads to the result of an ended run or, if
 * there is none, to the locked notice. The badge follows the runs and not the gate, so a locked
 * button can still carry it. A tester's key and the function that puts the view on the button
 * complete it.
 */
#include "expeditions/ui/expedition_button.h"

#include <algorithm>

#include "cheats/api/cheat_service.h"
#include "engine/controls/button.h"
#include "engine/core/world.h"
#include "engine/data/random.h"
#include "engine/input/input.h"
#include "expeditions/api/expeditions.h"
#include "expeditions/ui/expedition_windows.h"
#include "framework/context_state/context_state.h"
#include "framework/services/localization.h"
#include "station/api/module.h"
#include "station/api/requirements.h"
#include "station/api/station_signals.h"
#include "ui/hud/hud_widgets.h"
#include "ui/kit/kit.h"
#include "ui/kit/widgets/pulses.h"

namespace orbika::expeditions {
namespace {

constexpr const char* kNeedRankKey = "Notifications/need_command_center_rank";
constexpr const char* kRankSpriteTag = "<sprite=\"ui_icn_rank_{0}\" index=0>";
// The wait between two looks at the context, about 33 looks a second until it is initialized.
constexpr double kContextPollSeconds = 0.03;

}  // namespace

void ExpeditionButtonView::OnExpeditionButtonClick(Callback<> action) {
    // The old action must go before _action is overwritten, as removal needs the callback that was
    // added. In the other order the old one would stay attached and a tap would run both.
    _widgets.Button->OnClick.Remove(_action);
    _action = std::move(action);
    _widgets.Button->OnClick.Add(_action);
}

void ExpeditionButtonView::RemoveListener(const Callback<>& action) { _widgets.Button->OnClick.Remove(action); }

// The argument is the shade and not the button: false unlocks the look, and the button's own
// object keeps its state.
void ExpeditionButtonView::SetActive(bool shaded) {
    if (_widgets.ShadingPlate) _widgets.ShadingPlate->SetActive(shaded);
}

void ExpeditionButtonView::ChangeNotificationState(bool visible) {
    if (!_widgets.Badge) return;
    _widgets.Badge->GetObject().SetActive(visible);
    // Enable comes after the object is made active, and runs again on every call with true, even
    // if the badge was already up.
    if (visible) _widgets.Badge->Enable();
}

void ExpeditionButtonMediator::OnRegister() {
    // The HUD is up before the boot has read the expedition configs: the button waits for them.
    if (!_context->IsInitialized()) {
        // Nothing has been subscribed at this point, so any number of these repeats still leaves
        // one set of listeners.
        World::Current().Post({this, &ExpeditionButtonMediator::OnRegister}, kContextPollSeconds);
        return;
    }
    const ExpeditionGlobalData& global = _global->GlobalData();
    // A config that hides the button hides it while no run waits for the player (ExpeditionListChangedHandler).
    _open = Callback<>{this, &ExpeditionButtonMediator::OpenWindow};
    // _open is kept as a field so that OnRemove can hand the view the same callback.
    _view->OnExpeditionButtonClick(_open);
    // The listener is added before the first check because a check that passes removes it. The
    // other way round, it would stay attached after the unlock.
    _upgraded->AddListener(this, &ExpeditionButtonMediator::OnUpgradeModule);
    CheckRequirements();

    // The first requirement on the command module supplies the rank. Level 5 gives the tag with
    // "ui_icn_rank_5"; without such a requirement the text gets an empty string.
    const auto command =
        std::ranges::find(global.Requirements, station::EModuleType::CommandModule, &station::Requirement::ModuleType);
    const std::string rank = command != global.Requirements.end()
                                 ? fmt::format(fmt::runtime(kRankSpriteTag), command->Level)
                                 : std::string();
    _lockedMessage = _localization->GetLocale(kNeedRankKey, rank);
    // The event's expedition is dropped, as the handler looks through the whole list again.
    _service->OnExpeditionStatusChanged.Add(this, [this](IExpedition&) { ExpeditionListChangedHandler(); });
    _service->OnExpeditionListChanged.Add(this, &ExpeditionButtonMediator::ExpeditionListChangedHandler);
    // Runs that ended before the subscription raise no event here, so the first state of the badge
    // is set by hand.
    ExpeditionListChangedHandler();
}

void ExpeditionButtonMediator::OnRemove() {
    if (_view) _view->RemoveListener(_open);
}

// Works in one direction: a failed check leaves shade and listener as they are, so a later upgrade
// can try again. A passed one takes off the shade and the listener, and upgrades no longer change
// _canShow.
void ExpeditionButtonMediator::CheckRequirements() {
    const ExpeditionGlobalData& global = _global->GlobalData();
    _canShow = global.ShowExpeditionButton && _validator->MeetsRequirements(global.Requirements, nullptr);
    if (!_canShow) return;
    _view->SetActive(false);
    _upgraded->RemoveListener(this, &ExpeditionButtonMediator::OnUpgradeModule);
}

void ExpeditionButtonMediator::OnUpgradeModule(const station::StationModuleUpgradedSignalArgs& args) {
    const auto& requirements = _global->GlobalData().Requirements;
    const station::EModuleType type = args.Model->ModuleType();
    // An upgrade of a type that no requirement names cannot change the answer, so the validator is
    // not asked.
    if (std::ranges::any_of(requirements, [type](const auto& r) { return r.ModuleType == type; })) CheckRequirements();
}

// With several ended runs the service's order decides, so OpenOwed deals with one run per tap.
ExpeditionPtr ExpeditionButtonMediator::Owed() const {
    for (const ExpeditionPtr& e : _service->GetExpeditions())
        if (e->Status() == EExpeditionStatusType::Success || e->Status() == EExpeditionStatusType::Failed) return e;
    return nullptr;
}

void ExpeditionButtonMediator::ExpeditionListChangedHandler() {
    const bool owed = Owed() != nullptr;
    _view->ChangeNotificationState(owed);
    // With the flag on, the object's active state is left alone. With it off, the button is there
    // just while a run is owed, and goes once that run is dealt with.
    if (!_global->GlobalData().ShowExpeditionButton) _view->GetObject().SetActive(owed);
}

void ExpeditionButtonMediator::ShowLocked() {
    auto toast = std::make_shared<ui::AlertNotificationOptions>(this, _lockedMessage);
    toast->Force = true;
    _toast->Dispatch(toast);
}

void ExpeditionButtonMediator::OpenOwed(const ExpeditionPtr& owed) {
    if (owed->Status() == EExpeditionStatusType::Success) {
        auto options = std::make_shared<SuccessExpeditionPopupOption>();
        options->Expedition = owed;
        _openWindow->Open<SuccessExpeditionPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
        return;
    }
    auto options = std::make_shared<FailExpeditionPopupOption>();
    // Both callbacks capture the shared pointer by value, which keeps the run alive until the
    // player chooses.
    options->OnAbort = {this, [this, owed] { _service->AbortFailedExpedition(*owed); }};
    // A new launch is what the requirements govern: the crew come home, and at them the run's setup opens, as the
    // list's retry opens it, while a config hides the button too; below them the player is told the rank it needs.
    options->OnRetry = {this, [this, owed] {
                            // The retry happens before the check, so it stands even if the player
                            // then gets the locked notice or the run has no setup to open.
                            _service->RetryFailedExpedition(*owed);
                            if (!_validator->MeetsRequirements(_global->GlobalData().Requirements, nullptr))
                                return ShowLocked();
                            if (!HasASetup(*owed)) return;
                            auto setup = std::make_shared<ExpeditionSetupWindowOptions>();
                            setup->Expedition = owed;
                            _openWindow->Open<ExpeditionSetupWindowView>(
                                {.WindowOptions = setup, .QueueOptions = ui::QueueOptions::Force});
                        }};
    _openWindow->Open<FailExpeditionPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void ExpeditionButtonMediator::OpenWindow() {
    if (!_canShow) {
        // The requirements govern starting a run, never collecting one that has ended, as a published config that
        // raises them or hides the button leaves it: its result opens, to be claimed or abandoned.
        if (const ExpeditionPtr owed = Owed()) return OpenOwed(owed);
        return ShowLocked();
    }
    _openWindow->Open<ExpeditionListWindowView>({.WindowOptions = std::make_shared<ExpeditionListWindowOptions>(),
                                                 .QueueOptions = ui::QueueOptions::Force,
                                                 .IsShadingEnabled = false});
}

void ExpeditionRuntimeTests::Update() {
    if (!Input::Current().WasKeyPressed(Key::Space)) return;
    // A cast of the pointer gives null for any other service, where a cast of the reference would
    // throw. With the null service injected, the key does nothing.
    if (dynamic_cast<cheats::NullCheatService*>(&*_cheats)) return;
    const auto listed = _service->GetExpeditions();
    if (listed.empty()) return;
    auto options = std::make_shared<ExpeditionSetupWindowOptions>();
    // The index needs Range to leave out its upper bound: with three runs, Range(0, 3) must give
    // 0, 1 or 2. The empty list has been turned away above.
    options->Expedition = listed[Random::Range(0, static_cast<int>(listed.size()))];
    _openWindow->Open<ExpeditionSetupWindowView>({.WindowOptions = options});
}

void AddExpeditionButton(const ui::HudButton& button) {
    button.Root.Add<ExpeditionRuntimeTests>();
    const Ui face = button.Button.GetObject();
    const auto plate = Ui(face).Picture(kit::art::kRounded, theme::kShading.WithAlpha(0.6F)).Stretch({}).Named("Shade");
    // The lock is made on the plate, so the view's SetActive shows or hides both at once.
    kit::Icon(plate, "UI/Icons/ui_icn_lock", 64).At(Anchor::kTopRight, -8, -8);
    button.Root.Add<ExpeditionButtonView>(ExpeditionButtonView::Widgets{
        .Button = button.Button, .Badge = button.Pin, .ShadingPlate = Ref<SceneObject>(plate.GetObject())});
}

}  // namespace orbika::expeditions
