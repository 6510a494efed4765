/*
 * Draws whole frames on a real scene and reads back pixels or device counts to see what the
 * pipeline did. Most tests place coloured squares, call DrawFrame, and compare the colour at a
 * world position with the expected one. Tests of cost first draw an empty frame and count only
 * what is added to it. Others cover textures sent to the device, cameras that draw into textures,
 * particles, shader faults and preparation ahead of play.
 */
#include "engine/canvas/canvas_particles.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/effects/blob_shadow.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/materials.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/resources/resources.h"
#include "support/drawing_test.h"

namespace orbika {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::LooksLike;

class DrawnFrameTest : public test::DrawingTest {
protected:
    // Builds on AddSquare but gives the square an Unlit material of its own, which can be blended.
    // Its colour goes into "_Color", not the "_MainColor" that the plain squares use.
    MeshRenderer& AddGlass(Vec3 center, Color color) {
        MeshRenderer& glass = AddSquare(center, 4, color);
        glass.SetMaterial(Material::Make("Unlit"));
        glass.SharedMaterial()->SetColor("_Color", color);
        return glass;
    }
};

TEST_F(DrawnFrameTest, NearThingsCoverFarOnesAndGlassIsBlendedFromTheBack) {
    // The nearer glass is added first, so drawing in order of creation would fail. Blue must go
    // down before the half-transparent green, giving (0, 0.5, 0.5).
    AddGlass({5, 0, -2}, kGreen.WithAlpha(0.5f));
    AddGlass({5, 0, -1}, kBlue);
    AddGlass({-5, 0, 5}, kBlue);
    AddSquare({-5, 0, 0}, 4, kRed);
    // Being 6 wide, this reaches y = 3 while the red one before it ends at 2, so green shows at
    // 2.5.
    AddSquare({-5, 0, 1}, 6, kGreen);
    DrawFrame();

    EXPECT_TRUE(LooksLike(At(-5, 0), kRed));
    EXPECT_TRUE(LooksLike(At(-5, 2.5f), kGreen));
    EXPECT_TRUE(LooksLike(At(5, 0), {0, 0.5f, 0.5f}));
    EXPECT_TRUE(LooksLike(At(0, 8), Color::Black()));
}

TEST_F(DrawnFrameTest, AMirroredMeshKeepsItsFrontAndATurnedOneShowsNoBack) {
    // A negative scale reverses the winding of the triangles, so culling must be reversed too or
    // the front would vanish.
    AddSquare({-5, 0, 0}, 4, kRed).GetObject().SetLocalScale({-4, 4, 4});
    AddSquare({5, 0, 0}, 4, kRed).GetObject().SetRotation(Euler(0, 180, 0));
    DrawFrame();

    EXPECT_TRUE(LooksLike(At(-5, 0), kRed));
    EXPECT_TRUE(LooksLike(At(5, 0), Color::Black()));
}

TEST_F(DrawnFrameTest, BlocksAndOwnMaterialsTouchOneRendererAlone) {
    // All three squares use this one material, so a change that leaked into it would turn the
    // first square from red.
    const MaterialPtr shared = AddSquare({-6, 0, 0}, 3, kRed).SharedMaterial();
    MeshRenderer& withBlock = AddSquare({0, 0, 0}, 3, kRed);
    MeshRenderer& withOwn = AddSquare({6, 0, 0}, 3, kRed);
    withBlock.SetMaterial(shared);
    withOwn.SetMaterial(shared);
    withBlock.Properties().SetColor("_MainColor", kGreen);
    withOwn.OwnMaterial()->SetColor("_MainColor", kBlue);
    DrawFrame();

    EXPECT_TRUE(LooksLike(At(-6, 0), kRed));
    EXPECT_TRUE(LooksLike(At(0, 0), kGreen));
    EXPECT_TRUE(LooksLike(At(6, 0), kBlue));
    // Asking again must return the same copy, not make another.
    EXPECT_EQ(withOwn.OwnMaterial(), withOwn.OwnMaterial());
}

TEST_F(DrawnFrameTest, AJointCarriesItsVerticesEvenWhenBoundAtScaleZero) {
    MeshRenderer& pattern = AddSquare({}, 1, kRed);
    // The pattern only lends its mesh and material; disabled, it cannot cover the centre that must
    // be black.
    pattern.SetEnabled(false);
    SceneObject& figure = SceneObject::Create("Figure");
    SceneObject& joint = figure.AddChild("Joint");
    joint.SetLocalPosition({0, 1, 0});
    // At scale zero the world matrix has no inverse, so a bind pose worked out through it would
    // lose the vertices.
    figure.SetLocalScale(0);
    auto& body = figure.AddComponent<SkinnedMeshRenderer>(pattern.GetMesh(), pattern.SharedMaterial());
    body.SetJoints({joint});

    // The joint moves 3 units from where it was bound, and the figure's scale of 2 makes that 6 in
    // the world.
    figure.SetLocalScale(2);
    joint.SetLocalPosition({3, 1, 0});
    DrawFrame();

    EXPECT_TRUE(LooksLike(At(6, 0), kRed));
    EXPECT_TRUE(LooksLike(At(0, 0), Color::Black()));
    EXPECT_EQ(body.WorldBounds().Center(), Vec3(6, 0, 0));
}

TEST_F(DrawnFrameTest, ChangedPixelsReachTheDevice) {
    const auto texture = Texture::Painted({2, 2}, [](Vec2) { return kRed; });
    // Point filtering keeps each texel's edge sharp, so neighbouring colours do not mix at the
    // sampled places.
    texture->Filter = TextureFilter::Point;
    AddGlass({}, Color::White()).SharedMaterial()->SetMainTexture(texture);
    // This frame puts the red picture on the device, so the next one has to send the change.
    DrawFrame();
    const uint8_t green[] = {0, 255, 0, 255};
    // Only the upper right texel changes. The glass is 4 wide, so that texel covers 0 to 2 on both
    // axes.
    texture->SetPixels({{1, 1}, {1, 1}}, green);
    DrawFrame();

    EXPECT_TRUE(LooksLike(At(1, 1), kGreen));
    EXPECT_TRUE(LooksLike(At(-1, 1), kRed));
    EXPECT_TRUE(LooksLike(At(1, -1), kRed));
}

TEST_F(DrawnFrameTest, ChangesFarApartAreSentWithoutWhatLiesBetweenThem) {
    const auto painted = [] { return Texture::Painted({4, 4}, [](Vec2) { return kRed; }); };
    const uint8_t green[] = {0, 255, 0, 255, 0, 255, 0, 255};
    const auto change = [&](Texture& texture) {
        texture.SetPixels({{0, 0}, {1, 1}}, std::span(green, 4));
        texture.SetPixels({{3, 3}, {1, 1}}, std::span(green, 4));
        // Beside the last one.
        texture.SetPixels({{1, 3}, {2, 1}}, green);
    };
    const auto counted = painted();
    change(*counted);
    // The last two changes touch and join into one region from x = 1, three wide. The far corner
    // stays apart, so the texels between are not sent.
    EXPECT_EQ(counted->TakeChangedRegions(), (std::vector<PixelRect>{{{0, 0}, {1, 1}}, {{1, 3}, {3, 1}}}));
    // Taking the regions also clears them.
    EXPECT_TRUE(counted->TakeChangedRegions().empty());

    const auto shown = painted();
    shown->Filter = TextureFilter::Point;
    AddGlass({}, Color::White()).SharedMaterial()->SetMainTexture(shown);
    DrawFrame();
    change(*shown);
    DrawFrame();
    // Each texel covers one world unit, so texel (0, 0) is centred on (-1.5, -1.5) and texel (1,
    // 3) on (-0.5, 1.5).
    for (const Vec2& changed : {Vec2{-1.5f, -1.5f}, Vec2{1.5f, 1.5f}, Vec2{-0.5f, 1.5f}}) {
        EXPECT_TRUE(LooksLike(At(changed.x, changed.y), kGreen)) << changed.x << ", " << changed.y;
    }
    EXPECT_TRUE(LooksLike(At(-0.5f, -0.5f), kRed));
    EXPECT_TRUE(LooksLike(At(1.5f, -1.5f), kRed));
}

TEST_F(DrawnFrameTest, ACamerasTextureShowsInTheSameFrame) {
    // Five high and centred at 2.5, the square fills only the upper half of the second camera's
    // view and leaves its background below.
    AddSquare({100, 2.5f, 5}, 5, kGreen);
    Camera& second = SceneObject::Create("Second").AddComponent<Camera>();
    second.GetObject().SetPosition({100, 0, 0});
    second.Background = kBlue;
    const MaterialPtr screen = AddGlass({}, Color::White()).SharedMaterial();

    // Pairs of depth bits and sample counts, so that targets with and without depth or
    // multisampling are tried. Each gets a single frame, so the texture must be filled before the
    // glass that shows it is drawn.
    for (const auto& [depthBits, samples] : {std::pair{24, 1}, {24, 4}, {0, 1}, {0, 2}}) {
        second.TargetTexture =
            std::make_shared<RenderTexture>(RenderTextureDescriptor{32, 32, PixelFormat::Rgba8, depthBits, samples});
        screen->SetMainTexture(second.TargetTexture);
        DrawFrame();
        EXPECT_TRUE(LooksLike(At(0, 1), kGreen)) << depthBits << " bits, " << samples << " samples";
        EXPECT_TRUE(LooksLike(At(0, -1), kBlue));
    }
}

TEST_F(DrawnFrameTest, AReleasedRenderTextureComesBackEmpty) {
    AddSquare({100, 0, 5}, 50, kGreen);
    Camera& second = SceneObject::Create("Second").AddComponent<Camera>();
    second.GetObject().SetPosition({100, 0, 0});
    const auto texture = std::make_shared<RenderTexture>(RenderTextureDescriptor{32, 32});
    second.TargetTexture = texture;
    AddGlass({}, Color::White()).SharedMaterial()->SetMainTexture(texture);
    DrawFrame();
    // With its camera off, the texture is no longer redrawn and must keep its last picture.
    second.SetEnabled(false);
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(0, 0), kGreen));

    // Releasing drops the picture, so the glass shows black until the camera draws again.
    texture->Release();
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(0, 0), Color::Black()));
    second.SetEnabled(true);
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(0, 0), kGreen));
}

