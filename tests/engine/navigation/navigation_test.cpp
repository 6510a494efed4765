/*
 * Walks agents over surfaces built from floors, obstacles and links, and checks where they may go,
 * how they move from frame to frame and where they stop. Rooms stand in a row, 15 apart, and a
 * link joins each to the next. A surface takes in its parts when Build is called, so a test that
 * changes a room builds it again. Most walks are stepped until the remaining distance is exactly
 * zero, after which the position is compared without a margin.
 */
#include "engine/models/models.h"
#include "engine/navigation/nav_agent.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika {
namespace {

class NavigationTest : public test::WorldTest {
public:
    // A room of the station's size in a row along x, with a doorway to the next.
    NavSurface& AddRoom(int index) {
        SceneObject& room = SceneObject::Create("Room");
        room.SetPosition({15.0f * index, 0, 0});
        // The floor's top is at y = 0. Floors are 14 wide, so room 0 ends at x = 7 and room 1
        // begins at 8; the link from 6.5 to 8.5 spans the gap.
        room.AddComponent<NavFloor>(Vec3{14, 0.2f, 14}, Vec3{0, -0.1f, 0});
        room.AddComponent<NavLink>(Vec3{6.5f, 0, 0}, Vec3{8.5f, 0, 0});
        NavSurface& surface = room.AddComponent<NavSurface>();
        surface.Build();
        return surface;
    }

    static SceneObject& AddObstacle(NavSurface& room, Vec3 size, Vec3 center) {
        // As a child of the room the obstacle follows the room's position, turn and scale, so size
        // and center are in the room's own space.
        SceneObject& obstacle = room.GetObject().AddChild("Obstacle");
        obstacle.AddComponent<NavObstacle>(size, center);
        room.Build();
        return obstacle;
    }

    static NavAgent& AddAgent(Vec3 position) {
        NavAgent& agent = SceneObject::Create("Walker").AddComponent<NavAgent>();
        agent.GetObject().SetPosition(position);
        return agent;
    }

    bool Arrives(NavAgent& agent) {
        return StepUntil([&] { return agent.RemainingDistance() == 0; });
    }

    // As the crew do it.
    Routine CrossByHand(NavAgent& agent) {
        // Start, end and speed are read while the agent is still on the link, before CompleteLink
        // ends that. The velocity must not be zero, or seconds would be infinite and t would never
        // grow.
        const Vec3 start = agent.GetObject().Position();
        const Vec3 end = agent.LinkEnd();
        const float seconds = glm::distance(start, end) / glm::length(agent.Velocity());
        agent.CompleteLink();
        for (float t = 0; t < 1; t += Time::Delta() / seconds) {
            agent.GetObject().SetPosition(Lerp(start, end, t));
            co_await NextFrame();
        }
        // The loop stops short of t = 1, so the exact end is set here.
        agent.GetObject().SetPosition(end);
    }
};

TEST_F(NavigationTest, TheGroundIsTheFloorLessWhatStandsOnIt) {
    NavSurface& room = AddRoom(0);
    // Mirrored and then turned, the room puts the table from its local x = 4 at z = 4 in the
    // world; without the mirroring it would be at z = -4.
    room.GetObject().SetLocalScale({-1, 1, 1});
    room.GetObject().SetLocalEulerAngles({0, 90, 0});
    SceneObject& table = AddObstacle(room, {2, 1, 2}, {4, 0.5f, 0});
    AddObstacle(room, {2, 0.1f, 2}, {0, 0.05f, 0});  // a rug
    AddObstacle(room, {2, 1, 2}, {0, 3, 0});         // a lamp

    // This point is on the rug and under the lamp, and comes back unchanged: the rug is low enough
    // to step on, and the lamp's underside, at 2.5, is high enough to pass below.
    EXPECT_EQ(Navigation::NearestPoint({0.123f, 0, 0.456f}, 1), Vec3(0.123f, 0, 0.456f));
    EXPECT_NEAR(glm::distance(Navigation::NearestPoint({1, 9, 1}, 50).value(), Vec3(1, 0, 1)), 0, 1e-5f);
    // The floor's edge is more than 33 away from x = 40, so a reach of 50 finds it and one of 30
    // does not.
    EXPECT_NEAR(Navigation::NearestPoint({40, 0, 0}, 50).value().x, 7 - NavMesh::kClearance, 0.21f);
    EXPECT_FALSE(Navigation::NearestPoint({40, 0, 0}, 30));
    // The table reaches 1 from its centre, and the clearance around it takes the nearest ground
    // beyond 1.2.
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 4}, 1.2f));

    table.SetActive(false);
    room.Build();
    EXPECT_TRUE(Navigation::NearestPoint({0, 0, 4}, 0.01f));
}

