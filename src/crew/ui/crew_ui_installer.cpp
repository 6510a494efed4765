/*
 * Connects the crew's interface to the game: it registers the windows by layer, binds a tutorial
 * signal to a command, and builds the crew's parts of the HUD. A registered window comes with its
 * static Build function, so registering does not build it here. The HUD parts are made at once,
 * inside places the main screen already provides.
 */
#include "crew/ui/crew_ui_installer.h"

#include "crew/ui/assign/assign_windows.h"
#include "crew/ui/hire/crew_frames.h"
#include "crew/ui/hud/day_views.h"
#include "crew/ui/popups/member_popups.h"
#include "crew/ui/popups/upgrade_popups.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/hud/hud_layout.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

// The fold over the comma registers the windows from left to right. Each type needs a static
// Build; one that merely inherits it would compile and be built as its base class.
template <class... Windows>
void RegisterCrewWindows(ui::WindowLayers layer) {
    (ui::RegisterWindow<Windows>(layer, &Windows::Build), ...);
}

}  // namespace

void CrewUiInstaller::MapInjections(Injector&) {
    // These lists and pages lie a layer below the member cards registered next. Confirm in
    // relocate_popup.cpp closes both layers by name, so moving a window to another layer changes
    // what that reaches.
    RegisterCrewWindows<CrewCollectionPopup, AstronautsHireWindowView, DiscardConfirmationPopup,
                        CrewReviveDiscardedWindow, AssignCrewWindowView, ReplaceCrewWindowView, StatisticsWindowView>(
        ui::WindowLayers::Popup);
    RegisterCrewWindows<CrewBioPopup, UpgradableCrewPopupView, CrewRevivePopup, HireCardView, AssignCardPopupView,
                        RelocateConfirmationPopup>(ui::WindowLayers::NotificationPopUp);
    RegisterCrewWindows<RankUpConfirmPopup>(ui::WindowLayers::PopupOverlay);
}

void CrewUiInstaller::MapCommands(CommandBinder& commands) {
    commands.Bind<tutorial::OpenBioPopupSignal>().To<OpenCrewBioPopupCommand>();
}

void AddCrewToHud(SceneObject& root, const ui::MainScreen& hud) {
    SceneObject& crew = root.AddChild("CrewHud");
    // Wraps the button the screen already has. The view is made first because the mediator takes
    // it in its constructor.
    Ref<HireButtonView> button = crew.AddComponent<HireButtonView>(Ref<Button>(hud.Crew.Button));
    crew.AddComponent<HireButtonMediator>(button);

    // The clock: the phase, the time and how much of the phase is left.
    const auto clock = kit::Pill(hud.Clock).Named("CrewClock").Stretch(0);
    clock.Row(theme::kGapSmall, Anchor::kCenter).Pad(16, 0);
    const auto phase = kit::Icon(clock, "UI/Icons/ui_icn_phase_work", 72);
    const Ui column = clock.Child("Time").Grow().Column(4, Anchor::kCenter);
    const auto time = kit::Label(column, "00:00", theme::OneLine(42));
    const auto phaseBar = kit::ProgressBar(column, theme::kCyan, 14);
    // The clock's layout is plain kit widgets; this view and the next are handed just the pieces
    // they change.
    clock.Add<UIClockView>(Ref<Text>(time), Ref<Image>(phase));
    clock.Add<UIPhaseProgressBar>(phaseBar->GetWidgets().FillImage);

    // The banner of a new phase.
    const Ui holder = hud.Announcements.Child("PhaseBanner").Height(90);
    const auto banner = kit::Pill(holder).Named("Banner").At(Anchor::kCenter).Size(40, 90);
    // The banner is for reading only, so it must not catch taps meant for what lies beneath it.
    banner->SetRaycastTarget(false);
    const auto bannerText = kit::Label(banner, {}, theme::Outlined(theme::OneLine(44))).Stretch(0);
    holder.Add<UIChangePhaseAnimation>(Ref<Text>(bannerText), Ref<RectTransform>(banner.GetRectTransform()));

    // Morale.
    const Ui morale = hud.Morale.Child("MoraleButton").Stretch(0);
    morale.Add<StatisticsButtonMediator>(Ref<StatisticsButtonView>(StatisticsButtonView::AddTo(morale)));
}

}  // namespace orbika::crew
