#pragma once

#include <functional>

#include "engine/canvas/rect_transform.h"
#include "engine/drawing/camera.h"

namespace orbika::samples {

// Keeps an orthographic camera on what a sample shows, inside the part of the window that its page leaves free, so
// that the objects stay whole and large enough to tap in a tall window and a wide one alike. It keeps the camera's
// turn and moves it along its own plane.
class StageFraming : public Component {
public:
    // What to show: boxes in world space. None leaves the camera where it is.
    using Subject = std::function<std::vector<Bounds>()>;

    // Whether the subject may spread beyond the area's sides to the window's, where the page above is a column.
    enum class Across { Area, Screen };

    StageFraming(Ref<Camera> camera, Ref<RectTransform> area, Subject subject, float minSize,
                 Across across = Across::Area)
        : _camera(camera), _area(area), _subject(std::move(subject)), _minSize(minSize), _across(across) {}

    // The orthographic size and the camera position that show the boxes in the area's middle.
    static std::pair<float, Vec3> Frame(const Camera& camera, const std::vector<Bounds>& boxes, Rect area,
                                        float minSize);

private:
    static constexpr float kMargin = 1.1f;
    static constexpr float kClearance = 10;
    void LateUpdate() override;

    Ref<Camera> _camera;
    Ref<RectTransform> _area;
    Subject _subject;
    float _minSize;
    Across _across;
};

// A stage under the root with the main camera, turned so, which the framing keeps on the subject inside the area
// (and across the window's width). The stage is the camera's parent.
Camera& AddFramedStage(SceneObject& root, Ref<RectTransform> area, StageFraming::Subject subject, float minSize,
                       Vec3 eulerAngles);

// The boxes of the colliders under a root.
std::vector<Bounds> CollidersUnder(SceneObject& root);

}  // namespace orbika::samples
