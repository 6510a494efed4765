/*
 * Registers the builder's windows on two layers and puts its controls on the HUD. MapInjections
 * binds the signals that StationBuilderMediator listens to, and AddBuilderToHud creates that
 * mediator beside its input handler.
 */
#include "station/ui/builder_ui_installer.h"

#include "critical_events/api/critical_event_helper.h"
#include "meta/api/offline_income_signals.h"
#include "station/placement/user_input_handler.h"
#include "station/ui/builder_mediator.h"
#include "station/ui/catalogue/catalogue_window.h"
#include "station/ui/catalogue/plain_catalog_window.h"
#include "station/ui/placement_panel.h"
#include "station/ui/popups/confirmation_popup.h"
#include "station/ui/popups/progression_popup.h"
#include "station/ui/popups/requirements_popup.h"
#include "station/ui/popups/robot_notice.h"
#include "station/ui/popups/under_construction_popup.h"
#include "station/ui/robot_amount_view.h"
#include "ui/hud/hud_layout.h"

namespace orbika::station {
namespace {

template <class... Windows>
void RegisterBuilderWindows(ui::WindowLayers layer) {
    (ui::RegisterWindow<Windows>(layer, &Windows::Build), ...);
}

}  // namespace

void BuilderUiInstaller::MapInjections(Injector& injector) {
    // Other features raise these, and they interrupt build mode.
    injector.BindSignals<critical_events::CriticalEventStartSignal, critical_events::CriticalEventEndSignal,
                         meta::OfflineIncomeCollectedSignal>();

    // The catalogue and the placement panel must share this layer: the mediator closes either with
    // one request for it, and a queued panel waits there for the catalogue to go.
    RegisterBuilderWindows<StationModulesCatalogueWindow, StationModulesCatalogWindow, BuilderSelectedModuleWindow>(
        ui::WindowLayers::Popup);
    // A layer of their own lets these popups stay when the mediator closes the catalogue's layer.
    RegisterBuilderWindows<BuilderNotificationPopUpWindow, BuilderSelectionConfirmationPopUpWindow,
                           RequirementsBuildPopupWindow, StationProgressionInfoPopUpWindow,
                           UnderConstructionPopUpWindow>(ui::WindowLayers::NotificationPopUp);
}

void AddBuilderToHud(SceneObject& root, const ui::MainScreen& hud) {
    SceneObject& builder = root.AddChild("StationBuilder");
    // The mediator looks for this component on its own object when it starts, so both belong on
    // the same child. It starts disabled, so touches move nothing before a placement.
    builder.AddComponent<UserInputHandler>().SetEnabled(false);
    builder.AddComponent<StationBuilderMediator>(StationBuilderMediator::Widgets{
        .BuildingButton = hud.Building.Button,
        .Alert = hud.Building.Pin,
        .BlockedButtons = {hud.Missions.Button, hud.Crew.Button, hud.Shop.Button, hud.Expeditions.Button,
                           hud.Resources.Button},
    });

    // Robots are not for sale, so their counter is no button.
    hud.Robots.Add.Hidden();
    hud.Robots.Button->SetEnabled(false);
    hud.Robots.Root.Add<UIRobotAmountView>(hud.Robots.Amount);
}

}  // namespace orbika::station
