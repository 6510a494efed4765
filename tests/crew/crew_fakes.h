#pragma once

#include "crew/api/module_routines.h"
#include "crew/places/standing_crew.h"
#include "engine/scene/scene_object.h"
#include "meta/api/offline_time_manager.h"
#include "sdk/events/crew_events.h"
#include "sdk/events/station_events.h"

// Stand-ins for what the crew simulation talks to.
namespace orbika::crew {

class FakeOfflineTime : public Object, public meta::IOfflineTimeManager {
public:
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
    std::vector<std::string> Events;

    void SendEvent(const std::string& name, framework::EventParameters, int) override { Events.push_back(name); }
    void OnCrewStateChange(Str, Str moduleId, Str id, Str, Str, Str state, Str, Str, Str, Str, Str) override {
        Events.push_back(state + " " + id + " " + moduleId);
    }
};

// Remembers what its bubble was asked to show.
class RecordingAgent : public StandingAgent {
public:
    std::vector<EEmojiType> Shown;
    bool IsGasping = false;

    void ShowDialog(EEmojiType emotion) override {
        Shown.push_back(emotion);
        IsGasping |= emotion == EEmojiType::NoOxygen;
    }
    void DisableInfiniteDialog() override { IsGasping = false; }
};

class FakeTombstones : public Object, public ITombstoneManager {
public:
    std::map<CrewMemberPtr, Vec3> Stones;

    void InstantiateTombstone(const CrewMemberPtr& member, Vec3 position) override { Stones[member] = position; }
    void DestroyTombstoneFor(const CrewMemberPtr& member) override { Stones.erase(member); }
};

class FakeHygieneRoutine : public Component, public IHygieneModuleRoutine {
public:
    float SprayerDuration = 0;
    std::map<std::string, float> ScannerDurations;

    void Initialize(ICrewCycleManager&) override {}
    void SetSprayerDuration(float seconds) override { SprayerDuration = seconds; }
    void SetScannerDuration(const std::string& id, float seconds) override { ScannerDurations[id] = seconds; }
};

}  // namespace orbika::crew
