#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/controls/button.h"

namespace orbika::ui {

using ExtendedSelectionState = SelectionState;
enum class ExtendedTransitions { None, ColorTint, SpriteSwap, Animation, Material };

// The debounce that all extended buttons and crew taps share: after an accepted tap, the next has to wait.
namespace UserInputTimedLock {

inline constexpr float kPressDelay = 0.35f;

bool IsLocked();
// Starts the wait. With `infinity` the debounce is off instead, as it is at start-up, until the next call.
void Lock(bool infinity);
void UnLock();

}  // namespace UserInputTimedLock

// What an extended button passes its presses on to. They differ from the engine's handlers so as not to be called
// twice.
class IExtendedPointerDown {
public:
    virtual ~IExtendedPointerDown() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IExtendedPointerUp {
public:
    virtual ~IExtendedPointerUp() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IExtendedSelectableState : public IExtendedPointerDown, public IExtendedPointerUp {
public:
    virtual void DoStateTransition(ExtendedSelectionState state, bool instant) = 0;
    virtual void ClickInvoke() = 0;
};

// A component on the button's own object.
class IButtonSound : public IExtendedSelectableState {};
class IButtonAnimation : public IExtendedSelectableState {};

// The base of press animations. One sits on the object of a target whose transition is `Animation`.
class ExtendedUIAnimation : public Component, public IButtonAnimation {
public:
    void DoStateTransition(ExtendedSelectionState state, bool) override { _selectionState = state; }
    void ClickInvoke() override {}

    bool IsInteractable() const { return _selectionState != ExtendedSelectionState::Disabled; }

protected:
    void OnCreate() override { _rect = RectTransform::Find(GetObject()); }

    Ref<RectTransform> _rect;

private:
    ExtendedSelectionState _selectionState = ExtendedSelectionState::Normal;
};

// A graphic's material in each state.
struct MaterialState {
    std::shared_ptr<Material> Normal, Pressed, Selected, Highlighted, Disabled;

    std::shared_ptr<Material> For(ExtendedSelectionState state) const;
};

// One more graphic that follows a button's state.
struct TargetExtended {
    Ref<Graphic> Target;
    ExtendedTransitions Transition = ExtendedTransitions::ColorTint;
    ColorBlock Colors;
    SpriteState Sprites;
    MaterialState Materials;
    bool IsActive = true;
    // When false, sprites are never swapped.
    bool IsImage = true;

    void DoTransitionState(ExtendedSelectionState state, bool instant) const;
    // The animation that presses are passed on to, if there is one.
    Ref<ExtendedUIAnimation> Animation() const;
};

// A button with more graphics that follow its state, press animations, an optional sound and the shared debounce.
class ButtonExtended : public Button {
public:
    void AddTarget(TargetExtended target);
    // Clicks it from code: past the debounce, and whether it is interactable or not.
    void ClickInvoke();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    virtual void DoExtendedTransitions(ExtendedSelectionState state, bool instant);
    virtual void ExtendedPointerDown(const PointerEvent& event);
    virtual void ExtendedPointerUp(const PointerEvent& event);

private:
    std::vector<Ref<IExtendedSelectableState>> PressListeners();
    const Ref<IButtonSound>& Sound();

    std::vector<TargetExtended> _extendedTargets;
    Ref<IButtonSound> _cachedSound;
    bool _isPointerDownPressed = false;
};

// A button's sound that is only written to the log.
class SilentButtonSound : public Component, public IButtonSound {
public:
    struct Names {
        std::string Sound;
        std::string Haptic;
    };
    Names Interactable{"ring!", "purrrr..."};
    Names NonInteractable{"OUCH!", "bzzz!..."};

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override {}
    void DoStateTransition(ExtendedSelectionState state, bool) override { _state = state; }
    void ClickInvoke() override {}

private:
    ExtendedSelectionState _state = ExtendedSelectionState::Normal;
};

}  // namespace orbika::ui
