/*
 * Declares the handle of one rendering and the service that creates it. The handle refers to a
 * pooled view and knows nothing of the service, which learns of a release through the handle's
 * event.
 */
#pragma once

#include "rendering/offscreen/camera_collection.h"

namespace orbika::rendering::offscreen {

// Ties a busy camera to whoever shows its picture.
class RenderingHandle : public IRenderHandle {
public:
    explicit RenderingHandle(ManualCameraView& cameraView) : _cameraView(cameraView) {}

    SceneObject& RenderObject() const override { return *BusyView().ActiveObject(); }
    RenderTexturePtr RenderTexture() const override { return BusyView().ActiveRenderTexture(); }
    void Release() override;

    // Raised once, after the view has been freed.
    Event<RenderingHandle*> OnHandleReleased;

private:
    // Throws after the release, because the view may by then be filming someone else's object.
    ManualCameraView& BusyView() const;

    Ref<ManualCameraView> _cameraView;
    bool _isDisposed = false;
};

// Hands out the pooled cameras and keeps track of the renderings that are running.
class ManualRenderer : public Object, public IManualRenderer {
public:
    // Has to come before the first Render, which takes its view from this pool.
    void Initialize(CameraCollection& cameraCollection) { _cameraCollection = cameraCollection; }

    RenderTextureDescriptor DefaultTextureDescriptor() const override;
    std::shared_ptr<IRenderHandle> Render(const RenderObjectDescriptor& objectDescriptor,
                                          const RenderTextureDescriptor& textureDescriptor,
                                          const CameraDescriptor& cameraDescriptor) override;
    void StopAllRenderings() override;

private:
    void Forget(RenderingHandle* handle);

    Ref<CameraCollection> _cameraCollection;
    // Shares ownership, so a rendering goes on when its caller drops the handle, and
    // StopAllRenderings can still end it.
    std::vector<std::shared_ptr<RenderingHandle>> _activeRenderingHandles;
};

}  // namespace orbika::rendering::offscreen
