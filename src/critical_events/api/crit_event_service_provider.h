#pragma once

#include "engine/core/object.h"

namespace orbika::station {
class IModule;
}

namespace orbika::critical_events {

// A veto on the outbreak of a fire.
class ICriticalEventStartCondition {
public:
    virtual ~ICriticalEventStartCondition() = default;

    virtual bool CanStartCriticalEvent() const = 0;
};

// Module fires, as other features see them.
class ICritEventServiceProvider {
public:
    virtual ~ICritEventServiceProvider() = default;

    virtual bool InProgress() const = 0;
    // The module of the present or the last fire; null before the first.
    virtual const station::IModule* FireModule() const { return nullptr; }

    // Whether every registered condition allows a fire.
    virtual bool IsAdditionalConditionsPassed() const = 0;
    virtual void AddCriticalEventStartCondition(Ref<ICriticalEventStartCondition> condition) = 0;
    virtual void RemoveCriticalEventStartCondition(Ref<ICriticalEventStartCondition> condition) = 0;
};

}  // namespace orbika::critical_events
