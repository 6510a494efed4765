#pragma once

#include "crew/api/crew_agent.h"

namespace orbika::station {
struct ModuleParts;
}

// The least that the simulation needs of the scene: figures that stand where they are put, and berths to count.
namespace orbika::crew {

// An agent that neither walks nor speaks. It is hidden while its member is dead.
class StandingAgent : public CrewAgent {
public:
    void ShowDialog(EEmojiType) override {}
    void DisableInfiniteDialog() override {}

private:
    void OnModelSet() override;
    void OnInitialized(bool /*isPurchased*/) override {}
    void Start() override;
    void Fall();
    void Leave();
};

// A berth that nobody lies down in.
class BareBerth : public Component, public ISleepPhaseLocation {
public:
    Ref<IInteractionLocation> InteractionLocation() const override { return nullptr; }
    void Enable(bool enabled) override { _isEnabled = enabled; }
    bool IsEnabled() const override { return _isEnabled; }

private:
    bool _isEnabled = false;
};

// Lists the berths under its object.
class BareBerths : public Component, public IModuleSleepPhaseLocationManager {
public:
    std::vector<Ref<ISleepPhaseLocation>> SleepPhaseLocations() const override;
};

// Gives a module its ModuleCrewManager and, if it is a dormitory, its berths.
void AddCrewParts(const station::ModuleParts& module);

}  // namespace orbika::crew
