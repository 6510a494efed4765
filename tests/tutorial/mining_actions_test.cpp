/*
 * Runs the tutorial steps that stage an asteroid and a shuttle, and checks what they do to the
 * mining objects. Both tests open with the same state, which spawns the two and waits for the mesh
 * selection signal that a click on the rock sends. The next state either sends the shuttle to the
 * rock or simulates a double tap and lights the shuttle through a fake fleet. Spawned objects are
 * found again by their marker tags.
 */
#include <gtest/gtest.h>

#include "mining/api/asteroid.h"
#include "mining/api/fleet.h"
#include "mining/mining_installer.h"
#include "tutorial/tutorial_test.h"
#include "tutorial/views/scene_components.h"

namespace orbika::tutorial {
namespace {

// A fleet that owns every shuttle it is offered, and remembers which it lit.
class LightingFleet : public Component, public mining::ISpaceShuttlesManager {
public:
    // Kept for comparing addresses only; the shuttles are not owned here.
    std::vector<const mining::ISpaceShuttle*> Lit;

    bool EnableGlowEffect(mining::ISpaceShuttle& shuttle) override {
        Lit.push_back(&shuttle);
        return true;
    }
    bool DisableGlowEffect(mining::ISpaceShuttle&) override { return true; }
    void DisableGlowEffectForEachShuttle() override {}

    // The queries from here on give fixed answers, so a shuttle that was lit still does not appear
    // in the list or in the counts.
    const std::vector<Ref<mining::ISpaceShuttle>>& ShuttlesList() const override { return _none; }
    Ref<mining::ISpaceShuttle> GetShuttle(int) const override { return {}; }
    Ref<mining::ISpaceShuttle> AddShuttle(const std::string&, bool) override { return {}; }
    int ActiveShuttlesCount() const override { return 0; }
    int IdleShuttlesCount() const override { return 0; }
    bool HaveUnmannedShuttle() const override { return false; }
    void AssignShuttleToAsteroid(mining::ISpaceShuttle&, mining::IAsteroid&) override {}
    Ref<mining::IAsteroid> TryGetNearestMineableAsteroid(Vec3) const override { return {}; }
    float AvgShuttleCapacity(bool) const override { return 0; }
    float SumShuttleCapacity(bool) const override { return 0; }
    float AvgShuttleLoadUnloadTime(bool) const override { return 0; }
    float SumShuttleLoadUnloadTime(bool) const override { return 0; }
    float AvgShuttleTravelTime(bool) const override { return 0; }
    float SumShuttleTravelTime(bool) const override { return 0; }
    float MinAvgShuttleTravelTime() const override { return 0; }
    double RefineryRate() const override { return 0; }
    double ExchangeRate() const override { return 0; }
    double IncomeOfModule() override { return 0; }
    void SetIncomeOfModule(double) override {}
    void AddIncomeNode(std::shared_ptr<balance::IIncomeNode>) override {}
    void OnCrewUpdate() override {}
    void OnManualShuttleAnalytic(mining::ISpaceShuttle&) override {}
    bool IsAvailable() const override { return true; }
    void SetActive(bool) override {}
    bool AllShuttlesUnloaded() const override { return false; }

private:
    // ShuttlesList returns a reference, so the empty list has to live as long as the fleet.
    std::vector<Ref<mining::ISpaceShuttle>> _none;
};

// These actions form a single state of the script, which is left only when the awaited signal
// arrives.
constexpr const char* kStage = R"({"action": "SpawnAsteroidTutorialAction", "AsteroidSpawnPoint": [-30, 0, -20],
                                   "SetSelectionSignal": true},
                                  {"action": "SpawnShuttleTutorialAction", "ShuttleSpawnPoint": [-15, 1, -15]},
                                  {"action": "WaitForSignal", "SignalTypesArray": ["TutorialMeshSelectionSignal"]})";

class MiningActionsTest : public TutorialTest {
protected:
    // Runs before either test boots, so the mining content is registered by the time the spawn
    // actions need it.
    MiningActionsTest() { mining::RegisterContent(); }

    static SceneObject& Tagged(const std::string& tag) {
        const auto markers = MarkersTagged(tag);
        // With two markers under one tag it would be unclear which object the test is looking at.
        EXPECT_EQ(markers.size(), 1u) << tag;
        return markers.front()->GetObject();
    }
    // Looks the shuttle up on each call, so it can be used only once the staging state has spawned
    // it.
    static mining::ISpaceShuttle& Shuttle() { return *Tagged("TutorialShuttle").GetComponent<mining::ISpaceShuttle>(); }
};

TEST_F(MiningActionsTest, TheStagedAsteroidTakesATapAndAShuttleIsSentToIt) {
    BootWith({kStage, R"({"action": "SendShuttleToAsteroidTutorialAction"},
                         {"action": "WaitForSignal", "SignalTypesArray": ["TutorialShuttleBoostSignal"]})"});
    Play();
    StepFrames();
    SceneObject& rock = Tagged("TutorialAsteroid");
    auto& asteroid = *rock.GetComponent<mining::IAsteroid>();
    EXPECT_TRUE(asteroid.HasToShowCapacity);
    // States are numbered from 1, and the script stays in the first until the rock is clicked.
    EXPECT_EQ(State(), "1");

    // The click sends the selection signal, and the second state with its send action runs inside
    // this call; no frame is stepped before the checks.
    rock.GetComponent<TutorialSelectableMeshComponent>()->OnPointerClick({});
    EXPECT_EQ(State(), "2");
    // The shuttle's load is promised to the rock, and it holds one of its points.
    EXPECT_EQ(asteroid.ReservedOreAmount, Shuttle().OreCapacity);
    ASSERT_TRUE(Shuttle().AsteroidSpotLocation);
    EXPECT_TRUE(Shuttle().AsteroidSpotLocation->IsOccupied());
    // An occupied point is not offered again, so another shuttle would be given a different one.
    EXPECT_NE(asteroid.GetAvailableSpot(), Shuttle().AsteroidSpotLocation);
}

TEST_F(MiningActionsTest, ASimulatedDoubleTapBoostsTheShuttleAndGlowIsLitThroughTheFleet) {
    // No marker bears the tag "Nobody", and the script has to carry on past that action. The
    // second simulation names no tag and still reaches the staged shuttle.
    BootWith({kStage, R"({"action": "DoubleClickSimulationAction", "ShuttlePointerTag": "Nobody"},
                         {"action": "DoubleClickSimulationAction"},
                         {"action": "EnableShuttleGlowByIdAction", "ObjectsTagSubstring": "TutorialShuttle"},
                         {"action": "WaitForSignal", "SignalTypesArray": ["TutorialShuttleBoostSignal"]})",
              R"({"action": "WaitForClick", "IsDoubleClickRequired": false})"});
    // The fleet must be in the scene before the click, since the glow action runs during it.
    auto& fleet = Root().AddChild("Fleet").AddComponent<LightingFleet>();
    bool boosted = false;
    Get<TutorialShuttleBoostSignal>().AddListener(&fleet, [&] { boosted = true; });
    Play();
    StepFrames();
    Tagged("TutorialAsteroid").GetComponent<TutorialSelectableMeshComponent>()->OnPointerClick({});

    EXPECT_TRUE(boosted);
    // The glow action selects by tag substring, and exactly one shuttle may reach the fleet.
    ASSERT_EQ(fleet.Lit.size(), 1u);
    EXPECT_EQ(fleet.Lit[0], &Shuttle());
}

}  // namespace
}  // namespace orbika::tutorial
