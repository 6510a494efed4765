#include "missions/strategies/expedition_missions.h"

#include "station/api/requirements.h"

// The expedition contract may not be part of the build yet; until it is, these kinds stay silent.
#if __has_include("expeditions/api/expeditions.h")
#include "expeditions/api/expeditions.h"
#define ORBIKA_MISSIONS_HAVE_EXPEDITIONS 1
#endif

namespace orbika::missions {

#ifdef ORBIKA_MISSIONS_HAVE_EXPEDITIONS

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

bool AExpeditionStatusChangeDailyMission::IsAvailable() {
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
    const expeditions::ExpeditionData* config = _repository ? _repository->GetById(expedition.Id()) : nullptr;
    if (config) {
        for (const expeditions::ExpeditionRewardData& reward : config->Rewards) {
            if (reward.Type != "soft") continue;
            Save().CurrentValue += reward.Value;
            break;
        }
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

#else

template <class Base>
void AExpeditionStatusMission<Base>::Subscribe() {}
template <class Base>
void AExpeditionStatusMission<Base>::Unsubscribe() {}
bool AExpeditionStatusChangeDailyMission::IsAvailable() { return false; }
void CompleteExpeditionDailyMission::OnExpeditionStatusChanged(expeditions::IExpedition&) {}
void ClaimRewardFromExpeditionMission::OnExpeditionStatusChanged(expeditions::IExpedition&) {}
void CompleteExpeditionChapterMission::OnInitializeDefaultValue() {}
void CompleteExpeditionChapterMission::OnExpeditionStatusChanged(expeditions::IExpedition&) {}

#endif

template class AExpeditionStatusMission<ADailyMissionStrategy>;
template class AExpeditionStatusMission<AChapterMissionStrategy>;

}  // namespace orbika::missions
