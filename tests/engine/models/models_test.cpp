/*
 * Builds models from short texts in the model language and checks the meshes, markers, volumes,
 * pictures and scene objects that come out. Write stores a text as a resource and Build loads it;
 * a recipe is such a path followed by parameters. Faults are logged instead of thrown while
 * loading, so the tests claim the expected message from the log. Most expected numbers can be
 * worked out by hand from the text.
 */
#include "engine/models/models.h"

#include <gmock/gmock.h>

#include "engine/canvas/sprite.h"
#include "engine/drawing/renderer.h"
#include "engine/models/model_picture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika {
namespace {

MATCHER_P(IsAtPoint, point, "") { return glm::distance(Vec3{arg}, Vec3{point}) < 1e-3f; }

class ModelsTest : public test::WorldTest {
protected:
    // Stores a model under a fresh path.
    std::string Write(const std::string& text) {
        // Each text needs its own path, because a recipe is built once and loading the same path
        // again gives the earlier model.
        const std::string path = fmt::format("Test/m{}", _written++);
        Resources::Override(path, text, "model");
        return path;
    }
    ModelPtr Build(const std::string& text) { return LoadModel(Write(text)); }

private:
    int _written = 0;
};

// Negative for a surface that is inside out, and off for one with a hole in it.
float EnclosedVolume(const Mesh& mesh) {
    const auto point = [&](size_t index) { return mesh.Vertices()[mesh.Indices()[index]].Position; };
    float volume = 0;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
        // Adds the signed volume of the tetrahedron between the origin and each triangle. On a
        // closed surface the parts outside the shape cancel out, so it does not matter where the
        // shape stands.
        volume += glm::dot(point(i), glm::cross(point(i + 1), point(i + 2))) / 6;
    }
    return volume;
}

TEST_F(ModelsTest, ShapesAreClosedAndFaceOutwardsHoweverTheyArePlaced) {
    constexpr float kPi = 3.14159f;
    // The volumes follow from the usual formulas. Taper 0 makes a pyramid: 3 * 1 * 3 / 3 = 3. The
    // half torus has pi^2 * 2 * 0.5^2 = pi^2 / 2. The extruded L has an area of 3 and a depth of
    // 2, and is listed in both directions because the outline's winding must not turn it inside
    // out. The pipe is 2 + 3 = 5 long with a section of pi / 4.
    const std::pair<std::string, float> shapes[] = {
        {"box 1 2 3 #FFFFFF", 6},
        {"box 2 2 2 #FFFFFF bevel .05 round .1", 7.96f},
        {"box 3 1 3 #FFFFFF taper 0", 3},
        {"cylinder 1 2 #FFFFFF sides 48", 2 * kPi},
        {"cylinder 1 2 #FFFFFF sides 24 arc 90", kPi / 2},
        {"cone 1 3 #FFFFFF sides 48", kPi},
        {"sphere 1 #FFFFFF sides 40", 4 * kPi / 3},
        {"torus 2 .5 #FFFFFF sides 24 32 arc 180", kPi * kPi / 2},
        {"extrude 2 #FFFFFF 0 0 2 0 2 1 1 1 1 2 0 2", 6},
        {"extrude 2 #FFFFFF 0 2 1 2 1 1 2 1 2 0 0 0", 6},
        {"pipe .5 #FFFFFF 0 0 0 0 -2 0 3 -2 0 sides 48", 5 * kPi / 4},
    };
    for (const auto& [shape, volume] : shapes) {
        // The last placement mirrors the shape, which reverses its triangles; unless they are
        // turned back the volume comes out negative.
        for (const std::string placement : {" at 3 4 5", " at 1 2 3 front", " at 3 2 1 turn 20 30 0 scale -1 1 1"}) {
            const Mesh& mesh = *Build(shape + placement)->Nodes.front().Geometry;
            // Flat sides enclose a little less than the true curve, about 0.3% less for a cylinder
            // of 48 sides, hence the 2% margin.
            EXPECT_NEAR(EnclosedVolume(mesh), volume, volume * 0.02f) << shape << placement;
        }
    }
}

