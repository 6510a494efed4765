/*
 * Describes a cheat set whose only public member of its own is Class, which the registry calls
 * before it creates an instance. Everything else is private and reached through the entries that
 * Declare sets up. The services are injected members, and forward declarations suffice for most of
 * them here, so the source file includes their full headers.
 */
#pragma once

#include "cheats/api/cheat_set.h"
#include "engine/routines/routine.h"
#include "station/api/module.h"

namespace orbika::framework {
class ICoroutineProvider;
}

namespace orbika::meta {
class IApplicationRatingService;
}

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::station {
class IStationConfigProvider;
class IStationConfigurator;
}  // namespace orbika::station

namespace orbika::cheats {

// The console's page "Game": progress, frame rate, speed and free upgrades.
class GameWideCheats : public CheatSet {
public:
    static CheatClass Class();

private:
    void Declare() override;
    void DeclareFrameRate();
    void DeclareGameSpeed();
    void DeclareUpgrades();

    void ResetGameProgress();
    void ChangeTargetFPS(float value);
    void GameSpeedChange(float value);
    void ForceRateUpPopup();

    // Upgrades take the player's path, but are paid from a purse of their own.
    void LevelUpEquipment(const std::string& moduleId);
    Routine LevelUpAllEquipments();
    Routine LevelUpAllModules();
    // Both LevelUpEquipment and LevelUpAllEquipments use this, one upgrade per frame.
    Routine UpgradeWhileAllowed(station::ModulePtr module, station::UnitPtr equipment);
    bool MayUpgrade(const station::IModule& module, const station::UnitPtr& equipment) const;

    Inject<persistence::ISaveService> _saveService{this};
    InjectLazy<station::IStationConfigurator> _configurator{this};
    InjectOptional<meta::IApplicationRatingService> _ratingService{this};
    Inject<station::IStationConfigProvider> _configProvider{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<station::IModuleRequirementsValidator> _requirementsValidator{this};
    // Fired by ChangeTargetFPS once the shown rate is stored; the "fps_listen" entry hands it to
    // the read-out.
    Event<> OnTargetFPSChanged;
    Event<> OnGameSpeedChange;
};

}  // namespace orbika::cheats
