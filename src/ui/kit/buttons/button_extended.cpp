/*
 * Carries a button's state, presses and clicks over to its extra targets, their animations and an
 * optional sound. State changes go to each target, which applies them by its kind of transition.
 * Presses and releases go only to animations and the sound, gathered anew for each event. Pointer
 * clicks first have to pass a lock that is shared by all extended buttons, while `ClickInvoke`
 * goes round it.
 */
#include "ui/kit/buttons/button_extended.h"

#include "platform/log.h"

namespace orbika::ui {
namespace {

struct TimedLockState {
    float LastPressedTime = 0;
    // Off until the first call of `Lock(false)` or `UnLock`, so the very first tap does not wait.
    bool IsOff = true;
};

}  // namespace

bool UserInputTimedLock::IsLocked() {
    const auto& state = Global<TimedLockState>();
    // With a delay of 0.35, a tap accepted at 10 seconds blocks others until 10.35, at which
    // moment the next one passes.
    return !state.IsOff && Time::Now() < state.LastPressedTime + kPressDelay;
}

void UserInputTimedLock::Lock(bool infinity) { Global<TimedLockState>() = {Time::Now(), infinity}; }

// Leaves the debounce on but moves the last press to 0, so the next tap is accepted as soon as the
// clock has reached `kPressDelay`.
void UserInputTimedLock::UnLock() { Global<TimedLockState>() = {0, false}; }

std::shared_ptr<Material> MaterialState::For(ExtendedSelectionState state) const {
    switch (state) {
        case ExtendedSelectionState::Highlighted: return Highlighted;
        case ExtendedSelectionState::Pressed: return Pressed;
        case ExtendedSelectionState::Selected: return Selected;
        case ExtendedSelectionState::Disabled: return Disabled;
        case ExtendedSelectionState::Normal: break;
    }
    // `Normal` serves for any value without a case of its own. A material that was not set is
    // returned as null, with no fallback to another state.
    return Normal;
}

void TargetExtended::DoTransitionState(ExtendedSelectionState state, bool instant) const {
    // A target that is switched off or hidden skips the change, and nothing is stored to apply
    // later.
    if (!IsActive || !Target || !Target->GetObject().IsActiveInHierarchy()) return;
    switch (Transition) {
        case ExtendedTransitions::None: break;
        case ExtendedTransitions::ColorTint:
            Target->CrossFadeTint(Colors.For(state), instant ? 0 : Colors.FadeDuration);
            break;
        case ExtendedTransitions::SpriteSwap:
            if (const auto image = Target.As<Image>(); image && IsImage) image->SetOverrideSprite(Sprites.For(state));
            break;
        case ExtendedTransitions::Animation:
            // This only tells the animation the state, from which it knows whether it is
            // interactable. Its motion comes from the presses.
            if (const auto animation = Animation()) animation->DoStateTransition(state, instant);
            break;
        case ExtendedTransitions::Material: Target->SetMaterial(Materials.For(state)); break;
    }
}

// Looked up at each call, so an animation may be added to the target's object after the target
// itself.
Ref<ExtendedUIAnimation> TargetExtended::Animation() const {
    if (!IsActive || !Target || Transition != ExtendedTransitions::Animation) return nullptr;
    return Target->GetObject().GetComponent<ExtendedUIAnimation>();
}

void ButtonExtended::AddTarget(TargetExtended target) {
    _extendedTargets.push_back(std::move(target));
    // Applied at once and without a fade, so that a new target does not wait for the next change
    // to match the button.
    _extendedTargets.back().DoTransitionState(State(), true);
}

void ButtonExtended::ClickInvoke() {
    // The listeners run before the animations, and neither the lock nor the button's state is
    // checked. An animation may still decline by its own state.
    OnClick.Invoke();
    for (const TargetExtended& target : _extendedTargets) {
        if (const auto animation = target.Animation()) animation->ClickInvoke();
    }
}

void ButtonExtended::OnPointerDown(const PointerEvent& event) {
    Button::OnPointerDown(event);
    if (IsInteractable() && event.Button == PointerButton::Left) ExtendedPointerDown(event);
    // Set for every press, whichever pointer button it came from and even if the press was not
    // passed on.
    _isPointerDownPressed = true;
}

void ButtonExtended::OnPointerUp(const PointerEvent& event) {
    Button::OnPointerUp(event);
    // Clearing the flag lets one release through per press and drops a release without one.
    // Interactability is not asked, so an animation can spring back even if the button was
    // switched off while held.
    if (std::exchange(_isPointerDownPressed, false)) ExtendedPointerUp(event);
}

void ButtonExtended::OnPointerClick(const PointerEvent& event) {
    if (UserInputTimedLock::IsLocked()) return;
    // The lock is taken before the click is handled, so a listener that calls `Lock` or `UnLock`
    // has the last word. A tap that comes too early is dropped, not delayed.
    UserInputTimedLock::Lock(false);
    Button::OnPointerClick(event);
}

void ButtonExtended::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    DoExtendedTransitions(state, instant);
}

void ButtonExtended::DoExtendedTransitions(ExtendedSelectionState state, bool instant) {
    if (!GetObject().IsActiveInHierarchy()) return;
    for (const TargetExtended& target : _extendedTargets) target.DoTransitionState(state, instant);
    if (Sound()) Sound()->DoStateTransition(state, instant);
}

void ButtonExtended::ExtendedPointerDown(const PointerEvent& event) {
    for (const auto& listener : PressListeners()) listener->OnPointerDown(event);
}

void ButtonExtended::ExtendedPointerUp(const PointerEvent& event) {
    for (const auto& listener : PressListeners()) listener->OnPointerUp(event);
}

// Returns a separate list, so a listener may add targets without upsetting the loop that is
// calling it. The sound comes last.
std::vector<Ref<IExtendedSelectableState>> ButtonExtended::PressListeners() {
    std::vector<Ref<IExtendedSelectableState>> listeners;
    if (!GetObject().IsActiveInHierarchy()) return listeners;
    for (const TargetExtended& target : _extendedTargets) {
        if (const auto animation = target.Animation()) listeners.emplace_back(animation);
    }
    if (Sound()) listeners.emplace_back(Sound());
    return listeners;
}

const Ref<IButtonSound>& ButtonExtended::Sound() {
    // Only a sound that was found is cached; until then each call looks again, so one may be added
    // later.
    if (!_cachedSound) _cachedSound = GetObject().GetComponent<IButtonSound>();
    return _cachedSound;
}

void SilentButtonSound::OnPointerDown(const PointerEvent&) {
    const bool isDisabled = _state == ExtendedSelectionState::Disabled;
    const Names& names = isDisabled ? NonInteractable : Interactable;
    Log::Info("On Button pressed ({}): \"{}\" and \"{}\"", isDisabled ? "non-interactable" : "interactable",
              names.Sound, names.Haptic);
}

}  // namespace orbika::ui
