#pragma once

#include <optional>
#include <set>
#include <string>

#include "crew/api/crew_member.h"
#include "crew/api/crew_signals.h"
#include "missions/strategies/strategy_bases.h"
#include "station/api/module_type.h"

namespace orbika::crew {
class CrewStation;
class CrewService;
}  // namespace orbika::crew
namespace orbika::persistence {
class ISaveService;
}

// Missions about staffing the station and raising its crew.
namespace orbika::missions {

// Hears both assignments and dismissals while its mission runs.
template <class Base>
class ACrewSignalsMission : public Base {
public:
    void Unsubscribe() override {
        if (_assigned) _assigned->RemoveListeners(this);
        if (_dismissed) _dismissed->RemoveListeners(this);
    }

protected:
    void Subscribe() override {
        if (_assigned) _assigned->AddListener(this, [this](crew::CrewSignalArgs args) { OnCrewAssigned(args); });
        if (_dismissed) _dismissed->AddListener(this, [this](crew::CrewSignalArgs args) { OnCrewDismissed(args); });
    }
    virtual void OnCrewAssigned(const crew::CrewSignalArgs& args) = 0;
    virtual void OnCrewDismissed(const crew::CrewSignalArgs& args) = 0;

    InjectOptional<crew::CrewAssignedSignal> _assigned{this};
    InjectOptional<crew::CrewDismissedSignal> _dismissed{this};
};

// Regular members that join (+1) or leave (-1) modules of a type, or of an occupation; revivals are ignored.
class ACrewAssignMission : public ACrewSignalsMission<ADailyMissionStrategy> {
public:
    ACrewAssignMission(std::optional<station::EModuleType> module,
                       std::optional<crew::ECrewMemberOccupation> occupation, int difficulty)
        : _module(module), _occupation(occupation), _difficulty(difficulty) {}
    IconType GetIconType() const override { return IconType::AssignCrew; }
    int Difficulty() const override { return _difficulty; }

protected:
    bool Matches(const crew::CrewSignalArgs& args) const;
    void OnCrewAssigned(const crew::CrewSignalArgs& args) override;
    void OnCrewDismissed(const crew::CrewSignalArgs& args) override;

    std::optional<station::EModuleType> _module;
    std::optional<crew::ECrewMemberOccupation> _occupation;
    int _difficulty;
};

// Modules of a type that have regular crew; or, with no type, modules with two regular members or more.
class AAssignAstronautsToModuleMission : public AAbsoluteMission<ACrewSignalsMission<AChapterMissionStrategy>> {
public:
    explicit AAssignAstronautsToModuleMission(std::optional<station::EModuleType> type) : _type(type) {}
    IconType GetIconType() const override { return IconType::AssignCrew; }

protected:
    std::optional<double> Measure() override;
    void OnCrewAssigned(const crew::CrewSignalArgs& args) override { OnChange(args); }
    void OnCrewDismissed(const crew::CrewSignalArgs& args) override { OnChange(args); }
    void OnChange(const crew::CrewSignalArgs& args);

    std::optional<station::EModuleType> _type;
    Inject<crew::CrewStation> _station{this};
};

// Every assigned member, special crew included.
class IncreaseCrewNumberMission : public AAbsoluteMission<AChapterMissionStrategy> {
public:
    IconType GetIconType() const override { return IconType::IncreaseCrewNumber; }
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    std::optional<double> Measure() override;

    Inject<crew::CrewStation> _station{this};
    Inject<crew::CrewService> _crew{this};
};

// Level-ups and rank-ups.
class SpendCashOnUpgradingAstronautsMission : public ADailyMissionStrategy {
public:
    IconType GetIconType() const override { return IconType::UpgradeAstronautRank; }
    int Difficulty() const override { return 2; }
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    void OnCrewUpgrade(const crew::UpgradeCrewMemberOption& option);

    InjectOptional<crew::CrewMemberLevelUpSignal> _levelUp{this};
    InjectOptional<crew::UpgradeRankCrewMemberSignal> _rankUp{this};
};

// Different members levelled up; the ids are saved.
class UpgradeAstronautMission : public ASignalMission<AWeeklyMissionStrategy, crew::CrewMemberLevelUpSignal> {
public:
    IconType GetIconType() const override { return IconType::Upgrade; }
    int Difficulty() const override { return 2; }

protected:
    void OnInitializeDefaultValue() override;
    void Loaded() override;
    void OnSignal(crew::UpgradeCrewMemberOption option) override;

    std::set<std::string> _counted;
    Inject<persistence::ISaveService> _saves{this};
};

// The level the member just levelled reached, optionally only members of one rarity.
class UpgradeAstronautLevelMission
    : public AAbsoluteMission<ASignalMission<AChapterMissionStrategy, crew::CrewMemberLevelUpSignal>> {
public:
    explicit UpgradeAstronautLevelMission(std::optional<crew::RarityType> rarity = std::nullopt) : _rarity(rarity) {}
    IconType GetIconType() const override { return IconType::Upgrade; }

protected:
    std::optional<double> Measure() override;
    void OnSignal(crew::UpgradeCrewMemberOption option) override;

    std::optional<crew::RarityType> _rarity;
    Inject<crew::CrewStation> _station{this};
};

// The highest engineer rank.
class UpgradeEngineerRankMission
    : public AAbsoluteMission<ASignalMission<AChapterMissionStrategy, crew::UpgradeRankCrewMemberSignal>> {
public:
    IconType GetIconType() const override { return IconType::UpgradeAstronautRank; }
    bool HardShowNotification() const override { return true; }
    std::optional<std::string> Details() override;

protected:
    std::optional<double> Measure() override;
    void OnSignal(crew::UpgradeCrewMemberOption option) override;

    Inject<crew::CrewStation> _station{this};
};

}  // namespace orbika::missions
