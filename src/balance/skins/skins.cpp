/*
 * Shows, hides, animates and highlights one look of a scene object. UpgradableSkin switches
 * renderers, components and child objects, and leaves movement to a SkinAnimation and highlighting
 * to a selector, both of which may be absent. A RendererReference keeps the materials its renderer
 * had at the last Refresh, so that they can be put back after a preview. The selector is handed
 * the Renderers list just once, on its first successful lookup.
 */
#include "balance/api/skins.h"

#include "engine/tweens/tweens.h"
#include "platform/log.h"

namespace orbika::balance {
namespace {

constexpr float kSkinAnimationSeconds = 0.25f;
// Y scale a skin rises from and sinks to, while X and Z stay at 1.
constexpr float kSunkenHeight = 0.1f;
constexpr float kBounceHeight = 1.1f;

using Overlays = rendering::StaticCollection<rendering::ManualRenderData>;

}  // namespace

// RendererReference

void RendererReference::Refresh() {
    if (!Renderer) return Log::Error("RendererReference.Refresh: cannot get materials because renderer is null!");
    // Whatever the renderer wears now becomes the default, so this belongs before any other
    // material is put on it.
    DefaultMaterials = Renderer->SharedMaterials();
}

void RendererReference::ResetMaterial() const {
    if (!Renderer)
        return Log::Error("RendererReference.ResetMaterial: cannot reset materials because renderer is null!");
    Renderer->SetMaterials(DefaultMaterials);
    // Property block values sit on the renderer and not in its materials, so putting the materials
    // back does not remove them.
    Renderer->ClearPropertyBlock();
}

void RendererReference::SetEnabled(bool enabled) const {
    if (Renderer) return Renderer->SetEnabled(enabled);
    Log::Error("RendererReference.Enabled: cannot enable/disable materials because renderer is null! Passed value: {}",
               enabled);
}

// SkinAnimation

void SkinAnimation::OnCreate() {
    // The ignored objects move to a new holder beside this object, so that scaling this one no
    // longer reaches them.
    if (_ignoreAnimation.empty()) return;
    SceneObject& holder = SceneObject::Create(GetObject().Name() + "_AnimationIgnore", GetObject().Parent());
    for (const Ref<SceneObject>& ignored : _ignoreAnimation) {
        ignored->SetParent(&holder);
        ignored->SetLocalScale(1);
    }
}

// Completes running tweens instead of dropping them, so their callbacks still run. The scale is
// set afterwards because a completed sink leaves Y at 0.1.
void SkinAnimation::ResetState() {
    Tweens::Kill(GetObject(), true);
    GetObject().SetLocalScale(1);
}

void SkinAnimation::PlayActivate(Callback<> onFinished) {
    // With the animation switched off the callback runs before this method returns, and the scale
    // is left as it is.
    if (!_active) return onFinished();
    Tweens::Kill(GetObject(), true);
    GetObject().SetLocalScale({1, kSunkenHeight, 1});
    Tweens::ScaleY(GetObject(), 1, kSkinAnimationSeconds).SetEase(Ease::OutBack).OnComplete(onFinished);
}

// Leaves the object at a Y scale of 0.1. The next PlayActivate, ResetState or immediate activation
// brings it back to full height.
void SkinAnimation::PlayDeactivate(Callback<> onFinished) {
    if (!_active) return onFinished();
    Tweens::Kill(GetObject(), true);
    Tweens::ScaleY(GetObject(), kSunkenHeight, kSkinAnimationSeconds).SetEase(Ease::InBack).OnComplete(onFinished);
}

// The two yoyo loops take Y from 1 to 1.1 and back to 1, at 0.25 seconds each, so the callback
// comes after about half a second.
void SkinAnimation::PlayUpgrade(Callback<> onFinished) {
    if (!_active) return onFinished();
    Tweens::Kill(GetObject(), true);
    Tweens::ScaleY(GetObject(), kBounceHeight, kSkinAnimationSeconds)
        .SetEase(Ease::InBack)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(onFinished);
}

// SkinSelector

void SkinSelector::Select(const MaterialPtr&) {
    // Old entries go first, so selecting twice does not draw the overlay twice. The material
    // passed in is not used: the overlay is always drawn with _overlayMaterial.
    RemoveOverlay();
    for (const RendererReference& reference : _renderers) {
        if (reference.Renderer == _ignoreSelection) continue;
        _manualRenders.push_back({.Renderer = reference.Renderer, .Material = _overlayMaterial});
        Overlays::Register(_manualRenders.back());
    }
}

void SkinSelector::Preview(const MaterialPtr& material) {
    Select(material);
    // Only this flag makes Deselect put the materials back. A later plain Select leaves it set.
    _isPreview = true;
}

void SkinSelector::Deselect() {
    // Reads and clears the flag in one step, so a second Deselect only removes overlays.
    if (std::exchange(_isPreview, false)) {
        for (const RendererReference& reference : _renderers) {
            if (reference.Renderer != _ignoreSelection) reference.ResetMaterial();
        }
    }
    RemoveOverlay();
}

void SkinSelector::RemoveOverlay() {
    // The list is this selector's record of what it registered, so the entries have to be taken
    // out of Overlays before it is cleared.
    for (const rendering::ManualRenderData& entry : _manualRenders) Overlays::Remove(entry);
    _manualRenders.clear();
}

// UpgradableSkin

void UpgradableSkin::FetchRenderers() {
    // Rebuilds the list from scratch, hidden children included, and takes each renderer's current
    // materials as its defaults.
    Renderers.clear();
    for (const Ref<Renderer>& renderer : GetObject().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        Renderers.push_back({renderer});
        Renderers.back().Refresh();
    }
}

void UpgradableSkin::Activate(bool activate, Callback<> callback, bool immediately, bool force) {
    // The first call always goes through, even if it asks for the state the skin already reports.
    // A skipped call does not run the callback.
    if (_isInitialized && _isActive == activate && !force) return;
    _isInitialized = true;

    // Components and objects switch at once, even when the skin sinks slowly. Only the renderers
    // wait for the animation.
    for (const Ref<Component>& component : Components) {
        if (component) component->SetEnabled(activate);
    }
    for (const Ref<SceneObject>& object : Objects) {
        if (object) object->SetActive(activate);
    }

    const Ref<SkinAnimation> animation = Animation();
    if (immediately || !animation) {
        // An earlier sink may have left the Y scale at 0.1.
        if (immediately) GetObject().SetLocalScale(1);
        SetShown(activate);
        callback();
    } else if (activate) {
        // A sink that is still running ends first, or its last step would hide the skin again.
        animation->ResetState();
        // The renderers have to be on before the rise starts, or it would play unseen.
        SetShown(true);
        animation->PlayActivate(callback);
    } else {
        // _isActive stays true and the renderers stay on until the sink has ended.
        animation->PlayDeactivate({this, [this, callback] {
                                       SetShown(false);
                                       callback();
                                   }});
    }
}

// The callback runs in each case: after the bounce if there is an animation, otherwise straight
// away, also for an inactive skin.
void UpgradableSkin::Upgrade(Callback<> callback, bool /*immediately*/) {
    if (!_isActive) {
        Log::Warning("UpgradableSkin.Upgrade: skin \"{}\" is not active. Skipping upgrade animation...",
                     GetObject().Name());
    } else if (const Ref<SkinAnimation> animation = Animation()) {
        return animation->PlayUpgrade(callback);
    }
    callback();
}

void UpgradableSkin::Select(const MaterialPtr& material) {
    // Without a selector nothing is shown, so an inactive skin does not appear as a ghost either.
    if (!Selector()) return;
    Selector()->Select(material);
    ShowAsGhost();
}

void UpgradableSkin::Preview(const MaterialPtr& material) {
    if (!Selector()) return;
    Selector()->Preview(material);
    ShowAsGhost();
}

void UpgradableSkin::Deselect() {
    // Undoes ShowAsGhost: a skin that was only lit up for the selection goes dark again, while an
    // active one stays visible.
    if (!_isActive) EnableRenderers(false);
    if (Selector()) Selector()->Deselect();
}

const Ref<ASkinSelector>& UpgradableSkin::Selector() {
    // A failed lookup is not remembered, so a selector added later is still found. Initialize runs
    // once, when the lookup succeeds.
    if (!_selector && (_selector = GetObject().GetComponent<ASkinSelector>())) _selector->Initialize(Renderers);
    return _selector;
}

void UpgradableSkin::SetShown(bool shown) {
    _isActive = shown;
    EnableRenderers(shown);
}

void UpgradableSkin::EnableRenderers(bool enabled) const {
    for (const RendererReference& reference : Renderers) reference.SetEnabled(enabled);
}

// Makes an inactive skin visible without marking it active, which is how Deselect knows to hide it
// again. The reset brings a sunken skin back to full height first.
void UpgradableSkin::ShowAsGhost() {
    if (_isActive) return;
    if (const Ref<SkinAnimation> animation = Animation()) animation->ResetState();
    EnableRenderers(true);
}

}  // namespace orbika::balance
