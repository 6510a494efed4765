/*
 * Checks how an asteroid field picks its points, restores them from a save, replaces what is mined
 * out and finds asteroids for shuttles. Each test builds a field from generated point lists
 * through the fixture, which also records the index lists that the field asks to save. Every
 * asteroid holds 100 ore, so the amounts left can be worked out by hand. The asteroids come from
 * the real pool, so a reused object can carry state over from its earlier life.
 */
#include <gmock/gmock.h>

#include <fmt/core.h>

#include "framework/pool/pool_installer.h"
#include "framework/pool/pool_manager.h"
#include "mining/api/configs.h"
#include "mining/asteroids/asteroid_view.h"
#include "mining/asteroids/asteroid_widgets.h"
#include "mining/asteroids/asteroids_manager.h"
#include "mining/content/mining_content.h"
#include "support/context_test.h"

namespace orbika::mining {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Serves one ore amount for every kind of asteroid.
class FixedConfigs : public Object, public IConfigProvider {
public:
    explicit FixedConfigs(int ore) { _asteroid.Ores = {{"ore", ore}}; }
    const SpaceShuttleConfig& ShuttleConfig() const override { return _shuttles; }
    const AsteroidConfig& GetAsteroidConfig(const std::string&) const override { return _asteroid; }

private:
    AsteroidConfig _asteroid;
    SpaceShuttleConfig _shuttles;
};

// Builds the JSON array of a field's points, 20 apart along x and unrotated: Points(3, 1000)
// stands at 1000, 1020 and 1040, and a count of 0 gives an empty array. The doubled braces are
// fmt's escape for literal ones.
std::string Points(int count, float x0) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        json += fmt::format(
            R"({}{{"position": {{"x": {}, "y": 0, "z": 0}}, "Rotation": {{"x": 0, "y": 0, "z": 0, "w": 1}}}})",
            i ? "," : "", x0 + 20.0f * static_cast<float>(i));
    }
    return json + "]";
}

class AsteroidFieldTest : public test::ContextTest {
protected:
    AsteroidFieldTest() {
        Install<framework::PoolInstaller>();
        Boot();
    }

    // Small points from x = 0, medium from 1000 and big from 2000, 20 apart.
    AsteroidsManager& MakeField(int small, int medium, int big, std::optional<std::vector<int>> saved) {
        AsteroidsManager::Settings settings;
        settings.SmallAsteroidsConfig = Points(small, 0);
        settings.MediumAsteroidsConfig = Points(medium, 1000);
        settings.BigAsteroidsConfig = Points(big, 2000);
        settings.SmallAsteroid = AsteroidTemplate(kSmallAsteroidId);
        settings.MediumAsteroid = AsteroidTemplate(kMediumAsteroidId);
        settings.BigAsteroid = AsteroidTemplate(kBigAsteroidId);
        settings.CapacityBar = AsteroidCapacityViewTemplate();
        settings.AssignmentView = AsteroidShuttleAssigningViewTemplate();
        auto& field = Root().AddChild("Field").AddComponent<AsteroidsManager>(std::move(settings));
        // The provider and the save handler are set before Initialize, because a fresh field asks
        // for its save during that call and a later handler would miss it.
        field.ConfigProvider = Ref<IConfigProvider>(_configs.get());
        field.OnSaveRequested.Add(this, [this](const std::vector<int>& indices) { Saves.push_back(indices); });
        // A null saved list means that there is no record at all, as opposed to an empty one.
        field.Initialize(Get<framework::IPoolManager>(), std::move(saved));
        return field;
    }

    // The index lists in the order in which the fields asked to save them; a test that builds
    // several fields clears it between them.
    std::vector<std::vector<int>> Saves;

private:
    // The fixture owns the configs, and the field gets a Ref made from the bare pointer.
    std::shared_ptr<FixedConfigs> _configs = std::make_shared<FixedConfigs>(100);
};