TEST_F(DrawnFrameTest, StillMeshesOfOneMaterialNearOneAnotherShareACallAndMayStillMove) {
    DrawFrame();
    // Whatever an empty frame costs is subtracted below, so the test does not depend on it.
    const int emptyFrame = Device.Stats().DrawCalls;
    MeshRenderer& first = AddSquare({1, 0, 0}, 2, kRed);
    const MaterialPtr shared = first.SharedMaterial();
    MeshRenderer& moving = AddSquare({4, 0, 0}, 2, kRed);
    std::vector<Ref<MeshRenderer>> others{moving};
    for (const float x : {7.f, 10.f}) others.emplace_back(AddSquare({x - 3, 5, 0}, 2, kRed));
    for (const float x : {1.f, 4.f}) {
        MeshRenderer& mirrored = AddSquare({x, -5, 0}, 2, kRed);
        // Mirrored squares wind the other way, so they cannot share a call with the plain ones.
        mirrored.GetObject().SetLocalScale({-2, 2, 2});
        others.emplace_back(mirrored);
    }
    for (const Ref<MeshRenderer>& renderer : others) renderer->SetMaterial(shared);
    // Equal blocks share a draw; the block's colour holds over the material's.
    for (int i : {1, 2}) others[i]->Properties().SetColor("_MainColor", kGreen);
    DrawFrame();

    // Six squares take three calls: the plain red pair, the green pair with equal blocks, and the
    // mirrored pair.
    EXPECT_EQ(Device.Stats().DrawCalls, emptyFrame + 3);
    for (const Vec2& red : {Vec2(1, 0), Vec2(4, 0), Vec2(1, -5), Vec2(4, -5)}) {
        EXPECT_TRUE(LooksLike(At(red.x, red.y), kRed)) << red.x << " " << red.y;
    }
    EXPECT_TRUE(LooksLike(At(4, 5), kGreen));
    EXPECT_TRUE(LooksLike(At(7, 5), kGreen));

    moving.GetObject().SetPosition({-4, 0, 0});
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(-4, 0), kRed));
    EXPECT_TRUE(LooksLike(At(4, 0), Color::Black()));
    // The moved square stays in its group, so the count does not rise.
    EXPECT_EQ(Device.Stats().DrawCalls, emptyFrame + 3);

    // One that leaves the group, or takes a block of its own, is drawn as it now is.
    moving.Properties().SetColor("_MainColor", kBlue);
    first.SetEnabled(false);
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(-4, 0), kBlue));
    EXPECT_TRUE(LooksLike(At(1, 0), Color::Black()));
}

