#pragma once

#include "critical_events/service/crit_event_service.h"

namespace orbika::critical_events {

// A start rule by chance, while the crew is anxious: checked every `ActivationCheckCooldown` seconds in the Work phase.
bool AnxietyCondition(const ACritEventService& service, const crew::IAnxietyManager* anxiety,
                      const crew::ICrewCycleManager* cycle);

// The fire service with the anxiety rule in place of the play timer's. No installer binds it.
class AnxietyCritEventService : public ACritEventService {
public:
    bool IsAdditionalConditionsPassed() const override { return true; }
    void AddCriticalEventStartCondition(Ref<ICriticalEventStartCondition>) override {}
    void RemoveCriticalEventStartCondition(Ref<ICriticalEventStartCondition>) override {}

protected:
    void ActivateEvent() override;
    void Reset() override;
    void Disable() override { _conditionRoutine.Stop(); }

private:
    Routine CheckCondition();
    Routine RearmLater();

    RoutineHandle _conditionRoutine;
};

// The earlier, stand-alone form of the service, with the anxiety rule. No installer binds it.
class CritEventsService : public ACritEventService {
public:
    CritEventsService();

    bool IsAdditionalConditionsPassed() const override { return true; }
    void AddCriticalEventStartCondition(Ref<ICriticalEventStartCondition>) override {}
    void RemoveCriticalEventStartCondition(Ref<ICriticalEventStartCondition>) override {}

protected:
    void ActivateEvent() override;
    void Reset() override;
    void Disable() override {}

private:
    Routine CheckCondition();
    Routine RearmLater();

    InjectOptional<framework::ITutorialService> _tutorial{this};
    RoutineHandle _conditionRoutine;
};

}  // namespace orbika::critical_events
