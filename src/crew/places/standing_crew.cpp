/*
 * Keeps a motionless figure in step with its member's life, and gives modules the spawn point and
 * berths that the crew need. The member's signals drive the agent: death hides the skin and
 * reports where it fell, revival shows it again, and discarding destroys the object.
 */
#include "crew/places/standing_crew.h"

#include "crew/api/crew_member.h"
#include "engine/models/models.h"
#include "station/api/module_parts.h"

namespace orbika::crew {

void StandingAgent::OnModelSet() {
    CrewMember& member = *Model();
    member.OnDiscard.Add(this, &StandingAgent::Leave);
    member.OnDeath.Add(this, &StandingAgent::Fall);
    member.OnRevival.Add(this, [this] { Skin()->SetActive(true); });
    member.OnForceWakeUp.Add(this, [this] { OnForcedWakeUp.Invoke(); });
}

void StandingAgent::Start() {
    // A member can be dead before the agent listens to it, as one restored from a save, so death
    // is checked here too.
    if (!Model()->IsAlive()) Fall();
}

void StandingAgent::Fall() {
    // A hidden skin means that the fall was already handled, so OnKilled is not sent again until a
    // revival shows the skin.
    if (!Skin()->IsActiveSelf()) return;
    DeactivateAllNegativeStates();
    Skin()->SetActive(false);
    Model()->DeathPosition = GetObject().Position();
    OnKilled.Invoke(GetObject().Position());
}

void StandingAgent::Leave() {
    OnDiscarded.Invoke();
    GetObject().Destroy();
}

std::vector<Ref<ISleepPhaseLocation>> BareBerths::SleepPhaseLocations() const {
    return GetObject().GetComponentsInChildren<ISleepPhaseLocation>(Search::IncludeInactive);
}

void AddCrewParts(const station::ModuleParts& module) {
    // at throws when the room has no spawn marker.
    SceneObject& spawnPoint = AddMarker(module.Root, module.Room.MarkersNamed("spawn").at(0));
    module.Root.AddComponent<ModuleCrewManager>(module.Type, spawnPoint);
    if (module.Type != station::EModuleType::DormitoryModule) return;

    SceneObject& berths = module.Root.AddChild("Berths");
    berths.AddComponent<BareBerths>();
    for (const ModelMarker& marker : module.Room.MarkersNamed("bed"))
        AddMarker(berths, marker).AddComponent<BareBerth>();
}

}  // namespace orbika::crew
