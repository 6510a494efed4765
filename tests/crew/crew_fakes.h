/*
 * Replaces the clock, analytics, agents, berths, tombstones and hygiene routine around the crew
 * simulation with versions that do the least a test needs. Some record what they are told in
 * public fields for a test to read, and the offline time is a field that a test sets. The agents
 * still pass on the events of their member, since other code may listen to them.
 */
#pragma once

#include "crew/api/crew_agent.h"
#include "crew/api/crew_member.h"
#include "crew/api/module_routines.h"
#include "engine/scene/scene_object.h"
#include "meta/api/offline_time_manager.h"
#include "sdk/events/crew_events.h"
#include "sdk/events/station_events.h"

// Stand-ins for what the crew simulation talks to.
namespace orbika::crew {

class FakeOfflineTime : public Object, public meta::IOfflineTimeManager {
public:
    // Stays as set over later starts until a test changes it.
    double SecondsAway = 0;

    TimeSpan GetOfflineTimeSpan() const override { return TimeSpan::FromSeconds(SecondsAway); }
    void Initialize(DateTime, persistence::ISaveService&) override {}
    DateTime QuitTime() const override { return {}; }
    DateTime StartTime() const override { return {}; }
    void SetQuitTime(DateTime) override {}
    void SoftStartEventHandler(DateTime) override {}
};

class RecordedAnalytics : public Object, public sdk::CrewEvents, public sdk::MiningEvents {
public:
    // Both kinds of event go into this one list, in the order they were sent.
    std::vector<std::string> Events;

    void SendEvent(const std::string& name, framework::EventParameters, int) override { Events.push_back(name); }
    void OnCrewStateChange(Str, Str moduleId, Str id, Str, Str, Str state, Str, Str, Str, Str, Str) override {
        // A state "Assigned" of member "001" in module "oxygen" is kept as "Assigned 001 oxygen".
        Events.push_back(state + " " + id + " " + moduleId);
    }
};

// An agent that neither walks nor speaks. It is hidden while its member is dead.
class StandingAgent : public CrewAgent {
public:
    void ShowDialog(EEmojiType) override {}
    void DisableInfiniteDialog() override {}

private:
    void OnModelSet() override {
        CrewMember& member = *Model();
        member.OnDiscard.Add(this, &StandingAgent::Leave);
        member.OnDeath.Add(this, &StandingAgent::Fall);
        // Showing the skin also readies `Fall` for another death, as it does nothing while the
        // skin is hidden.
        member.OnRevival.Add(this, [this] { Skin()->SetActive(true); });
        member.OnForceWakeUp.Add(this, [this] { OnForcedWakeUp.Invoke(); });
    }
    void OnInitialized(bool /*isPurchased*/) override {}
    void Start() override {
        // A member who is already dead when the agent starts is laid down here, without waiting
        // for OnDeath.
        if (!Model()->IsAlive()) Fall();
    }
    void Fall() {
        // A hidden skin means that the death was handled, so a second call raises no second
        // OnKilled.
        if (!Skin()->IsActiveSelf()) return;
        DeactivateAllNegativeStates();
        Skin()->SetActive(false);
        // Set before OnKilled, so that its listeners find the position on the member too.
        Model()->DeathPosition = GetObject().Position();
        OnKilled.Invoke(GetObject().Position());
    }
    void Leave() {
        // Raised before the object is destroyed, while listeners can still use the agent.
        OnDiscarded.Invoke();
        GetObject().Destroy();
    }
};

// A berth that nobody lies down in.
class BareBerth : public Component, public ISleepPhaseLocation {
public:
    Ref<IInteractionLocation> InteractionLocation() const override { return nullptr; }
    void Enable(bool enabled) override { _isEnabled = enabled; }
    bool IsEnabled() const override { return _isEnabled; }

private:
    // Closed until something calls `Enable(true)`.
    bool _isEnabled = false;
};

// Lists the berths under its object.
class BareBerths : public Component, public IModuleSleepPhaseLocationManager {
public:
    std::vector<Ref<ISleepPhaseLocation>> SleepPhaseLocations() const override {
        // Searches anew on each call and counts berths on inactive objects too.
        return GetObject().GetComponentsInChildren<ISleepPhaseLocation>(Search::IncludeInactive);
    }
};

// Remembers what its bubble was asked to show.
class RecordingAgent : public StandingAgent {
public:
    std::vector<EEmojiType> Shown;
    bool IsGasping = false;

    void ShowDialog(EEmojiType emotion) override {
        Shown.push_back(emotion);
        // Once set, the flag outlasts other emotions; `DisableInfiniteDialog` clears it and leaves
        // `Shown` as it is.
        IsGasping |= emotion == EEmojiType::NoOxygen;
    }
    void DisableInfiniteDialog() override { IsGasping = false; }
};

class FakeTombstones : public Object, public ITombstoneManager {
public:
    // Holds one stone for each member: a second one for the same member replaces the position, and
    // removing one that is not there does nothing.
    std::map<CrewMemberPtr, Vec3> Stones;

    void InstantiateTombstone(const CrewMemberPtr& member, Vec3 position) override { Stones[member] = position; }
    void DestroyTombstoneFor(const CrewMemberPtr& member) override { Stones.erase(member); }
};

class FakeHygieneRoutine : public Component, public IHygieneModuleRoutine {
public:
    float SprayerDuration = 0;
    std::map<std::string, float> ScannerDurations;
    // Counts the calls, so that a test can tell a repeated initialization from a single one.
    int Initialized = 0;

    void Initialize(ICrewCycleManager&) override { ++Initialized; }
    void SetSprayerDuration(float seconds) override { SprayerDuration = seconds; }
    void SetScannerDuration(const std::string& id, float seconds) override { ScannerDurations[id] = seconds; }
};

}  // namespace orbika::crew
