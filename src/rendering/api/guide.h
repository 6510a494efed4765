#pragma once

#include <string>

#include "engine/drawing/texture.h"
#include "engine/scene/template.h"

// The guide, an animated figure inside flat images. One rig films it into one texture for the whole game.
namespace orbika {
class Archive;
}

namespace orbika::rendering {

// The guide's animator graphs. Each opens with its gesture and then keeps the figure alive.
namespace GuideAnimators {
inline constexpr const char* kIdle = "Animators/Guide/Idle";
inline constexpr const char* kWave = "Animators/Guide/Wave";
inline constexpr const char* kTalk = "Animators/Guide/Talk";
inline constexpr const char* kPoint = "Animators/Guide/Point";
inline constexpr const char* kCheer = "Animators/Guide/Cheer";
inline constexpr const char* kWorried = "Animators/Guide/Worried";
}  // namespace GuideAnimators

// How the guide is shown. The rig's camera looks along +z at the spawn point; the defaults fit the whole figure.
struct GuidePresets {
    // Half the height of the picture.
    float cameraZoom = 1.78f;
    // Seconds before the figure is placed.
    float playDelay = 0;
    // Keeps the figure that is shown already.
    bool usePreviousAnimator = false;
    // The resource paths of an animator graph and of a template.
    std::string runtimeAnimatorController = GuideAnimators::kWave;
    std::string animatorPrefab = "Guide";
    Vec3 spawnPosition{0, -1.6f, 0};
    Vec3 spawnRotationEulerAngles{0, 165, 0};

    void Fields(Archive& archive);
};

class IGuideRendererProvider {
public:
    virtual ~IGuideRendererProvider() = default;

    // Replaces whatever is shown, anywhere. `onReady` runs once the figure is in the picture.
    virtual void Render(const GuidePresets& presets, Callback<> onReady = {}) = 0;
    // Shows any template at once; `cameraFov` is half the height of the picture.
    virtual SceneObject& RenderManual(const Template& recipe, float cameraFov) = 0;
    // Also ends a `Render` that is still waiting.
    virtual void RenderOff() = 0;
};

// The square texture that the rig draws into, for raw images to show.
RenderTexturePtr GuideTexture();

// Something that shows the guide once its owner has given it the provider.
class IGuideImageExtension {
public:
    virtual ~IGuideImageExtension() = default;

    virtual Ref<IGuideRendererProvider> GuideRendererProvider() const = 0;
    virtual void SetGuideRendererProvider(Ref<IGuideRendererProvider> provider) = 0;
};

// Shows the guide in the raw image on its object, which it adds if need be, for as long as it is enabled.
class GuideImageExtension : public Component, public IGuideImageExtension {
public:
    explicit GuideImageExtension(GuidePresets guidePresets = {}) : _guidePresets(std::move(guidePresets)) {}

    Ref<IGuideRendererProvider> GuideRendererProvider() const override { return _provider; }
    void SetGuideRendererProvider(Ref<IGuideRendererProvider> provider) override { _provider = provider; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    GuidePresets _guidePresets;
    Ref<IGuideRendererProvider> _provider;
};

}  // namespace orbika::rendering
