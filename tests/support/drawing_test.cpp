/*
 * Renders a test's scene through the engine's pipeline into an offscreen context and reads the
 * picture back, so that a test can check the colour at a point of the world. The suite's setup
 * makes one device, which each test's constructor borrows by reference, so the setup has to come
 * first and the teardown last. A test then adds squares, draws a frame and samples that frame.
 */
#include "support/drawing_test.h"

#include "engine/drawing/render_pipeline.h"
#include "platform/desktop/offscreen_context.h"

namespace orbika::test {
namespace {

// Making a context is slow, so the tests of one suite share theirs.
struct SharedDevice {
    // Stands before the device, since members are built in order: the context exists when the
    // device is made, and outlives it.
    platform::OffscreenContext Context{DrawingTest::kSize, DrawingTest::kSize};
    std::unique_ptr<Gpu> Device = Gpu::Create();
};

std::unique_ptr<SharedDevice> sharedDevice;

}  // namespace

void DrawingTest::SetUpTestSuite() { sharedDevice = std::make_unique<SharedDevice>(); }

void DrawingTest::TearDownTestSuite() { sharedDevice.reset(); }

DrawingTest::DrawingTest()
    : Device(*sharedDevice->Device), Viewer(SceneObject::Create("Camera").AddComponent<Camera>()) {
    TheWorld.SetScreenSize(Vec2(kSize));
    Viewer.GetObject().SetTag(Camera::kMainTag);
    Viewer.GetObject().SetPosition({0, 0, -20});
    // Half the picture's height in units: 200 / 10 / 2 = 10, so y runs from -10 to 10.
    Viewer.OrthographicSize = kSize / kUnit / 2;
    Viewer.Background = Color::Black();
}

MeshRenderer& DrawingTest::AddSquare(Vec3 center, float side, Color color) {
    SceneObject& square = SceneObject::Create("Square");
    square.SetPosition(center);
    square.SetLocalScale(side);

    const MeshPtr quad = Mesh::Quad();
    // A copy, so that the change below goes into this square's own mesh and not into the quad.
    std::vector<Vertex> corners(quad->Vertices().begin(), quad->Vertices().end());
    for (Vertex& corner : corners) corner.Emissive = 1;
    const std::vector<uint32_t> indices(quad->Indices().begin(), quad->Indices().end());
    const MaterialPtr material = Material::Make("Lit");
    material->SetColor("_MainColor", color);
    return square.AddComponent<MeshRenderer>(std::make_shared<Mesh>(corners, indices), material);
}

void DrawingTest::DrawFrame() {
    Global<RenderPipeline>().Draw(Device, Vec2i(kSize));
    _frame = Device.ReadPixels();
}

Color DrawingTest::At(float x, float y) const {
    // Needs a DrawFrame before it. With 200 pixels and 10 to a unit, the point (1, -2) reads pixel
    // (110, 80).
    return _frame->PixelAt(static_cast<int>(kSize / 2 + x * kUnit), static_cast<int>(kSize / 2 + y * kUnit));
}

::testing::AssertionResult LooksLike(Color actual, Color expected, float tolerance) {
    // The narrowing to three components drops alpha from the comparison.
    const Vec3 difference = glm::abs(actual.ToVec4() - expected.ToVec4());
    if (glm::all(glm::lessThanEqual(difference, Vec3(tolerance)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the colour is " << actual.R << ", " << actual.G << ", " << actual.B;
}

}  // namespace orbika::test
