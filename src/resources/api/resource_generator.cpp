/*
 * Fills stacks of a resource over time, keeps them until they are collected, and saves the
 * progress. `Amount` is the progress within the current stack and `_time` the same progress in
 * seconds, so code that changes one must bring the other in line. A coroutine advances both until
 * the generator is full or unavailable, and collecting or a change of crew starts it again.
 * Progress saved by a full generator is held apart and put back once there is room.
 */
#include "resources/api/resource_generator.h"

#include "engine/core/world.h"
#include "engine/data/format.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "platform/host.h"
#include "resources/api/initial_configs.h"

namespace orbika::resources {

namespace {

float CycleDurationIn(const std::vector<CycleDurationData>& rows, int level) {
    constexpr float kWithoutRows = 60;
    if (rows.empty()) return kWithoutRows;
    const auto row = std::ranges::find(rows, level, &resources::CycleDurationData::Level);
    // With rows for levels 1 and 2 in that order, level 7 gets the duration of level 2. The last
    // row in the list counts, not the one with the highest level.
    return (row != rows.end() ? *row : rows.back()).CycleDuration;
}

}  // namespace

float IModuleGeneratorConfig::CycleDurationAt(int level) const { return CycleDurationIn(CycleDurationData, level); }

float IModuleGeneratorConfig::BuiltInCycleDurationAt(int level) const {
    return BuiltInCycleDurationData.empty() ? CycleDurationAt(level) : CycleDurationIn(BuiltInCycleDurationData, level);
}

void ResourceGenerator::Initialize(framework::ICoroutineProvider& routines, framework::ILoggerService& logger,
                                   double rewindTime) {
    _readySince = CurrentHost().Clock().Monotonic();
    _logger = logger;
    SetMaxAmount(GetGeneratedResources());
    _accumulationAmountPerSec = _generationRate;
    // Saved with stacks waiting, it is full until its crew is told: the stack that filled waits for that.
    if (IsFull() && Amount > 0 && !_showsAStack.value_or(Amount >= GetGeneratedResources())) {
        // With a stack worth 10 and 4 saved, 4 is held. A record without the flag is taken to show
        // a finished stack if its amount reaches a whole one, and then nothing is held.
        _heldProgress = std::min(Amount, GetGeneratedResources());
    }
    SetTimeFromAmount();
    if (IsFull()) OnFull.Invoke(*this);
    OnStatusChanged.Invoke();
    OnAmountChanged.Invoke();
    OnCollectable.Invoke(IsCollectable());

    // Time away is added before `_routines` is set: on a first start, a handler that calls
    // `StartGeneration` until then starts nothing, and the run below begins from the rewound
    // amount.
    Rewind(rewindTime);
    _routines = routines;
    StartGeneration();
}

void ResourceGenerator::SetGenerationRate(float rate) {
    _generationRate = rate;
    // Without a cycle the rate is only remembered; `SetCycleDuration` applies it later.
    if (_cycleDuration <= 0) return;
    _accumulationAmountPerSec = rate;
    OnProductionRateChanged.Invoke();
}

void ResourceGenerator::SetCycleDuration(float seconds) {
    _cycleDuration = seconds;
    SetGenerationRate(_generationRate);
}

void ResourceGenerator::SetMaxAmount(float amount) {
    _maxAmount = amount;
    OnCapacityChanged.Invoke();
}

// Only sets the flag and announces it; the coroutine is neither started nor stopped here.
void ResourceGenerator::SetActive(bool isActive) {
    _isActive = isActive;
    OnStatusChanged.Invoke();
}

void ResourceGenerator::SetForceStopped(bool forceStopped) {
    _forceStopped = forceStopped;
    OnStatusChanged.Invoke();
}

void ResourceGenerator::StartGeneration() {
    if (!IsAvailable() || !_routines) return;
    _inOperation = true;
    // The former run is stopped first, or two coroutines would advance the same stack.
    _accumulation.Stop();
    _accumulation = _routines->StartCoroutine(Accumulate());
}

void ResourceGenerator::StopGeneration() {
    // A run that ended full has cleared the flag and announced its own stop, so it is not
    // announced twice.
    if (_inOperation) OnGenerationStopped.Invoke();
    _inOperation = false;
    _accumulation.Stop();
}

Routine ResourceGenerator::Accumulate() {
    OnGenerationStarted.Invoke();
    // `Amount` may have changed since the last run, so the seconds are worked out from it again.
    SetTimeFromAmount();
    while (!IsFull() && _inOperation && IsAvailable()) {
        Advance();
        co_await WaitSeconds(kAccumulationInterval);
    }
    if (IsFull()) {
        _inOperation = false;
        OnFull.Invoke(*this);
    }
    OnGenerationStopped.Invoke();
}

// A step is worth its interval, however long the frames really took. Without a rate nothing moves.
void ResourceGenerator::Advance() {
    if (const float stack = GetGeneratedResources(); stack > 0) {
        _time += kAccumulationInterval;
        // With a cycle of 60 seconds and a stack of 30, 20 seconds give 10.
        Amount = _time / _cycleDuration * stack;
        if (Amount >= stack) CompleteStack();
    }
    OnAmountChanged.Invoke();
}

void ResourceGenerator::CompleteStack() {
    _time = 0;
    ++Stacks;
    // Without crew the finished stack stays on show.
    Amount = _stackingAvailable ? 0 : GetGeneratedResources();
    // Each stack is valued as it completes, so a multiplier that starts later leaves the earlier
    // ones as they were. The sum is capped at `kMostYield`.
    CollectedAmount = std::min(CollectedAmount + Held(GetGeneratedAmount(*this)), kMostYield);
    OnStackStatusChanged.Invoke(_stackingAvailable);
    ChangeCollectableState(IsCollectable());
}

void ResourceGenerator::SetTimeFromAmount() {
    const float stack = GetGeneratedResources();
    // The reverse of the step in `Advance`: 10 of a stack of 30 is 20 seconds of a 60-second
    // cycle. A stack worth nothing would divide by zero.
    _time = stack > 0 ? _cycleDuration * (Amount / stack) : 0;
}

void ResourceGenerator::ChangeCollectableState(bool isCollectable) {
    OnCollectable.Invoke(isCollectable);
    // The clock starts only on the change to collectable, so further stacks do not reset the
    // waiting time.
    if (isCollectable && !_isCollectableState) _readySince = CurrentHost().Clock().Monotonic();
    _isCollectableState = isCollectable;
}

float ResourceGenerator::SecondsReady() const {
    return static_cast<float>(CurrentHost().Clock().Monotonic() - _readySince);
}

void ResourceGenerator::CollectResources() {
    _collectedStacks = Stacks;
    // Raised before anything is cleared, so that listeners can still read `CollectedAmount` and
    // `Stacks`.
    OnResourceCollected.Invoke(*this);

    CollectedAmount = 0;
    // Only a finished stack on show is cleared; progress towards the next one survives the
    // collection.
    if (HasAStackOnShow()) Amount = 0;
    Stacks = 0;
    RunOnFromHeld();
    StartGeneration();
    ChangeCollectableState(false);
    OnAmountChanged.Invoke();
    OnStatusChanged.Invoke();
    OnStackStatusChanged.Invoke(_stackingAvailable);
}

// One call fills one stack at most: from 10 of 30 at 0.5 per second, 100 seconds would give 60,
// but `Amount` stops at 30.
void ResourceGenerator::Rewind(double seconds) {
    if (!IsAvailable()) return;
    if (IsFull()) {
        if (_heldProgress && !_crewTold) _heldAway += seconds;
        OnAmountChanged.Invoke();
    } else {
        // The next step counts the stack, if this fills it.
        Amount = std::min(Amount + GenerationRate() * static_cast<float>(seconds), GetGeneratedResources());
        SetTimeFromAmount();
        OnAmountChanged.Invoke();
        OnStackStatusChanged.Invoke(_stackingAvailable);
    }
    OnCollectable.Invoke(IsCollectable());
}

void ResourceGenerator::OnCrewSizeChanged(bool moduleIsNotEmpty) {
    // A stack that is on show has been counted already: with crew the next one fills.
    const bool takesAStackOffShow = moduleIsNotEmpty && HasAStackOnShow();
    _stackingAvailable = moduleIsNotEmpty;
    OnStackStatusChanged.Invoke(_stackingAvailable);
    if (takesAStackOffShow) Amount = 0;
    // Time away waits for the first word of the crew alone: a generator still full then gained nothing meanwhile.
    if (!std::exchange(_crewTold, true) && IsFull()) _heldAway = 0;
    // Fullness is asked again now that the crew flag is set. With room, the held progress goes
    // back before the run starts from it.
    if (!IsFull()) RunOnFromHeld();
    OnAmountChanged.Invoke();
    if (!IsFull()) StartGeneration();
}

void ResourceGenerator::RunOnFromHeld() {
    if (!_heldProgress) return;
    // Time away is never below nothing: the game tells none across a clock put back.
    const double away = std::exchange(_heldAway, 0);
    // Holding 4 of 10 at 0.1 per second, 30 seconds away give 7. Both held values are emptied as
    // they are read, so they count once.
    Amount = std::min(static_cast<float>(*std::exchange(_heldProgress, std::nullopt) + GenerationRate() * away),
                      GetGeneratedResources());
    SetTimeFromAmount();
}

void ResourceGenerator::OnLevelChanged() { OnAmountChanged.Invoke(); }

float ResourceGenerator::ShownShare() const {
    if (HasAStackOnShow()) return 1;
    const float stack = GetGeneratedResources();
    // The finite check comes first because clamping would let a NaN through.
    return stack > 0 && std::isfinite(Amount / stack) ? std::clamp(Amount / stack, 0.0f, 1.0f) : 0;
}

// The duration is only logged. Nothing here ends the multiplication, so the caller must call
// `StopMultiplication`.
void ResourceGenerator::StartMultiplication(float ratio, float duration) {
    _multiplicationEnabled = true;
    _multiplicationValue = ratio;
    OnProductionRateChanged.Invoke();
    SetMaxAmount(GetGeneratedResources());
    // A ratio of 1.5 is announced as a reward, while 0.5 and exactly 1 are not.
    OnMultiplicationStarted.Invoke(ratio > 1);
    Trace(Format("Temporary generation rate {0} applied to {1}-{2} for {3}", GenerationRate(), ModuleId, ModuleIndex,
                 duration));
}

void ResourceGenerator::StopMultiplication() {
    _multiplicationEnabled = false;
    // The flag is already off, so the cancelled rate is multiplied out by hand.
    Trace(Format("Temporary generation rate {0} for {1}-{2} cancelled. Generation rate set to {3}",
                 _generationRate * _multiplicationValue, ModuleId, ModuleIndex, GenerationRate()));
    SetMaxAmount(GetGeneratedResources());
    OnProductionRateChanged.Invoke();
    OnMultiplicationStopped.Invoke();
}

void ResourceGenerator::Trace(std::string_view message) const {
    if (_logger) _logger->PrintLog(message);
}

// The rate, the cycle and the limits are set again from the module at every start.
void ResourceGenerator::Fields(Archive& a) {
    a("Stacks", Stacks);
    // One that waits for its module keeps the limit that its record names.
    if (a.IsWriting() && IsInitialized()) GatheredLimit = StacksLimitWithCrew;
    a("StacksLimit", GatheredLimit, Range{0, std::numeric_limits<int>::max()});
    a("ModuleId", ModuleId);
    a("ModuleIndex", ModuleIndex);
    a("ResourceId", ResourceId);
    // A held stack is written as the stack that fills, which the next start holds again.
    if (a.IsWriting() && IsInitialized()) _showsAStack = ShowsAStack();
    if (a.IsWriting()) {
        // A copy is written, so that saving leaves the running `Amount` alone.
        float written = _heldProgress.value_or(Amount);
        a("Amount", written);
    } else {
        a("Amount", Amount);
    }
    a("ShowsAStack", _showsAStack);
    a("CollectedAmount", CollectedAmount);
    a("InOperation", _inOperation);
    a("IsActive", _isActive);
    a("WaitsForItsModule", WaitsForItsModule);
    // These last three are written for whoever reads the record and are not loaded back.
    a.WriteOnly("IsAvailable", IsAvailable());
    a.WriteOnly("AccumulationAmountPerSec", AccumulationAmountPerSec());
    a.WriteOnly("MultiplicationEnabled", _multiplicationEnabled);
}

}  // namespace orbika::resources
