#pragma once

#include <map>

#include "crew/agents/agent_props.h"
#include "crew/api/crew_agent.h"
#include "crew/api/module_places.h"
#include "engine/injection/inject.h"
#include "engine/scene/component.h"

namespace orbika {
class Collider;
}
namespace orbika::ui {
struct OpenWindowSignal;
}
namespace orbika::tutorial {
struct TutorialTombstoneStartSignal;
struct TutorialTombstoneEndSignal;
class ITutorialServiceProvider;
}  // namespace orbika::tutorial
namespace orbika::critical_events {
class ICritEventServiceProvider;
}

namespace orbika::crew {

// A berth that can be tapped to open its dormitory and double-tapped to wake its sleeper.
class SleepPhaseLocation : public Component, public ISleepPhaseLocation {
public:
    Ref<IInteractionLocation> InteractionLocation() const override { return _location; }
    void Enable(bool enabled) override;
    bool IsEnabled() const override;
    // Where the sleeper lies: a point on the mattress, which the sleeper's feet reach.
    Ref<SceneObject> Berth;

private:
    void OnCreate() override;

    Ref<IInteractionLocation> _location;
    Ref<ClickableObject> _clickable;
    Ref<Collider> _collider;
};

// A dormitory's berths, two to a bunk.
class SleepPhaseLocationManager : public Component, public IModuleSleepPhaseLocationManager {
public:
    // A dormitory that is still being built lists its berths all the same.
    std::vector<Ref<ISleepPhaseLocation>> SleepPhaseLocations() const override;

private:
    void OnCreate() override;
    std::vector<Ref<ISleepPhaseLocation>> Collect() const;

    std::vector<Ref<ISleepPhaseLocation>> _locations;
};

// Marks where a crew member fell.
class Tombstone : public Component {
public:
    Tombstone(Ref<SceneObject> appearVfx, Ref<SceneObject> idleVfx) : _appearVFX(appearVfx), _idleVFX(idleVfx) {}

    Event<Tombstone&> OnClicked;
    void Destroy() { GetObject().Destroy(); }

private:
    void OnCreate() override;
    void Start() override;

    Ref<SceneObject> _appearVFX;
    Ref<SceneObject> _idleVFX;
    Ref<ClickableObject> _clickableObject;
};

class TombstoneIdleVfxActivator : public Component {
public:
    explicit TombstoneIdleVfxActivator(Ref<SceneObject> idleVfx) : _idleVFX(idleVfx) {}
    void Activate() {
        if (_idleVFX) _idleVFX->SetActive(true);
    }

private:
    void Start() override {
        if (_idleVFX) _idleVFX->SetActive(false);
    }
    Ref<SceneObject> _idleVFX;
};

// Places, tracks and removes the tombstones; a tap on one opens the revive popup for its member.
class TombstoneManager : public Object, public ITombstoneManager {
public:
    static constexpr const char* kAssetPath = "Tombstone";

    void InstantiateTombstone(const CrewMemberPtr& member, Vec3 position) override;
    void DestroyTombstoneFor(const CrewMemberPtr& member) override;
    const std::map<CrewMemberPtr, Ref<Tombstone>>& Tombstones() const { return _tombstones; }

private:
    void OnTombstoneClicked(Tombstone& tombstone);

    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<tutorial::TutorialTombstoneStartSignal> _tutorialStart{this};
    Inject<tutorial::TutorialTombstoneEndSignal> _tutorialEnd{this};
    Inject<framework::ILoggerService> _logger{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    InjectOptional<critical_events::ICritEventServiceProvider> _critEvents{this};
    std::map<CrewMemberPtr, Ref<Tombstone>> _tombstones;
};

void RegisterTombstone();

}  // namespace orbika::crew
