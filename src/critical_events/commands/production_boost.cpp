/*
 * Applies a rate to generators and a mining index for a limited time, then takes it off again.
 * Start stores the run and launches Tick, which counts down and finishes through Stop.
 */
#include "critical_events/commands/production_boost.h"

#include "framework/providers/coroutine_provider.h"
#include "mining/api/mining_manager.h"

namespace orbika::critical_events {

void ProductionBoost::Start(Run run) {
    // Must come before the new run is stored, as Stop finds the old generators in _run.
    Stop();
    _run = std::move(run);
    for (const resources::GeneratorPtr& generator : _run.Generators) {
        if (generator) generator->StartMultiplication(_run.Rate, _run.Duration);
    }
    if (_run.MiningIndex >= 0 && _run.Mining) {
        _run.Mining->StartMultiplicationIncome(_run.MiningIndex, _run.Rate, _run.Duration);
    }
    // The service knows the boost's length from its first frame on, which is when the end of its fire is written.
    _tickSignal->Dispatch(_run.Duration);
    _routine = _routines->StartCoroutine(Tick(_run.Duration));
}

Routine ProductionBoost::Tick(float duration) {
    const TimedWait second = WaitSeconds(1);
    while (duration > 0) {
        co_await second;
        // A length of 2.5 reports 1.5, 0.5 and -0.5, so listeners must take zero or less as the
        // end.
        duration -= 1;
        _tickSignal->Dispatch(duration);
    }
    Stop();
}

void ProductionBoost::Stop() {
    _routine.Stop();
    for (const resources::GeneratorPtr& generator : _run.Generators) {
        if (generator) generator->StopMultiplication();
    }
    if (_run.MiningIndex >= 0 && _run.Mining) _run.Mining->StopMultiplicationIncome(_run.MiningIndex);
    _run = {};
}

}  // namespace orbika::critical_events
