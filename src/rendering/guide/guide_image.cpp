/*
 * Connects an image on the canvas with the rig that films the guide. The two share one cached
 * texture: the rig draws into it and the image displays it. Enabling the image asks the provider
 * for a rendering with its presets, and disabling it ends that rendering.
 */
#include "engine/canvas/image.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "rendering/api/guide.h"

namespace orbika::rendering {

void GuidePresets::Fields(Archive& archive) {
    archive("cameraZoom", cameraZoom);
    archive("playDelay", playDelay);
    archive("usePreviousAnimator", usePreviousAnimator);
    archive("runtimeAnimatorController", runtimeAnimatorController);
    archive("animatorPrefab", animatorPrefab);
    archive("spawnPosition", spawnPosition);
    archive("spawnRotationEulerAngles", spawnRotationEulerAngles);
}

RenderTexturePtr GuideTexture() {
    // It is shown at about half this size, which smooths its edges.
    constexpr RenderTextureDescriptor kDescriptor{.Width = 1024, .Height = 1024, .DepthBits = 24};
    // The name makes this one texture for all callers, so two images that are visible together
    // show the same picture. The factory is needed only while nothing is cached under the name.
    return Resources::Cached<RenderTexture>("GuideRenderTexture",
                                            [&] { return std::make_shared<RenderTexture>(kDescriptor); });
}

void GuideImageExtension::OnCreate() {
    RawImage& image = GetObject().GetOrAddComponent<RawImage>();
    image.SetTexture(GuideTexture());
    image.SetRaycastTarget(false);
    image.SetMaskable(false);
}

void GuideImageExtension::OnEnable() {
    if (_provider) _provider->Render(_guidePresets);
}

void GuideImageExtension::OnDisable() {
    if (_provider) _provider->RenderOff();
}

}  // namespace orbika::rendering
