/*
 * Checks the parts of the building effects that come down to plain geometry and thresholds, in a
 * bare world without a booted station. Objects are made by hand, given a direction, a progress or
 * a list of points, and the positions that result are compared with worked-out numbers.
 */
#include "engine/drawing/materials.h"
#include "engine/drawing/renderer.h"
#include "engine/scene/template.h"
#include "station/construction/building_controller.h"
#include "station/construction/building_fx_view.h"
#include "station/solar/solar_panels_mediator.h"
#include "station/templates/room_art.h"
#include "support/world_test.h"

namespace orbika::station {
namespace {

using BuildEffectsTest = test::WorldTest;

TEST_F(BuildEffectsTest, ThePlaneSweepsTowardsTheStationWithTheSolidPartBehindIt) {
    const RoomArt art(EModuleType::MiningModule, "mining", 2);
    const Template recipe{"Effect", [&](SceneObject& root) { BuildConstructionEffect(root, art); }};
    SceneObject& effect = Instantiate(recipe, {30, 0, 0}, Euler(0, 0, 0));
    BuildingController& controller = *effect.GetComponent<BuildingController>();
    // Progress below 0 is held at 0, the start of the sweep.
    EXPECT_EQ(controller.Evaluate(-1), Vec3(0, 0, -14.25));

    controller.SetDependencies(kRight, {});
    controller.SetProgress(0.5f);
    // Progress 2 is held at 1. The sweep runs from x = 36.75 to 23.25, around the object at 30.
    EXPECT_EQ(controller.EvaluateWorld(2), Vec3(23.25, 0, 0));
    const Vec4 plane = effect.FindDescendant("Solid")->GetComponent<Renderer>()->GetPropertyBlock().GetVector("_Plane");
    // The dot product is the signed distance from the plane. Half of the 13.5 long sweep is 6.75,
    // and the positive sign puts the start on the side already passed.
    EXPECT_NEAR(glm::dot(plane, Vec4(controller.EvaluateWorld(0), 1)), 6.75, 0.01);
}

TEST_F(BuildEffectsTest, ABridgeLeavesOutGirdersThatAreTooLong) {
    SceneObject& object = SceneObject::Create("Bridge");
    auto& view =
        object.AddComponent<BuildingFXView>(BuildingFXView::Parts{.UseProceduralBridge = true,
                                                                  .BridgeTransform = SceneObject::Create("Plank"),
                                                                  .BridgeMaterial = Materials::Lit()});
    // A single point has nothing to be joined to.
    view.HandleRobotTransform(object, {{0, 0, 0}});
    EXPECT_EQ(object.ChildCount(), 0);

    view.HandleRobotTransform(object, {{0, 0, 0}, {20, 0, 0}, {10, 0, 0}});
    // Children 3 and 4 are girders at the middles of 20 to 10 and of 10 back to 0. The span of 20
    // between the first two points gets none.
    ASSERT_EQ(object.ChildCount(), 5);
    EXPECT_EQ(object.Child(3).Position(), Vec3(15, 0, 0));
    EXPECT_EQ(object.Child(4).Position(), Vec3(5, 0, 0));

    view.SetEnabled(false);
    StepFrames();
    EXPECT_EQ(object.ChildCount(), 0);
}

TEST_F(BuildEffectsTest, WingsGrowWithTheStation) {
    const SolarPanelsMediator wings({2, 5, 9});
    // The level is the index of the first limit that is not below the size: 3 falls under 5, so 1.
    // Sizes above 9 stay at the last level.
    for (const auto& [modules, level] : {std::pair{2, 0}, {3, 1}, {9, 2}, {10, 2}}) {
        EXPECT_EQ(wings.LevelForSize(modules), level);
    }
    EXPECT_EQ(SolarPanelsMediator().LevelForSize(7), 1);
}

}  // namespace
}  // namespace orbika::station
