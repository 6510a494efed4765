/*
 * Sends module taps to the navigation service and checks, through one shared string, which
 * selection views were shown and hidden. Doubles replace the window control and the station
 * configurator, so the test decides which module type is allowed and which state the station is
 * in. Each view appends its object's name with a plus or minus, so the order of the calls is
 * compared too.
 */
#include "ui/api/navigation.h"

#include "critical_events/api/critical_event_helper.h"
#include "module_window/api/window_control.h"
#include "station/api/station_configurator.h"
#include "support/station_models_test.h"
#include "ui/navigation/navigation_installer.h"

namespace orbika::ui {
namespace {

using namespace station;

// The answer depends on the module type alone; the second argument is ignored.
struct OnlyPowerModules : Object, module_window::IWindowControl {
    bool IsConditionalSelectionAllowed(EModuleType type, int) const override {
        return type == EModuleType::PowerModule;
    }
    void AllowWindowOpen(EModuleType, int) override {}
    void DenyWindowOpen() override {}
};

struct StateOnlyConfigurator : Object, IStationConfigurator {
    EConfiguratorState State() const override { return Current; }
    // Takes any state unchecked and drops the reason, so the test can jump straight to
    // ReadyToBuild and back to Idle.
    void ChangeState(EConfiguratorState state, EConfiguratorStateChangeReason) override { Current = state; }
    Vec3 CellWorldSize() const override { return {}; }
    Vec3 WorldOrigin() const override { return {}; }
    int WorldWidth() const override { return 0; }
    int AmountActiveGridCells() const override { return 0; }
    void SetActiveModuleTemplate(const std::shared_ptr<StationModuleConfig>&) override {}
    Ref<SceneObject> SpawnPreviewModule(const std::shared_ptr<StationModuleConfig>&) override { return {}; }
    void OnConfirmSelection(const std::vector<Ref<AbstractCellView>>&, const std::vector<ECellState>&, Callback<>,
                            Callback<>) override {}
    void SkipAllBuildingProcess() override {}

    EConfiguratorState Current = EConfiguratorState::Idle;
};

struct TellingSelectionView : ModuleSelectionView {
    explicit TellingSelectionView(std::string& story) : Story(story) {}
    void Show() override { Story += "+" + GetObject().Name(); }
    void Hide() override { Story += "-" + GetObject().Name(); }

    // Refers to the test's own string, which must outlive each Show or Hide call.
    std::string& Story;
};

class NavigationInstallerForTest : public framework::Installer {
    void MapInjections(Injector& injector) override {
        injector.BindSignals<critical_events::CriticalEventStartSignal, critical_events::CriticalEventEndSignal>();
        injector.BindSingleton<critical_events::CriticalEventHelper>();
        injector.BindSingleton<OnlyPowerModules, module_window::IWindowControl>();
        injector.BindSingleton<StateOnlyConfigurator, IStationConfigurator>();
    }
};

using NavigationTest = test::StationModelsTest;

TEST_F(NavigationTest, KeepsOneSelectionAndIgnoresTapsThatAreNotAllowed) {
    Install<NavigationInstallerForTest, NavigationServiceInstaller>();
    Boot();
    Get<critical_events::CriticalEventHelper>().Init();
    std::string story;
    const auto tapOn = [&](const char* name, EModuleType type) {
        SceneObject& root = SceneObject::Create(name);
        root.AddComponent<TellingSelectionView>(story);
        // The event is built once, when the lambda is made, so repeated calls tap the same module.
        // It carries the child collider, while the view sits on the parent.
        return [this, tap = ModuleSelectionEventHandler{AddModule(type), root.AddChild("Collider")}] {
            Get<INavigationService>().OnModuleSelectionHandler(tap);
        };
    };
    const auto tapA = tapOn("a", EModuleType::PowerModule);
    const auto tapB = tapOn("b", EModuleType::PowerModule);

    tapA();
    tapA();
    tapOn("forbidden", EModuleType::OxygenModule)();
    Get<critical_events::CriticalEventStartSignal>().Dispatch();
    tapB();
    Get<critical_events::CriticalEventEndSignal>().Dispatch();
    // The critical event is over by now, so only the configurator's state is left to hold back the
    // next tap.
    Get<IStationConfigurator>().ChangeState(EConfiguratorState::ReadyToBuild);
    tapB();
    EXPECT_EQ(story, "+a");

    Get<IStationConfigurator>().ChangeState(EConfiguratorState::Idle);
    // The tap refused twice above now goes through: a is hidden before b is shown, which adds
    // -a+b.
    tapB();
    Get<ModuleDeselectionSignal>().Dispatch();
    Get<ModuleDeselectionSignal>().Dispatch();
    EXPECT_EQ(story, "+a-a+b-b");
}

}  // namespace
}  // namespace orbika::ui
