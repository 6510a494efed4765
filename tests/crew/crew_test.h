#pragma once

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/crew_installers.h"
#include "crew_fakes.h"
#include "engine/resources/resources.h"
#include "framework/providers/app_events_provider.h"
#include "support/fake_tutorial_gate.h"
#include "support/station_models_test.h"

namespace orbika::crew {

using station::EModuleType;
using Ids = std::vector<std::string>;

// The crew simulation on the game's own roster, in a station of real models and bare scene objects: the command module,
// power with two seats, mining with two seats and two shuttles, and a dormitory with two berths open. Nobody is hired.
// The day has 2 s of sleep, 2 of meal, 4 of work and 2 of after-hours, half of which a hygiene module takes.
class CrewTest : public test::StationModelsTest {
public:
    CrewTest() {
        Resources::RegisterTemplate(kCrewMemberTemplate,
                                    [](SceneObject& root) { root.AddComponent<RecordingAgent>(); });
        RemoteConfig.Set("CrewCycleConfig", CrewCycleConfig{4, 2, 2, 0, 2, 0});
        RemoteConfig.Set("FullCrewCycleConfig", CrewCycleConfig{4, 2, 2, 1, 1, 0});

        Config.CatalogueRefreshDuration = 10;
        Config.NeutralMoraleValue = 50;
        Config.ProductivityPerMorale = 0.5f;
        Config.HealthReductionTick = 4;
        Config.AwakenStateDuration = 0.5f;
        Config.MinAliveCrewCount = 1;

        Fake<StationRestore>().Run = [this] { RestoreStation(); };
        Install<CrewSignalsInstaller, CrewInstaller, RestoreInstaller>();
    }

    CrewSystemInitialConfig& Config = Fake<CrewSystemInitialConfig>();
    test::FakeTutorialGate& Tutorials = Fake<test::FakeTutorialGate, tutorial::ITutorialServiceProvider>();
    FakeOfflineTime& Offline = Fake<FakeOfflineTime, meta::IOfflineTimeManager>();
    FakeTombstones& Tombstones = Fake<FakeTombstones, ITombstoneManager>();
    RecordedAnalytics& Analytics =
        Fake<RecordedAnalytics, sdk::ICrewAnalyticsServiceProvider, sdk::IShuttleAnalyticsServiceProvider>();

    // The station. `furnish` adds components to the module's object before it is announced.
    using Furnish = std::function<void(SceneObject&)>;
    SceneObject& Announce(const station::ModulePtr& module, const Furnish& furnish = {}) {
        SceneObject& object = Root().AddChild(module->Id());
        object.SetPosition({10.0f * static_cast<float>(module->ModuleType()), 0, 0});
        if (module->ModuleType() == EModuleType::DormitoryModule) {
            object.AddComponent<BareBerths>();
            for (int i = 0; i < 6; ++i) object.AddChild("Berth").AddComponent<BareBerth>();
        }
        if (furnish) furnish(object);
        // Last, as it looks for the module's places when it is created.
        object.AddComponent<ModuleCrewManager>(module->ModuleType(), object);
        AnnounceAgain(object, module);
        return object;
    }
    // As the station does when a module announced before has changed.
    void AnnounceAgain(SceneObject& object, const station::ModulePtr& module) {
        station::StationModuleAddedSignalArgs args(object, module);
        args.SharedData = station::SharedStationModuleData::ExtractSharedData(*module);
        Get<station::StationModuleAddedSignal>().Dispatch(args);
    }
    CrewModulePtr Module(const std::string& id) { return Crew().FindModule(id, 0); }
    station::UnitPtr Equipment(const std::string& moduleId, std::string_view name) {
        return station::SharedStationModuleData::GetUnitModelById(*Module(moduleId)->Model(), name);
    }
    static void UpgradeTo(int level, const station::UnitPtr& unit) {
        while (unit->Level() < level) ASSERT_TRUE(unit->TryUpgrade());
    }

    // The crew
    CrewStation& Crew() { return Get<CrewStation>(); }
    CrewService& Service() { return Get<CrewService>(); }
    BedsAssignmentManager& Beds() { return Get<BedsAssignmentManager>(); }
    CrewMemberPtr Hire(const std::string& id) {
        const CrewMemberPtr member = Get<ICrewFactory>().CreateModelById(id);
        EXPECT_TRUE(Service().TryHire(member));
        return member;
    }
    CrewMemberPtr Employ(const std::string& id, const std::string& moduleId = "power", bool asPilot = false) {
        const CrewMemberPtr member = Hire(id);
        Service().Assign(member, Module(moduleId), asPilot);
        return member;
    }
    Ref<RecordingAgent> AgentOf(const CrewMemberPtr& member) {
        return Get<CrewAssignmentManager>().GetCrewMemberView(member).As<RecordingAgent>();
    }
    void Revive(const CrewMemberPtr& member) {
        CrewRevivedSignalArgs args;
        args.CrewMember = member;
        Get<CrewRevivedSignal>().Dispatch(args);
    }

    // The day
    ICrewCycleManager& Cycle() { return Get<ICrewCycleManager>(); }
    void RunUntil(ECrewMemberCyclePhase phase) {
        ASSERT_TRUE(StepUntil([&] { return Cycle().CurrentPhase() == phase; }, 12)) << EnumName(phase);
    }
    // Saves as leaving the game does, and boots again.
    void Restart() {
        Get<framework::IAppEventsProvider>().OnApplicationQuitEvent.Invoke();
        Reboot();
    }
    // Boots again on what has been written so far, as after a kill: nobody hears of a pause or a quit.
    void Kill() { Reboot(); }
    // The restores from now on give a new module of the type at that level, 0 for one under its first construction,
    // or leave it out for one below 0.
    std::map<EModuleType, int> RestoredLevel;

private:
    struct StationRestore {
        std::function<void()> Run;
    };
    class RestoreCommand : public Command {
        void Execute() override { _restore->Run(); }

        Inject<StationRestore> _restore{this};
    };
    class RestoreInstaller : public framework::Installer {
        std::vector<CommandType> BootSequenceCommands() const override { return CommandTypes<RestoreCommand>(); }
    };

    // Each module at the index that it had, as a restore gives it, with the saves of its units.
    void RestoreStation() {
        for (const auto& [type, level] :
             {std::pair{EModuleType::CommandModule, 1}, std::pair{EModuleType::PowerModule, 2},
              std::pair{EModuleType::MiningModule, 3}, std::pair{EModuleType::DormitoryModule, 1}}) {
            const auto changed = RestoredLevel.find(type);
            if (changed != RestoredLevel.end() && changed->second < 0) continue;
            auto module = Factory().CreateModule(type, {}, level, 0, 0);
            if (changed != RestoredLevel.end()) {
                // A new module, which its unit's save would make the old one.
                Saves.Saves.erase(module->Id());
                module = Factory().CreateModule(type, {}, changed->second, 0, 0);
            }
            module->ModuleState = station::EModuleState::Working;
            Modules().RegisterModule(module);
            Announce(module);
        }
    }
};

}  // namespace orbika::crew