TEST_F(ModelsTest, CopiesAndBlocksPlaceMarkersInOrder) {
    const ModelPtr model = Build(
        "define pair gap=1\n"
        "  marker seat at gap 0 0 yaw 90 mirror x\n"
        "group at 0 0 10\n"
        "  pair gap=2+i repeat 3 0 1 0 if i!=1  // the middle one is left out\n"
        "marker post at 0 0 5 ring 4\n");
    const std::vector<ModelMarker> seats = model->MarkersNamed("seat");
    ASSERT_EQ(seats.size(), 4u);
    // Copy i = 0 has a gap of 2 and gives seats at x = 2 and, mirrored, -2. Copy 1 is left out.
    // Copy 2 has a gap of 4 and is raised by 2, so the last seat is at (-4, 2), moved to z = 10 by
    // the group.
    EXPECT_THAT(seats[0].Position, IsAtPoint(Vec3(2, 0, 10)));
    EXPECT_THAT(seats[0].Forward(), IsAtPoint(kRight));
    EXPECT_THAT(seats[3].Position, IsAtPoint(Vec3(-4, 2, 10)));
    EXPECT_THAT(seats[3].Forward(), IsAtPoint(-kRight));
    // The second of four posts on the ring is a quarter turn on from (0, 0, 5).
    EXPECT_THAT(model->MarkersNamed("post").at(1).Position, IsAtPoint(Vec3(5, 0, 0)));
    EXPECT_THROW(model->Marker("door"), std::out_of_range);
}

TEST_F(ModelsTest, ARecipeOverridesDefaultsAndIsBuiltOnce) {
    // pick counts from zero: tier 1 gives index 0 and a width of 2, tier 2 gives index 1 and a
    // width of 4.
    const std::string path = Write("default suit=#FF0000 tier=1\nbox pick(tier-1,2,4) 0 1 suit*.5\n");
    const ModelPtr plain = LoadModel(path);
    const ModelPtr fancy = LoadModel(path + " suit=#00FF00 tier=2");
    EXPECT_EQ(plain->Nodes[0].Geometry->Vertices()[0].Tint, (Color{0.5f, 0, 0}));
    EXPECT_EQ(fancy->Nodes[0].Geometry->Vertices()[0].Tint, (Color{0, 0.5f, 0}));
    EXPECT_EQ(plain->Extent().Size().x, 2);
    EXPECT_EQ(fancy->Extent().Size().x, 4);
    // The same pointer, not just an equal model.
    EXPECT_EQ(LoadModel(path), plain);
}

TEST_F(ModelsTest, ASlotLendsItsMarkersButIsDrawnOnlyWhenFurnished) {
    const std::string desk = Write("box 1 1 1 #FFFFFF\nmarker work at 0 0 1\nvolume obstacle 4 2 1\n");
    const std::string room = Write("marker work\nslot desk " + desk + " at 5 0 0 yaw 90\n");
    const ModelPtr bare = LoadModel(room);
    EXPECT_EQ(bare->TriangleCount(), 0);
    EXPECT_EQ(bare->Marker("desk").Filling, desk);
    // The room has a "work" marker of its own, so the slot's name is needed to single out the
    // desk's.
    ASSERT_EQ(bare->MarkersNamed("work", "desk").size(), 1u);
    EXPECT_THAT(bare->MarkersNamed("work", "desk")[0].Position, IsAtPoint(Vec3(6, 0, 0)));
    // The quarter turn swaps the sides: 4 by 1 becomes 1 by 4 around x = 5, so the corner is at 5
    // + 0.5 and 2. The marker, one unit in front of the desk, likewise lands at x = 6.
    EXPECT_THAT(bare->VolumesNamed("obstacle").at(0).Max, IsAtPoint(Vec3(5.5f, 2, 2)));
    EXPECT_EQ(LoadModel(room + " furnished=1")->TriangleCount(), 12);
}

TEST_F(ModelsTest, AFaultNamesItsFileAndLineAndLeavesAnEmptyModel) {
    const std::pair<std::string, std::string> faults[] = {
        {"blob 1", "unknown shape or part 'blob'"},
        {"box 1 1 #FFFFFF", "'box' takes 4 values, not 3"},
        {"box 1 1 1 beige", "unknown name 'beige'"},
        {"box 1 1 1 2", "a number stands where a colour is needed"},
        {"box 1 1 (1 #FFFFFF", "cannot read '(1'"},
        {"box 1 1 1 #FFF", "cannot read '#FFF'"},
        {"marker a at 1 2", "'at' does not take 2 values"},
        {"marker a at 1/0 0 0", "'1/0' divides by zero"},
        {"marker a repeat 100000", "'repeat' must be 0 to 256"},
        {"pipe 1 #FFFFFF 0 0 0 1", "'pipe' needs more values"},
        {" marker a", "a block is indented by two spaces"},
        {"use ../outside", "there is no model '../outside'"},
    };
    for (const auto& [line, message] : faults) {
        const std::string inner = Write("sphere 1 #FFFFFF\n\n" + line);
        EXPECT_EQ(Build("use " + inner)->TriangleCount(), 0) << line;
        EXPECT_TRUE(Logs.Claim(inner + ".model:3: " + message)) << line;
    }
    // A part that uses itself has to be reported instead of being expanded without end.
    Build("define loop\n  loop\nloop");
    EXPECT_TRUE(Logs.Claim("in a circle"));
}