TEST_F(AsteroidFieldTest, AFreshFieldFillsItsShareOfPointsAndSavesThem) {
    // The expected counts fit three tenths of all points together, with halves rounded to the even
    // number: 25 points give 7.5 and so 8, 15 give 4.5 and so 4, 5 give 1.5 and so 2, 35 give 10.5
    // and so 10.
    const struct {
        int Small, Medium, Big, Expected;
    } cases[] = {{10, 10, 5, 8}, {10, 5, 0, 4}, {5, 0, 0, 2}, {20, 10, 5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Small + c.Medium + c.Big);
        Saves.clear();
        AsteroidsManager& field = MakeField(c.Small, c.Medium, c.Big, std::nullopt);
        EXPECT_THAT(field.ActiveAsteroids(), SizeIs(c.Expected));
        ASSERT_THAT(Saves, SizeIs(1));
        EXPECT_THAT(Saves[0], SizeIs(c.Expected));
        EXPECT_TRUE(std::ranges::is_sorted(Saves[0]));
        // A set drops duplicates, so equal sizes mean that no point was taken twice.
        EXPECT_EQ(std::set<int>(Saves[0].begin(), Saves[0].end()).size(), Saves[0].size());
        field.GetObject().Destroy();
        // A frame passes after the destroy, before the next case builds its own field.
        StepFrames();
    }
}

TEST_F(AsteroidFieldTest, ARestoredFieldStandsOnItsSavedPointsAndSkipsBadOnes) {
    // The 30 points have indices 0 to 29, so 40 and -1 name none, and the second 7 would put two
    // asteroids on one point.
    AsteroidsManager& field = MakeField(10, 10, 10, std::vector<int>{3, 7, 40, -1, 7});
    EXPECT_THAT(field.SaveArray(), ElementsAre(3, 7));
    // Restoring asks for no save, even when bad entries were dropped.
    EXPECT_THAT(Saves, IsEmpty());
    for (const Ref<IAsteroid>& asteroid : field.ActiveAsteroids()) {
        EXPECT_EQ(asteroid->CurrentOreCapacity(), asteroid->MaxOreCapacity());
    }
}

TEST_F(AsteroidFieldTest, WithoutAUsableSavedPointTheFieldStartsAfresh) {
    // An empty list and one with only bad indices both count as no save: the 10 points get their
    // fresh share of 3, which is saved once.
    for (const std::vector<int>& saved : {std::vector<int>{}, std::vector<int>{-4, 99}}) {
        Saves.clear();
        AsteroidsManager& field = MakeField(10, 0, 0, saved);
        EXPECT_THAT(field.ActiveAsteroids(), SizeIs(3));
        EXPECT_THAT(Saves, SizeIs(1));
        field.GetObject().Destroy();
        StepFrames();
    }
}

