#pragma once

#include <memory>
#include <variant>

#include "engine/drawing/texture.h"
#include "engine/scene/template.h"

// Live 3D objects for flat pictures: each is filmed by a camera of its own, far from the station.
namespace orbika::rendering {

struct CameraDescriptor {
    // In degrees; for an orthographic camera, its size.
    float FieldOfView = 60;
    bool IsOrthographic = false;
};

// What to show: a new instance of a template, or an object as it is, which keeps its parent. The place is relative
// to the camera, which looks along +z.
struct RenderObjectDescriptor {
    std::variant<Template, Ref<SceneObject>> Subject;
    Vec3 LocalPosition;
    Quat LocalRotation;

    bool IsPrefab() const { return std::holds_alternative<Template>(Subject); }
};

// One running rendering. Its object and texture must not be asked for once it is released.
class IRenderHandle {
public:
    virtual ~IRenderHandle() = default;

    virtual SceneObject& RenderObject() const = 0;
    virtual RenderTexturePtr RenderTexture() const = 0;
    // Frees the camera and the texture and destroys the object, even one that was passed in.
    virtual void Release() = 0;
};

class IManualRenderer {
public:
    virtual ~IManualRenderer() = default;

    virtual RenderTextureDescriptor DefaultTextureDescriptor() const = 0;
    virtual std::shared_ptr<IRenderHandle> Render(const RenderObjectDescriptor& objectDescriptor,
                                                  const RenderTextureDescriptor& textureDescriptor,
                                                  const CameraDescriptor& cameraDescriptor) = 0;
    virtual void StopAllRenderings() = 0;
};

}  // namespace orbika::rendering