TEST_F(ModelsTest, JointsMoveOneMeshAndNodesGetTheirOwn) {
    SceneObject& stand = SceneObject::Create("stand");
    stand.SetLocalPosition({10, 0, 0});
    SceneObject& figure = AddModel(stand, Write("joint Arm at 0 2 0\n"
                                                "  box 1 4 1 #FFFFFF\n"
                                                "  node Tool at 0 4 0\n"
                                                "    box 1 1 1 #FFFFFF\n"));
    // One skinned mesh holds what the joint moves, and the node Tool has a renderer of its own.
    EXPECT_EQ(figure.GetComponentsInChildren<Renderer>().size(), 2u);
    figure.Find("Arm")->SetLocalEulerAngles({90, 0, 0});
    // The arm's box stands on the joint with its centre 2 above it. A turn of 90 degrees about x
    // lays that along z, giving (10, 2, 2); the tool's centre, 4 + 0.5 up the arm, goes to z =
    // 4.5.
    EXPECT_THAT(figure.GetComponent<SkinnedMeshRenderer>()->WorldBounds().Center(), IsAtPoint(Vec3(10, 2, 2)));
    EXPECT_THAT(figure.Find("Arm/Tool")->GetComponent<Renderer>()->WorldBounds().Center(),
                IsAtPoint(Vec3(10, 2, 4.5f)));
}

TEST_F(ModelsTest, IdleMotionRunsUntilItIsDisabled) {
    SceneObject& model = AddModel(SceneObject::Create("stand"), Write("node fan yaw 90 spin 0 90 0 slide 4 2"));
    SceneObject& fan = *model.Find("fan");
    StepSeconds(1);
    fan.GetComponent<IdleMover>()->SetEnabled(false);
    StepSeconds(0.5);
    // From a yaw of 90, one second at 90 degrees a second leads to 180. Had the mover gone on for
    // the other half second, it would be near 225.
    EXPECT_NEAR(fan.EulerAngles().y, 180, 2);
    EXPECT_NEAR(fan.Position().x, 2, 0.05f);
}

TEST_F(ModelsTest, APictureShowsTheNearestFacesUprightOnAClearGround) {
    constexpr int kSide = 32;
    const std::vector<uint8_t> pixels = DrawModelPicture(*Build("portrait 180 0 2 1\n"
                                                                "box 1 1 1 #FF0000 at 1 .5 1 glow\n"
                                                                "sphere 1.9 #0000FF at 0 0 -3 sides 24 glow\n"),
                                                         Vec2i{kSide});
    // Four bytes a pixel, with rows counted from the top and alpha last.
    const auto channel = [&](int x, int y, int index) { return pixels[(y * kSide + x) * 4 + index]; };
    // Seen from the front, the model's right is the picture's left.
    EXPECT_EQ(channel(9, 9, 0), 255);
    EXPECT_EQ(channel(22, 9, 2), 255);
    EXPECT_EQ(channel(9, 22, 2), 255);
    EXPECT_EQ(channel(0, 0, 3), 0);
    // Partial alpha occurs along smoothed outlines; a hard-edged picture would have none.
    int partlyCovered = 0;
    for (size_t i = 3; i < pixels.size(); i += 4) partlyCovered += pixels[i] > 0 && pixels[i] < 255;
    EXPECT_GT(partlyCovered, 20);
}

TEST_F(ModelsTest, ARecipeIsAlsoASprite) {
    const Sprite sprite = Sprite::Find(Write("sphere 1 tint") + " tint=#FF0000");
    ASSERT_TRUE(sprite);
    // Each scale has a raster of its own, so the addresses differ.
    EXPECT_NE(&sprite.Rasterise(0.25f), &sprite.Rasterise(0.5f));
    EXPECT_FALSE(Sprite::Find("Test/nothing tint=#FF0000"));
}

}  // namespace
}  // namespace orbika
