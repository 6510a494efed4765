#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "balance/api/unit_model.h"
#include "missions/strategies/strategy_bases.h"
#include "station/api/module.h"
#include "station/api/module_type.h"
#include "station/api/station_signals.h"

namespace orbika::persistence {
class ISaveService;
}
namespace orbika::station {
class IStationConfigProvider;
}

// Missions about building and upgrading modules and their equipment.
namespace orbika::missions {

using station::EModuleType;

int FinishedModules(station::IStationConfigProvider& station, std::optional<EModuleType> type);

// Modules of any type that finished their first construction since the start.
template <class Base, int Difficult>
class TNewModulesMission : public ASignalMission<Base, station::StationModuleAddedSignal> {
public:
    IconType GetIconType() const override { return IconType::Build; }
    int Difficulty() const override { return Difficult; }

protected:
    void OnInitializeDefaultValue() override {
        this->Save().BaseValue = this->Save().CurrentValue = FinishedModules(*_station, std::nullopt);
    }
    void Loaded() override { this->Save().CurrentValue = FinishedModules(*_station, std::nullopt); }
    void OnSignal(const station::StationModuleAddedSignalArgs& args) override {
        if (args.ModuleLevel() != 1) return;
        this->Save().CurrentValue = FinishedModules(*_station, std::nullopt);
        this->OnValueChanged();
    }

