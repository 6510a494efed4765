#include "crew/ui/crew_ui_installer.h"

#include "crew/ui/assign/assign_windows.h"
#include "crew/ui/hire/crew_frames.h"
#include "crew/ui/popups/member_popups.h"
#include "crew/ui/popups/upgrade_popups.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/hud/hud_layout.h"

namespace orbika::crew {
namespace {

template <class... Windows>
void RegisterCrewWindows(ui::WindowLayers layer) {
    (ui::RegisterWindow<Windows>(layer, &Windows::Build), ...);
}

}  // namespace

void CrewUiInstaller::MapInjections(Injector&) {
    RegisterCrewWindows<CrewCollectionPopup, AstronautsHireWindowView, DiscardConfirmationPopup,
                        CrewReviveDiscardedWindow, AssignCrewWindowView, ReplaceCrewWindowView>(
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
    Ref<HireButtonView> button = crew.AddComponent<HireButtonView>(Ref<Button>(hud.Crew.Button));
    crew.AddComponent<HireButtonMediator>(button);
}

}  // namespace orbika::crew
