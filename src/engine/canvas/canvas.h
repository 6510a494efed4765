#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas/rect_transform.h"

namespace orbika {

struct UiLayer;

// How a screen canvas grows with the window.
struct CanvasScaler {
    Vec2 Reference{1080, 1920};
    // 0 follows the width, 1 the height. Without it the reference size always fits and the spare room is added.
    std::optional<float> Match;

    float ScaleFor(Vec2 screenSize) const;
    // The full-height column of screen pixels that the reference width takes in the middle, in which a window as wide
    // as the reference lies: the whole screen unless it is wider than the reference's shape.
    Rect ReferenceColumn(Vec2 screenSize) const;
};

// Draws the graphics at and below its object, parents before children. Switched off, it hides them while they go on
// updating. Pointers reach them only when its object also has a `GraphicRaycaster`.
class Canvas final : public UiComponent {
public:
    enum class Mode {
        // A part of the canvas above it, which can take a sorting order of its own.
        Nested,
        // Covers the window, over all that cameras draw. Its world units are pixels from the bottom left.
        Screen,
        // Lies in the world and is drawn by the cameras that see its layer, over whatever is solid.
        World,
    };

    explicit Canvas(Mode mode = Mode::Nested, int sortingOrder = 0, CanvasScaler scaler = {});
    ~Canvas() override;

    Mode GetMode() const { return _mode; }
    bool IsRoot() const { return _mode != Mode::Nested; }
    void SetScaler(const CanvasScaler& scaler);

    // Higher orders are drawn later and hit first. A nested canvas's order counts only while it overrides.
    int SortingOrder() const { return _sortingOrder; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetSortingOrder(int order);
    void SetOverrideSorting(bool overrides);

    // Whether graphics at rest on a screen canvas are snapped to whole pixels, which keeps glyphs and borders sharp. A
    // nested canvas does as the one above it until it is told otherwise.
    bool PixelPerfect() const;
    // Unset, a nested canvas does as the one above it.
    std::optional<bool> OwnPixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(std::optional<bool> isPixelPerfect);

    // The screen pixels that a unit covers. For a canvas in the world, roughly, as it was last drawn.
    float PixelsPerUnit() const;

    // Between the screen and the world that a root canvas lies in. None for a world canvas without a main camera.
    std::optional<Ray> ScreenRay(Vec2 screenPoint) const;
    Vec2 ToScreen(Vec3 worldPoint) const;

    // What a root canvas draws; gathered again only after `MarkDirty`.
    const std::vector<UiLayer>& DrawLayers();
    void MarkDirty() { _dirty = true; }
    // The root canvases that are switched on, in the order they were.
    static const std::vector<Canvas*>& Roots();

    // Set while a screen canvas of this order hides the whole window behind something opaque, such as a loading
    // screen; none once it shows the window again. Beneath it, in the world and on screen canvases of lower orders,
    // graphics are built only as the frame's share of new pictures allows: the frames behind it stay short, and nobody
    // sees the pictures come in.
    static void SetCoveredBelow(std::optional<int> sortingOrder);
    // Whether this root canvas lies beneath such a cover.
    bool IsCovered() const;

    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    class InWorld;
    friend class CanvasSystem;

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { MarkCanvasDirty(); }
    void FitScreen();

    Mode _mode;
    int _sortingOrder;
    bool _overrideSorting = false;
    std::optional<bool> _pixelPerfect;
    CanvasScaler _scaler;
    float _pixelsPerUnit = 1;

    std::vector<UiLayer> _layers;
    bool _dirty = true;
    int _atlasGeneration = 0;
    std::unique_ptr<InWorld> _inWorld;
};

// Fades, disables or lets pointers through everything at and below its object.
class CanvasGroup final : public UiComponent {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Controls under a group that is not interactable are disabled, but still stop pointers.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void TellControls();

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace orbika
