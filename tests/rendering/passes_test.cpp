/*
 * Draws small scenes of coloured squares through the render features and compares single pixels,
 * draw calls and the features' own lists. The fixture puts one feature into renderer 0 and keeps a
 * pointer to it, so a test can change a setting, draw again and see the difference. Objects reach
 * a feature through components or registered entries, and leave it when these are disabled or
 * removed. The blur weights are checked as plain numbers, and the last test draws with the
 * complete renderers instead of a single feature.
 */
#include "engine/drawing/render_pipeline.h"
#include "engine/drawing/texture_pool.h"
#include "rendering/api/selective_rendering.h"
#include "rendering/passes/manual_render_feature.h"
#include "rendering/passes/outline_features.h"
#include "rendering/passes/time_of_day_feature.h"
#include "rendering/renderers.h"
#include "support/drawing_test.h"

namespace orbika::rendering {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::LooksLike;

template <class Feature>
class FeatureTest : public test::DrawingTest {
protected:
    // The body runs after the members are initialised, so TheFeature exists although it is
    // declared below. Constructors of derived fixtures can likewise count on the feature being in
    // the pipeline.
    FeatureTest() { Global<RenderPipeline>().AddFeature(0, TheFeature); }

    std::shared_ptr<Feature> TheFeature = std::make_shared<Feature>();
};

class SelectiveRenderingTest : public FeatureTest<ManualRenderFeature> {
protected:
    using Entries = StaticCollection<ManualRenderData>;

    SelectiveRenderingTest() {
        Highlight->SetColor("Color_B2E5A863", kGreen);
        Highlight->SetFloat("Vector1_FF0F0C80", 2);
    }

    MaterialPtr Highlight = Material::Make("Highlight");
};

TEST_F(SelectiveRenderingTest, ACollectionHighlightsItsMeshesWhileEnabled) {
    SceneObject& shuttle = SceneObject::Create("Shuttle");
    AddSquare({-4, 0, 0}, 3, kRed).GetObject().SetParent(&shuttle);
    SceneObject& folded = AddSquare({4, 0, 0}, 3, kRed).GetObject();
    folded.SetParent(&shuttle);
    folded.SetActive(false);
    auto& collection = shuttle.AddComponent<ManualRendererCollection>(Highlight);
    collection.Register();
    DrawFrame();
    // The folded square is registered as well, yet it is not drawn while its object is inactive,
    // so its place stays black.
    EXPECT_EQ(Entries::Items().size(), 2u);
    EXPECT_TRUE(LooksLike(At(-4, 0), kGreen));
    EXPECT_TRUE(LooksLike(At(4, 0), Color::Black()));

    PropertyBlock tint;
    // The block's colour wins over the green that the material holds under the same name.
    tint.SetColor("Color_B2E5A863", kBlue);
    collection.SetMaterialPropertyBlock(tint);
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(-4, 0), kBlue));

    collection.SetEnabled(false);
    DrawFrame();
    EXPECT_TRUE(Entries::Items().empty());
    EXPECT_TRUE(LooksLike(At(-4, 0), kRed));
}

TEST_F(SelectiveRenderingTest, EachValidEntryIsDrawnOnceForEachMaterial) {
    MeshRenderer& square = AddSquare({}, 4, kRed);
    // Three material slots mean three draws of the mesh, so a valid entry adds 3 calls to the
    // plain count.
    square.SetMaterials(std::vector(3, square.SharedMaterial()));
    square.GetObject().SetLayer(4);
    DrawFrame();
    const int plain = Device.Stats().DrawCalls;

    // An entry without a material draws nothing. The last two cases show that the final field is a
    // bit mask, not a layer number: 4 is binary 100 and selects layer 2, so the square on layer 4
    // is missed, while Layers::Bit(4) selects it.
    const std::pair<ManualRenderData, int> cases[] = {{{square, Highlight}, 3},
                                                      {{square, nullptr}, 0},
                                                      {{square, Highlight, 0, true, 4}, 0},
                                                      {{square, Highlight, 0, true, Layers::Bit(4)}, 3}};
    for (const auto& [entry, extraCalls] : cases) {
        Entries::Register(entry);
        DrawFrame();
        EXPECT_EQ(Device.Stats().DrawCalls, plain + extraCalls);
        // The collection is shared by all users, so an entry left in it would add its calls to the
        // next case.
        Entries::Remove(entry);
    }
}

class OutlineTest : public FeatureTest<MorvixOutlineFeature> {
protected:
    OutlineTest() {
        // Assigning the whole struct puts the fields that are not named back to their defaults, so
        // the render mode must be set after it.
        Layer.Settings = {.DrawInvertedOutline = false, .DrawFillColor = false};
        Layer.Settings.OutlineRenderMode = OutlineRenderFlags::kEnableDepthTesting;
    }

    OutlineBehaviour& AddOutlined(Vec3 center) {
        return AddSquare(center, 6, kBlue).GetObject().AddComponent<OutlineBehaviour>();
    }

    // This reference is still used after other layers have been added, so the feature must not
    // move its layers when their number grows.
    OutlineLayer& Layer = TheFeature->LayerNamed(OutlineLayers::kDefault);
};

