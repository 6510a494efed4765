/*
 * Shows, fills and clears the overlays that tutorial steps drive. A step sets a view's content and
 * calls `Show`; `Hide` also lets go of what was lent for that step, such as sprites, textures,
 * hands and bubbles, so the next step starts empty. The holders create their elements from
 * templates and own them until they are discarded. The filmed character and the unmask overlay
 * make render textures to fit the screen.
 */
#include "tutorial/views/overlay_views.h"

#include "engine/canvas/masks.h"
#include "engine/canvas/raycaster.h"
#include "engine/core/world.h"
#include "platform/log.h"

namespace orbika::tutorial {
namespace {

// Destruction waits for the end of the frame, and the next step may show the holder again before that.
template <class T>
void Discard(Ref<T>& element) {
    if (!element) return;
    element->GetObject().SetActive(false);
    element->GetObject().Destroy();
    element = nullptr;
}

// A second call leaves the running animation alone, even if it brings another recipe. To change
// the element, hide the holder first.
template <class T>
void PlayOnce(Ref<T>& element, const Template& recipe, SceneObject& holder) {
    if (element) return;
    element = Instantiate<T>(recipe, &holder);
    element->PlayAnimation();
}

}  // namespace

void TutorialCharacterView::Hide() {
    BaseTutorialView::Hide();
    if (!CharacterImage) return Log::Warning("Character Image is null");
    CharacterImage->SetSprite({});
}

void Tutorial3DCharacterView::OnCreate() {
    World::Current().OnScreenResized.Add(this, [this] {
        // `Hide` clears the texture, so having one means that the figure is showing; a hidden
        // figure gets its texture from the next `Show`.
        if (_parts.CharacterCamera && _parts.CharacterCamera->TargetTexture) FitTexture();
    });
}

// `AnimationName` has to be set before this. The parts are switched on first so that the animator
// is active when it is told to play.
void Tutorial3DCharacterView::Show() {
    SetPartsActive(true);
    FitTexture();
    if (_parts.Figure) _parts.Figure->Play(AnimationName);
}

void Tutorial3DCharacterView::FitTexture() {
    const Vec2i screen(World::Current().ScreenSize());
    SetTexture(std::make_shared<RenderTexture>(
        RenderTextureDescriptor{.Width = screen.x, .Height = screen.y, .DepthBits = 24}));
}

void Tutorial3DCharacterView::Hide() {
    // Frees the screen-sized texture while hidden. The camera is switched off in the same call, so
    // it is not left running without a target.
    SetTexture(nullptr);
    SetPartsActive(false);
}

void Tutorial3DCharacterView::SetPartsActive(bool active) {
    GetObject().SetActive(active);
    // The figure and the camera may stand outside this object, so each part is switched by itself.
    for (const Ref<Component>& part :
         {Ref<Component>(_parts.Figure), Ref<Component>(_parts.Picture), Ref<Component>(_parts.CharacterCamera)}) {
        if (part) part->GetObject().SetActive(active);
    }
}

// The camera draws into the texture that the picture shows, so both must always change together.
void Tutorial3DCharacterView::SetTexture(RenderTexturePtr texture) {
    if (_parts.CharacterCamera) _parts.CharacterCamera->TargetTexture = texture;
    if (_parts.Picture) _parts.Picture->SetTexture(texture);
}

void TutorialOrbika3DCharacterView::Hide() {
    BaseTutorialView::Hide();
    CharacterImage->SetTexture(nullptr);
}

void TutorialOrbika3DCharacterView::SetRenderOrder(int order) {
    // A nested canvas sorts with its parent unless it overrides, and the order below would have no
    // effect.
    CharacterCanvas->SetOverrideSorting(true);
    CharacterCanvas->SetSortingOrder(order);
}

void TutorialScreenShadingView::SetColor(Color color) {
    if (!BackgroundImage) return Log::Warning("Background image is null");
    BackgroundImage->SetColor(color);
}

void TutorialPointerView::Hide() {
    BaseTutorialView::Hide();
    Discard(PulseView);
    Discard(PointerView);
}

void TutorialPointerView::SetPulseView(const Template& recipe) { PlayOnce(PulseView, recipe, GetObject()); }

void TutorialPointerView::SetPointerView(const Template& recipe) { PlayOnce(PointerView, recipe, GetObject()); }

void TutorialTextDialogView::Hide() {
    BaseTutorialView::Hide();
    Discard(TextDialogueView);
}

void TutorialTextDialogView::SetTextDialogueView(const Template& recipe) {
    if (!DialogRect) return Log::Warning("Rect Transform is null");
    // The old bubble goes first, so an empty recipe simply clears the holder.
    Discard(TextDialogueView);
    if (!recipe) return;
    TextDialogueView = Instantiate<BaseTextDialogueView>(recipe, &DialogRect->GetObject());
    TextDialogueView->Preset();
}

void TutorialTextDialogView::SetIfCanvasOverrideOrder(bool overrides) {
    // The canvas is added on the first call and reused afterwards; `SetCanvasSortingOrder` relies
    // on it being there.
    if (!_canvas) {
        _canvas = GetObject().AddComponent<Canvas>();
        // The bubble takes the taps that land on it, its arrow's first: they read on, and press nothing of the game
        // under it, such as the HUD's buttons below a lesson's speech.
        if (!GetObject().GetComponent<GraphicRaycaster>()) GetObject().AddComponent<GraphicRaycaster>();
    }
    _canvas->SetOverrideSorting(overrides);
}

void TutorialUnmaskView::FitMaskTexture() {
    // 1920 × 1080 gives 960 × 540. A side of 1 would round down to 0, so each side is kept at 1 or
    // more.
    const Vec2i size = glm::max(Vec2i(World::Current().ScreenSize() / 2.0f), Vec2i(1));
    if (MaskTexture && MaskTexture->Size() == size) return;
    MaskTexture =
        std::make_shared<RenderTexture>(RenderTextureDescriptor{.Width = size.x, .Height = size.y, .DepthBits = 24});
    if (const auto soft = BackgroundMaskImage ? BackgroundMaskImage->GetObject().GetComponent<SoftMask>() : nullptr) {
        soft->SetTexture(MaskTexture);
    }
}

void TutorialUnmaskView::SetInteractable(bool interactable) {
    if (!RaycastBlocker) return Log::Warning("Raycast Blocker is null");
    // Inverted: the blocker is active exactly when taps must not get through.
    RaycastBlocker->SetActive(!interactable);
}

void TutorialUiHighlighterView::Initialize(const HighlighterOptions& options) {
    SceneObject& object = GetObject();
    RectTransform& rect = RectTransform::Of(object);
    // The position is that of the pivot and the size spreads from it. A view 200 wide with an
    // overlap of 20 gives 220; a centred pivot puts 10 on each side.
    rect.SetPivot(options.Pivot);
    object.SetPosition(Vec3(options.GetPosition(), 0));
    rect.SetSize(options.GetSize());
    object.GetComponent<Image>()->SetSprite(options.Sprite);
    object.GetComponent<Canvas>()->SetSortingOrder(options.RenderOrder);
}

}  // namespace orbika::tutorial
