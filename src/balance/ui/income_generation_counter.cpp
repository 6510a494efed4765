/*
 * Draws the progress ring, the waiting amount and the stack marks of an income node, and follows
 * the node's events. Initialize draws everything once and then subscribes, after which each tick
 * or change of the node restarts a short ring tween. Losing the ability to stack changes the look
 * at once, while gaining it on a visible counter waits briefly and then flips. AddAnimations is a
 * separate step that adds the call for a tap and the answer to it.
 */
#include "balance/ui/income_generation_counter.h"

#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "framework/format/string_formatter.h"

namespace orbika::balance {
namespace {

constexpr float kAnimationTime = 0.5f;
constexpr float kDelayBeforeRotateAnimation = 0.75f;
constexpr float kCollectAnimationDelayBetweenLoops = 5;
// One income tick.
constexpr float kRingStepSeconds = 1;

void SetShown(const Ref<Graphic>& graphic, bool shown) { graphic->GetObject().SetActive(shown); }

}  // namespace

// The animations read from _widgets and not from the parameter, which has been moved from by then.
// This relies on _widgets being declared before them.
IncomeGenerationCounter::IncomeGenerationCounter(Widgets widgets, Look stackingAvailable, Look stackingUnavailable)
    : _widgets(std::move(widgets)),
      _stackingAvailableLook(std::move(stackingAvailable)),
      _stackingUnavailableLook(std::move(stackingUnavailable)),
      _changeStackingState(kAnimationTime, _widgets.AnimationBodyScaled, _widgets.Particles),
      _tapButtonAnimation(kAnimationTime, _widgets.AnimationBody, _widgets.TapShadow),
      _availableToCollectAnimation(kAnimationTime, kCollectAnimationDelayBetweenLoops, _widgets.AnimationBody,
                                   _widgets.Highlight, _widgets.AnimationBodyScaled) {}

void IncomeGenerationCounter::Initialize(std::shared_ptr<IIncomeNode> incomeNode) {
    _incomeNode = std::move(incomeNode);
    // Drawing the look first sets _stackingIsAvailable to the node's value, so the
    // OnStackStatusChanged call below sees no difference and starts no flip.
    UpdateStackingView(_incomeNode->StackingAvailable);
    OnResourceChangedHandler();
    OnStackStatusChanged();

    // Each call subscribes again, so Initialize is meant to run once per node.
    _incomeNode->OnTickEvent.Add(this, &IncomeGenerationCounter::OnResourceChangedHandler);
    _incomeNode->OnNodeModifiedAction.Add(this, &IncomeGenerationCounter::OnResourceChangedHandler);
    _incomeNode->OnStackStatusChanged.Add(this, &IncomeGenerationCounter::OnStackStatusChanged);
    _incomeNode->OnWithdrawHandler.Add(this, &IncomeGenerationCounter::OnCollected);
    _incomeNode->OnCollectable.Add(this, &IncomeGenerationCounter::OnCollectable);
}

// Needs Initialize first, because it subscribes to _incomeNode. _isCollectable is set by the
// OnCollectable method that Initialize added to the same event.
void IncomeGenerationCounter::AddAnimations() {
    _incomeNode->OnCollectable.Add(this, [this] {
        if (_isCollectable) _availableToCollectAnimation.Play();
    });
    _incomeNode->OnWithdrawHandler.Add(this, [this] {
        // Both animations use AnimationBody, so the call for a tap is ended before the tap is
        // answered.
        _availableToCollectAnimation.Kill(true);
        _tapButtonAnimation.Play();
    });
}

// A flip that was waiting has ended with the routines.
void IncomeGenerationCounter::OnDisable() {
    // The counter can be disabled before it has a node, in which case there is nothing to draw.
    if (_incomeNode && _widgets.Fill) DrawStackingLook(_incomeNode->StackingAvailable);
}

// The ring and the amount

void IncomeGenerationCounter::OnResourceChangedHandler() {
    // The ring runs one tick ahead, so that it arrives just as the next one comes.
    const float delay = _incomeNode->WithdrawDelay();
    // With a delay of 10 and 4 left, the ring stands at 0.6 and moves to 0.7 during the coming
    // second. The delay must not be zero.
    const float now = (delay - _incomeNode->TimeToDeposit) / delay;
    const float next = (delay - (_incomeNode->TimeToDeposit - 1)) / delay;
    ShowProgress(now);
    // Two tweens running together would both write the fill amount.
    _slowChange.Kill();
    _slowChange =
        Tweens::Value(now, next, kRingStepSeconds, this, &IncomeGenerationCounter::ShowProgress).SetEase(Ease::Linear);

    const double amount = _incomeNode->CalculatedIncome();
    // With nothing waiting, the amount and the plate behind it are both hidden.
    SetShown(_widgets.Amount, amount > 0);
    SetShown(_widgets.Background, amount > 0);
    _widgets.Amount->SetText(framework::ModifiedStringFormatter::ToIdleFormat(amount, true, 0, 3, true));
    SetShown(_widgets.StackInProgress, HasStacks() && _stackingIsAvailable);
}

void IncomeGenerationCounter::ShowProgress(float progress) { _widgets.Fill->SetFillAmount(progress); }

// Stacking

void IncomeGenerationCounter::DrawStackingLook(bool isAvailable) {
    // Changes only colours, sprites and the stack mark. It starts no animation, so OnDisable can
    // use it too.
    const Look& look = isAvailable ? _stackingAvailableLook : _stackingUnavailableLook;
    _stackingIsAvailable = isAvailable;
    _widgets.Fill->SetColor(look.Ring);
    _widgets.Background->SetSprite(look.Background);
    SetShown(_widgets.StackInProgress, isAvailable && _isCollectable);
}

void IncomeGenerationCounter::UpdateStackingView(bool isAvailable) {
    DrawStackingLook(isAvailable);
    // Beyond the look itself, this refreshes the empty mark and starts the call for a tap if a
    // stack is already waiting.
    SetShown(_widgets.UnavailableToCollect, !HasStacks());
    if (HasStacks()) _availableToCollectAnimation.Play();
}

void IncomeGenerationCounter::OnStackStatusChanged() {
    const bool isAvailable = _incomeNode->StackingAvailable;
    // Cancels a flip that is still waiting, so stacking lost within the 0.75 seconds does not turn
    // the face.
    _flip.Stop();
    // A flip is only for gaining stacking. A loss, or a look that is already right, is drawn
    // directly.
    if (!isAvailable || _stackingIsAvailable) {
        DrawStackingLook(isAvailable);
    } else if (GetObject().IsActiveInHierarchy()) {
        _flip = StartRoutine(FlipToStacking());
    } else {
        // A counter that is not visible takes the new look without the routine.
        UpdateStackingView(true);
    }
    SetShown(_widgets.UnavailableToCollect, !HasStacks());
}

Routine IncomeGenerationCounter::FlipToStacking() {
    co_await WaitSeconds(kDelayBeforeRotateAnimation);
    // The crew may have left again by the time the face turns.
    _changeStackingState.Play({this, [this] { UpdateStackingView(_incomeNode->StackingAvailable); }});
}

// Stacks

void IncomeGenerationCounter::OnCollectable() {
    _isCollectable = HasStacks();
    SetShown(_widgets.UnavailableToCollect, false);
    SetShown(_widgets.StackInProgress, _isCollectable && _stackingIsAvailable);
}

void IncomeGenerationCounter::OnCollected() {
    _isCollectable = false;
    // The empty mark appears without asking the node for its stacks, as a withdrawal is taken to
    // have emptied it.
    SetShown(_widgets.UnavailableToCollect, true);
    SetShown(_widgets.StackInProgress, false);
}

}  // namespace orbika::balance