TEST_F(OutlineTest, ItSurroundsWhatIsSeenOfTheObject) {
    AddOutlined({});
    AddSquare({0, -5, -1}, 8, kGreen);
    DrawFrame();
    // The blue square ends at 3, so 3.5 lies in the outline and 4.5 beyond it. The green square is
    // nearer and covers heights from -9 to -1, which hides the outline at -3.5.
    EXPECT_TRUE(LooksLike(At(3.5f, 1), kRed));
    EXPECT_TRUE(LooksLike(At(0, 3.5f), kRed));
    EXPECT_TRUE(LooksLike(At(0, 1), kBlue));
    EXPECT_TRUE(LooksLike(At(4.5f, 1), Color::Black()));
    EXPECT_TRUE(LooksLike(At(0, -3.5f), kGreen));
    // Textures borrowed for the outline must be back in the pool when the frame ends.
    EXPECT_EQ(Global<TexturePool>().BorrowedCount(), 0);

    Layer.Enabled = false;
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(3.5f, 1), Color::Black()));
}

TEST_F(OutlineTest, MergedObjectsShareOneOutline) {
    AddOutlined({-2, 0, 0});
    AddOutlined({2, 0, 1});
    DrawFrame();
    // The first square ends at x = 1 and the second covers -1 to 5, so 1.5 is just outside the one
    // and inside the other. Merged, the two have no edge there; drawn separately, the first one's
    // outline crosses the second.
    EXPECT_TRUE(LooksLike(At(1.5f, 0), kBlue));

    Layer.MergeLayerObjects = false;
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(1.5f, 0), kRed));
}

TEST_F(OutlineTest, FillInnerGlowAndOffsetEachShow) {
    AddOutlined({});
    Layer.Settings = {.InnerColor = kGreen, .InnerWidth = 8, .FillColor = Color::White(), .OutlineRenderMode = 0};
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(0, 0), Color::White()));
    // This point is 0.3 inside the edge, where the inner glow covers the white fill.
    EXPECT_TRUE(LooksLike(At(2.7f, 0), kGreen));

    Layer.Settings = {.DrawInvertedOutline = false, .Offset = 3, .OutlineRenderMode = 0};
    DrawFrame();
    // Without an offset the outline has ended before 4.5, so red at 5.5 comes from the offset
    // alone.
    EXPECT_TRUE(LooksLike(At(5.5f, 0), kRed));
}

TEST_F(OutlineTest, TheClampedSideGoesRound) {
    AddOutlined({});
    Layer.Settings.UseDotClamp = true;
    Layer.Settings.CircularAnimation = true;
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(0, 3.4f), kRed));
    EXPECT_TRUE(LooksLike(At(0, -3.4f), Color::Black()));

    // In 0.785 seconds the clamped side moves from the top of the square to the bottom, half a
    // turn.
    StepSeconds(1.57 / 2);
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(0, 3.4f), Color::Black()));
    EXPECT_TRUE(LooksLike(At(0, -3.4f), kRed));
}

TEST_F(OutlineTest, AlphaTestingFollowsTheTexture) {
    const MaterialPtr cutOut = Material::Make("Unlit");
    // The left half of the texture is opaque and the right half clear. On a square from -3 to 3
    // the visible part ends at x = 0, so the outline runs at 0.5 and not at 3.5.
    cutOut->SetMainTexture(Texture::Painted({32, 1}, [](Vec2 uv) { return kBlue.WithAlpha(uv.x < 0.5f ? 1 : 0); }));
    AddOutlined({}).GetObject().GetComponent<Renderer>()->SetMaterial(cutOut);
    Layer.Settings.OutlineRenderMode = OutlineRenderFlags::kEnableAlphaTesting;
    Layer.Settings.OutlineAlphaCutoff = 0.5f;
    DrawFrame();

    EXPECT_TRUE(LooksLike(At(0.5f, 0), kRed));
    EXPECT_TRUE(LooksLike(At(3.5f, 0), Color::Black()));
}

TEST_F(OutlineTest, AnObjectIsInOneLayerAtATime) {
    OutlineBehaviour& outline = AddOutlined({});
    outline.SetLayerName("A");
    MorvixOutlineFeature::Add("B", outline.GetObject(), {});

    // The default layer, A and B all remain, since a layer stays in the list after its last object
    // has left.
    ASSERT_EQ(TheFeature->Layers().size(), 3u);
    EXPECT_TRUE(Layer.Objects.empty());
    EXPECT_TRUE(TheFeature->LayerNamed("A").Objects.empty());
    EXPECT_EQ(TheFeature->LayerNamed("B").Objects.size(), 1u);
}

TEST(GaussSamplesTest, FollowTheBellCurveUpToTheWidth) {
    // The weights follow a normal curve whose deviation is half the width. For width 10 it is 5:
    // the first weight is 1 / (5 * sqrt(2 * pi)) = 0.079788, and the one at 9 is that times
    // exp(-81 / 50), or 0.015790. From the width on they are 0, so width 0 gives no weight at all.
    EXPECT_NEAR(GaussSamples(10)[0], 0.079788f, 1e-6f);
    EXPECT_NEAR(GaussSamples(10)[9], 0.015790f, 1e-6f);
    EXPECT_EQ(GaussSamples(10)[10], 0);
    EXPECT_EQ(GaussSamples(0)[0], 0);
}

