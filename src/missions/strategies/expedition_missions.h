#pragma once

#include "missions/strategies/strategy_bases.h"

namespace orbika::expeditions {
class IExpedition;
class IExpeditionService;
class IExpeditionGlobalRepository;
}  // namespace orbika::expeditions
namespace orbika::station {
class IModuleRequirementsValidator;
}

// Missions about expeditions. While no expedition service is bound they hear nothing, and the daily kinds are never
// drawn.
namespace orbika::missions {

template <class Base>
class AExpeditionStatusMission : public Base {
public:
    IconType GetIconType() const override { return IconType::ExpeditionComplete; }
    int Difficulty() const override { return 1; }
    void Unsubscribe() override;

protected:
    void Subscribe() override;
    virtual void OnExpeditionStatusChanged(expeditions::IExpedition& expedition) = 0;

    InjectOptional<expeditions::IExpeditionService> _expeditions{this};
};

// Daily kinds, drawn only once expeditions are unlocked.
class AExpeditionStatusChangeDailyMission : public AExpeditionStatusMission<ADailyMissionStrategy> {
protected:
    bool CanBeOffered() override;
    InjectOptional<station::IModuleRequirementsValidator> _requirements{this};
    InjectOptional<expeditions::IExpeditionGlobalRepository> _global{this};
};

class CompleteExpeditionDailyMission : public AExpeditionStatusChangeDailyMission {
protected:
    void OnExpeditionStatusChanged(expeditions::IExpedition& expedition) override;
};

// The soft currency that the claims of expeditions paid.
class ClaimRewardFromExpeditionMission : public AExpeditionStatusChangeDailyMission {
protected:
    void OnExpeditionStatusChanged(expeditions::IExpedition& expedition) override;
};

// The player's total of successful expeditions.
class CompleteExpeditionChapterMission : public AExpeditionStatusMission<AChapterMissionStrategy> {
protected:
    void OnInitializeDefaultValue() override;
    void OnExpeditionStatusChanged(expeditions::IExpedition& expedition) override;
};

}  // namespace orbika::missions
