/*
 * Runs renderings from request to release. Render fills a free view, wraps it in a handle and
 * lists the handle. Releasing the handle frees the view and raises an event, through which Forget
 * takes the handle off the list.
 */
#include "rendering/offscreen/manual_renderer.h"

namespace orbika::rendering::offscreen {

void RenderingHandle::Release() {
    // Set before anything else, so a repeated call, even from a listener of the event, does
    // nothing.
    if (std::exchange(_isDisposed, true)) return;
    // If the view is already destroyed, the event still goes out and the list stays correct.
    if (_cameraView) _cameraView->Release();
    OnHandleReleased.Invoke(this);
}

ManualCameraView& RenderingHandle::BusyView() const {
    if (_isDisposed) throw std::logic_error("");
    return *_cameraView;
}

RenderTextureDescriptor ManualRenderer::DefaultTextureDescriptor() const {
    return {.Width = 1024, .Height = 1024, .Format = PixelFormat::Rgba8, .DepthBits = 0, .Samples = 2};
}

std::shared_ptr<IRenderHandle> ManualRenderer::Render(const RenderObjectDescriptor& objectDescriptor,
                                                      const RenderTextureDescriptor& textureDescriptor,
                                                      const CameraDescriptor& cameraDescriptor) {
    ManualCameraView& view = _cameraCollection->GetFreeView();
    view.Apply(objectDescriptor, textureDescriptor, cameraDescriptor);

    const auto handle = std::make_shared<RenderingHandle>(view);
    _activeRenderingHandles.push_back(handle);
    handle->OnHandleReleased.Add(this, &ManualRenderer::Forget);
    return handle;
}

void ManualRenderer::StopAllRenderings() {
    // Empties the member first. Each Release calls Forget, which erases from that list and would
    // upset a loop running over it.
    for (const auto& handle : std::exchange(_activeRenderingHandles, {})) handle->Release();
}

void ManualRenderer::Forget(RenderingHandle* handle) {
    std::erase_if(_activeRenderingHandles, [handle](const auto& active) { return active.get() == handle; });
}

}  // namespace orbika::rendering::offscreen
