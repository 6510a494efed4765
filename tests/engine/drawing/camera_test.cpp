/*
 * Checks that a camera's conversions between world and screen agree with each other and with its
 * matrices, how the main camera is found, and when a renderer counts as visible. The fixture's one
 * camera is shared by the helpers of each test. No frame is stepped, so the answers must follow
 * changes at once.
 */
#include "engine/drawing/camera.h"

#include "engine/drawing/materials.h"
#include "engine/drawing/renderer.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika {
namespace {

class CameraTest : public test::WorldTest {
protected:
    Camera& TheCamera = SceneObject::Create("Camera").AddComponent<Camera>();
};

TEST_F(CameraTest, ScreenPointsRaysAndMatricesAgree) {
    TheCamera.GetObject().SetPosition({20, 30, -20});
    TheCamera.GetObject().SetRotation(Euler(45, -45, 0));
    const Vec3 point{2, 1, -1};

    for (const bool orthographic : {true, false}) {
        TheCamera.Orthographic = orthographic;
        const Vec3 screen = TheCamera.WorldToScreenPoint(point);
        EXPECT_LT(glm::distance(TheCamera.ScreenToWorldPoint(screen), point), 1e-3f);

        const Ray ray = TheCamera.ScreenPointToRay(screen);
        // If the ray passes through the point, walking the point's distance from the origin along
        // it must land there.
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.Origin, point)), point), 1e-3f);

        const Vec4 clip = TheCamera.ProjectionMatrix() * TheCamera.ViewMatrix() * Vec4(point, 1);
        // Dividing by w gives -1 to 1, then adding one and halving gives 0 to 1, which the pixel
        // size turns into pixels.
        EXPECT_LT(glm::distance((Vec2(clip) / clip.w + 1.0f) * 0.5f * TheCamera.PixelSize(), Vec2(screen)), 0.01f);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeight) {
    TheCamera.OrthographicSize = 10;
    // A point 10 above the centre sits on the top edge at 960, and the third number is its depth,
    // 7.
    EXPECT_EQ(TheCamera.WorldToScreenPoint({0, 10, 7}), Vec3(270, 960, 7));
}

TEST_F(CameraTest, MainIsTheEnabledOneWithTheTag) {
    EXPECT_FALSE(Camera::Main());
    TheCamera.GetObject().SetTag(Camera::kMainTag);
    EXPECT_EQ(Camera::Main().Get(), &TheCamera);
    TheCamera.SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTest, VisibilityFollowsViewLayerAndFarPlane) {
    SceneObject& cube = SceneObject::Create("Cube");
    const Renderer& renderer = cube.AddComponent<MeshRenderer>(Mesh::Cube(), Materials::Lit());
    cube.SetPosition({0, 0, 10});
    EXPECT_TRUE(renderer.IsVisible());

    cube.SetPosition({0, 6, 10});
    EXPECT_FALSE(renderer.IsVisible());
    cube.SetPosition({0, 0, 10});

    cube.SetLayer(Camera::kOffStageLayer);
    EXPECT_FALSE(renderer.IsVisible());
    cube.SetLayer(Layers::kDefault);

    // The cube is 10 units away, far beyond this plane.
    TheCamera.FarClip = 0.1f;
    EXPECT_FALSE(renderer.IsVisible());
}

}  // namespace
}  // namespace orbika