TEST_F(NavigationTest, AnAgentGoesRoundWallsAndThroughDoorsAndArrivesExactly) {
    // A wall along x = 0 from z = -5 to 5 leaves a way round at either end of the 14 wide floor.
    AddObstacle(AddRoom(0), {0.05f, 2, 10}, {0, 1, 0});
    AddRoom(1);
    NavSurface& last = AddRoom(2);
    NavAgent& agent = AddAgent({-4, 0, 0});
    const Vec3 goal{31.37f, 0, -2.11f};
    Vec3 previous = agent.GetObject().Position();
    EXPECT_TRUE(StepUntil([&] {
        // The same goal is set again on every frame, which must not hold the agent up.
        agent.SetDestination(goal);
        const Vec3 at = agent.GetObject().Position();
        EXPECT_FALSE(std::abs(at.x) < 0.2f && std::abs(at.z) < 5);
        // exchange hands back the last position while storing the new one, so no frame may cover
        // more than the agent's speed allows, doors included.
        EXPECT_LE(glm::distance(at, std::exchange(previous, at)), agent.Speed * kFrame + 1e-3f);
        return agent.RemainingDistance() == 0;
    }));
    EXPECT_EQ(agent.GetObject().Position(), goal);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_EQ(agent.Surface().Get(), &last);
    EXPECT_GT(agent.GetObject().Forward().x, 0.9f);
}

TEST_F(NavigationTest, ALinkCanBeCrossedByHand) {
    AddRoom(0);
    NavSurface& far = AddRoom(1);
    NavAgent& agent = AddAgent({});
    agent.AutoTraverseLinks = false;
    agent.SetDestination({15, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return agent.IsOnLink(); }));
    // Without automatic crossing the agent has to wait at the link's start, x = 6.5, for as long
    // as it takes.
    StepFrames(30);
    EXPECT_NEAR(agent.GetObject().Position().x, 6.5f, 0.2f);

    StartRoutine(CrossByHand(agent));
    float x = 0;
    EXPECT_TRUE(StepUntil([&] {
        EXPECT_FALSE(agent.IsOnLink());
        // From the first frame of the crossing the agent already counts as being in the far room,
        // though it is still walking there.
        EXPECT_EQ(agent.Surface().Get(), &far);
        EXPECT_GE(agent.GetObject().Position().x, x);
        x = agent.GetObject().Position().x;
        return agent.RemainingDistance() == 0;
    }));
    EXPECT_EQ(x, 15);
}

