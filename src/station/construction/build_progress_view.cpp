/*
 * Builds and runs the floating panel that shows how far a module's construction has come, with a
 * button to skip the rest. The factory takes a view from the pool and ties it to a module through
 * Initialize, but the timer runs only once StartBuilding is called. Visualize then reads the
 * module each frame, until the module's unlock or upgrade event leads to Finish, which sends the
 * view back to the pool.
 */
#include "station/construction/build_progress_view.h"

#include "engine/drawing/effects/billboard.h"
#include "framework/format/string_formatter.h"
#include "rendering/api/camera_effects.h"
#include "station/api/module.h"
#include "station/api/station_signals.h"
#include "ui/kit/kit.h"

namespace orbika::station {
namespace {

constexpr int kTimeParts = 2;

// The panel has the size of the screen's own widgets at this zoom, and keeps it over most others.
constexpr float kPanelZoom = 32;
constexpr Vec2 kPanelScaleRange{0.4f, 1.4f};
constexpr float kPanelUnit = 2 * kPanelZoom / 1920;
constexpr Vec2 kPanelSize{400, 112};
constexpr float kPanelHeight = 9;

void BuildProgressPanel(SceneObject& root) {
    SceneObject& holder = root.AddChild("Holder");
    holder.SetLocalPosition(kUp * kPanelHeight);
    holder.AddComponent<Billboard>();
    holder.AddComponent<rendering::ScreenSpaceObjectScale>(kPanelZoom, kPanelScaleRange);

    const Ui canvas = MakeWorldCanvas(holder.AddChild("Panel"), kPanelSize, kPanelUnit);
    const Ui plate = canvas.Picture(kit::art::kCapsule, theme::kPanel).Stretch({0, 16, 40, 16});
    const auto bar = kit::ProgressBar(plate, theme::kAmber, 56).At(Anchor::kLeft, 12).Size(284, 56);
    const auto label = kit::BarLabel(bar);
    const auto skip = kit::IconButton(canvas, "UI/Icons/ui_icn_boost", kit::ButtonColor::Violet);
    skip.Named("SkipConstruction").At(Anchor::kRight);
    root.AddComponent<BuildProgressView>(BuildProgressView::Widgets{bar, label, skip});
}

}  // namespace

void BuildProgressView::Initialize(ModulePtr module, Ref<RequestSkipConstructionSignal> requestSkip) {
    // A pooled view may still hold the last module's time, which would show until Visualize first
    // writes the label.
    _widgets.ConstructionTimeLabel->SetText("");
    _module = std::move(module);
    // Both handlers stay on the module until OnDisposeObject removes them, so a view must be
    // disposed of before it is initialized for another module.
    _module->OnUnlockFinishedEventHandler.Add(this, &BuildProgressView::Finish);
    _module->OnUpgradeHandler.Add(this, &BuildProgressView::Finish);
    _requestSkip = std::move(requestSkip);
}

void BuildProgressView::StartBuilding(Callback<> onDone) {
    // Two running routines would both write to the same bar and label.
    _visualization.Stop();
    if (onDone) _onDoneAction = std::move(onDone);
    _visualization = StartRoutine(Visualize());
}

// The loop has no end of its own: StartBuilding or OnDisposeObject stops it from outside.
Routine BuildProgressView::Visualize() {
    std::optional<int> shownSecond;
    while (true) {
        const float timeLeft = _module->TimeLeft();
        const float total = _module->ConstructionTime();
        // With 15 of 60 seconds left the bar stands at 0.75. A module with no construction time
        // shows a full bar, which also avoids a division by zero.
        _widgets.Bar->SetValue(total > 0 ? Clamp01(1 - timeLeft / total) : 1);

        // Builds the text only when the whole second changes: 12.9 and 12.1 both count as 12, and
        // 11.9 brings a new text. The empty optional differs from any number, so the first pass
        // always writes.
        if (std::exchange(shownSecond, static_cast<int>(timeLeft)) != static_cast<int>(timeLeft)) {
            const std::string time =
                framework::StringFormatterExtension::ToHumanTimeFormat(timeLeft, " ", true, kTimeParts, true);
            _widgets.ConstructionTimeLabel->SetText("<sprite=\"ui_icn_clock_s\" index=0> " + time);
        }
        co_await EndOfFrame();
    }
}

void BuildProgressView::Finish() {
    // The next module to use this view must not inherit the action.
    std::exchange(_onDoneAction, {})();
    ReturnToPool();
}

void BuildProgressView::OnDisposeObject(framework::PoolObject&) {
    StopAllRoutines();
    // Emptying the field first makes a second disposal do nothing, and RequestSkip then ignores
    // clicks.
    if (const ModulePtr module = std::exchange(_module, nullptr)) {
        module->OnUnlockFinishedEventHandler.Remove(this, &BuildProgressView::Finish);
        module->OnUpgradeHandler.Remove(this, &BuildProgressView::Finish);
    }
}

void BuildProgressView::OnEnable() { _widgets.SkipButton->OnClick.Add(this, &BuildProgressView::RequestSkip); }

void BuildProgressView::OnDisable() {
    if (_widgets.SkipButton) _widgets.SkipButton->OnClick.Remove(this, &BuildProgressView::RequestSkip);
}

// Only asks for the skip. The view stays up until the module raises one of the events that Finish
// listens to.
void BuildProgressView::RequestSkip() {
    if (_requestSkip && _module) _requestSkip->Dispatch(_module);
}

BuildProgressViewFactory::BuildProgressViewFactory() : PooledSingleFactory({"BuildProgressView", BuildProgressPanel}) {}

BuildProgressView& BuildProgressViewFactory::Create(BuildProgressCreationArgs args) {
    auto& view = _poolManager->InstantiateFromPool(_prefab, args.Position).ResolveComponent<BuildProgressView>();
    view.Initialize(std::move(args.Module), _requestSkip.Get());
    return view;
}

}  // namespace orbika::station
