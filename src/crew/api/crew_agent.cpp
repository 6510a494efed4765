/*
 * Gives an agent its crew member, bed and negative states, and runs the health loss from lack of
 * oxygen. SetModel must come before Initialize, which passes the member to the oxygen state.
 */
#include "crew/api/crew_agent.h"

#include "crew/api/crew_member.h"
#include "crew/api/negative_states.h"
#include "engine/scene/scene_object.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"

namespace orbika::crew {

void CrewAgent::SetModel(CrewMemberPtr member) {
    _member = std::move(member);
    OnModelSet();
}

void CrewAgent::Initialize(SceneObject& skin, Ref<IArea> stationArea, framework::ICoroutineProvider& routines,
                           bool isPurchased, framework::ILoggerService& logger) {
    _skin = skin;
    _stationArea = stationArea;
    _logger = logger;
    _oxygenDeprivation = std::make_shared<OxygenDeprivationState>(_member, this, routines);
    OnInitialized(isPurchased);
}

void CrewAgent::SetSleepPhaseLocation(Ref<IInteractionLocation> bed) {
    // A null bed only logs a warning, and the previous bed is kept.
    if (bed) {
        _bed = bed;
    } else {
        _logger->PrintLog("Sleep phase location is null! Make sure you didn't hire more crew members than allowed.",
                          LogType::Warning);
    }
}

void CrewAgent::SetNegativeState(ENegativeStateType type) {
    if (ANegativeState* state = GetNegativeState(type)) state->Start();
}

void CrewAgent::DeactivateNegativeState(ENegativeStateType type) {
    if (ANegativeState* state = GetNegativeState(type)) state->Stop();
}

ANegativeState* CrewAgent::GetNegativeState(ENegativeStateType type) const {
    // Other types give null, so setting or clearing them does nothing.
    return type == ENegativeStateType::OxygenDeprivation ? _oxygenDeprivation.get() : nullptr;
}

void OxygenDeprivationState::Start() {
    _isProcessing = true;
    _tick = _member->Health.ReductionTick;
    // A restart during the last wait keeps the running loop, so losses are not doubled. A tick of
    // 0 starts no loop, but the dialog still shows.
    if (!_healthLoss.IsRunning() && _tick > 0) _healthLoss = _routines->StartCoroutine(LoseHealth());
    _agent->ShowDialog(EEmojiType::NoOxygen);
}

void OxygenDeprivationState::Stop() {
    _isProcessing = false;
    _agent->DisableInfiniteDialog();
}

Routine OxygenDeprivationState::LoseHealth() {
    while (_isProcessing) {
        co_await WaitSeconds(_tick);
        // Checked again because Stop may come during the wait: with a tick of 5 s and a stop at 7
        // s, health drops once.
        if (_isProcessing) _member->Health.Add(-_member->Health.Penalty());
    }
}

}  // namespace orbika::crew