TEST_F(DrawnFrameTest, MeshesOnBothSidesOfACellsMiddleShareItsCall) {
    DrawFrame();
    const int emptyFrame = Device.Stats().DrawCalls;
    // The two squares lie three units either side of the origin and differ in depth, yet must be
    // merged.
    const MaterialPtr shared = AddSquare({-3, 0, 0}, 2, kRed).SharedMaterial();
    AddSquare({3, 0, -1}, 2, kRed).SetMaterial(shared);
    DrawFrame();
    EXPECT_EQ(Device.Stats().DrawCalls, emptyFrame + 1);
}

TEST_F(DrawnFrameTest, MergedMeshesLeaveOutTheFacesThatTheCameraSeesFromBehind) {
    DrawFrame();
    const int emptyFrame = Device.Stats().Triangles;
    const MaterialPtr shared = Material::Make("Lit");
    std::vector<Ref<SceneObject>> cubes;
    for (const float x : {-3.f, 3.f}) {
        SceneObject& cube = SceneObject::Create("Cube");
        cube.SetPosition({x, 0, 0});
        cube.SetLocalScale(2);
        // Tilted about two axes, a cube shows three of its six faces to an orthographic view.
        cube.SetRotation(Euler(20, 30, 0));
        cube.AddComponent<MeshRenderer>(Mesh::Cube(), shared);
        cubes.emplace_back(cube);
    }
    const auto drawn = [&] {
        DrawFrame();
        return Device.Stats().Triangles - emptyFrame;
    };

    // Of each cube's twelve triangles, the six facing away are left out.
    EXPECT_EQ(drawn(), 12);
    EXPECT_FALSE(LooksLike(At(-3, 0), Color::Black()));
    // Moving keeps that; a cube that turns keeps all its faces from then on, and still shows.
    cubes[0]->SetPosition({-4, 0, 0});
    EXPECT_EQ(drawn(), 12);
    cubes[0]->SetRotation(Euler(-20, 200, 0));
    // The turned cube counts all 12 triangles and the other still 6.
    EXPECT_EQ(drawn(), 18);
    EXPECT_FALSE(LooksLike(At(-4, 0), Color::Black()));
    // With perspective, which side shows depends on where a face is, so every face is drawn.
    Viewer.Orthographic = false;
    Viewer.GetObject().SetPosition({0, 0, -30});
    EXPECT_EQ(drawn(), 24);
}

