#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "rendering/api/selective_rendering.h"

// One look of a module or a piece of equipment, and the components that animate and highlight it.
namespace orbika::balance {

// A renderer, and the materials to return it to.
struct RendererReference {
    Ref<orbika::Renderer> Renderer;
    std::vector<MaterialPtr> DefaultMaterials = {};

    // Takes the present materials as the defaults.
    void Refresh();
    void ResetMaterial() const;
    void SetEnabled(bool enabled) const;
};

// Makes a skin pop up, sink away or bounce. Each animation first completes the one that is running.
class SkinAnimation : public Component {
public:
    // Without `active`, every animation finishes inside the call. The ignored objects are moved out from under it.
    explicit SkinAnimation(bool active = true, std::vector<Ref<SceneObject>> ignoreAnimation = {})
        : _active(active), _ignoreAnimation(std::move(ignoreAnimation)) {}

    virtual void ResetState();
    virtual void PlayActivate(Callback<> onFinished);
    virtual void PlayDeactivate(Callback<> onFinished);
    virtual void PlayUpgrade(Callback<> onFinished);

protected:
    bool IsActive() const { return _active; }

private:
    void OnCreate() override;

    bool _active;
    std::vector<Ref<SceneObject>> _ignoreAnimation;
};

// Shows that a skin is selected.
class ASkinSelector : public Component {
public:
    virtual void Initialize(std::vector<RendererReference> renderers) { _renderers = std::move(renderers); }
    virtual void Select(const MaterialPtr& material) = 0;
    virtual void Preview(const MaterialPtr& material) = 0;
    virtual void Deselect() = 0;

protected:
    std::vector<RendererReference> _renderers;
};

// Draws the skin's renderers a second time, with an overlay material of its own rather than the one it is given.
class SkinSelector : public ASkinSelector {
public:
    explicit SkinSelector(MaterialPtr overlayMaterial, Ref<Renderer> ignoreSelection = {})
        : _overlayMaterial(std::move(overlayMaterial)), _ignoreSelection(std::move(ignoreSelection)) {}

    void Select(const MaterialPtr& material) override;
    void Preview(const MaterialPtr& material) override;
    void Deselect() override;

private:
    void OnDestroy() override { RemoveOverlay(); }
    void RemoveOverlay();

    MaterialPtr _overlayMaterial;
    Ref<Renderer> _ignoreSelection;
    bool _isPreview = false;
    std::vector<rendering::ManualRenderData> _manualRenders;
};
using OverlaySkinSelector = SkinSelector;

// What is switched on and off together as one look. A SkinAnimation and a selector on its object are optional.
class AUpgradableSkin : public Component {
public:
    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }

    // But for the first call, asking for the state it is in does nothing, and does not call back, unless forced.
    virtual void Activate(bool activate, Callback<> callback, bool immediately, bool force = false) = 0;
    // The bounce of a level gained. It plays even when asked for immediately.
    virtual void Upgrade(Callback<> callback, bool immediately) = 0;
    // A skin that is not active shows as a highlighted ghost.
    virtual void Select(const MaterialPtr& material) = 0;
    virtual void Preview(const MaterialPtr& material) = 0;
    virtual void Deselect() = 0;

    std::vector<RendererReference> Renderers;
    std::vector<Ref<Component>> Components;
    std::vector<Ref<SceneObject>> Objects;

protected:
    bool _isInitialized = false;
    bool _isActive = false;
};

class UpgradableSkin : public AUpgradableSkin {
public:
    // Takes every renderer at and under its object.
    void FetchRenderers();

    void Activate(bool activate, Callback<> callback, bool immediately, bool force = false) override;
    void Upgrade(Callback<> callback, bool immediately) override;
    void Select(const MaterialPtr& material) override;
    void Preview(const MaterialPtr& material) override;
    void Deselect() override;

private:
    Ref<SkinAnimation> Animation() const { return GetObject().GetComponent<SkinAnimation>(); }
    const Ref<ASkinSelector>& Selector();
    void SetShown(bool shown);
    void EnableRenderers(bool enabled) const;
    void ShowAsGhost();

    Ref<ASkinSelector> _selector;
};

}  // namespace orbika::balance
