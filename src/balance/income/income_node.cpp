/*
 * Counts one node's income tick by tick and gathers it as a deposit of stacks until it is
 * collected. OnTick lowers TimeToDeposit; at its end DepositStack adds a cycle's worth and either
 * starts the next cycle or marks the node full. OnWithdraw reports the collection, then empties
 * the deposit. A loaded countdown is parked by InsertDataFromSave and taken up in
 * OnCrewSizeChanged, where the stacks are held against their limit.
 */
#include "balance/api/income_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "framework/services/logging.h"
#include "persistence/api/time_provider.h"

namespace orbika::balance {

void SaveIncomeNodeData::Fields(Archive& a) {
    a.OwnName("NodeId", NodeId, kSaveKeyPrefix);
    // A deposit or a count below nothing costs that number alone: collecting less than nothing would take from the
    // wallet, and the deposit that waits is what a collection pays.
    a("Deposit", Deposit, Range{0.0, std::numeric_limits<double>::max()});
    a("Stacks", Stacks, Range{0, std::numeric_limits<int>::max()});
    // Has no range, since a countdown below zero has a meaning: it is overdue.
    a("TimeToDeposit", TimeToDeposit);
    a("CycleDuration", CycleDuration, Range{0.f, std::numeric_limits<float>::max()});
    a("StacksLimit", StacksLimit, Range{0, std::numeric_limits<int>::max()});
}

// Keeps the share of the cycle that is left: 30 seconds of 60 become 60 of 120. With no old cycle
// to compare with, the countdown stays as it is, which also avoids a division by zero.
float CarriedCountdown(float left, float from, float to) { return from > 0 ? left * (to / from) : left; }

// The initializer list copies moduleId into _nodeId before the body moves it away.
AIncomeNode::AIncomeNode(std::string_view resourceId, double value, double intentionVector, std::string moduleName,
                         std::string moduleId, int moduleLevel, framework::ILoggerService& logger,
                         bool isMultiplication)
    : _resourceId(resourceId),
      _nodeId(moduleId),
      _isMultiplicator(isMultiplication),
      _intentionVector(intentionVector),
      _currentState(intentionVector > 0 ? ENodeState::Inactive : ENodeState::Active),
      _value(value),
      _logger(logger) {
    ModuleName = std::move(moduleName);
    ModuleId = std::move(moduleId);
    ModuleLevel = moduleLevel;
}

bool AIncomeNode::CanWriteOff() const { return _nextWriteOff < Time::SinceSceneLoad(); }

// Value and state

void AIncomeNode::SetNewValue(double value) {
    _value = value;
    OnNodeModified();
}

// The bonus is stored first, because SetNewValue raises the event on which a processor reads both
// numbers.
void AIncomeNode::SetNewValueAndBonus(double value, float bonus) {
    _bonusWeightMultiplicator = bonus;
    SetNewValue(value);
}

// Raises no event: the processor reads these two when it is asked for the offline rate, and keeps
// no sum of them.
void AIncomeNode::SetNewOfflineValue(double value, bool offlineModifierActive) {
    IsOfflineModified = offlineModifierActive;
    _offlineValue = value;
}

// Going inactive starts the wait for the next write-off, so CanWriteOff stays false until more
// than the delay has passed. It is set before the event, so listeners see the new time.
void AIncomeNode::ChangeState(ENodeState state) {
    _currentState = state;
    if (state == ENodeState::Inactive) _nextWriteOff = Time::SinceSceneLoad() + _withdrawDelay;
    OnNodeModified();
}

void AIncomeNode::OnNodeModified() { OnNodeModifiedHandler.Invoke(*this, {_value, _currentState}); }

// The duration is only logged here; StopTemporaryMultiplication is what ends the ratio.
void AIncomeNode::StartTemporaryMultiplication(float ratio, float duration) {
    _isTemporaryMultiplicator = true;
    _temporaryMultiplicator = ratio;
    OnTemporaryMultiplicationStarted.Invoke(ratio >= 1);
    OnNodeModified();
    _logger->PrintLog(fmt::format("Temporary node rate {} applied for {}", ratio, duration));
}

void AIncomeNode::StopTemporaryMultiplication() {
    _logger->PrintLog(fmt::format("Temporary node rate {} for cancelled.", _temporaryMultiplicator));
    _temporaryMultiplicator = 1;
    _isTemporaryMultiplicator = false;
    OnTemporaryMultiplicationStopped.Invoke();
}

// Counting

void AIncomeNode::SetWithdrawDelay(float delay) {
    // A countdown at zero or below is due already, so it is not rescaled.
    if (TimeToDeposit > 0) TimeToDeposit = CarriedCountdown(TimeToDeposit, _withdrawDelay, delay);
    if (HeldTimeToDeposit > 0) HeldTimeToDeposit = CarriedCountdown(HeldTimeToDeposit, _withdrawDelay, delay);
    _withdrawDelay = delay;
}

void AIncomeNode::OnTick() {
    // A rate that is not finite would spoil the deposit, and the save with it.
    if (IsFull || _generationPaused || IncomePerTick <= 0 || !std::isfinite(IncomePerTick)) return;

    TimeToDeposit -= 1;
    if (TimeToDeposit <= 0) DepositStack();
    OnTickEvent.Invoke();
}

// Pays a whole cycle at the current rate: 3 per tick over a delay of 60 adds 180, even if the rate
// changed midway.
void AIncomeNode::DepositStack() {
    ++_stacks;
    _deposit += IncomePerTick * _withdrawDelay;
    OnCollectable.Invoke();

    if (StackingAvailable) {
        // Carries the time past the end into the next cycle. With a delay of 60 and a countdown at
        // -130, the overshoot is 10 and 50 are left, though one stack is added.
        const float overshoot = _withdrawDelay > 0 ? std::fmod(std::abs(TimeToDeposit), _withdrawDelay) : 0;
        TimeToDeposit = _withdrawDelay - overshoot;
        _stacks = std::min(_stacks, StacksLimit());
        OnStackCountChanged.Invoke();
        if (_stacks < StacksLimit()) return;
    }

    IsFull = true;
    _stacks = std::min(_stacks, StacksLimit());
    OnFull.Invoke();
    OnAccumulationStopped.Invoke();
    // Zero is what the processor's tick looks for when it pays an automatic node on its next pass.
    TimeToDeposit = 0;
}

// A held countdown is used once and cleared; without one a whole cycle starts.
void AIncomeNode::CountAgain() {
    TimeToDeposit = HeldTimeToDeposit > 0 ? std::exchange(HeldTimeToDeposit, 0.f) : _withdrawDelay;
}

float AIncomeNode::TakeSavedCountdown() {
    float left = std::exchange(_savedTimeToDeposit, 0.f);
    const float saved = std::exchange(_savedCycle, 0.f);
    // What it counted of the cycle that it was saved under, taken as it stood under a longer one, would pay a
    // stack of the longer cycle's worth after the few seconds left of the shorter.
    if (saved > 0) {
        left = CarriedCountdown(left, saved, WithdrawDelay());
    } else if (WithdrawDelay() > 0) {
        persistence::CapTimeLeft(left, WithdrawDelay(), _nodeId + ": TimeToDeposit");
    }
    return left;
}

void AIncomeNode::OnWithdraw() {
    // A collection from a node that is not full leaves the running countdown alone.
    if (IsFull) CountAgain();
    IsFull = false;
    OnWithdrawHandler.Invoke(*this, {_resourceId, CalculatedIncome()});

    _deposit = 0;
    _stacks = 0;
    OnStackCountChanged.Invoke();
    OnAccumulationStarted.Invoke();
}

// A change of crew can move the limit across the stack count. Three stacks under a limit that
// falls from 5 to 3 make the node full; when the limit rises again, it counts on.
void AIncomeNode::OnCrewSizeChanged(bool moduleIsNotEmpty) {
    StackingAvailable = moduleIsNotEmpty;
    const bool hasRoom = _stacks < StacksLimit();

    if (IsFull && hasRoom) {
        IsFull = false;
        CountAgain();
        OnNodeModifiedAction.Invoke();
        OnAccumulationStarted.Invoke();
    } else if (!IsFull && !hasRoom) {
        IsFull = true;
        // Saved with room, as under a higher limit than this start's: the stack that was counting waits.
        if (_savedTimeToDeposit > 0) HeldTimeToDeposit = TakeSavedCountdown();
        TimeToDeposit = 0;
        OnNodeModifiedAction.Invoke();
        OnAccumulationStopped.Invoke();
    } else if (!IsFull && _savedTimeToDeposit != 0) {
        TimeToDeposit = TakeSavedCountdown();
    }

    OnStackCountChanged.Invoke();
    OnStackStatusChanged.Invoke();
}

void AIncomeNode::InsertDataFromSave(const std::optional<SaveIncomeNodeData>& data) {
    if (!data) return;
    _deposit = data->Deposit;
    _stacks = data->Stacks;
    // Parked apart from TimeToDeposit, which AddIncomeNode sets to a whole cycle.
    _savedTimeToDeposit = data->TimeToDeposit;
    _savedCycle = data->CycleDuration;
    OnStackCountChanged.Invoke();
    OnTick();
}

void AIncomeNode::PauseGeneration() {
    _generationPaused = true;
    OnGenerationPaused.Invoke();
}

void AIncomeNode::ResumeGeneration() {
    _generationPaused = false;
    OnGenerationResumed.Invoke();
}

}  // namespace orbika::balance
