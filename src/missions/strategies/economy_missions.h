#pragma once

#include <string>
#include <vector>

#include "mining/api/mining_signals.h"
#include "missions/strategies/strategy_bases.h"

namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::mining {
class IMiningManager;
class ISpaceShuttle;
}  // namespace orbika::mining
namespace orbika::resources {
class AStationResource;
class IStationResourceStorage;
class IResourceGenerationManager;
}  // namespace orbika::resources

// Missions about the station's economy: resources, cash and mining.
namespace orbika::missions {

// Power or oxygen put into storage; or, watching the capacity, storage added. Each change counts in whole units.
class ACollectResourceMission : public ADailyMissionStrategy {
public:
    ACollectResourceMission(std::string resourceId, bool capacity, IconType icon, int difficulty)
        : _resourceId(std::move(resourceId)), _capacity(capacity), _icon(icon), _difficulty(difficulty) {}
    IconType GetIconType() const override { return _icon; }
    int Difficulty() const override { return _difficulty; }
    void Unsubscribe() override;

protected:
    void OnInitializeDefaultValue() override;
    void Subscribe() override;
    void OnChange(float change);
    resources::AStationResource* Resource();

    std::string _resourceId;
    bool _capacity;
    IconType _icon;
    int _difficulty;
    resources::AStationResource* _resource = nullptr;
    Inject<resources::IStationResourceStorage> _storage{this};
};

// Collections from generators of one resource.
class ACollectResourceNTimesMission : public ADailyMissionStrategy {
public:
    ACollectResourceNTimesMission(std::string resourceId, IconType icon)
        : _resourceId(std::move(resourceId)), _icon(icon) {}
    IconType GetIconType() const override { return _icon; }
    int Difficulty() const override { return 1; }
    void Unsubscribe() override;

protected:
    void OnInitializeDefaultValue() override { Save().BaseValue = Save().CurrentValue = 0; }
    void Subscribe() override;

    std::string _resourceId;
    IconType _icon;
    Inject<resources::IResourceGenerationManager> _generation{this};
};

// Cash collected from mining modules: the amount, or the number of collections.
class CollectCashFromMiningMission
    : public ASignalMission<ADailyMissionStrategy, mining::SoftCurrencyIncomeOnMiningSignal> {
public:
    explicit CollectCashFromMiningMission(bool countCollections) : _countCollections(countCollections) {}
    IconType GetIconType() const override { return IconType::Collect; }
    int Difficulty() const override { return _countCollections ? 2 : 3; }

protected:
    void OnInitializeDefaultValue() override { Save().CurrentValue = 0; }
    void OnSignal(double amount) override;

    bool _countCollections;
};

class MiningOreMission : public ASignalMission<ADailyMissionStrategy, mining::MineResourcesSignal> {
public:
    IconType GetIconType() const override { return IconType::Mining; }
    int Difficulty() const override { return 2; }

protected:
    void OnInitializeDefaultValue() override { Save().CurrentValue = 0; }
    void Loaded() override;
    void OnSignal(Ref<mining::IAsteroid> asteroid, double ore) override;
};

// Asteroids of the listed kinds mined out.
class AMineAsteroidsMission : public ASignalMission<ADailyMissionStrategy, mining::DestroyAsteroidSignal> {
public:
    explicit AMineAsteroidsMission(std::vector<std::string> targets) : _targets(std::move(targets)) {}
    IconType GetIconType() const override { return IconType::Mining; }
    int Difficulty() const override { return 2; }

protected:
    void OnSignal(Ref<mining::IAsteroid> asteroid) override;

    std::vector<std::string> _targets;
};

// Rises of the soft balance; spending counts nothing.
class CollectCashMission : public AWeeklyMissionStrategy {
public:
    IconType GetIconType() const override { return IconType::Collect; }
    int Difficulty() const override { return 1; }
    void Unsubscribe() override;

protected:
    void OnInitializeDefaultValue() override;
    void Subscribe() override;
    balance::ICurrency* Soft();

    balance::ICurrency* _soft = nullptr;
    double _lastSeen = 0;
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Shuttles with a pilot, in every fleet.
class AutomateShuttlesMission : public AAbsoluteMission<AChapterMissionStrategy> {
public:
    IconType GetIconType() const override { return IconType::Automatize; }
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    void Hook(mining::ISpaceShuttle& shuttle);
    std::optional<double> Measure() override;

    Inject<mining::IMiningManager> _mining{this};
};

}  // namespace orbika::missions
