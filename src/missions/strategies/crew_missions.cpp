#include "missions/strategies/crew_missions.h"

#include <algorithm>
#include <vector>

#include "crew/api/crew_module.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "engine/data/format.h"
#include "persistence/api/save_service.h"

namespace orbika::missions {

// Assignments

bool ACrewAssignMission::Matches(const crew::CrewSignalArgs& args) const {
    if (args.Specialist) return false;
    if (_module) return args.CrewModule && args.CrewModule->ModuleType() == *_module;
    return args.CrewMember && _occupation && args.CrewMember->Occupation == *_occupation;
}

void ACrewAssignMission::OnCrewAssigned(const crew::CrewSignalArgs& args) {
    if (args.IsRevive || !Matches(args)) return;
    ++Save().CurrentValue;
    OnValueChanged();
}

void ACrewAssignMission::OnCrewDismissed(const crew::CrewSignalArgs& args) {
    if (!Matches(args)) return;
    --Save().CurrentValue;
    OnValueChanged();
}

std::optional<double> AAssignAstronautsToModuleMission::Measure() {
    int count = 0;
    for (const crew::CrewModulePtr& module : _station->Modules) {
        if (!module) continue;
        if (_type ? module->ModuleType() == *_type && module->CurrentCrewCount() > 0 : module->CurrentCrewCount() > 1)
            ++count;
    }
    return count;
}

void AAssignAstronautsToModuleMission::OnChange(const crew::CrewSignalArgs& args) {
    if (args.Specialist) return;
    if (_type) {
        if (!args.CrewModule || args.CrewModule->ModuleType() != *_type) return;
    } else if (args.IsRevive) {
        return;
    }
    Recount();
}

void IncreaseCrewNumberMission::Subscribe() {
    _crew->OnCrewStatusChanged.Add(this, [this](crew::CrewMemberPtr) { Recount(); });
}

void IncreaseCrewNumberMission::Unsubscribe() { _crew->OnCrewStatusChanged.RemoveAll(this); }

std::optional<double> IncreaseCrewNumberMission::Measure() { return _station->AllAssignedCrewCount(); }

// Progression

void SpendCashOnUpgradingAstronautsMission::Subscribe() {
    if (_levelUp) _levelUp->AddListener(this, &SpendCashOnUpgradingAstronautsMission::OnCrewUpgrade);
    if (_rankUp) _rankUp->AddListener(this, &SpendCashOnUpgradingAstronautsMission::OnCrewUpgrade);
}

void SpendCashOnUpgradingAstronautsMission::Unsubscribe() {
    if (_levelUp) _levelUp->RemoveListeners(this);
    if (_rankUp) _rankUp->RemoveListeners(this);
}

void SpendCashOnUpgradingAstronautsMission::OnCrewUpgrade(const crew::UpgradeCrewMemberOption& option) {
    Save().CurrentValue += option.Price;
    OnValueChanged();
}

void UpgradeAstronautMission::OnInitializeDefaultValue() {
    _counted.clear();
    _saves->DeleteSave(kUpgradedCrewMembersKey);
}

void UpgradeAstronautMission::Loaded() {
    std::vector<std::string> saved;
    if (_saves->TryToLoad(kUpgradedCrewMembersKey, saved)) _counted = {saved.begin(), saved.end()};
}

void UpgradeAstronautMission::OnSignal(crew::UpgradeCrewMemberOption option) {
    if (!option.CrewMember || !_counted.insert(option.CrewMember->Id).second) return;
    _saves->Save(std::vector<std::string>(_counted.begin(), _counted.end()), kUpgradedCrewMembersKey);
    ++Save().CurrentValue;
    OnValueChanged();
}

std::optional<double> UpgradeAstronautLevelMission::Measure() {
    std::optional<double> highest;
    for (const crew::CrewMemberPtr& member : _station->GetAllCrew()) {
        if (!member || (_rarity && member->Rarity != *_rarity)) continue;
        highest = std::max(highest.value_or(0), static_cast<double>(member->CurrentLevel));
    }
    return highest;
}

void UpgradeAstronautLevelMission::OnSignal(crew::UpgradeCrewMemberOption option) {
    if (!option.CrewMember || (_rarity && option.CrewMember->Rarity != *_rarity)) return;
    Save().CurrentValue = option.CrewMember->CurrentLevel;
    OnValueChanged();
}

std::optional<double> UpgradeEngineerRankMission::Measure() {
    std::optional<double> highest;
    for (const crew::CrewMemberPtr& member : _station->GetAllCrew()) {
        if (!member || member->Occupation != crew::ECrewMemberOccupation::Engineer) continue;
        highest = std::max(highest.value_or(0), static_cast<double>(member->CurrentRank));
    }
    return highest;
}

void UpgradeEngineerRankMission::OnSignal(crew::UpgradeCrewMemberOption option) {
    if (!option.CrewMember || option.CrewMember->Occupation != crew::ECrewMemberOccupation::Engineer) return;
    Save().CurrentValue = option.CrewMember->CurrentRank;
    OnValueChanged();
}

std::optional<std::string> UpgradeEngineerRankMission::Details() {
    if (Config().DetailsLocalizationKey.empty()) return std::nullopt;
    return Format(Translate(DetailsLocalizationKey()), MissionExtensions::RomeNumberOrDigits(ObjectiveQuantity()));
}

}  // namespace orbika::missions
