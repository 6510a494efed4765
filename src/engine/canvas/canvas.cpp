/*
 * Keeps root canvases fitted to the window and caches the layers that each one draws. Enabled
 * roots stand in one shared list: the overlay pass merges the layers of the screen ones by sorting
 * order, while a world canvas hands the render pipeline a drawable of its own. Changes only mark a
 * canvas dirty, and the next `DrawLayers` builds it again, as it does when the atlas has a new
 * generation. Nested canvases hold settings alone and take their pixel scale from the root.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/atlas.h"
#include "engine/canvas/draw_list.h"
#include "engine/canvas/layout.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/render_pipeline.h"

namespace orbika {

// Keeps the root canvases fitted to the window, and draws those on the screen.
class CanvasSystem : public Object {
public:
    CanvasSystem() {
        World::Current().OnScreenResized.Add(this, &CanvasSystem::FitScreens);
        World::Current().On(Phase::Cleanup).Add(this, [] { Global<Atlas>().Trim(); });
        Global<RenderPipeline>().OnOverlay.Add(this, &CanvasSystem::DrawScreens);
    }

    const Material& DefaultMaterial() {
        if (!_defaultMaterial) _defaultMaterial = Material::Make("UI/Default");
        return *_defaultMaterial;
    }

    std::vector<Canvas*> Roots;
    std::optional<int> CoveredBelow;

private:
    void FitScreens() {
        // Loops over a copy, so that a canvas switched on or off during the fitting can't upset
        // the loop.
        for (Canvas* root : std::vector(Roots)) root->FitScreen();
    }

    void DrawScreens(Gpu& gpu) {
        _layers.clear();
        for (Canvas* root : Roots) {
            if (root->GetMode() != Canvas::Mode::Screen) continue;
            for (const UiLayer& layer : root->DrawLayers()) {
                // The upper bound puts a layer behind its equals: orders 0 and 5 followed by
                // another 0 give 0, 0, 5, and of two equal canvases the one enabled later is drawn
                // on top.
                const auto above = std::ranges::upper_bound(_layers, layer.SortingOrder, {}, &UiLayer::SortingOrder);
                _layers.insert(above, &layer);
            }
        }
        for (const UiLayer* layer : _layers) layer->Draw(gpu, DefaultMaterial(), Mat4{1});
    }

    MaterialPtr _defaultMaterial;
    // Points into the canvases' own vectors, so it is filled afresh for each drawing and is stale
    // once a canvas builds again.
    std::vector<const UiLayer*> _layers;
};

// A world canvas as the cameras know it.
class Canvas::InWorld final : public WorldDrawable {
public:
    explicit InWorld(Canvas& canvas) : _canvas(canvas) {}

    int DrawLayer() const override { return _canvas.GetObject().Layer(); }
    int DrawOrder() const override { return _canvas.SortingOrder(); }

    Bounds DrawBounds() const override {
        // Children may well reach outside the canvas's own rectangle.
        Rect area = _canvas.GetRectTransform().GetRect();
        // Layers of a world canvas hold positions in its own plane, so they join its rectangle
        // before the world matrix is applied, once, to the sum.
        for (const UiLayer& layer : _canvas.DrawLayers()) {
            area = {glm::min(area.Min, layer.Area.Min), glm::max(area.Max, layer.Area.Max)};
        }
        return Bounds{{area.Min, 0}, {area.Max, 0}}.Transformed(_canvas.GetObject().WorldMatrix());
    }

    void Draw(Gpu& gpu) override {
        // Must come before `DrawLayers`, so that a new fineness is built in this same draw.
        FollowZoom();
        for (const UiLayer& layer : _canvas.DrawLayers()) {
            layer.Draw(gpu, Global<CanvasSystem>().DefaultMaterial(), _canvas.GetObject().WorldMatrix());
        }
    }

private:
    // Rasterises as finely as the main camera shows the canvas, in half octaves so that zooming seldom rebuilds it.
    void FollowZoom() {
        constexpr float kCoarsest = 0.125f;
        constexpr float kFinest = 4;
        const Ref<Camera> camera = Camera::Main();
        if (!camera) return;
        const SceneObject& object = _canvas.GetObject();
        // One canvas unit laid along the camera's right, not along the canvas's own axis, so that
        // a canvas seen at a slant isn't rasterised too coarsely.
        const Vec3 unit = camera->GetObject().Right() * glm::length(Vec3(object.WorldMatrix()[0]));
        const float shown =
            glm::distance(_canvas.ToScreen(object.Position()), _canvas.ToScreen(object.Position() + unit));
        // Written as a negation so that NaN is turned away along with zero.
        if (!(shown > 0)) return;

        // Rounds up to the next half octave: 1.5 pixels per unit has a logarithm of 0.58, doubled
        // 1.17, rounded up 2, halved 1, which gives a fineness of 2.
        const float fineness = std::exp2(std::ceil(std::log2(std::clamp(shown, kCoarsest, kFinest)) * 2) / 2);
        if (std::exchange(_canvas._pixelsPerUnit, fineness) != fineness) _canvas.MarkDirty();
    }

    Canvas& _canvas;
};

// With the default reference a window of 1920 by 1080 has the ratios 1.78 and 0.5625. Without
// `Match` the smaller one wins; a `Match` of 0.5 blends them to 1. The window counts as at least
// one pixel each way, because `FitScreen` divides by the result.
float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    const Vec2 ratio = glm::max(screenSize, 1.0f) / Reference;
    if (!Match) return std::min(ratio.x, ratio.y);
    return std::pow(ratio.x, 1 - *Match) * std::pow(ratio.y, *Match);
}

Rect CanvasScaler::ReferenceColumn(Vec2 screenSize) const {
    const float width = Reference.x * ScaleFor(screenSize);
    const float left = (screenSize.x - width) / 2;
    return {{left, 0}, {left + width, screenSize.y}};
}

Canvas::Canvas(Mode mode, int sortingOrder, CanvasScaler scaler)
    : _mode(mode), _sortingOrder(sortingOrder), _scaler(scaler) {
    if (mode == Mode::World) _inWorld = std::make_unique<InWorld>(*this);
}

// Defined here because the header only declares `InWorld` and `UiLayer`, and destroying the
// members needs both types whole.
Canvas::~Canvas() = default;

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    MarkCanvasDirty();
}

void Canvas::SetOverrideSorting(bool overrides) {
    _overrideSorting = overrides;
    MarkCanvasDirty();
}

bool Canvas::PixelPerfect() const {
    if (_pixelPerfect) return *_pixelPerfect;
    const SceneObject* parent = IsRoot() ? nullptr : GetObject().Parent();
    const Ref<Canvas> above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return !above || above->PixelPerfect();
}

void Canvas::SetPixelPerfect(std::optional<bool> isPixelPerfect) {
    _pixelPerfect = isPixelPerfect;
    MarkCanvasDirty();
}

float Canvas::PixelsPerUnit() const {
    const Canvas* root = IsRoot() ? this : GetRectTransform().RootCanvas();
    return root ? root->_pixelsPerUnit : 1;
}

std::optional<Ray> Canvas::ScreenRay(Vec2 screenPoint) const {
    // A nested canvas takes this branch too, even below a world canvas, so callers have to ask the
    // root.
    if (_mode != Mode::World) return Ray{{screenPoint, 0}, kForward};
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(screenPoint);
}

Vec2 Canvas::ToScreen(Vec3 worldPoint) const {
    const Ref<Camera> camera = _mode == Mode::World ? Camera::Main() : nullptr;
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

const std::vector<UiLayer>& Canvas::DrawLayers() {
    // Layout comes before the dirty flag is read, so that whatever it changes is part of this
    // build.
    Layout::Flush();
    const int generation = Global<Atlas>().Generation();
    if (_dirty || _atlasGeneration != generation) {
        const int64_t waits = Global<Atlas>().SlowDrawWaits();
        BuildLayers(*this, _layers);
        // Some graphic left a picture for a later frame, so this canvas has to be built again then.
        _dirty = Global<Atlas>().SlowDrawWaits() != waits;
        _atlasGeneration = generation;
    }
    return _layers;
}

const std::vector<Canvas*>& Canvas::Roots() { return Global<CanvasSystem>().Roots; }

void Canvas::SetCoveredBelow(std::optional<int> sortingOrder) {
    std::optional<int>& covered = Global<CanvasSystem>().CoveredBelow;
    if (covered == sortingOrder) return;
    covered = sortingOrder;
    // What waited behind the cover is built now.
    for (Canvas* root : Roots()) root->MarkDirty();
}

bool Canvas::IsCovered() const {
    const std::optional<int> covered = Global<CanvasSystem>().CoveredBelow;
    if (!covered || !IsRoot()) return false;
    // The cover itself isn't covered: with a cover of order 100, screen canvases up to 99 are.
    return _mode == Mode::World || _sortingOrder < *covered;
}

void Canvas::CopyTo(SceneObject& clone, const CloneMap&) const {
    auto& copy = AddCopy<Canvas>(clone, _mode, _sortingOrder, _scaler);
    copy._overrideSorting = _overrideSorting;
    copy._pixelPerfect = _pixelPerfect;
}

void Canvas::SetScaler(const CanvasScaler& scaler) {
    _scaler = scaler;
    if (IsRoot()) FitScreen();
}

void Canvas::OnAttached() {
    UiComponent::OnAttached();
    if (IsRoot()) FitScreen();
}

void Canvas::OnEnable() {
    UiComponent::OnEnable();
    if (!IsRoot()) return;
    // The window may have changed while the canvas was off, since `FitScreens` reaches only the
    // canvases in `Roots`.
    FitScreen();
    Global<CanvasSystem>().Roots.push_back(this);
    if (_inWorld) Global<RenderPipeline>().Add(*_inWorld);
}

void Canvas::OnDisable() {
    UiComponent::OnDisable();
    if (!IsRoot()) return;
    std::erase(Global<CanvasSystem>().Roots, this);
    // The pipeline was given a reference to an object that this canvas owns, so it has to be
    // withdrawn here.
    if (_inWorld) Global<RenderPipeline>().Remove(*_inWorld);
}

void Canvas::FitScreen() {
    const Vec2 screenSize = World::Current().ScreenSize();
    _pixelsPerUnit = _scaler.ScaleFor(screenSize);
    _dirty = true;
    if (_mode != Mode::Screen) return;

    RectTransform& rect = GetRectTransform();
    const SceneObject* parent = GetObject().Parent();
    rect.SetPivot(Vec2{0.5f});
    rect.SetSize(screenSize / _pixelsPerUnit);
    // Undoes the parent's scale, so that one unit covers `_pixelsPerUnit` pixels in the end. At a
    // scale of 0.5 a window of 1080 by 960 becomes 2160 by 1920 units, and the centred pivot puts
    // the bottom left corner at the world's origin.
    GetObject().SetLocalScale(_pixelsPerUnit / (parent ? parent->WorldScale().x : 1));
    GetObject().SetPosition({screenSize * 0.5f, 0});
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Clamp01(alpha);
    if (std::exchange(_alpha, alpha) != alpha) MarkCanvasDirty();
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) != interactable) TellControls();
}

void CanvasGroup::CopyTo(SceneObject& clone, const CloneMap&) const {
    auto& copy = AddCopy<CanvasGroup>(clone);
    copy._alpha = _alpha;
    copy._interactable = _interactable;
    copy._blocksRaycasts = _blocksRaycasts;
}

void CanvasGroup::OnEnable() {
    UiComponent::OnEnable();
    // A group that is interactable changes nothing for its controls, so they are told only when a
    // disabling one comes or goes.
    if (!_interactable) TellControls();
}

void CanvasGroup::OnDisable() {
    UiComponent::OnDisable();
    if (!_interactable) TellControls();
}

void CanvasGroup::TellControls() {
    // Each `Ref` is tested again in the loop, so a component destroyed by an earlier one's
    // reaction is passed over.
    for (const Ref<UiComponent>& component : GetObject().GetComponentsInChildren<UiComponent>()) {
        if (component && component->IsActiveAndEnabled()) component->OnGroupChanged();
    }
}

}  // namespace orbika