TEST_F(DrawnFrameTest, WhatIsOutOfViewCostsNothingAndShadowsShareOneCall) {
    DrawFrame();
    const int emptyFrame = Device.Stats().DrawCalls;
    // This square lies outside the view, so the one extra call belongs to the twenty shadows.
    AddSquare({50, 0, 0}, 4, kRed);
    for (int i = 0; i < 20; ++i) SceneObject::Create("Crew").AddComponent<BlobShadow>();
    DrawFrame();

    EXPECT_EQ(Device.Stats().DrawCalls, emptyFrame + 1);
}

TEST_F(DrawnFrameTest, ParticlesShowInTheWorldAndInCanvasesUntilTheyEnd) {
    // One motionless particle of size 4 makes a steady spot to sample.
    ParticleSettings spot{.Loops = false, .Burst = 1, .Speed = 0, .Sprite = ParticleSprite::Disc, .Size = 4};
    spot.ColorOverLife = Gradient::Constant(kRed);
    SceneObject& inWorld = SceneObject::Create("Sparks");
    inWorld.SetPosition({7, 7, 0});
    inWorld.AddComponent<ParticleSystem>(spot);
    CanvasParticles::Add(MakeScreenCanvas(SceneObject::Create("Screen")).Child("Sparks").GetObject(), spot);

    // The spot must still show after 0.6 seconds and be gone after 1.2, both in the world at (7,
    // 7) and on the canvas at the centre.
    for (const Color expected : {kRed, Color::Black()}) {
        StepSeconds(0.6);
        DrawFrame();
        EXPECT_TRUE(LooksLike(At(7, 7), expected));
        EXPECT_TRUE(LooksLike(At(0, 0), expected));
    }
}