    Inject<station::IStationConfigProvider> _station{this};
};
using BuildNewModuleMission = TNewModulesMission<ADailyMissionStrategy, 1>;
using BuildModulesMission = TNewModulesMission<AWeeklyMissionStrategy, 2>;

// Finished modules of one type, those built before the mission included.
class ABuildNewModuleMission
    : public AAbsoluteMission<ASignalMission<AChapterMissionStrategy, station::StationModuleAddedSignal>> {
public:
    explicit ABuildNewModuleMission(EModuleType type) : _type(type) {}
    IconType GetIconType() const override { return IconType::Build; }

protected:
    std::optional<double> Measure() override { return FinishedModules(*_station, _type); }
    void OnSignal(const station::StationModuleAddedSignalArgs& args) override {
        if (args.ModuleType() != _type || args.ModuleLevel() != 1) return;
        Recount();
    }

    EModuleType _type;
    Inject<station::IStationConfigProvider> _station{this};
};

// One more for every finished upgrade of any module.
class UpgradeAnyModuleByLevel : public ASignalMission<ADailyMissionStrategy, station::StationModuleUpgradedSignal> {
public:
    IconType GetIconType() const override { return IconType::Upgrade; }
    int Difficulty() const override { return 3; }

protected:
    void OnSignal(const station::StationModuleUpgradedSignalArgs&) override {
        ++Save().CurrentValue;
        OnValueChanged();
    }
};

// How far the modules of one type have been upgraded, with ranks written as roman numerals.
struct ModuleLevelRule {
    EModuleType Type = EModuleType::None;
    std::vector<std::string> ModulesIds;
    bool MustUpdateAllModules = false;
    int ModuleLevelRequired = 0;
    // The command module's icon always follows the target.
    bool IconFromObjective = false;
};

class AUpgradeModulesByLevelMission
    : public ASignalMission<AChapterMissionStrategy, station::StationModuleUpgradedSignal> {
public:
    explicit AUpgradeModulesByLevelMission(ModuleLevelRule rule) : _rule(std::move(rule)) {}
    IconType GetIconType() const override;
    std::string Objective() override;
    std::optional<std::string> Details() override;

protected:
    void CheckLevels();
    void OnInitializeDefaultValue() override { CheckLevels(); }
    void Loaded() override { CheckLevels(); }
    void OnSignal(const station::StationModuleUpgradedSignalArgs& args) override;

    ModuleLevelRule _rule;
    Inject<station::IStationConfigProvider> _station{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Equipment. Every kind here hears the purchase or upgrade of a piece of module equipment.
template <class Base>
using AEquipmentMission = ASignalMission<Base, station::UpgradeEquipmentSignal>;

// The most-upgraded single piece, optionally among pieces whose id holds a word.
class UpgradeAnyEquipmentToLevel : public AEquipmentMission<ADailyMissionStrategy> {
public:
    explicit UpgradeAnyEquipmentToLevel(std::string idEquipment = "", int difficulty = 1)
        : _idEquipment(std::move(idEquipment)), _difficulty(difficulty) {}
    IconType GetIconType() const override { return IconType::Upgrade; }
    int Difficulty() const override { return _difficulty; }

protected:
    void OnInitializeDefaultValue() override;
    void OnSignal(station::ModulePtr module, station::UnitPtr unit) override;

    std::string _idEquipment;
    int _difficulty;
    std::map<std::string, int> _counts;
};

// Beds bought.
class BuildNewBunkBeds : public AEquipmentMission<ADailyMissionStrategy> {
public:
    IconType GetIconType() const override { return IconType::Upgrade; }
    int Difficulty() const override { return 2; }

protected:
    void OnInitializeDefaultValue() override { Save().CurrentValue = 0; }
    void OnSignal(station::ModulePtr module, station::UnitPtr unit) override;
};

// Each module, or each piece, counts once.
class UpgradeEquipmentFromDifferentModules : public AEquipmentMission<ADailyMissionStrategy> {
public:
    IconType GetIconType() const override { return IconType::Upgrade; }
    int Difficulty() const override { return 3; }

protected:
    // A new mission of the kind starts with nothing counted.
    void OnInitializeDefaultValue() override { _counted.clear(); }
    void OnSignal(station::ModulePtr module, station::UnitPtr unit) override;

    std::set<std::string> _counted;
};

class UpgradePiecesEquipment : public AEquipmentMission<ADailyMissionStrategy> {
public:
    IconType GetIconType() const override { return IconType::Upgrade; }
    int Difficulty() const override { return 1; }

protected:
    void OnInitializeDefaultValue() override { _counted.clear(); }
    void OnSignal(station::ModulePtr module, station::UnitPtr unit) override;

    std::set<std::string> _counted;
};

// Mining pieces upgraded three times or more; the counts are saved.
class UpgradeMiningEquipmentToLevel : public AEquipmentMission<ADailyMissionStrategy> {
public:
    IconType GetIconType() const override { return IconType::Upgrade; }
    int Difficulty() const override { return 1; }

protected:
    void OnInitializeDefaultValue() override;
    void Loaded() override;
    void OnSignal(station::ModulePtr module, station::UnitPtr unit) override;

    std::map<std::string, int> _counts;
    Inject<persistence::ISaveService> _saves{this};
};

// The price of each upgrade, read at the new level.
class SpentOnUpgradeMission : public AEquipmentMission<AWeeklyMissionStrategy> {
public:
    IconType GetIconType() const override { return IconType::Collect; }
    int Difficulty() const override { return 2; }

protected:
    void OnSignal(station::ModulePtr module, station::UnitPtr unit) override;
};

// The highest level that one kind of equipment reached in any module.
class AUpgradeEquipmentMission : public AAbsoluteMission<AEquipmentMission<AChapterMissionStrategy>> {
public:
    AUpgradeEquipmentMission(std::string equipmentId, std::vector<std::string> equipmentIds)
        : _equipmentId(std::move(equipmentId)), _equipmentIds(std::move(equipmentIds)) {}
    IconType GetIconType() const override { return IconType::Upgrade; }

protected:
    bool Matches(const std::string& unitId) const;
    std::optional<double> Measure() override;
    void OnSignal(station::ModulePtr module, station::UnitPtr unit) override;

    std::string _equipmentId;
    std::vector<std::string> _equipmentIds;
    Inject<station::IStationConfigProvider> _station{this};
};

}  // namespace orbika::missions