class FoamTest : public FeatureTest<MorvixFoamOutlineFeature> {
protected:
    // The most red that a point gets while the lines pass over it, and the least.
    std::pair<float, float> RedRangeAt(float x, float y) {
        // The range starts reversed, so that the first sample sets both ends. Six samples 0.4
        // seconds apart span 2.4 seconds, and time runs on from one call to the next.
        std::pair<float, float> range{1, 0};
        for (int sample = 0; sample < 6; ++sample) {
            StepSeconds(0.4);
            DrawFrame();
            range = {std::min(range.first, At(x, y).R), std::max(range.second, At(x, y).R)};
        }
        return range;
    }
};

TEST_F(FoamTest, LinesPassAroundTheObjectAndOverItOnlyWhenFilled) {
    AddSquare({}, 6, kBlue).GetObject().AddComponent<FoamOutlineBehaviour>();
    // A point 0.3 outside the edge must see both a gap and a line, which proves that the lines
    // move.
    const auto [least, most] = RedRangeAt(3.3f, 0);
    EXPECT_LT(least, 0.1f);
    EXPECT_GT(most, 0.6f);
    EXPECT_EQ(RedRangeAt(0, 0).second, 0);

    TheFeature->LayerNamed(OutlineLayers::kDefault).Settings.FillCenter = true;
    EXPECT_GT(RedRangeAt(0, 0).second, 0.6f);
}

class TimeOfDayTest : public FeatureTest<TimeOfDayFeature> {
protected:
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f};

    TimeOfDayTest() {
        AddSquare({0, 0, 2}, 20, kGrey);
        Floor.SetRotation(Euler(-90, 0, 0));
        DrawFrame();
        // Tests compare with this drawn colour instead of kGrey, so the lighting of the scene does
        // not matter to them.
        Plain = At(0, 0);
    }

    SceneObject& Floor = SceneObject::Create("Floor");
    Color Plain;
};

TEST_F(TimeOfDayTest, MarkersDarkenAndBrightenWhereTheyLie) {
    SceneObject& shadow = AddShadowMarker(Floor, {-5, 0, 0}, {6, 6}, 0.8f);
    AddLightMarker(Floor, {5, 0, 0}, 3, kRed);
    DrawFrame();
    EXPECT_LT(At(-5, 0).G, 0.2f);
    EXPECT_GT(At(5, 0).R, Plain.R + 0.2f);
    EXPECT_NEAR(At(5, 0).G, Plain.G, 0.01f);
    // This point lies outside both markers and must keep its colour exactly.
    EXPECT_TRUE(LooksLike(At(0, 7), Plain, 0));

    shadow.SetActive(false);
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(-5, 0), Plain, 0));
    EXPECT_TRUE(TheFeature->ShadowsRenderers().empty());
}

TEST_F(TimeOfDayTest, DepthTestingHidesCoveredMarkersAndNoIntensityDrawsNothing) {
    const int plainCalls = Device.Stats().DrawCalls;
    // The floor is turned by -90 degrees about x, so a local height of -5 becomes a depth of 5,
    // behind the grey square at 2.
    SceneObject& buried = AddShadowMarker(Floor, {0, -5, 0}, {6, 6}, 0.8f);
    // The behaviour is registered already; a second call must not list it twice.
    TimeOfDayFeature::Register(*buried.GetComponent<ShadowBehaviour>());
    EXPECT_EQ(TheFeature->ShadowsRenderers().size(), 1u);
    DrawFrame();
    EXPECT_LT(At(0, 0).G, 0.2f);

    TheFeature->Settings.EnableDepthTesting = true;
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(0, 0), Plain, 0));

    TheFeature->Settings.Intensity = 0;
    DrawFrame();
    // No intensity means that the passes are left out, not drawn without effect: the count equals
    // that of the constructor's frame, which had no markers.
    EXPECT_EQ(Device.Stats().DrawCalls, plainCalls);
}

using RenderersTest = test::DrawingTest;

TEST_F(RenderersTest, SpaceLiesBehindTheSceneAndChangesForPlacement) {
    SetUpRenderers();
    AddSquare({}, 4, kRed);
    DrawFrame();
    // The red square reaches only to 2, so this corner shows the background alone.
    const Color space = At(-6, -6);
    EXPECT_GT(space.B, 0.2f);
    EXPECT_TRUE(LooksLike(At(0, 0), kRed));

    // Index 1 is the renderer that CameraRendererSwitcher selects for ReadyToBuild.
    Viewer.RendererIndex = 1;
    DrawFrame();
    EXPECT_FALSE(LooksLike(At(-6, -6), space));
    EXPECT_TRUE(LooksLike(At(0, 0), kRed));
}

}  // namespace
}  // namespace orbika::rendering