TEST_F(DrawnFrameTest, APlaneCutKeepsTheFrontAndTheHologramTheBack) {
    MeshRenderer& module = AddSquare({}, 10, kRed);
    // The plane faces along x through the origin. It is set on the renderer rather than the
    // material, so it holds for both materials tried below.
    module.Properties().SetVector("_Plane", {1, 0, 0, 0});
    module.Properties().SetColor("_MainColor", kRed);
    module.SetMaterial(Material::Make("PlaneCut"));
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(3, 0), kRed));
    EXPECT_TRUE(LooksLike(At(-3, 0), Color::Black()));

    module.SetMaterial(Material::Make("Hologram"));
    DrawFrame();
    EXPECT_TRUE(LooksLike(At(3, 0), Color::Black()));
    EXPECT_GT(At(-3, 0).B, 0.2f);
}

// The log fails the test on any shader that does not compile.
TEST_F(DrawnFrameTest, EveryPassOfEveryShaderCompiles) {
    DrawFrame();
    const MeshPtr quad = Mesh::Quad();
    const Mat4 joint(1);
    int drawn = Device.Stats().DrawCalls;
    for (const Resources::File& file : Resources::ListFiles("Shaders", "glsl")) {
        const std::string name = file.Path.substr(std::string_view("Shaders/").size());
        // Included pieces are not shaders by themselves.
        if (name.starts_with("Include/")) continue;
        const MaterialPtr material = Material::Make(name);
        for (int pass = 0; pass < std::ssize(material->GetShader().Passes()); ++pass) {
            Device.DrawMesh(*quad, 0, *material, {.Pass = pass, .Joints = {&joint, 1}});
            // The expected count rises with each pass, so a pass that draws nothing fails under
            // its shader's name.
            EXPECT_EQ(Device.Stats().DrawCalls, ++drawn) << name;
        }
    }
}