TEST_F(NavigationTest, ACutOffDestinationIsApproachedAndReachedOnceTheWayOpens) {
    NavAgent& agent = AddAgent({});
    agent.Areas = Navigation::AreaMask("Walkable");
    agent.SetDestination({30, 0, 3});
    // There is no ground yet. The destination is kept, and the agent sets out once rooms appear.
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_EQ(agent.RemainingDistance(), INFINITY);

    AddRoom(0);
    AddRoom(1);
    NavSurface& site = AddRoom(2);
    site.DefaultArea = "Building";
    site.Build();
    ASSERT_TRUE(Arrives(agent));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    // The agent may not enter the "Building" area, so it stops at the end of room 1, which is 15 +
    // 7 = 22 less the clearance.
    EXPECT_NEAR(agent.GetObject().Position().x, 21.6f, 0.21f);

    site.DefaultArea = "Walkable";
    site.Build();
    // The remaining distance is still zero from the first arrival, so a frame must pass for the
    // agent to notice the opened way before Arrives looks at it.
    StepFrames();
    ASSERT_TRUE(Arrives(agent));
    EXPECT_EQ(agent.GetObject().Position(), Vec3(30, 0, 3));

    agent.SetDestination({});
    site.GetObject().DestroyImmediate();
    StepFrames(2);
    EXPECT_FALSE(agent.IsOnMesh());
    // Warp drops the agent onto the ground below the given point and forgets its path.
    EXPECT_TRUE(agent.Warp({1, 2, 0}));
    EXPECT_EQ(agent.GetObject().Position().y, 0);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavigationTest, AgentsPassEachOtherAndShareADestination) {
    AddRoom(0);
    NavAgent& east = AddAgent({-5, 0, 0});
    NavAgent& west = AddAgent({5, 0, 0});
    east.SetDestination({5, 0, 0});
    west.SetDestination({-5, 0, 0});
    float closest = INFINITY;
    EXPECT_TRUE(StepUntil([&] {
        closest = std::min(closest, glm::distance(east.GetObject().Position(), west.GetObject().Position()));
        return east.RemainingDistance() == 0;
    }));
    // They start on the same line, so without stepping aside they would meet at a distance near
    // zero.
    EXPECT_GT(closest, 0.7f);

    // A frame now covers a great deal of game time, yet the agent must neither overshoot nor be
    // kept off the spot where the other one stands.
    Time::SetScale(100);
    west.SetDestination({5, 0, 0});
    EXPECT_TRUE(Arrives(west));
    EXPECT_EQ(west.GetObject().Position(), east.GetObject().Position());
}

TEST_F(NavigationTest, AnAgentStaysOnItsSeatAndWalksOffItWithoutAJump) {
    AddObstacle(AddRoom(0), {2, 1, 2}, {3, 0.5f, 0});
    // The seat is inside the obstacle and above the floor, so the walk ends on the nearest ground
    // and the test lifts the agent onto it.
    const Vec3 seat{2.5f, 0.5f, 0};
    NavAgent& agent = AddAgent({});
    agent.SetDestination(seat);
    ASSERT_TRUE(Arrives(agent));
    agent.IsStopped = true;
    agent.GetObject().SetPosition(seat);
    // While stopped, the agent takes a new destination but must not be pulled back to the ground.
    agent.SetDestination({-3, 0, 0});
    StepFrames(30);
    EXPECT_EQ(agent.GetObject().Position(), seat);

    agent.IsStopped = false;
    StepFrames();
    // The first frame after the stop may cover a small step, not the whole way down to the floor.
    EXPECT_LT(glm::distance(agent.GetObject().Position(), seat), 0.1f);
    EXPECT_TRUE(Arrives(agent));
    EXPECT_EQ(agent.GetObject().Position(), Vec3(-3, 0, 0));
}

TEST_F(NavigationTest, EveryPlaceAndDoorOfTheGamesRoomsCanBeWalkedTo) {
    const std::set<std::string> walkedTo = {"work", "bed", "entrance", "queue", "queue2", "seat", "spot", "socket"};
    for (const std::string name : {"command", "power", "oxygen", "dormitory", "mining", "food", "hygiene", "social"}) {
        const ModelPtr model = LoadModel("Models/Modules/" + name);
        SceneObject& room = SceneObject::Create(name);
        for (const Bounds& box : model->VolumesNamed(ModelVolume::kFloor)) {
            room.AddComponent<NavFloor>(box.Size(), box.Center());
        }
        for (const Bounds& box : model->VolumesNamed(ModelVolume::kObstacle)) {
            room.AddComponent<NavObstacle>(box.Size(), box.Center());
        }
        room.AddComponent<NavSurface>().Build();

        NavAgent& agent = AddAgent(model->Marker("spawn").Position);
        for (const ModelMarker& marker : model->Markers) {
            if (!walkedTo.contains(marker.Name)) continue;
            SCOPED_TRACE(fmt::format("{} {} at {}, {}", name, marker.Name, marker.Position.x, marker.Position.z));
            agent.SetDestination(marker.Position);
            // Read straight after SetDestination, with no frame between, so the path has to be
            // found within that call.
            EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
            // The destination is moved to the nearest ground; a marker farther from it than kReach
            // could not really be stood at.
            EXPECT_LT(glm::distance(agent.Destination(), marker.Position), NavLink::kReach);
        }
        // All rooms are built at the origin, so each has to go before the next one or their floors
        // would overlap.
        room.DestroyImmediate();
    }
}

}  // namespace
}  // namespace orbika
