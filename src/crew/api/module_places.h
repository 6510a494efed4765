#pragma once

#include "crew/api/vocabulary.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "station/api/module_type.h"

namespace orbika {
class PropertyBlock;
}

// The places that a module's scene object offers to the crew.
namespace orbika::crew {

// Somewhere to stroll.
class IArea {
public:
    virtual ~IArea() = default;

    // A new walk target each time.
    virtual Vec3 GetPosition() = 0;
};

// An area that is made of others.
class IExtensibleArea {
public:
    virtual ~IExtensibleArea() = default;

    virtual void AddArea(Ref<IArea> area) = 0;
    virtual void RemoveArea(Ref<IArea> area) = 0;
};

// A spot where one agent works, sleeps, eats or has fun.
class IInteractionLocation {
public:
    virtual ~IInteractionLocation() = default;

    // The id of the equipment that it belongs to.
    virtual std::string ConfigId() const = 0;

    // A spot is taken when it is reserved, not on arrival. Every SetVacant(true) raises the event.
    virtual bool IsVacant() const = 0;
    virtual void SetVacant(bool isVacant) = 0;
    Event<Ref<IInteractionLocation>> OnVacant;

    // While its module is switched off. The spot can still be reserved; whoever has it waits.
    bool IsOffline = false;
    // Tints its props, if it has any; null clears the tint.
    virtual void SetMaterialPropertyBlockToItems(const PropertyBlock* /*block*/) {}
};

// The spots of one module.
class IModuleInteractionManager {
public:
    virtual ~IModuleInteractionManager() = default;

    virtual int LocationsCount() const = 0;
    virtual int ActiveVacantCount() const = 0;
    // Unset when there is none. It does not reserve the spot.
    virtual Ref<IInteractionLocation> GetRandomVacantLocation() = 0;
    virtual bool HasInteractionLocation(Ref<IInteractionLocation> location) const = 0;
};

// One of a bunk's two berths.
class ISleepPhaseLocation {
public:
    virtual ~ISleepPhaseLocation() = default;

    virtual Ref<IInteractionLocation> InteractionLocation() const = 0;

    // Whether it can be tapped.
    virtual void Enable(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    Event<> OnClick;
    Event<> OnDoubleClick;

    // Its bunk has been bought.
    bool IsInitialized = false;
};

// A dormitory's berths.
class IModuleSleepPhaseLocationManager {
public:
    virtual ~IModuleSleepPhaseLocationManager() = default;

    // Two for each bunk, in the order of the bunks.
    virtual std::vector<Ref<ISleepPhaseLocation>> SleepPhaseLocations() const = 0;
};

// What an agent needs of the module it works in.
struct ModuleData {
    station::EModuleType ModuleType = station::EModuleType::None;
    Ref<IModuleInteractionManager> InteractionManager;
    Ref<IArea> ModuleAreaManager;
};

// The crew's way into a module's scene object. Every module's template has one.
class ModuleCrewManager : public Component {
public:
    ModuleCrewManager(station::EModuleType moduleType, Ref<SceneObject> spawnPoint)
        : _moduleType(moduleType), _crewSpawnPosition(spawnPoint) {}

    void Initialize(CrewModulePtr model) { _model = std::move(model); }
    // Null until the module has been built.
    const CrewModulePtr& Model() const { return _model; }
    station::EModuleType ModuleType() const { return _moduleType; }
    Vec3 CrewSpawnPosition() const;

    // The first of each kind on or under this object, found when it is created. Only dormitories have berths.
    const Ref<IModuleInteractionManager>& InteractionManager() const { return _interactionManager; }
    const Ref<IModuleSleepPhaseLocationManager>& SleepPhaseManager() const { return _sleepPhaseManager; }
    const Ref<IArea>& Area() const { return _area; }

private:
    void OnCreate() override;

    station::EModuleType _moduleType;
    Ref<SceneObject> _crewSpawnPosition;
    CrewModulePtr _model;
    Ref<IModuleInteractionManager> _interactionManager;
    Ref<IModuleSleepPhaseLocationManager> _sleepPhaseManager;
    Ref<IArea> _area;
};

}  // namespace orbika::crew
