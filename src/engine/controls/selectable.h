#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/sprite.h"
#include "engine/input/pointer_event.h"

namespace orbika {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The tint of a control's graphic in each state.
struct ColorBlock {
    Color Normal = Color::White();
    Color Highlighted = Color::Hex(0xF5F5F5);
    Color Pressed = Color::Hex(0xC8C8C8);
    Color Selected = Color::Hex(0xF5F5F5);
    Color Disabled = Color::Hex(0xC8C8C8, 128 / 255.0f);
    float Multiplier = 1;
    float FadeDuration = 0.1f;

    // With the multiplier applied.
    Color For(SelectionState state) const;
};

// The sprites that stand in for an image's own in each state but the normal one.
struct SpriteState {
    Sprite Highlighted;
    Sprite Pressed;
    Sprite Selected;
    Sprite Disabled;

    Sprite For(SelectionState state) const;
};

// The base of controls: it follows the pointer through the five states and shows them on a graphic. One that is not
// interactable looks disabled and still stops pointers; one that is not enabled looks normal and ignores them.
class Selectable : public UiComponent,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    // Its own switch, and whether the canvas groups above agree.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    SelectionState State() const;

    // By default the graphic on its own object is tinted.
    const Ref<Graphic>& TargetGraphic() const { return _target; }
    void SetTargetGraphic(Ref<Graphic> graphic);
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    void SetSprites(const SpriteState& sprites);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Whether the event is the primary button's and the control can be used.
    bool Accepts(const PointerEvent& event) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnGroupChanged() override { ShowState(); }
    void CopySelectableTo(Selectable& copy, const CloneMap& clones) const;

private:
    void ShowState(bool instant = false);
    void ShowOnTarget(Color tint, const Sprite& sprite, float seconds);

    Ref<Graphic> _target;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _sprites;
    bool _interactable = true;
    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _isSelected = false;
};

}  // namespace orbika
