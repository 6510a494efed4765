#include "missions/strategies/expedition_missions.h"

#include "station/api/requirements.h"

#include "expeditions/api/expeditions.h"

namespace orbika::missions {

template <class Base>
void AExpeditionStatusMission<Base>::Subscribe() {
    if (_expeditions)
        _expeditions->OnExpeditionStatusChanged.Add(
            this, [this](expeditions::IExpedition& expedition) { OnExpeditionStatusChanged(expedition); });
}

template <class Base>
void AExpeditionStatusMission<Base>::Unsubscribe() {
    if (_expeditions) _expeditions->OnExpeditionStatusChanged.RemoveAll(this);
}

bool AExpeditionStatusChangeDailyMission::CanBeOffered() {
    if (!_expeditions || !_requirements || !_global) return false;
    return _requirements->MeetsRequirements(_global->GlobalData().Requirements, nullptr);
}

void CompleteExpeditionDailyMission::OnExpeditionStatusChanged(expeditions::IExpedition& expedition) {
    if (expedition.Status() != expeditions::EExpeditionStatusType::Success) return;
    ++Save().CurrentValue;
    OnValueChanged();
}

void ClaimRewardFromExpeditionMission::OnExpeditionStatusChanged(expeditions::IExpedition& expedition) {
    if (expedition.Status() != expeditions::EExpeditionStatusType::Claimed) return;
    // What the claim paid, which for a run launched before a published reward is the reward that it was launched with.
    for (const expeditions::ExpeditionRewardData& reward : expedition.Rewards()) {
        if (reward.Type != "soft") continue;
        Save().CurrentValue += reward.Value;
        break;
    }
    OnValueChanged();
}

void CompleteExpeditionChapterMission::OnInitializeDefaultValue() {
    if (_expeditions) Save().CurrentValue = _expeditions->TotalSuccessExpedition();
}

void CompleteExpeditionChapterMission::OnExpeditionStatusChanged(expeditions::IExpedition& expedition) {
    if (expedition.Status() != expeditions::EExpeditionStatusType::Success) return;
    ++Save().CurrentValue;
    OnValueChanged();
}

template class AExpeditionStatusMission<ADailyMissionStrategy>;
template class AExpeditionStatusMission<AChapterMissionStrategy>;

}  // namespace orbika::missions
