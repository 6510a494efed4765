#pragma once

#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/data/ordered_map.h"
#include "ui/api/hud_hider.h"

namespace orbika::ui {

// Joins the conditions on its object, and those that are added, to the behaviour on its object.
class HUDHider : public View, public IHUDHider {
public:
    bool CheckCanBeShow() override;
    void AddHiderCondition(IHUDHiderDataSource& condition) override;
    void RemoveHiderCondition(IHUDHiderDataSource& condition) override;

    bool IsVisible() const override { return !_hiderBehavior || _hiderBehavior->IsVisible(); }
    Tween Show(bool animated) override { return Switch(true, animated); }
    Tween Hide(bool animated) override { return Switch(false, animated); }

private:
    void OnEnable() override { Evaluate(nullptr, false); }
    void FindParts();
    void Watch(IHUDHiderDataSource& condition);
    void Evaluate(IHUDHiderDataSource* source, bool animated);
    Tween Switch(bool visible, bool animated);

    OrderedSet<Ref<IHUDHiderDataSource>> _hiders;
    Ref<IHUDHiderBehavior> _hiderBehavior;
};

// Fades an element and slides it aside.
class HUDHiderAnimationBehavior : public View, public IHUDHiderBehavior {
public:
    struct Settings {
        Ref<CanvasGroup> Group;
        // From the holder's place, in canvas units, so that it holds in a resized window. Zero only fades.
        Vec2 HideOffset{0};
        // What moves; by default the group's object. No row or column may own its position.
        Ref<RectTransform> Holder;
        float Duration = 0.5f;
        bool Instant = false;
    };
    explicit HUDHiderAnimationBehavior(Settings settings) : _settings(std::move(settings)) {}

    bool IsVisible() const override { return _isVisible; }
    Tween Show(bool animated) override { return _isVisible ? Tween() : Animate(true, animated); }
    Tween Hide(bool animated) override { return _isVisible ? Animate(false, animated) : Tween(); }

private:
    Tween Animate(bool visible, bool animated);

    Settings _settings;
    bool _isVisible = true;
    Tween _animation;
    std::optional<Vec2> _defaultPosition;
};

// Switches a group's object off and on.
class HUDHiderInstantBehavior : public View, public IHUDHiderBehavior {
public:
    explicit HUDHiderInstantBehavior(Ref<CanvasGroup> hideCanvas) : _hideCanvas(std::move(hideCanvas)) {}

    bool IsVisible() const override { return _isVisible; }
    Tween Show(bool) override { return Switch(true); }
    Tween Hide(bool) override { return Switch(false); }

private:
    Tween Switch(bool visible);

    Ref<CanvasGroup> _hideCanvas;
    bool _isVisible = true;
};

}  // namespace orbika::ui
