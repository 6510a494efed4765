#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/data/date_time.h"
#include "engine/routines/routine.h"

namespace orbika {
class Archive;
}
namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework

namespace orbika::resources {

// Figures for a generator's view to show in place of its own.
struct MockGeneratorIncomeData {
    float Amount = 0;
    float MaxAmount = 0;
    float CollectedAmount = 0;
    bool IsCollectable = false;
    int Stacks = 0;
};

// One module's production of one resource. It fills a stack over each cycle, and keeps the yield of its stacks until
// they are collected: one stack without crew, more with.
class ResourceGenerator : public Object {
public:
    static constexpr float kAccumulationInterval = 0.1f;
    // The most that a yield waits. The crew's bonuses and the boosts come from published configs, which may change
    // after a yield was earned, so no config bounds it; ten full stacks of a top-level generator with every bonus come
    // to some thousands. A rate and a stack are held to it too, so that one that a published config makes endless still
    // fills stacks whose yield its record holds.
    static constexpr float kMostYield = 1e12f;

    // Whose it is. The module id is the word for the module's type, such as "power".
    std::string ModuleId;
    int ModuleIndex = 0;
    std::string ResourceId;
    Vec3 LocationInSpace{0};
    // Written while its module is left out of the station, so that a start that still finds none says so no more.
    bool WaitsForItsModule = false;

    // Starts it, once its rate and cycle are set, with the seconds that have passed since it was saved.
    void Initialize(framework::ICoroutineProvider& routines, framework::ILoggerService& logger, double rewindTime);
    // Whether a module has set it up; one restored for a module that is gone never is.
    bool IsInitialized() const { return static_cast<bool>(_routines); }

    // Per second, with the multiplier but without any productivity
    float GenerationRate() const { return Held(Multiplied(_generationRate)); }
    float AccumulationAmountPerSec() const { return Held(Multiplied(_accumulationAmountPerSec)); }
    void SetGenerationRate(float rate);
    float CycleDuration() const { return _cycleDuration; }
    void SetCycleDuration(float seconds);
    Event<> OnProductionRateChanged;

    // The stack that is filling: its progress, and its size as it is now and as it was last set
    float Amount = 0;
    float GetGeneratedResources() const { return Held(GenerationRate() * _cycleDuration); }
    float MaxAmount() const { return _maxAmount; }
    // How much of a stack its view fills, from 0 to 1: all of it for a stack on show.
    float ShownShare() const;
    void SetMaxAmount(float amount);
    Event<> OnAmountChanged;
    Event<> OnCapacityChanged;

    // The completed stacks, and their yield
    int Stacks = 0;
    float CollectedAmount = 0;
    int StacksCollectableAmount = 1;
    int StacksLimitWithCrew = std::numeric_limits<int>::max();
    // The limit that the saved stacks were gathered under, as the record tells it: a published one may be higher.
    int GatheredLimit = 0;
    bool StackingAvailable() const { return _stackingAvailable; }
    int StacksLimit() const { return _stackingAvailable ? StacksLimitWithCrew : kDefaultStacksLimit; }
    bool IsFull() const { return Stacks >= StacksLimit(); }
    bool IsCollectable() const { return Stacks >= StacksCollectableAmount; }
    // What a stack yields as it completes; set by the generation manager.
    std::function<float(const ResourceGenerator&)> GetGeneratedAmount;
    Event<ResourceGenerator&> OnFull;
    // Carries `StackingAvailable`.
    Event<bool> OnStackStatusChanged;
    Event<bool> OnCollectable;

    // Collecting. Listeners find the yield still in `CollectedAmount`.
    void CollectResources();
    int CollectedStacks() const { return _collectedStacks; }
    // How long what is there has waited to be collected in this run, in seconds that truly passed, whatever the clock
    // did meanwhile.
    float SecondsReady() const;
    Event<ResourceGenerator&> OnResourceCollected;

    // Running. It does not start while its module is switched off or a fire has stopped it.
    void StartGeneration();
    void StopGeneration();
    bool InOperation() const { return _inOperation; }
    bool IsActive() const { return _isActive; }
    void SetActive(bool isActive);
    bool ForceStopped() const { return _forceStopped; }
    void SetForceStopped(bool forceStopped);
    bool IsAvailable() const { return _isActive && !_forceStopped; }
    Event<> OnGenerationStarted;
    Event<> OnGenerationStopped;
    Event<> OnStatusChanged;

    // What happens to it. Time away fills no more than the stack in progress.
    void Rewind(double seconds);
    void OnCrewSizeChanged(bool moduleIsNotEmpty);
    void OnLevelChanged();

    // A temporary multiplier, which the caller times and stops. The event tells whether it is above 1.
    void StartMultiplication(float ratio, float duration);
    void StopMultiplication();
    bool MultiplicationEnabled() const { return _multiplicationEnabled; }
    Event<bool> OnMultiplicationStarted;
    Event<> OnMultiplicationStopped;

    // Set by its view.
    Callback<const MockGeneratorIncomeData&> MockGenerator;

    void Fields(Archive& a);

private:
    static constexpr int kDefaultStacksLimit = 1;

    // Without crew it shows its finished stack, whatever size that stack was made at, until a collection or the crew
    // takes it off: a config, a level or a boost that changes the size of a stack since changes none of it, and a
    // full generator that stacks holds the stack that fills as it stood.
    bool HasAStackOnShow() const { return !_stackingAvailable && Stacks >= kDefaultStacksLimit; }
    // Whether `Amount` is a completed stack on show, as without crew, rather than the stack that fills.
    bool ShowsAStack() const { return HasAStackOnShow() && !_heldProgress; }
    // The stack that fills runs on from what was held, with the time away that waited for the crew.
    void RunOnFromHeld();

    float Multiplied(float rate) const { return _multiplicationEnabled ? rate * _multiplicationValue : rate; }
    static float Held(float amount) { return std::isnan(amount) ? 0.0f : std::min(amount, kMostYield); }
    Routine Accumulate();
    void Advance();
    void CompleteStack();
    void SetTimeFromAmount();
    void ChangeCollectableState(bool isCollectable);
    void Trace(std::string_view message) const;

    Ref<framework::ICoroutineProvider> _routines;
    Ref<framework::ILoggerService> _logger;
    RoutineHandle _accumulation;

    float _generationRate = 0;
    float _accumulationAmountPerSec = 0;
    float _cycleDuration = 60;
    float _maxAmount = 0;
    // Seconds into the stack that is filling.
    float _time = 0;
    float _multiplicationValue = 0;
    int _collectedStacks = 0;
    // When it became collectable, by the monotonic clock.
    double _readySince = 0;

    // The stack that filled when it was saved, held while the generator has no room: at its start, before its
    // module's crew is told, as it takes the limit of a module without crew, and while a limit lowered below its
    // stacks leaves it full. It runs on from there once there is room, and is what the record writes meanwhile, where
    // the start put a whole stack on show and the crew's arrival emptied it.
    std::optional<float> _heldProgress;
    // The time away that a held stack waits with for the crew to be told: with room it runs on by that much.
    double _heldAway = 0;
    bool _crewTold = false;
    // As the record tells it; none in one of an earlier build, which a stack's size tells.
    std::optional<bool> _showsAStack;

    bool _stackingAvailable = false;
    bool _inOperation = false;
    bool _isActive = true;
    bool _forceStopped = false;
    bool _isCollectableState = false;
    bool _multiplicationEnabled = false;
};
using GeneratorPtr = std::shared_ptr<ResourceGenerator>;

}  // namespace orbika::resources
