#pragma once

#include "engine/drawing/camera.h"
#include "engine/drawing/gpu.h"
#include "engine/drawing/renderer.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika::test {

// A world with a real graphics context and a main camera that looks along +z at black. One unit is `kUnit` pixels,
// and the origin lies in the middle of the picture.
class DrawingTest : public WorldTest {
public:
    static constexpr int kSize = 200;
    static constexpr float kUnit = 10;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    DrawingTest();

    // A square that faces the camera, in a flat opaque colour.
    MeshRenderer& AddSquare(Vec3 center, float side, Color color);

    // Draws a frame and reads it back.
    void DrawFrame();
    // The colour of the last frame at a point of the world's xy plane.
    Color At(float x, float y) const;
    const Texture& Frame() const { return *_frame; }

    Gpu& Device;
    Camera& Viewer;

private:
    std::optional<Texture> _frame;
};

// Compares red, green and blue.
::testing::AssertionResult LooksLike(Color actual, Color expected, float tolerance = 0.04f);

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

}  // namespace orbika::test
