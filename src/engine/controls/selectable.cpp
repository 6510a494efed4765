/*
 * Reduces what the pointer, the selection and the interactable flag say to one state, and shows it
 * on a target graphic. Handlers and setters change a field and call `ShowState`, which leads
 * through `DoStateTransition` to `ShowOnTarget`, where the transition picks a tint or a sprite.
 * The event system owns the selection, and `_isSelected` follows it through `OnSelect` and
 * `OnDeselect`.
 */
#include "engine/controls/selectable.h"

#include "engine/canvas/image.h"
#include "engine/input/event_system.h"
#include "engine/scene/template.h"

namespace orbika {

Color ColorBlock::For(SelectionState state) const {
    // The state is used as the index, so this order has to be that of `SelectionState`.
    const Color colors[] = {Normal, Highlighted, Pressed, Selected, Disabled};
    return colors[static_cast<int>(state)] * Color{Multiplier, Multiplier, Multiplier, Multiplier};
}

Sprite SpriteState::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return Highlighted;
        case SelectionState::Pressed: return Pressed;
        case SelectionState::Selected: return Selected;
        case SelectionState::Disabled: return Disabled;
        default: return {};
    }
}

void Selectable::OnEnable() {
    UiComponent::OnEnable();
    if (!_target) _target = GetObject().GetComponent<Graphic>();
    // The flag was cleared when the control was disabled, so it is read afresh from the event
    // system.
    _isSelected = EventSystem::Current().Selected().Get() == &GetObject();
    ShowState(true);
}

void Selectable::OnDisable() {
    _isPointerInside = _isPointerDown = _isSelected = false;
    // Takes the tint or sprite off the target, which would otherwise keep the look of the last
    // state while the control is off.
    ShowOnTarget(Color::White(), {}, 0);
    if (EventSystem::Current().Selected().Get() == &GetObject()) EventSystem::Current().SetSelected(nullptr);
    UiComponent::OnDisable();
}

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) == interactable) return;
    // A control that can't be used gives up the selection, which for an input field also ends the
    // edit.
    if (!interactable && _isSelected) EventSystem::Current().SetSelected(nullptr);
    ShowState();
}

bool Selectable::IsInteractable() const { return _interactable && GetRectTransform().GroupsAllowInteraction(); }

bool Selectable::Accepts(const PointerEvent& event) const {
    return event.Button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable();
}

SelectionState Selectable::State() const {
    // The order is the priority. A control that was just clicked is selected, so it shows
    // `Selected` and not `Highlighted` while the pointer is still over it.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown) return SelectionState::Pressed;
    if (_isSelected) return SelectionState::Selected;
    return _isPointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
    // The old graphic is reset while it is still the target, or it would keep its last tint or
    // sprite.
    ShowOnTarget(Color::White(), {}, 0);
    _target = std::move(graphic);
    ShowState(true);
}

void Selectable::SetTransition(Transition transition) {
    // This has to come before the new transition is stored, since `ShowOnTarget` uses the current
    // one to choose what to reset.
    ShowOnTarget(Color::White(), {}, 0);
    _transition = transition;
    ShowState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ShowState(true);
}

void Selectable::SetSprites(const SpriteState& sprites) {
    _sprites = sprites;
    ShowState(true);
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (event.Button != PointerButton::Left) return;
    // Noted even if the control is not interactable. `State` then still says `Disabled`, and shows
    // the press should the control become usable before the release.
    _isPointerDown = true;
    if (IsInteractable()) EventSystem::Current().SetSelected(GetObject());
    ShowState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    if (event.Button != PointerButton::Left) return;
    _isPointerDown = false;
    ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    _isPointerInside = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    _isPointerInside = false;
    ShowState();
}

void Selectable::OnSelect() {
    _isSelected = true;
    ShowState();
}

void Selectable::OnDeselect() {
    _isSelected = false;
    ShowState();
}

void Selectable::ShowState(bool instant) {
    // Changes made while the control is off are not drawn. `OnEnable` shows the state that holds
    // by then.
    if (IsActiveAndEnabled()) DoStateTransition(State(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    ShowOnTarget(_colors.For(state), _sprites.For(state), instant ? 0 : _colors.FadeDuration);
}

void Selectable::ShowOnTarget(Color tint, const Sprite& sprite, float seconds) {
    if (_target && _transition == Transition::ColorTint) _target->CrossFadeTint(tint, seconds);
    const Ref<Image> image = _target.As<Image>();
    // A swap needs an `Image` and happens at once, as `seconds` only serves the tint.
    if (image && _transition == Transition::SpriteSwap) image->SetOverrideSprite(sprite);
}

void Selectable::CopySelectableTo(Selectable& copy, const CloneMap& clones) const {
    // The target is looked up among the clones, so that the copy does not tint the original's
    // graphic. Pointer and selection flags are left out, as they belong to the original.
    copy._target = clones.Of(_target);
    copy._transition = _transition;
    copy._colors = _colors;
    copy._sprites = _sprites;
    copy._interactable = _interactable;
}

}  // namespace orbika