TEST_F(DrawnFrameTest, ShadersAreReadiedAFewEachFrameAndDrawAsBefore) {
    AddSquare({}, 4, kRed);
    DrawFrame();
    // The colour drawn without preparation is the reference for the frame drawn after it.
    const Color unprepared = At(0, 0);

    RenderPipeline& pipeline = Global<RenderPipeline>();
    pipeline.PrepareEveryShader();
    pipeline.Prepare(Mesh::Quad());
    DrawFrame();
    // One frame must not finish the work, which shows that it is spread out.
    EXPECT_TRUE(pipeline.IsPreparing());
    // The limit of 50 frames makes preparation that never ends fail instead of hanging the test.
    for (int frame = 0; frame < 50 && pipeline.IsPreparing(); ++frame) DrawFrame();
    EXPECT_FALSE(pipeline.IsPreparing());
    EXPECT_TRUE(LooksLike(At(0, 0), unprepared));
}

TEST_F(DrawnFrameTest, AFaultyShaderIsReportedWithItsPlaceAndDrawsNothing) {
    // The misspelt word stands on the second line of the text, which is the line the report must
    // name.
    Resources::Override("Shaders/Misspelt", "// A typo\n#pass blend=alhpa\n", "glsl");
    Resources::Override("Shaders/Broken", "void main() { nonsense; }\n", "glsl");
    // All three squares lie on the same spot, so black there means that none of them drew.
    for (const char* name : {"Misspelt", "Broken", "Absent"}) AddSquare({}, 4, kRed).SetMaterial(Material::Make(name));
    DrawFrame();

    EXPECT_TRUE(Logs.Claim("Shaders/Misspelt.glsl:2: unknown word 'alhpa'"));
    EXPECT_TRUE(Logs.Claim("Shaders/Broken.glsl, pass 0"));
    EXPECT_TRUE(Logs.Claim("there is no Shaders/Absent.glsl"));
    EXPECT_TRUE(LooksLike(At(0, 0), Color::Black()));
}

// Remembers the picture that it was prepared for and the one that it first serves.
class PreparedFeature : public RenderFeature {
public:
    int PassEvent() const override { return RenderPassEvent::kAfterTransparents; }
    void Execute(RenderContext& context) override {
        // Only the first picture is kept, so later frames cannot hide a change of texture.
        if (!Served) Served = &context.Target;
    }
    // Answers true once, for the first picture, and false afterwards, but counts every call so the
    // test can tell when preparing ends.
    bool Prepare(Gpu& /*device*/, const RenderTexture& picture) override {
        ++Preparations;
        if (Prepared) return false;
        Prepared = &picture;
        return true;
    }

    const RenderTexture* Prepared = nullptr;
    const RenderTexture* Served = nullptr;
    int Preparations = 0;
};

TEST_F(DrawnFrameTest, TheFramesBeforePlayMakeTheCamerasPictureAndKeepItForTheFirstFrameOfPlay) {
    const auto feature = std::make_shared<PreparedFeature>();
    RenderPipeline& pipeline = Global<RenderPipeline>();
    pipeline.AddFeature(0, feature);
    AddSquare({}, 4, kRed);
    // With the camera off, the frames before play must stay black even though its picture is being
    // made.
    Viewer.SetEnabled(false);
    pipeline.PrepareTargets();

    // Longer than the pool keeps an idle texture.
    for (int frame = 0; frame < 40; ++frame) {
        DrawFrame();
        ASSERT_TRUE(LooksLike(At(0, 0), Color::Black())) << "frame " << frame;
    }
    ASSERT_NE(feature->Prepared, nullptr);
    EXPECT_EQ(feature->Prepared->Size(), Vec2i(kSize));

    Viewer.SetEnabled(true);
    DrawFrame();
    // Comparing addresses shows that the first frame of play used the prepared texture itself, not
    // a new one of equal size.
    EXPECT_EQ(feature->Served, feature->Prepared);
    EXPECT_TRUE(LooksLike(At(0, 0), kRed));

    const int preparations = feature->Preparations;
    Viewer.SetEnabled(false);
    DrawFrame();
    EXPECT_EQ(feature->Preparations, preparations) << "preparing ends with the first frame of play";
}

}  // namespace
}  // namespace orbika
