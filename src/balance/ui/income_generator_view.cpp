/*
 * Joins an income node to its counter and collect button, and decides when the counter is visible
 * and when a tap counts. Node events update the button and the visibility, and a tap passes
 * through CollectResources to the node. A tutorial can also take hold of the node:
 * TutorialSetNodeWorkTime and TutorialGenerateStack save the normal values before changing them,
 * and TutorialReturnToNormalValues writes them back.
 */
#include "balance/api/income_generator_view.h"

#include "balance/ui/income_generation_counter.h"
#include "engine/controls/button.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::balance {

void IncomeGeneratorView::Initialize(std::shared_ptr<IIncomeNode> incomeNode) {
    _node = std::move(incomeNode);
    _node->OnCollectable.Add(this, &IncomeGeneratorView::OnCollectableHandler);
    _node->OnStackCountChanged.Add(this, &IncomeGeneratorView::OnCollectableHandler);
    _node->OnNodeModifiedHandler.Add(this, &IncomeGeneratorView::CheckCounterStatus);
    _node->OnStackCountChanged.Add(this, &IncomeGeneratorView::CheckCounterStatus);

    _widgets.Counter->Initialize(_node);
    _node->OnGenerationPaused.Add(this, &IncomeGeneratorView::GenerationStoppedHandler);
    _node->OnGenerationResumed.Add(this, &IncomeGeneratorView::GenerationStartedHandler);
    // The creator may have paused the node already.
    if (_node->GenerationPaused()) GenerationStoppedHandler();
    // If the node was already paused, _forceHide is set by now, and this call respects it.
    CheckCounterStatus();

    _widgets.CollectButton->OnClick.Add(this, &IncomeGeneratorView::CollectResources);
    StartRoutine(AddAnimationsAfterTutorial());
}

Routine IncomeGeneratorView::AddAnimationsAfterTutorial() {
    // Without a tutorial service the main tutorial counts as completed, so there is nothing to
    // wait for.
    co_await WaitUntil([&] { return IsMainTutorialCompleted(); });
    _widgets.Counter->AddAnimations();
}

void IncomeGeneratorView::MirrorCounter(bool value) {
    _widgets.CounterTransform->SetLocalScale({value ? -1 : 1, 1, 1});
}

// Collecting

void IncomeGeneratorView::CollectResources() {
    // A tap is dropped when there is no node yet, no stack to take, or a tutorial that forbids it.
    if (!_node || _node->Stacks() <= 0 || !IsInputAllowed()) return;
    _node->OnWithdraw();
    // Redraws the ring and the amount right after the withdrawal instead of leaving them until the
    // next tick.
    _widgets.Counter->OnResourceChangedHandler();
    OnCollectedResourcesEvent.Invoke();
}

bool IncomeGeneratorView::IsMainTutorialCompleted() const {
    return !TutorialServiceProvider || TutorialServiceProvider->IsMainTutorialsCompleted();
}

bool IncomeGeneratorView::IsInputAllowed() const {
    // With no tutorial running, taps are free. During a later tutorial they are blocked only while
    // it holds the camera, and during the main one they need the service's explicit permission.
    if (!TutorialServiceProvider || !TutorialServiceProvider->IsTutorialInProgress()) return true;
    if (IsMainTutorialCompleted()) return !TutorialServiceProvider->IsTutorialHoldCamera();
    return TutorialServiceProvider->IsResourceCollectionAllowed();
}

void IncomeGeneratorView::OnCollectableHandler() { _widgets.CollectButton->SetInteractable(_node->Stacks() > 0); }

// Showing

void IncomeGeneratorView::CheckCounterStatus() {
    // Permission from the main tutorial outranks _forceHide. If neither branch applies, the
    // counter keeps its present state.
    if (!IsMainTutorialCompleted() && _isAllowedByTutorial) {
        _widgets.Counter->SetActive(true);
    } else if (!_forceHide) {
        // A node that is no longer active keeps its counter while stacks remain, so they can still
        // be collected.
        _widgets.Counter->SetActive(_node->CurrentState() == ENodeState::Active || _node->Stacks() > 0);
    }
}

void IncomeGeneratorView::GenerationStoppedHandler() {
    _forceHide = true;
    _widgets.Counter->SetActive(false);
}

void IncomeGeneratorView::GenerationStartedHandler() {
    // Cleared first, because CheckCounterStatus reads it.
    _forceHide = false;
    CheckCounterStatus();
}

void IncomeGeneratorView::ForceShowKnob() {
    AllowKnob();
    // Lifts only the view's own hiding. It does not resume a paused node.
    GenerationStartedHandler();
}

// The tutorial's hold on the node

void IncomeGeneratorView::TutorialSetNodeWorkTime(float timer) {
    // Has to come before the changes below, or the tutorial's values would be saved as the normal
    // ones.
    RememberNormalValues();
    _node->StackingAvailable = false;
    _node->SetWithdrawDelay(timer);
}

void IncomeGeneratorView::TutorialGenerateStack(float values) {
    RememberNormalValues();
    TutorialGenerateAmountForTime(values);
    _node->StackingAvailable = false;
    // With no time left to wait, the tick is run by hand right away.
    _node->TimeToDeposit = 0;
    _node->OnTick();
    // Put back after the tick, so the special income applies to that tick alone.
    _node->IncomePerTick = _normalValues->IncomePerTick;
}

void IncomeGeneratorView::TutorialSetNodeProgress(float percentage) {
    // The percentage runs from 0 to 100: 75 with a delay of 20 leaves 5 to go.
    _node->TimeToDeposit = (1 - percentage / 100) * _node->WithdrawDelay();
    _node->OnTick();
}

void IncomeGeneratorView::TutorialGenerateAmountForTime(float values) {
    // Spreads the wanted amount over the whole delay: 50 over a delay of 10 gives 5 per tick. The
    // delay must not be zero.
    _node->IncomePerTick = static_cast<double>(values) / _node->WithdrawDelay();
    _node->IsFull = false;
}

void IncomeGeneratorView::TutorialReturnToNormalValues() {
    // Nothing was saved, so there is nothing to give back.
    if (!_normalValues) return;
    _node->OnWithdrawHandler.Remove(this, &IncomeGeneratorView::ReportCollect);
    _node->StackingAvailable = _normalValues->StackingAvailable;
    _node->SetWithdrawDelay(_normalValues->WithdrawDelay);
    _node->IncomePerTick = _normalValues->IncomePerTick;
    _node->ChangeState(_normalValues->State);
}

void IncomeGeneratorView::RememberNormalValues() {
    // Only the first call saves. A later one would find values the tutorial has already changed.
    if (_normalValues) return;
    _normalValues = {_node->WithdrawDelay(), _node->IncomePerTick, _node->StackingAvailable, _node->CurrentState()};
    _node->OnWithdrawHandler.Add(this, &IncomeGeneratorView::ReportCollect);
    // Whether the node stacks is its crew's to say: a crew seated or gone while the tutorial holds the node is what
    // it goes back to.
    _node->OnStackStatusChanged.Add(this, [this] { _normalValues->StackingAvailable = _node->StackingAvailable; });
}

void IncomeGeneratorView::ReportCollect() {
    // Collections are reported only until the main tutorial is completed, and only if a signal was
    // provided.
    if (!IsMainTutorialCompleted() && _softCurrencyCollectSignal) _softCurrencyCollectSignal->Dispatch();
}

}  // namespace orbika::balance