TEST_F(AsteroidFieldTest, AMinedOutAsteroidIsReplacedAndTheReusedOneStartsFull) {
    // One asteroid on two points leaves a free point for its replacement.
    AsteroidsManager& field = MakeField(2, 0, 0, std::vector<int>{0});
    const Ref<IAsteroid> first = field.ActiveAsteroids().at(0);
    int mined = 0, destroyed = 0;
    field.OnMineOre.Add(this, [&](IAsteroid&, double) { ++mined; });
    field.OnDestroyAsteroid.Add(this, [&](IAsteroid&) { ++destroyed; });

    first->Deplete(60);
    // Looks the bar up anew at each call, and among inactive objects too, so that a hidden bar is
    // found as well.
    const auto bar = [&] {
        return dynamic_cast<Component&>(*first).GetObject().GetComponentInChildren<AsteroidCapacityView>(
            Search::IncludeInactive);
    };
    EXPECT_EQ(bar()->ShownAmount(), 40);
    // Only 40 ore is left, so this load overshoots: it still counts as one mining event, and the
    // asteroid is destroyed once.
    first->Deplete(60);
    EXPECT_EQ(std::pair(mined, destroyed), std::pair(2, 1));
    ASSERT_THAT(field.ActiveAsteroids(), SizeIs(1));
    EXPECT_FALSE(first->IsActive());
    // The replacement changes the set of points, so the field asks for a save, whereas the restore
    // before it asked for none.
    ASSERT_THAT(Saves, SizeIs(1));
    EXPECT_THAT(Saves[0], SizeIs(1));

    // The pool hands the old object out again after a few respawns: it is full, and raises each event once.
    for (int round = 0; round < 5 && field.ActiveAsteroids().at(0).Get() != first.Get(); ++round) {
        // 200 is more than a full asteroid holds, so each round mines one out and forces a
        // respawn.
        field.ActiveAsteroids().at(0)->Deplete(200);
    }
    ASSERT_EQ(field.ActiveAsteroids().at(0).Get(), first.Get());
    EXPECT_EQ(first->CurrentOreCapacity(), 100);
    EXPECT_EQ(bar()->ShownAmount(), 100);
    // The respawn rounds raised the counter too, so it starts again here; a handler left over from
    // the object's first life would make it 2.
    mined = 0;
    first->Deplete(10);
    EXPECT_EQ(mined, 1);
}

TEST_F(AsteroidFieldTest, TheNearestMineableAsteroidHasUnreservedOreAndAFreePoint) {
    // The asteroids stand at x = 0, 20 and 40, which is 5, 25 and 45 away from the query point at
    // -5.
    AsteroidsManager& field = MakeField(3, 0, 0, std::vector<int>{0, 1, 2});
    const auto& asteroids = field.ActiveAsteroids();
    EXPECT_EQ(field.TryGetNearestMineableAsteroid({-5, 0, 0}).Get(), asteroids[0].Get());

    // The first asteroid keeps its ore, but all of it is spoken for; the second has ore, but its
    // available spot is taken. That leaves the third, though it is the farthest.
    asteroids[0]->ReservedOreAmount = asteroids[0]->MaxOreCapacity();
    asteroids[1]->GetAvailableSpot()->SetAutoAssigned(true);
    EXPECT_EQ(field.TryGetNearestMineableAsteroid({-5, 0, 0}).Get(), asteroids[2].Get());
    // The distances ignore whether an asteroid can be mined: the fully reserved first one still
    // counts as the nearest.
    EXPECT_FLOAT_EQ(field.GetDistanceToNearestAsteroid({-5, 0, 0}), 5);
    EXPECT_FLOAT_EQ(field.GetDistanceToFarthestAsteroid({-5, 0, 0}), 45);
}

TEST_F(AsteroidFieldTest, AnAsteroidWearsThroughItsModelsAsItIsMined) {
    AsteroidsManager& field = MakeField(1, 0, 0, std::vector<int>{0});
    auto& asteroid = dynamic_cast<AsteroidView&>(*field.ActiveAsteroids().at(0));
    int depleted = 0;
    asteroid.OnDeplete.Add(this, [&](IAsteroid&, float) { ++depleted; });
    // 100 ore over four models: 100 to 75 is the first, below 75 the second, and so on.
    const std::pair<float, int> steps[] = {{25, 0}, {1, 1}, {25, 2}, {30, 3}};
    // The ore left after each step is 75, 74, 49 and 19. Exactly 75 still shows the first model,
    // so the step of 1 tests the boundary itself.
    for (const auto& [load, level] : steps) {
        asteroid.Deplete(load);
        EXPECT_EQ(asteroid.CurrentDepletionLevel(), level);
    }
    EXPECT_EQ(depleted, 4);
    // Taking the last 19 ore retires the asteroid without another OnDeplete, so the count stays at
    // the four partial loads.
    asteroid.Deplete(asteroid.CurrentOreCapacity());
    EXPECT_EQ(depleted, 4);
    EXPECT_FALSE(asteroid.IsActive());
}

}  // namespace
}  // namespace orbika::mining
